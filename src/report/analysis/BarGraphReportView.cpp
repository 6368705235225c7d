/*
 * Connects the bar graph handlers to their windows and to an option strip that edits the shared
 * preferences. A box toggled by the user is stored through BarGraphOptions first, and then the
 * view is refreshed, so that the grid is rebuilt from the new preference. In the other direction,
 * the view's update sets the caption, populates the grid and finally has the strip reload its
 * boxes, legend and pane title. The recipe and person views differ in the handler they own and in
 * how they find the names compared and the item to export.
 */
#include "report/analysis/BarGraphReportView.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "person/Person.h"
#include "person/DietLog.h"
#include "report/analysis/AnalysisReportOptions.h"
#include "report/framework/ReportControl.h"
#include "windowbase/WaitCursor.h"

using analysiswindow::BarGraphOptions;

namespace {

// Gives null for a null document or one of another type; the callers rely on that to fall back to
// an empty name or no export item.
CRecipe* RecipeOf(CTARQDocument* document) {
  auto* recipeDoc = dynamic_cast<CRecipeDoc*>(document);
  return recipeDoc ? recipeDoc->GetRecipe() : nullptr;
}

CPersonDietLog* DietLogOf(CTARQDocument* document) {
  auto* personDoc = dynamic_cast<CPersonDoc*>(document);
  return personDoc ? personDoc->GetDietLog() : nullptr;
}

// A COLORREF keeps red in its lowest byte, the reverse of the usual RGB order: 0x0000FF gives
// QColor(255, 0, 0), which is red, not blue.
QColor FromColorRef(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// A legend entry: its swatch and its text.
QWidget* LegendEntry(const QColor& color, const QString& text, QWidget* parent, bool marker = false) {
  // Parenting the entry to the given widget, and the labels to the entry, leaves their deletion to
  // Qt.
  auto* entry = new QWidget(parent);
  auto* layout = new QHBoxLayout(entry);
  layout->setContentsMargins(0, 0, 8, 0);
  auto* swatch = new QLabel(entry);
  // The marker swatch is upright, 3 by 12 pixels, like the EAR line in the bars; a class swatch is
  // a flat 14 by 7 block.
  swatch->setFixedSize(marker ? 3 : 14, marker ? 12 : 7);
  // A label does not paint its Window colour by itself; without this the palette set below would
  // not show.
  swatch->setAutoFillBackground(true);
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, color);
  swatch->setPalette(palette);
  layout->addWidget(swatch);
  layout->addWidget(new QLabel(text, entry));
  return entry;
}

}  // namespace

// ---- The views -----------------------------------------------------------------------------------

CBarGraphReportView::CBarGraphReportView(QWidget* parent)
    : CAnalysisReportView(QString::fromLatin1(BarGraphOptions::kCaptionFormat), parent) {}

CBarGraphReportView::~CBarGraphReportView() = default;

void CBarGraphReportView::SetOptionForm(CBarGraphReportFormView* form) { m_form = form; }

void CBarGraphReportView::SetupReportControl() {
  CAnalysisReportView::SetupReportControl();
  // The bar column takes the width left over.
  if (CReportControl* grid = GetReportControl()) grid->header()->setStretchLastSection(true);
}

// The same hint goes to the base update and to Populate, so a request to rebuild the columns
// reaches the grid. The strip comes last and may be absent: the guarded pointer turns null when
// the form is destroyed.
void CBarGraphReportView::OnUpdate(int hint) {
  // The caption follows the assessment both ways.
  SetCaptionFormat(BarGraphOptions::CaptionFormat(IsDietAdequacyAvailable()));
  UpdateCaption();
  CAnalysisReportView::OnUpdate(hint);
  if (CReportControl* grid = GetReportControl()) GetBarGraphHandler().Populate(grid, hint);
  if (m_form) m_form->OnUpdate();
}

QString CBarGraphReportView::GetExportText(QChar delimiter) { return GetBarGraphHandler().GetGridText(delimiter); }

QString CRecipeBarGraphReportView::GetCompareSubjectText() {
  CRecipe* recipe = RecipeOf(GetViewDocument());
  return recipe ? recipe->GetName() : QString();
}

QString CRecipeBarGraphReportView::GetCompareTargetText() {
  CRecipe* recipe = RecipeOf(GetViewDocument());
  return recipe ? recipe->GetCompareName() : QString();
}

CBaseFoodInterface* CRecipeBarGraphReportView::GetExportAnalysisItem() { return RecipeOf(GetViewDocument()); }

// Three included days give the average text, one gives that day's own name, and none falls through
// to the log's name. A document that is not a person's gives an empty text.
QString CPersonBarGraphReportView::GetCompareSubjectText() {
  CPersonDietLog* log = DietLogOf(GetViewDocument());
  if (!log) return QString();
  if (log->GetIncludedItemCount() >= 2) return QString::fromLatin1(kAverageOfDays);
  // One day in the analysis: name that day, since the log's own name is the person's and would read
  // "<person> compared to <person>".
  for (int i = 0; i < log->GetItemCount(); ++i)
    if (log->GetItem(i)->GetIncludeInAnalysis()) return log->GetItem(i)->GetName(NameKindName);
  return log->GetName();
}

// The name is taken through the general food document interface, not through the diet log, so it
// is available even where the log is null.
QString CPersonBarGraphReportView::GetCompareTargetText() {
  auto* document = dynamic_cast<CBaseFoodDocument*>(GetViewDocument());
  return document ? document->GetItemName() : QString();
}

CBaseFoodInterface* CPersonBarGraphReportView::GetExportAnalysisItem() { return DietLogOf(GetViewDocument()); }

// ---- The option strip ----------------------------------------------------------------------------

CBarGraphReportFormView::CBarGraphReportFormView(CBarGraphReportView& view, QDockWidget* pane)
    : QWidget(pane),
      m_view(&view),
      m_pane(pane),
      m_dietAdequacy(new QCheckBox(QStringLiteral("Show Diet Adequacy"), this)),
      m_value(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_rcmd(new QCheckBox(QStringLiteral("Show Rcmd"), this)),
      m_percent(new QCheckBox(QStringLiteral("Show %Rcmd"), this)),
      m_legend(new QWidget(this)) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_dietAdequacy, 0, 0);
  layout->addWidget(m_value, 0, 1);
  layout->addWidget(m_rcmd, 0, 2);
  layout->addWidget(m_percent, 0, 3);
  // The empty fifth column and the empty third row take the spare width and height, which keeps
  // the boxes and the legend packed at the top left.
  layout->setColumnStretch(4, 1);
  layout->addWidget(m_legend, 1, 0, 1, 5);
  layout->setRowStretch(2, 1);
  auto* legend = new QHBoxLayout(m_legend);
  legend->setContentsMargins(0, 0, 0, 0);
  for (const CBarGraphReportHandler::DietAdequacyClass& entry : CBarGraphReportHandler::kDietAdequacyLegend)
    legend->addWidget(LegendEntry(FromColorRef(entry.bar.color), QString::fromLatin1(entry.legend), m_legend));
  legend->addWidget(LegendEntry(Qt::black, CBarGraphReportHandler::kEarMarkerLegend, m_legend, true));
  legend->addStretch(1);
  setFixedHeight(kPaneHeight);

  // The handlers are connected before the first OnUpdate below, so the loading flag already
  // matters during construction: the initial setChecked calls would otherwise be taken for clicks.
  connect(m_dietAdequacy, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    BarGraphOptions::SetDietAdequacy(on);
    windowbase::WaitCursor wait;
    // Reloads the strip from the preference just stored, so the legend appears or disappears along
    // with the box.
    OnUpdate();
    // Rows only: the bars take their colours.
    if (m_view) m_view->RefreshView(0);
  });
  // The three column boxes differ only in the setter they store through. The lambda copies that
  // function pointer into each connection, so it may outlive this local helper.
  const auto column = [this](QCheckBox* box, void (*store)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, store](bool on) {
      if (m_loading) return;
      store(on);
      ColumnSwitched();
    });
  };
  column(m_value, &BarGraphOptions::SetValueColumn);
  column(m_rcmd, &BarGraphOptions::SetRecommendationColumn);
  column(m_percent, &BarGraphOptions::SetPercentColumn);
  OnUpdate();
}

// Does nothing once the view is gone. The pane is checked separately, so the boxes still load when
// there is no dock to caption.
void CBarGraphReportFormView::OnUpdate() {
  if (!m_view) return;
  if (m_pane)
    m_pane->setWindowTitle(BarGraphOptions::PaneCaption(m_view->GetCompareSubjectText(), m_view->GetCompareTargetText()));
  const BarGraphOptions::State state = BarGraphOptions::Load(m_view->IsDietAdequacyAvailable());
  // setChecked emits toggled at once when the state changes. Without the flag, loading would write
  // preferences back and refresh the view while some boxes still held their old state.
  m_loading = true;
  m_dietAdequacy->setChecked(state.dietAdequacy);
  m_value->setChecked(state.value);
  m_rcmd->setChecked(state.recommendation);
  m_percent->setChecked(state.percent);
  m_loading = false;
  // Visibility is decided apart from the checked state: the box can be offered while the legend
  // stays hidden.
  m_dietAdequacy->setVisible(state.dietAdequacyShown);
  m_legend->setVisible(state.legendShown);
}

// Showing or hiding a column changes the column set itself, so this asks for a rebuild, where the
// adequacy box passes hint 0.
void CBarGraphReportFormView::ColumnSwitched() {
  windowbase::WaitCursor wait;
  if (m_view) m_view->RefreshView(analysiswindow::kRebuildColumns);
}
