/*
 * Ties a list of nutrients to a report grid: a click changes the choice held by the form, and the
 * view's update passes the chosen key to the handler, which rebuilds the grid for it. The update
 * refills the list before it reads the key, so a changed set of nutrients is taken into account.
 * Update and text export both save the expanded rows first and restore them last, under the token
 * the save returned.
 */
#include "report/analysis/SingleNutrientReportView.h"

#include <QDockWidget>
#include <QListWidget>
#include <QVBoxLayout>

#include "food/Foodlist.h"
#include "reference/NutrientSelection.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "windowbase/WaitCursor.h"

// ---- The view ------------------------------------------------------------------------------------

CSingleNutrientReportView::CSingleNutrientReportView(QWidget* parent)
    : CAnalysisReportView(QString::fromLatin1(kCaptionFormat), parent) {}

CSingleNutrientReportView::~CSingleNutrientReportView() = default;

// The form is stored before the refresh because OnUpdate fills its list and reads the key from it.
void CSingleNutrientReportView::SetOptionForm(CSingleNutrientReportFormView* form) {
  m_form = form;
  RefreshView(analysiswindow::kRebuildColumns);
}

void CSingleNutrientReportView::OnUpdate(int hint) {
  CReportControl* grid = GetReportControl();
  CSingleNutrientReportHandler& handler = GetSingleNutrientHandler();
  CExpandedRowsKeeper& keeper = handler.GetTreeViewHandler().GetExpandedRowsKeeper();
  // Saved before anything is refilled, since the handler's FillRows removes the rows. Without a
  // grid the token is -1 and goes unused, as the method returns before the restore.
  const int token = grid ? keeper.SaveExpandedReportRows(grid->GetModel()) : -1;
  CAnalysisReportView::OnUpdate(hint);
  // A changed nutrient selection of the application shows at once.
  if (m_form) m_form->FillNutrientList();
  if (!grid) return;
  const int key = m_form ? m_form->GetSelectedNutrientKey() : -1;
  // Without a form or a selected nutrient the key is -1, and the handler keeps the nutrient it
  // had.
  if (key != -1) handler.FillForNutrient(*grid, key, hint);
  keeper.RestoreExpandedReportRows(grid->GetModel(), token);
}

QString CSingleNutrientReportView::GetExportText(QChar delimiter) {
  CReportControl* grid = GetReportControl();
  CSingleNutrientReportHandler& handler = GetSingleNutrientHandler();
  if (!grid) return reportanalysis::FormatGridText(handler, delimiter);
  // Every row of every level, the window's expanded rows as they were afterwards.
  CExpandedRowsKeeper& keeper = handler.GetTreeViewHandler().GetExpandedRowsKeeper();
  const int token = keeper.SaveExpandedReportRows(grid->GetModel());
  grid->GetModel().ExpandLevels(kExpandAllLevels);
  const QString text = reportanalysis::FormatGridText(handler, delimiter, grid);
  keeper.RestoreExpandedReportRows(grid->GetModel(), token);
  return text;
}

CBaseFoodInterface* CSingleNutrientReportView::GetExportAnalysisItem() { return GetSingleNutrientHandler().GetFoodlist(); }

// ---- The nutrient list ---------------------------------------------------------------------------

CSingleNutrientReportFormView::CSingleNutrientReportFormView(CSingleNutrientReportView& view, QWidget* parent)
    : QWidget(parent), m_view(&view), m_list(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 0);
  layout->addWidget(m_list);
  // Several columns, filled top to bottom.
  m_list->setFlow(QListView::TopToBottom);
  m_list->setWrapping(true);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFixedHeight(kPaneHeight);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!m_filling) OnRowClicked(row);
  });
}

void CSingleNutrientReportFormView::FillNutrientList() {
  const CLongVector keys =
      reportanalysis::GetNutrientsToView(reportframework::Prefs().ShowNutrientCategories == 1, nullptr);
  QList<int> list;
  for (int i = 0; i < keys.GetCount(); ++i) list << keys.GetAt(i);
  m_choice.Fill(list, [](int key) { return GetNutrientDisplayName(key, false); });

  // Clearing the list and setting its current row both emit currentRowChanged. The flag makes the
  // connected lambda ignore them; otherwise a refill during OnUpdate could ask for another
  // refresh.
  m_filling = true;
  m_list->clear();
  for (const analysiswindow::SingleNutrientChoice::Row& row : m_choice.Rows()) {
    auto* item = new QListWidgetItem(row.text, m_list);
    item->setData(Qt::UserRole, row.key);
    if (row.category) {
      item->setBackground(QColor::fromRgb(kCategoryColor));
      item->setForeground(Qt::black);
    }
  }
  // Columns as wide as the longest name: half an "M" per character of it, and never narrower
  // than the widest name itself, which the list's own font would otherwise cut.
  const QFontMetrics metrics = m_list->fontMetrics();
  // With an "M" of 10 pixels and a longest name of 20 characters this gives 100; a name 112 pixels
  // wide, at an average character width of 6, then raises it to 124. The minimum of 1 keeps the
  // width positive for an empty list.
  int width = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')) * m_choice.LongestName() / 2);
  for (const analysiswindow::SingleNutrientChoice::Row& row : m_choice.Rows())
    width = std::max(width, metrics.horizontalAdvance(row.text) + 2 * metrics.averageCharWidth());
  m_list->setGridSize(QSize(width, metrics.height() + 2));
  m_list->setCurrentRow(m_choice.SelectedRow());
  m_filling = false;
}

void CSingleNutrientReportFormView::OnRowClicked(int row) {
  const bool changed = m_choice.Choose(row);
  // If the choice settles on another row than the one clicked, the highlight moves there, with the
  // flag set so that the move does not count as a click.
  if (m_choice.SelectedRow() != m_list->currentRow()) {
    m_filling = true;
    m_list->setCurrentRow(m_choice.SelectedRow());
    m_filling = false;
  }
  // An unchanged choice costs no rebuild, and the guarded pointer is null once the view is
  // destroyed.
  if (!changed || !m_view) return;
  windowbase::WaitCursor wait;
  m_view->RefreshView(analysiswindow::kRebuildColumns);
}
