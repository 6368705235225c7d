#pragma once
// The calories-and-fats bar graph windows of a recipe (section 53) and a person (section 18):
// the seven-column grid of the shares of the calories and of the calories from fat. Printed,
// the window is the two narrow source sections (recipe 54 and 55, person 19 and 20) in place of
// its own grid.
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/PersonCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"

class CCaloriesAndFatsBarGraphReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Calories and Fats: %1";

  explicit CCaloriesAndFatsBarGraphReportView(QWidget* parent = nullptr)
      : CAnalysisReportView(QString::fromLatin1(kCaptionFormat), parent) {}

  virtual CCaloriesAndFatsBarGraphReportHandler& GetCaloriesHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetCaloriesHandler(); }

  QString GetExportText(QChar delimiter) override { return GetCaloriesHandler().GetGridText(delimiter); }
  CBaseFoodInterface* GetExportAnalysisItem() override;

 protected:
  void OnUpdate(int hint) override;
};

class CRecipeCaloriesAndFatsBarGraphReportView : public CCaloriesAndFatsBarGraphReportView {
  Q_OBJECT
 public:
  using CCaloriesAndFatsBarGraphReportView::CCaloriesAndFatsBarGraphReportView;
  CCaloriesAndFatsBarGraphReportHandler& GetCaloriesHandler() override { return m_handler; }
  int GetSectionId() override { return CRecipeCaloriesAndFatsBarGraphReportHandler::kSectionId; }
  void AddOwnSectionId(CLongVector& ids) override;

 private:
  CRecipeCaloriesAndFatsBarGraphReportHandler m_handler;
};

class CPersonCaloriesAndFatsBarGraphReportView : public CCaloriesAndFatsBarGraphReportView {
  Q_OBJECT
 public:
  using CCaloriesAndFatsBarGraphReportView::CCaloriesAndFatsBarGraphReportView;
  CCaloriesAndFatsBarGraphReportHandler& GetCaloriesHandler() override { return m_handler; }
  int GetSectionId() override { return CPersonCaloriesAndFatsBarGraphReportHandler::kSectionId; }
  void AddOwnSectionId(CLongVector& ids) override;

 private:
  CPersonCaloriesAndFatsBarGraphReportHandler m_handler;
};
