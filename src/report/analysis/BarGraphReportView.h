#pragma once
// The bar graph windows of a recipe (section 51) and a person (section 16): the grid of bars
// against recommendations, the option strip docked above it (the column switches and, where the
// diet can be assessed, "Show Diet Adequacy" with its legend), the pane captioned with what is
// compared with what. The window's caption says "Diet Adequacy Report" only while the
// assessment shows, and is built again at every update.
#include <QPointer>
#include <QWidget>

#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/PersonBarGraphReportHandler.h"
#include "report/analysis/RecipeBarGraphReportHandler.h"
#include "report/analysis/AnalysisOptionFrame.h"

class QCheckBox;
class QDockWidget;
class QLabel;
class CBarGraphReportFormView;

class CBarGraphReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr const char* kNoCompare = "No Compare";
  static constexpr const char* kNoComparison = "No Comparison";

  explicit CBarGraphReportView(QWidget* parent = nullptr);
  ~CBarGraphReportView() override;

  virtual CBarGraphReportHandler& GetBarGraphHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetBarGraphHandler(); }
  // What the report compares, and with what.
  virtual QString GetCompareSubjectText() { return QString::fromLatin1(kNoCompare); }
  virtual QString GetCompareTargetText() { return QString::fromLatin1(kNoComparison); }
  bool IsDietAdequacyAvailable() { return GetBarGraphHandler().IsDietAdequacyAvailable() == 1; }

  void SetOptionForm(CBarGraphReportFormView* form);
  CBarGraphReportFormView* GetOptionForm() const { return m_form; }

  QString GetExportText(QChar delimiter) override;
  void SetupReportControl() override;

 protected:
  void OnUpdate(int hint) override;

 private:
  QPointer<CBarGraphReportFormView> m_form;
};

class CRecipeBarGraphReportView : public CBarGraphReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 51;
  using CBarGraphReportView::CBarGraphReportView;
  CBarGraphReportHandler& GetBarGraphHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }
  // The recipe's name, and its compare-to profile's ("Undefined" without one).
  QString GetCompareSubjectText() override;
  QString GetCompareTargetText() override;
  CBaseFoodInterface* GetExportAnalysisItem() override;

 private:
  CRecipeBarGraphReportHandler m_handler;
};

class CPersonBarGraphReportView : public CBarGraphReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 16;
  static constexpr const char* kAverageOfDays = "Average of selected days";
  using CBarGraphReportView::CBarGraphReportView;
  CBarGraphReportHandler& GetBarGraphHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }
  // "Average of selected days" with two included days or more, else the diet log's name; the
  // person's name.
  QString GetCompareSubjectText() override;
  QString GetCompareTargetText() override;
  CBaseFoodInterface* GetExportAnalysisItem() override;

 private:
  CPersonBarGraphReportHandler m_handler;
};

// The option strip over the bar graph options.
class CBarGraphReportFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPaneHeight = 90;
  // The caption names the comparison at each update.
  static constexpr const char* kPaneTitle = "";
  static constexpr bool kTitleBar = true;

  CBarGraphReportFormView(CBarGraphReportView& view, QDockWidget* pane);
  // The pane's caption, the boxes and the legend as the preferences and the handler say.
  void OnUpdate();

  QCheckBox* DietAdequacyBox() const { return m_dietAdequacy; }
  QCheckBox* ValueBox() const { return m_value; }
  QCheckBox* RcmdBox() const { return m_rcmd; }
  QCheckBox* PercentRcmdBox() const { return m_percent; }
  QWidget* Legend() const { return m_legend; }

 private:
  void ColumnSwitched();

  QPointer<CBarGraphReportView> m_view;
  QPointer<QDockWidget> m_pane;
  QCheckBox* m_dietAdequacy;
  QCheckBox* m_value;
  QCheckBox* m_rcmd;
  QCheckBox* m_percent;
  QWidget* m_legend;
  bool m_loading = false;
};

using CBarGraphReportChildFrame =
    CAnalysisOptionFrame<CBarGraphReportView, CBarGraphReportFormView, Qt::TopDockWidgetArea, 1>;
