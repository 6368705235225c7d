/*
 * Runs the spreadsheet windows and the option strip of the label-rounded one. An update saves the
 * expanded rows, lets the base view update, has the handler refill the grid and then opens the
 * saved rows again. Clearing the sort wraps a whole refresh in a second save and restore. In the
 * label-rounded window each update ends by reloading the strip, while a click in the strip stores
 * its option and asks the view for a refresh, so control runs in a circle that the strip's loading
 * flag breaks.
 */
#include "report/analysis/SpreadsheetReportView.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include "app/RecipeDoc.h"
#include "food/Foodlist.h"
#include "food/Recipe.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportModel.h"
#include "windowbase/WaitCursor.h"

namespace {

// Whether the document's recipe compares with a profile (a standard profile or a person).
bool RecipeHasProfile(CTARQDocument* document) {
  // A document of another type, or none at all, makes the cast null, and the answer is then false.
  // The kind that GetCompareKind fills in is not used here.
  const auto* recipeDoc = dynamic_cast<CRecipeDoc*>(document);
  const CRecipe* recipe = recipeDoc ? recipeDoc->GetRecipe() : nullptr;
  int kind = 0;
  return recipe && recipe->GetCompareKind(kind);
}

}  // namespace

// ---- The spreadsheet view -----------------------------------------------------------------------

CSpreadsheetReportView::CSpreadsheetReportView(bool labelRounded, QWidget* parent)
    : CAnalysisReportView(QString::fromLatin1(labelRounded ? kLabelRoundedCaptionFormat : kCaptionFormat), parent) {
  Commands().On(
      kCommandClearSort, [this] { ClearSortOrder(); },
      [this](int, platform::CommandState& state) { state.enabled = GetReportControl() != nullptr; });
}

CSpreadsheetReportView::~CSpreadsheetReportView() = default;

void CSpreadsheetReportView::OnInitialUpdate() {
  // The base update runs first, so that the expansion works on the grid it leaves behind. Later
  // updates go through OnUpdate, which keeps the rows the user has opened or closed instead.
  CAnalysisReportView::OnInitialUpdate();
  if (CReportControl* grid = GetReportControl()) grid->GetModel().ExpandLevels(kExpandAllLevels);
}

void CSpreadsheetReportView::SetupReportControl() {
  CAnalysisReportView::SetupReportControl();
  // Columns keep their widths and the grid scrolls sideways, the item names staying in place.
  if (CReportControl* grid = GetReportControl()) grid->header()->setStretchLastSection(false);
  SetFreezeColumnsCount(1);
}

void CSpreadsheetReportView::OnUpdate(int hint) {
  CReportControl* grid = GetReportControl();
  CSpreadsheetReportHandler& handler = GetSpreadsheetHandler();
  CExpandedRowsKeeper& keeper = handler.GetTreeViewHandler().GetExpandedRowsKeeper();
  // The state must be saved before the refill, which replaces the rows it describes. Without a
  // grid the token stays -1 and is never handed back, since the method returns before the restore.
  const int token = grid ? keeper.SaveExpandedReportRows(grid->GetModel()) : -1;
  CAnalysisReportView::OnUpdate(hint);
  if (!grid) return;
  handler.FillReport(*grid, hint);
  keeper.RestoreExpandedReportRows(grid->GetModel(), token);
}

void CSpreadsheetReportView::ClearSortOrder() {
  CReportControl* grid = GetReportControl();
  if (!grid) return;
  CExpandedRowsKeeper& keeper = GetSpreadsheetHandler().GetTreeViewHandler().GetExpandedRowsKeeper();
  // Saved while the rows still stand in their sorted order. The model's sort order and the grid's
  // sort item are both cleared before the refresh, so that the refill does not sort by the old
  // choice.
  const int token = keeper.SaveExpandedReportRows(grid->GetModel());
  grid->GetModel().ClearSortOrder();
  grid->SetSortItemIndex(-1);
  // The rows keep the state saved here, not the one of the update's own pair.
  RefreshView(analysiswindow::kRebuildColumns);
  keeper.RestoreExpandedReportRows(grid->GetModel(), token);
}

QString CSpreadsheetReportView::GetExportText(QChar delimiter) { return GetSpreadsheetHandler().GetExportText(delimiter); }

CBaseFoodInterface* CSpreadsheetReportView::GetExportAnalysisItem() { return GetSpreadsheetHandler().GetFoodlist(); }

// ---- The label-rounded view ---------------------------------------------------------------------

void CRecipeSpreadsheetLabelRoundedReportView::SetOptionForm(CRecipeSpreadsheetLabelRoundedReportFormView* form) {
  m_form = form;
}

void CRecipeSpreadsheetLabelRoundedReportView::OnUpdate(int hint) {
  CSpreadsheetReportView::OnUpdate(hint);
  // The strip follows the report on every update, so a change made elsewhere shows in its boxes
  // too. The pointer is null until SetOptionForm is called and again once the strip is destroyed.
  if (m_form) m_form->OnUpdate();
}

// ---- The label-rounded option strip -------------------------------------------------------------

using analysiswindow::SpreadsheetLabelRoundedOptions;

// The profile test given to the options looks up the view's document each time it is called, so it
// answers for the current recipe, and false once the view is gone.
CRecipeSpreadsheetLabelRoundedReportFormView::CRecipeSpreadsheetLabelRoundedReportFormView(
    CRecipeSpreadsheetLabelRoundedReportView& view, QWidget* parent)
    : QWidget(parent),
      m_view(&view),
      m_options([this] { return m_view && RecipeHasProfile(m_view->GetViewDocument()); }),
      m_labelOnly(new QCheckBox(QString::fromLatin1(SpreadsheetLabelRoundedOptions::kLabelNutrientsOnlyText), this)),
      m_totalRow(new QCheckBox(QString::fromLatin1(SpreadsheetLabelRoundedOptions::kTotalRowText), this)),
      m_percentRow(new QCheckBox(QString::fromLatin1(SpreadsheetLabelRoundedOptions::kPercentRowText), this)),
      m_note(new QLabel(QString::fromLatin1(SpreadsheetLabelRoundedOptions::kNoteText), this)) {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_labelOnly);
  layout->addWidget(m_totalRow);
  layout->addWidget(m_percentRow);
  layout->addWidget(m_note);
  layout->addStretch(1);
  setFixedHeight(kPaneHeight);
  // The three boxes work alike: a toggle made by OnUpdate is ignored, and one made by the user is
  // stored before Changed, because the refresh loads the options again.
  connect(m_labelOnly, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    m_options.SetLabelNutrientsOnly(on);
    Changed();
  });
  connect(m_totalRow, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    m_options.SetTotalRow(on);
    Changed();
  });
  connect(m_percentRow, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    m_options.SetPercentRecommendationRow(on);
    Changed();
  });
  OnUpdate();
}

void CRecipeSpreadsheetLabelRoundedReportFormView::OnUpdate() {
  const SpreadsheetLabelRoundedOptions::State state = m_options.Load();
  // setChecked emits toggled whenever it changes a box. Without the flag, loading a state would
  // store it again and start another refresh from inside the current one.
  m_loading = true;
  m_labelOnly->setChecked(state.labelNutrientsOnly);
  m_totalRow->setChecked(state.totalRow);
  m_percentRow->setChecked(state.percentRecommendationRow);
  m_loading = false;
  m_note->setVisible(state.noteShown);
  m_percentRow->setVisible(state.percentRowShown);
}

void CRecipeSpreadsheetLabelRoundedReportFormView::Changed() {
  windowbase::WaitCursor wait;
  // Refreshing the view brings the strip up to date as well, through the view's OnUpdate. With the
  // view gone the strip reloads itself, so that the note still matches the boxes.
  if (m_view) m_view->RefreshView(analysiswindow::kRebuildColumns);
  else OnUpdate();
}
