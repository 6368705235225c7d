#pragma once
// The multi-column windows of a recipe (section 49) and a person (section 14) and the
// recommendations window of a person (section 8): the flat grid of column groups with the
// option strip docked above it (Columns Count 1 to 6; Per Serving and Per 100g for a recipe;
// "Recommendation Values for:" with the profile's name and "Recommendation Percents" where the
// report offers them). A printout keeps each column group on one page.
#include <QPointer>
#include <QWidget>

#include "report/analysis/AnalysisReportOptions.h"
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/PersonMultiColumnReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecommendationsReportHandler.h"
#include "report/analysis/AnalysisOptionFrame.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class CMultiColumnReportFormView;

class CMultiColumnReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Multi Column: %1";

  explicit CMultiColumnReportView(const QString& captionFormat = QString::fromLatin1(kCaptionFormat),
                                  QWidget* parent = nullptr);
  ~CMultiColumnReportView() override;

  virtual CMultiColumnReportHandler& GetMultiColumnHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetMultiColumnHandler(); }
  // The questions the option strip asks the report.
  analysiswindow::MultiColumnOptions::Questions GetOptionQuestions();
  void SetOptionForm(CMultiColumnReportFormView* form);
  CMultiColumnReportFormView* GetOptionForm() const { return m_form; }

  void OnInitialUpdate() override;
  void OnBeginPrinting(reportframework::ReportPrintInfo& info) override;
  QString GetExportText(QChar delimiter) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;
  void SetupReportControl() override;

 protected:
  // The column preferences a first window settles when they are still unset.
  virtual void SettleUnsetColumns() {}
  void OnUpdate(int hint) override;

 private:
  QPointer<CMultiColumnReportFormView> m_form;
};

class CRecipeMultiColumnReportView : public CMultiColumnReportView {
  Q_OBJECT
 public:
  using CMultiColumnReportView::CMultiColumnReportView;
  CMultiColumnReportHandler& GetMultiColumnHandler() override { return m_handler; }
  int GetSectionId() override { return CRecipeMultiColumnReportHandler::kSectionId; }

 protected:
  void SettleUnsetColumns() override;

 private:
  CRecipeMultiColumnReportHandler m_handler;
};

class CPersonMultiColumnReportView : public CMultiColumnReportView {
  Q_OBJECT
 public:
  using CMultiColumnReportView::CMultiColumnReportView;
  CMultiColumnReportHandler& GetMultiColumnHandler() override { return m_handler; }
  int GetSectionId() override { return CPersonMultiColumnReportHandler::kSectionId; }

 protected:
  void SettleUnsetColumns() override;

 private:
  CPersonMultiColumnReportHandler m_handler;
};

// The person's recommendations: no recommendation boxes, no title line in its text.
class CRecommendationsReportView : public CMultiColumnReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Recommendations: %1";
  explicit CRecommendationsReportView(QWidget* parent = nullptr)
      : CMultiColumnReportView(QString::fromLatin1(kCaptionFormat), parent) {}
  CMultiColumnReportHandler& GetMultiColumnHandler() override { return m_handler; }
  int GetSectionId() override { return CRecommendationsReportHandler::kRecommendationsSectionId; }
  // The header line and the rows.
  QString GetExportText(QChar delimiter) override;

 private:
  CRecommendationsReportHandler m_handler;
};

// The option strip over the multi-column options.
class CMultiColumnReportFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPaneHeight = 95;
  static constexpr const char* kPaneTitle = "";
  static constexpr bool kTitleBar = false;

  CMultiColumnReportFormView(CMultiColumnReportView& view, QWidget* parent = nullptr);
  // The boxes, the count and the profile name as the preferences and the report say.
  void OnUpdate();

  QSpinBox* ColumnsBox() const { return m_columns; }
  QCheckBox* PerServingBox() const { return m_perServing; }
  QCheckBox* Per100gBox() const { return m_per100g; }
  QCheckBox* RcmdBox() const { return m_rcmd; }
  QCheckBox* PercentRcmdBox() const { return m_percent; }
  QLabel* ProfileName() const { return m_profile; }

 private:
  void Rebuild();

  QPointer<CMultiColumnReportView> m_view;
  analysiswindow::MultiColumnOptions m_options;
  QSpinBox* m_columns;
  QCheckBox* m_perServing;
  QCheckBox* m_per100g;
  QCheckBox* m_rcmd;
  QCheckBox* m_percent;
  QLabel* m_profile;
  int m_shownColumns = 0;
  bool m_loading = false;
};

using CMultiColumnReportChildFrame =
    CAnalysisOptionFrame<CMultiColumnReportView, CMultiColumnReportFormView, Qt::TopDockWidgetArea, 1>;
