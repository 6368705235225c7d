#pragma once
// The spreadsheet windows of a recipe or a person: the spreadsheet report of the view's own
// handler on a grid that the document's report makes for the view's section (47 recipe, 48
// recipe label rounded, 13 person). The printout is the document report's section of the same
// id, which copies this window's grid (its expanded rows and sort order) through the analysis
// grid finder. Clear Sort (33240) drops the sort order and keeps the expanded rows.
//
// The label-rounded window stands in a frame with its option strip docked at the bottom: Show
// Label Nutrients Only, Show Total Row and, for a recipe with a profile, Show % Recommendation
// Row; the "*" note while every nutrient shows.
#include <QPointer>
#include <QWidget>

#include "report/analysis/AnalysisOptionFrame.h"
#include "report/analysis/AnalysisReportOptions.h"
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/framework/ReportContextMenus.h"

class QCheckBox;
class QLabel;
class CRecipeSpreadsheetLabelRoundedReportFormView;

class CSpreadsheetReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr int kCommandClearSort = reportframework::kCommandClearSortOrder;
  static constexpr const char* kCaptionFormat = "Spreadsheet: %1";
  static constexpr const char* kLabelRoundedCaptionFormat = "Spreadsheet (Label Rounded): %1";

  explicit CSpreadsheetReportView(bool labelRounded, QWidget* parent = nullptr);
  ~CSpreadsheetReportView() override;

  virtual CSpreadsheetReportHandler& GetSpreadsheetHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetSpreadsheetHandler(); }
  // Drops the sort order; the rows expanded before stay expanded.
  void ClearSortOrder();

  // CTARQView
  QString GetExportText(QChar delimiter) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;
  void OnInitialUpdate() override;
  void SetupReportControl() override;

 protected:
  void OnUpdate(int hint) override;
};

class CRecipeSpreadsheetReportView : public CSpreadsheetReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 47;
  explicit CRecipeSpreadsheetReportView(QWidget* parent = nullptr) : CSpreadsheetReportView(false, parent) {}
  CSpreadsheetReportHandler& GetSpreadsheetHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }

 private:
  CRecipeSpreadsheetReportHandler m_handler{false};
};

class CRecipeSpreadsheetLabelRoundedReportView : public CSpreadsheetReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 48;
  explicit CRecipeSpreadsheetLabelRoundedReportView(QWidget* parent = nullptr) : CSpreadsheetReportView(true, parent) {}
  CSpreadsheetReportHandler& GetSpreadsheetHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }
  void SetOptionForm(CRecipeSpreadsheetLabelRoundedReportFormView* form);
  CRecipeSpreadsheetLabelRoundedReportFormView* GetOptionForm() const { return m_form; }

 protected:
  void OnUpdate(int hint) override;

 private:
  CRecipeSpreadsheetReportHandler m_handler{true};
  QPointer<CRecipeSpreadsheetLabelRoundedReportFormView> m_form;
};

class CPersonSpreadsheetReportView : public CSpreadsheetReportView {
  Q_OBJECT
 public:
  static constexpr int kSectionId = 13;
  explicit CPersonSpreadsheetReportView(QWidget* parent = nullptr) : CSpreadsheetReportView(false, parent) {}
  CSpreadsheetReportHandler& GetSpreadsheetHandler() override { return m_handler; }
  int GetSectionId() override { return kSectionId; }

 private:
  CPersonSpreadsheetReportHandler m_handler;
};

// The label-rounded window's option strip: three boxes and the note over the option logic.
class CRecipeSpreadsheetLabelRoundedReportFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPaneHeight = 50;
  static constexpr const char* kPaneTitle = "";
  static constexpr bool kTitleBar = false;

  explicit CRecipeSpreadsheetLabelRoundedReportFormView(CRecipeSpreadsheetLabelRoundedReportView& view,
                                                        QWidget* parent = nullptr);
  // The boxes, the note and the % Recommendation box as the preferences and the recipe say.
  void OnUpdate();

  QCheckBox* LabelNutrientsOnlyBox() const { return m_labelOnly; }
  QCheckBox* TotalRowBox() const { return m_totalRow; }
  QCheckBox* PercentRowBox() const { return m_percentRow; }
  QLabel* Note() const { return m_note; }

 private:
  // A click stored: the report rebuilds its columns.
  void Changed();

  QPointer<CRecipeSpreadsheetLabelRoundedReportView> m_view;
  analysiswindow::SpreadsheetLabelRoundedOptions m_options;
  QCheckBox* m_labelOnly;
  QCheckBox* m_totalRow;
  QCheckBox* m_percentRow;
  QLabel* m_note;
  bool m_loading = false;
};

// The label-rounded window's frame: the option strip docked below the grid, fixed.
using CRecipeSpreadsheetLabelRoundedReportChildFrame =
    CAnalysisOptionFrame<CRecipeSpreadsheetLabelRoundedReportView, CRecipeSpreadsheetLabelRoundedReportFormView,
                         Qt::BottomDockWidgetArea, 47>;
