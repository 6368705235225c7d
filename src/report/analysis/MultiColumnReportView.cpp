/*
 * Connects the multi-column report windows with their handlers and with the option strip that
 * controls the columns. A change in the strip is stored through MultiColumnOptions and then asks
 * the view for a refresh with kRebuildColumns. In the other direction the view's OnUpdate reloads
 * the strip and has the handler populate the grid. Loading the strip sets the same controls the
 * user does, so m_loading marks those changes and the signal handlers ignore them.
 */
#include "report/analysis/MultiColumnReportView.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>

#include "food/Foodlist.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/ReportControl.h"
#include "windowbase/WaitCursor.h"

using analysiswindow::MultiColumnOptions;

// ---- The views -----------------------------------------------------------------------------------

CMultiColumnReportView::CMultiColumnReportView(const QString& captionFormat, QWidget* parent)
    : CAnalysisReportView(captionFormat, parent) {}

CMultiColumnReportView::~CMultiColumnReportView() = default;

MultiColumnOptions::Questions CMultiColumnReportView::GetOptionQuestions() {
  CMultiColumnReportHandler& handler = GetMultiColumnHandler();
  // The lambdas ask the handler at each call, so a profile chosen later is seen. They hold a
  // reference to it, so the handler must outlive them.
  return {[&handler] { return handler.IsServingBasis() == 1; },
          [&handler] { return handler.ShowsRecommendationOptions() == 1; },
          [&handler] { return handler.HasProfile() == 1; }, [&handler] { return handler.GetProfileName(); },
          [&handler](const QString& what) { return handler.ConfirmProfile(what) == 1; }};
}

// The strip is not owned: the QPointer turns null when the strip is destroyed, which OnUpdate
// checks for.
void CMultiColumnReportView::SetOptionForm(CMultiColumnReportFormView* form) { m_form = form; }

void CMultiColumnReportView::OnInitialUpdate() {
  // Runs before the base class update, so that anything built there reads settled column
  // preferences.
  SettleUnsetColumns();
  CAnalysisReportView::OnInitialUpdate();
}

void CMultiColumnReportView::SetupReportControl() {
  CAnalysisReportView::SetupReportControl();
  // Columns keep their widths; the groups scroll sideways.
  if (CReportControl* grid = GetReportControl()) grid->header()->setStretchLastSection(false);
}

void CMultiColumnReportView::OnUpdate(int hint) {
  CAnalysisReportView::OnUpdate(hint);
  if (m_form) m_form->OnUpdate();
  if (CReportControl* grid = GetReportControl()) GetMultiColumnHandler().Populate(grid, hint);
}

void CMultiColumnReportView::OnBeginPrinting(reportframework::ReportPrintInfo& info) {
  CAnalysisReportView::OnBeginPrinting(info);
  // Page breaks fall between column groups.
  GetGridPrinter().SetReportHandler(GetMultiColumnHandler().GetColumnsPerGroup());
}

QString CMultiColumnReportView::GetExportText(QChar delimiter) {
  return GetMultiColumnHandler().GetExportText(delimiter);
}

CBaseFoodInterface* CMultiColumnReportView::GetExportAnalysisItem() { return GetMultiColumnHandler().GetFoodlist(); }

QString CRecommendationsReportView::GetExportText(QChar delimiter) {
  return reportanalysis::FormatGridText(GetMultiColumnHandler(), delimiter);
}

void CRecipeMultiColumnReportView::SettleUnsetColumns() {
  const bool profile = GetMultiColumnHandler().HasProfile() == 1;
  // Without a profile a recipe settles on true, true, false, false; a person's last two are on
  // regardless.
  MultiColumnOptions::SettleUnsetColumns(true, true, profile, profile);
}

void CPersonMultiColumnReportView::SettleUnsetColumns() { MultiColumnOptions::SettleUnsetColumns(false, false, true, true); }

// ---- The option strip ----------------------------------------------------------------------------

CMultiColumnReportFormView::CMultiColumnReportFormView(CMultiColumnReportView& view, QWidget* parent)
    : QWidget(parent),
      m_view(&view),
      m_options(view.GetOptionQuestions()),
      m_columns(new QSpinBox(this)),
      m_perServing(new QCheckBox(QStringLiteral("Per Serving"), this)),
      m_per100g(new QCheckBox(QStringLiteral("Per 100g"), this)),
      m_rcmd(new QCheckBox(QStringLiteral("Recommendation Values for:"), this)),
      m_percent(new QCheckBox(QStringLiteral("Recommendation Percents"), this)),
      m_profile(new QLabel(QStringLiteral("Undefined"), this)) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Columns Count:"), this), 0, 0);
  layout->addWidget(m_columns, 0, 1);
  layout->addWidget(m_perServing, 0, 2);
  layout->addWidget(m_per100g, 1, 2);
  layout->addWidget(m_rcmd, 0, 3);
  layout->addWidget(m_percent, 1, 3);
  layout->addWidget(m_profile, 0, 4);
  // Column 5 and row 2 hold no control and take the spare room, which keeps the controls packed at
  // the top left.
  layout->setColumnStretch(5, 1);
  layout->setRowStretch(2, 1);
  // Set before the connections are made, since raising the box from its initial 0 to the minimum
  // emits valueChanged.
  m_columns->setRange(MultiColumnOptions::kMinColumns, MultiColumnOptions::kMaxColumns);
  setFixedHeight(kPaneHeight);

  connect(m_columns, &QSpinBox::valueChanged, this, [this](int value) {
    if (m_loading) return;
    // The options take a step, not a count: going from 2 to 5 passes 2 and 3. The shown count
    // moves on only when the step is accepted.
    if (m_options.StepColumns(m_shownColumns, value - m_shownColumns)) {
      m_shownColumns = value;
      Rebuild();
    }
  });
  connect(m_perServing, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    m_options.SetPerServing(on);
    Rebuild();
  });
  connect(m_per100g, &QCheckBox::toggled, this, [this](bool on) {
    if (m_loading) return;
    m_options.SetPer100g(on);
    Rebuild();
  });
  // Both recommendation boxes share this wiring because their setters can refuse, unlike the two
  // serving boxes above.
  const auto recommendation = [this](QCheckBox* box, bool (MultiColumnOptions::*store)(bool)) {
    connect(box, &QCheckBox::toggled, this, [this, box, store](bool on) {
      if (m_loading) return;
      windowbase::WaitCursor wait;
      if (!(m_options.*store)(on)) {
        // Refused: the box goes back off and the report stays as it was.
        m_loading = true;
        // Unchecking emits toggled again; under m_loading that signal is ignored and not stored as
        // a choice of the user.
        box->setChecked(false);
        m_loading = false;
        // Called after m_loading is cleared, as OnUpdate sets and clears the flag itself.
        OnUpdate();
        return;
      }
      Rebuild();
    });
  };
  recommendation(m_rcmd, &MultiColumnOptions::SetRecommendation);
  recommendation(m_percent, &MultiColumnOptions::SetPercentRecommendation);
  // The first load already asks the view's handler, so the view must be fully constructed before
  // its strip.
  OnUpdate();
}

void CMultiColumnReportFormView::OnUpdate() {
  const MultiColumnOptions::State state = m_options.Load();
  // Without the flag, each control that changes below would store its value and rebuild the grid
  // while the others still show old settings.
  m_loading = true;
  m_columns->setValue(state.columns);
  // Kept equal to the box, as the next step is measured from it.
  m_shownColumns = state.columns;
  m_perServing->setChecked(state.perServing);
  m_per100g->setChecked(state.per100g);
  m_rcmd->setChecked(state.recommendation);
  m_percent->setChecked(state.percentRecommendation);
  m_loading = false;
  m_perServing->setVisible(state.servingShown);
  m_per100g->setVisible(state.servingShown);
  // The profile label appears and disappears with the two recommendation boxes.
  for (QWidget* control : std::initializer_list<QWidget*>{m_rcmd, m_percent, m_profile})
    control->setVisible(state.recommendationShown);
  m_profile->setText(state.profileName);
}

void CMultiColumnReportFormView::Rebuild() {
  windowbase::WaitCursor wait;
  // The view may be destroyed before the strip; the QPointer is then null and nothing is
  // refreshed.
  if (m_view) m_view->RefreshView(analysiswindow::kRebuildColumns);
}
