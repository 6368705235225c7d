#pragma once
// What the recipe report tests share: a recipe report handler whose sections come from the
// recipe section factory on headless grids, a document report view of it that prints, the
// small fixture recipe (an apple pie of 300 g of apples and 100 g of a crust sub-recipe, HACCP
// points under their parent), and the application's environment of the report text tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/RecipeDoc.h"
#include "food/IngredientStatement.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "platform/FileChoice.h"
#include "report/documents/DocumentGridSection.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/RecipeReportSectionList.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecipeDocumentHandler.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/output/ReportTextFixture.h"
#include "settings/LabelPageLayout.h"
#include "settings/ReportSectionInfo.h"
#include "support/ItemBuilders.h"

namespace recipereporttest {

using reporttexttest::kGram;

// HACCP points of the reference data: two below "Receiving", one below "Cooking".
enum : int { kColdFoodsPoint = 11, kFrozenFoodsPoint = 12, kPoultryPoint = 21 };
// The standard profile of men of 31 to 50 years, a recipe's profile to compare with.
constexpr int kStandardMale31To50 = 900;

// The recipe report's handler as the recipe window has it, over headless grids. A test may
// make a section of its own for an id (sectionMaker); the factory makes the others.
class RecipeReportHandler : public CDocumentReportHandler {
 public:
  explicit RecipeReportHandler(IPrintReportView* view = nullptr) : CDocumentReportHandler(view) {
    SetReportSectionList(std::make_unique<CRecipeReportSectionList>());
  }
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  int GetReportKind() override { return reportdocuments::kRecipeReportKind; }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    if (sectionMaker)
      if (std::unique_ptr<CReportSection> own = sectionMaker(this, id)) return own;
    return reportdocuments::CreateRecipeReportSection(this, id);
  }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }

  CRecipeReportSectionList& Sections() { return static_cast<CRecipeReportSectionList&>(GetReportSectionList()); }
  // The section of the id, made when absent, with its grid.
  CReportSection* Section(int id) { return GetReportSectionList().GetOrCreateSection(id, this); }
  CReportControlSection* GridSection(int id) { return dynamic_cast<CReportControlSection*>(Section(id)); }
  // Builds the ids for a run on a page of the width (print units), as printing and export do.
  void Build(std::initializer_list<int> ids, int pageWidth = kPageWidth) {
    CLongVector chosen;
    for (const int id : ids) chosen.Add(id);
    reportframework::ReportPrintInfo info;
    GetReportSectionList().BuildSections(&info, this, QRect(0, 0, pageWidth, 1000), chosen);
  }

  // A US Letter page less the default margins, at the default print scale.
  static constexpr int kPageWidth = 775;

  CReportRecipeDocumentHandler adaptor;
  std::function<std::unique_ptr<CReportSection>(CDocumentReportHandler*, int)> sectionMaker;
};

// The recipe report's view: it prints the chosen recipe sections.
class RecipeReportView : public CDocumentReportControlView {
 public:
  RecipeReportView() : m_handler(this) {}
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  int GetObjectType() override { return reportdocuments::kRecipeReportKind; }
  RecipeReportHandler& Handler() { return m_handler; }

 private:
  RecipeReportHandler m_handler;
};

// The shown rows of a grid, cells joined by '|', children after their parents one '>' deeper.
inline QStringList Rows(const reportframework::IReportGrid& grid) {
  auto& model = const_cast<reportframework::IReportGrid&>(grid).GetModel();
  QStringList rows;
  for (const reportframework::ReportVisibleRow& row : model.GetVisibleRows())
    rows << QString(row.depth, QLatin1Char('>')) + model.FormatRowText(*row.record, QLatin1Char('|'));
  return rows;
}

inline QStringList Captions(const reportframework::IReportGrid& grid) {
  auto& model = const_cast<reportframework::IReportGrid&>(grid).GetModel();
  QStringList captions;
  for (int i = 0; i < model.GetColumnCount(); ++i) captions << model.GetColumn(i)->GetCaption();
  return captions;
}

// A food of 100 g with its calories, fat and sodium.
inline std::unique_ptr<CIngredient> Food(const QString& name, double calories, double fat, double sodium) {
  return IngredientBuilder()
      .Name(name)
      .Basis(100)
      .Nutrient(reporttexttest::kCalories, calories)
      .Nutrient(reporttexttest::kFat, fat)
      .Nutrient(reporttexttest::kSodium, sodium)
      .Build();
}

// The recipe's label as a new recipe gets it: a United States standard panel on the default
// page of label objects.
inline void GiveLabel(CRecipe& recipe) {
  recipe.SetLabelOption(CreateLabelOption(LabelCountryUS, 1));
  auto layouts = std::make_unique<CLabelPageLayoutList>();
  layouts->CreateDefaultObjects(0);
  recipe.SetPageLayouts(std::move(layouts));
}

// The apple pie: 300 g of apples and 100 g of a crust of flour and butter (its ingredients
// following it in the statement), eight servings, the HACCP points given.
inline std::unique_ptr<CRecipe> ApplePie(std::initializer_list<int> haccpPoints = {kColdFoodsPoint}) {
  CLongVector points;
  for (const int key : haccpPoints) points.Add(key);
  auto crust = RecipeBuilder()
                   .Name(QStringLiteral("Crust"))
                   .Servings(1)
                   .Item(Food(QStringLiteral("Flour"), 364, 1, 2), 75, kGram)
                   .Item(Food(QStringLiteral("Butter"), 717, 81, 11), 25, kGram)
                   .Build();
  return RecipeBuilder()
      .Name(QStringLiteral("Apple Pie"))
      .Servings(8)
      .Item(Food(QStringLiteral("Apple"), 52, 0.17, 1), 300, kGram)
      .Item(std::move(crust), 100, kGram)
      .With([points](CRecipe& pie) {
        pie.SetMemo(QStringLiteral("Serve warm."));
        pie.GetSelectedHACCPs().SetKeys(points);
        pie.GetItem(1)->SetIngredientStatementStyle(StatementStyleNested);
      })
      .Build();
}

// The application's environment of the report texts, a recipe document and its report.
class RecipeReportEnvironment : public reporttexttest::ReportTextEnvironment {
 public:
  // Sets the user's chosen recipe sections, in order.
  void Choose(std::initializer_list<int> ids) {
    CReportSectionChoiceList list(reportdocuments::kRecipeReportKind);
    for (const int id : ids)
      list.AddReportSectionChoice(
          CReportSectionChoice(id, true, ReportSectionId2Text(id, reportdocuments::kRecipeReportKind)));
    Prefs().SetReportInfoList(reportdocuments::kRecipeReportKind, true, list);
  }
};

}  // namespace recipereporttest
