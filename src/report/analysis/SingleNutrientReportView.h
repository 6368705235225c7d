#pragma once
// The single nutrient windows of a recipe (section 50) and a person (section 15): the list of
// nutrients to choose from docked above the grid ("Select Nutrient To Analyze:"), category
// headings shaded; a chosen nutrient redraws the report for it. The plain text is the grid's
// header line and every row of every level, the window's expanded rows kept.
#include <QPointer>
#include <QWidget>

#include "report/analysis/AnalysisReportOptions.h"
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/AnalysisOptionFrame.h"

class QListWidget;
class CSingleNutrientReportFormView;

class CSingleNutrientReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Single Nutrient: %1";

  explicit CSingleNutrientReportView(QWidget* parent = nullptr);
  ~CSingleNutrientReportView() override;

  virtual CSingleNutrientReportHandler& GetSingleNutrientHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetSingleNutrientHandler(); }
  // The list linked, filled and its first nutrient's report drawn.
  void SetOptionForm(CSingleNutrientReportFormView* form);
  CSingleNutrientReportFormView* GetOptionForm() const { return m_form; }

  QString GetExportText(QChar delimiter) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;

 protected:
  void OnUpdate(int hint) override;

 private:
  QPointer<CSingleNutrientReportFormView> m_form;
};

class CRecipeSingleNutrientReportView : public CSingleNutrientReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 50;
  using CSingleNutrientReportView::CSingleNutrientReportView;
  CSingleNutrientReportHandler& GetSingleNutrientHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }

 private:
  CRecipeSingleNutrientReportHandler m_handler;
};

class CPersonSingleNutrientReportView : public CSingleNutrientReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 15;
  using CSingleNutrientReportView::CSingleNutrientReportView;
  CSingleNutrientReportHandler& GetSingleNutrientHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }

 private:
  CPersonSingleNutrientReportHandler m_handler;
};

// The list of nutrients over the choice logic.
class CSingleNutrientReportFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kPaneTitle = "Select Nutrient To Analyze:";
  static constexpr bool kTitleBar = true;
  static constexpr int kPaneHeight = 140;
  // The shade of a category heading: RGB(190,220,255).
  static constexpr QRgb kCategoryColor = 0xBEDCFF;

  explicit CSingleNutrientReportFormView(CSingleNutrientReportView& view, QWidget* parent = nullptr);
  // The application's nutrients to view, the selection kept by its row.
  void FillNutrientList();
  int GetSelectedNutrientKey() const { return m_choice.SelectedKey(); }
  QListWidget* List() const { return m_list; }

 private:
  void OnRowClicked(int row);

  QPointer<CSingleNutrientReportView> m_view;
  analysiswindow::SingleNutrientChoice m_choice;
  QListWidget* m_list;
  bool m_filling = false;
};

using CSingleNutrientReportChildFrame =
    CAnalysisOptionFrame<CSingleNutrientReportView, CSingleNutrientReportFormView, Qt::TopDockWidgetArea, 1>;
