/*
 * Lays out the recipe form and keeps its widgets in step with the controller. Data flows one way:
 * RefreshHeader reads the recipe from the view's document into m_controller, and ShowState copies
 * the controller's texts and sizes onto the labels. FitSearchField then shares the width between
 * the search field and the info box, on each resize as well. Commands go back to the report view
 * through m_view, which may be null, so the methods that use it test it first.
 */
#include "report/documents/RecipeReportFormView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BaseFoodDocument.h"
#include "food/Recipe.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/ItemEditCommands.h"

namespace reportdocuments {

CRecipeReportFormView::CRecipeReportFormView(QWidget* parent)
    : CDocumentFormView(FormDefaultButton::AfterEdit::SearchNotDefault, parent) {
  setObjectName(QString::number(kFormId));
  // These calls come first: the layouts below place the search field, its label and the buttons,
  // which must exist by then.
  MakeSearchField();
  MakeEditButton(tr("Edi&t Recipe..."));
  MakeSearchButton();
  MakeMoreButton();

  m_info = new QGroupBox(QLatin1String(kInfoTitle), this);
  m_info->setObjectName(QStringLiteral("2134"));
  m_servings = MakeFormText(1228, m_info);
  m_weight = MakeFormText(1168, m_info);
  m_cost = MakeFormText(1174, m_info);
  m_yields = MakeFormText(1175, m_info);
  m_yields->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The yield text is left out here: ShowState gives it a fixed size from the controller instead
  // of letting it wrap.
  for (QLabel* line : {m_servings, m_weight, m_cost}) line->setWordWrap(true);
  auto* infoLayout = new QVBoxLayout(m_info);
  infoLayout->setSpacing(2);
  for (QLabel* line : {m_servings, m_weight, m_cost, m_yields}) infoLayout->addWidget(line);
  infoLayout->addStretch(1);

  // Kept in a member because the width calculations need the button row's minimum size.
  auto* buttons = m_buttons = new QHBoxLayout;
  buttons->addWidget(m_edit);
  buttons->addStretch(1);
  buttons->addWidget(m_searchButton);
  buttons->addWidget(m_more);
  auto* left = new QVBoxLayout;
  left->addWidget(m_searchLabel);
  left->addWidget(m_search);
  left->addLayout(buttons);
  left->addStretch(1);
  auto* layout = m_layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addLayout(left);
  layout->addWidget(m_info, 0, Qt::AlignTop);
  layout->addStretch(1);
  FinishForm();
}

CRecipeReportFormView::~CRecipeReportFormView() = default;

void CRecipeReportFormView::OnInitialUpdate() {
  RefreshHeader();
  const CBaseFoodDocument* document = m_view ? dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()) : nullptr;
  const CBaseFoodInterface* recipe = document ? document->GetBaseFood() : nullptr;
  // Set after RefreshHeader, which hands the controller a name of its own, and then shown by a
  // second ShowState. Without a document or a food the name is empty.
  m_controller.SetInitialCaption(recipe ? recipe->GetName(0) : QString());
  ShowState();
}

void CRecipeReportFormView::RefreshHeader() {
  const CBaseFoodDocument* document = m_view ? dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()) : nullptr;
  const auto* recipe = document ? dynamic_cast<const CRecipe*>(document->GetBaseFood()) : nullptr;
  // Without a recipe the controller keeps its former texts and the widgets are not touched.
  if (!recipe) return;
  RecipeHeaderTexts texts = ReadRecipeHeader(*recipe);
  // The pane caption is the document's item name.
  texts.name = document->GetItemName();
  // Cost counts as shown for a preference of exactly 1; other values hide it.
  m_controller.RefreshHeader(texts, util::Preferences().GetShowCost() == 1, util::Product().HasLabels());
  ShowState();
}

void CRecipeReportFormView::ShowState() {
  m_servings->setText(m_controller.GetServingsText());
  m_weight->setText(m_controller.GetWeightText());
  m_cost->setText(m_controller.GetCostText());
  // The lines without the last line end, which would add an empty line.
  QString yields = m_controller.GetYieldText();
  if (yields.endsWith(QLatin1Char('\n'))) yields.chop(1);
  m_yields->setText(yields);
  m_yields->setFixedSize(m_controller.GetYieldTextSize());
  m_info->setMinimumHeight(m_controller.GetInfoBoxSize().height());
  // A line without a text takes no room (the cost while it is not shown).
  for (QLabel* line : {m_servings, m_weight, m_cost}) line->setVisible(!line->text().isEmpty());
  // The new texts can change the box size the controller reports, so the widths are shared out
  // again even though the form itself was not resized.
  FitSearchField();
  ShowDefaultButton();
  // The parent is the dock pane once the frame has put the form into it, and its window title is
  // the pane's caption. A form without a parent sets no title.
  if (auto* pane = qobject_cast<QWidget*>(parent())) pane->setWindowTitle(m_controller.GetPaneCaption());
}

// The width is added up from the parts, since the box has a fixed width that may have been
// narrowed already; the base hint alone would then keep the form narrow.
QSize CRecipeReportFormView::sizeHint() const {
  QSize hint = CDocumentFormView::sizeHint();
  const QMargins margins = m_layout->contentsMargins();
  // The stretch after the box keeps a spacing of its own.
  hint.setWidth(std::max(hint.width(), margins.left() + margins.right() + 2 * m_layout->spacing() +
                                           std::max(kSearchFieldWidth, m_buttons->minimumSize().width()) +
                                           m_controller.GetInfoBoxSize().width()));
  return hint;
}

QSize CRecipeReportFormView::minimumSizeHint() const {
  QSize hint = CDocumentFormView::minimumSizeHint();
  const QMargins margins = m_layout->contentsMargins();
  // A box that asks for less than kLeastInfoBoxWidth counts with its own smaller width, the same
  // lower limit FitSearchField uses.
  hint.setWidth(margins.left() + margins.right() + 2 * m_layout->spacing() + m_buttons->minimumSize().width() +
                std::min(m_controller.GetInfoBoxSize().width(), kLeastInfoBoxWidth));
  return hint;
}

void CRecipeReportFormView::resizeEvent(QResizeEvent* event) {
  FitSearchField();
  CDocumentFormView::resizeEvent(event);
}

// Say the box asks for 260, the buttons need 180 and kSearchFieldWidth is 300. A room of 500 gives
// the search field 240 and the box its 260. A room of 400 leaves 140 for the search field, raised
// to 180, and the box shrinks to 220. A room of 300 would leave the box 120, raised to 160, so the
// two no longer fit; minimumSizeHint asks for enough width to avoid this.
void CRecipeReportFormView::FitSearchField() {
  const QMargins margins = m_layout->contentsMargins();
  const int room = width() - margins.left() - margins.right() - 2 * m_layout->spacing();
  const int box = m_controller.GetInfoBoxSize().width();
  const int least = m_buttons->minimumSize().width();
  // std::clamp requires the lower limit not to exceed the upper. The max covers buttons wider than
  // kSearchFieldWidth, and the min in the box's clamp covers a box narrower than its least width.
  const int search = std::clamp(room - box, least, std::max(least, kSearchFieldWidth));
  m_search->setMinimumWidth(search);
  // Narrower still, the box takes what is left, its lines wrapping there.
  m_info->setFixedWidth(std::clamp(room - search, std::min(box, kLeastInfoBoxWidth), box));
}

void CRecipeReportFormView::RunCommand(int id) {
  if (m_view) m_view->RunWindowCommand(id);
}

void CRecipeReportFormView::OnSearch() {
  // The command goes first, as the view's search text is read from this form's field, which the
  // next call resets.
  RunCommand(CFoodlistDocumentReportView::CommandNameCode);
  ResetSearchField();
}

// m_view is a QPointer and is tested again in RefreshHeader, so a view destroyed during the edit
// is noticed. The last ShowState brings the default button up to date after OnEditDone.
void CRecipeReportFormView::OnEditRecipe() {
  if (m_view)
    windowbase::RunEditItem(windowbase::kCommandEditRecipe, m_view,
                            dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()));
  RefreshHeader();
  OnEditDone();
  ShowState();
}

}  // namespace reportdocuments
