#pragma once
// A label page without a database: a label (or a recipe's label) of recipes whose statements
// are stored texts, shown through a display object, with its default page layout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "food/ItemFactory.h"
#include "food/Recipe.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "person/PersonTypes.h"
#include "platform/RecordingCanvas.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

class FakeLabelDisplay : public ILabelDisplayObj {
 public:
  CBaseFoodDocument* GetDisplayDocument() override { return nullptr; }
  CLabelInterface* GetLabelData() override { return label; }
  CLabelInterface* label = nullptr;
};

// What a recipe of the fixture says: its name, ingredient statement and stored allergen
// statement ("main|additional") in English and in the secondary language.
struct RecipeTexts {
  QString name;
  QString statement;
  QString allergen;
  QString secondStatement;
  QString secondAllergen;
};

// A recipe with an English statement and allergen statement only.
inline const RecipeTexts kBread{QStringLiteral("Bread"), QStringLiteral("flour, water"),
                                QStringLiteral("Contains wheat"), QString(), QString()};
// A recipe's texts without notes or claims, as the label window tests use them.
inline const RecipeTexts kPie{QStringLiteral("Apple Pie"), QStringLiteral("apples, flour"),
                              QStringLiteral("Contains wheat"), QString(), QString()};

class LabelPageTest : public ::testing::Test {
 protected:
  static constexpr int kEnglish = 1;
  static constexpr int kSpanish = 3;

  void SetUp() override {
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    saved = std::make_unique<CPreferences>();
    saved->Copy(Prefs());
  }
  void TearDown() override {
    handler.reset();
    label.reset();
    proxy.reset();
    recipes.clear();
    Prefs().Copy(*saved);
  }
  static CPreferences& Prefs() { return util::Preferences(); }

  CRecipe* AddRecipe(const RecipeTexts& texts) {
    auto recipe = RecipeBuilder()
                      .Name(texts.name)
                      .With([&](CRecipe& r) {
                        r.SetUseStaticIngrStmt(true);
                        r.SetUseStaticAllergenStmt(true);
                        r.SetUseStaticAdditionalAllergenStmt(true);
                        CIngredientStatementInfo info = r.GetIngredientStatementInfo();
                        info.SetText(texts.statement, kEnglish);
                        info.SetText(texts.secondStatement, kSpanish);
                        r.SetIngredientStatementInfo(info);
                        r.GetAllergenStatementInfo().SetText(texts.allergen, kEnglish);
                        r.GetAllergenStatementInfo().SetText(texts.secondAllergen, kSpanish);
                      })
                      .Build();
    recipes.push_back(std::move(recipe));
    return recipes.back().get();
  }

  static std::unique_ptr<CLabelPageLayoutList> DefaultLayouts() {
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(0);
    return layouts;
  }

  // A stored label of the label type over the recipes added so far (page mode 1).
  CLabel& MakeLabel(int labelType, bool bilingual = false) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabel);
    label.reset(dynamic_cast<CLabel*>(factory.Alloc(ObjLabel, key).release()));
    EXPECT_NE(label, nullptr);
    label->SetName(QStringLiteral("Bakery label"));
    auto option = CreateLabelOption(LabelCountryUS, labelType);
    option->SetLanguage(kEnglish, 1, LabelCountryUS);
    option->SetLanguage(kSpanish, 2, LabelCountryUS);
    option->SetBooleanOption(505, bilingual);
    label->SetLabelOption(std::move(option));
    label->SetPageLayouts(DefaultLayouts());
    for (const auto& recipe : recipes)
      label->AddLabelItem(std::make_unique<CLabelItemProxy>(recipe->GetKey(), 1, ObjRecipe, recipe.get()));
    display.label = label.get();
    return *label;
  }

  // The label of the first recipe (page mode 2).
  CLabelProxy& MakeRecipeLabel(bool bilingual = false) {
    CRecipe* recipe = recipes.front().get();
    auto option = CreateLabelOption(LabelCountryUS, 1);
    option->SetLanguage(kEnglish, 1, LabelCountryUS);
    option->SetLanguage(kSpanish, 2, LabelCountryUS);
    option->SetBooleanOption(505, bilingual);
    recipe->SetLabelOption(std::move(option));
    recipe->SetPageLayouts(DefaultLayouts());
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabelProxy);
    proxy.reset(dynamic_cast<CLabelProxy*>(factory.Alloc(ObjLabelProxy, key).release()));
    EXPECT_NE(proxy, nullptr);
    proxy->AddLabelItem(std::make_unique<CLabelItemProxy>(recipe->GetKey(), 1, ObjRecipe, recipe));
    display.label = proxy.get();
    return *proxy;
  }

  CLabelViewBaseReportHandler& Page(int mode) {
    handler = std::make_unique<CLabelViewBaseReportHandler>();
    handler->Initialize(canvas, &display, mode);
    return *handler;
  }

  std::unique_ptr<CPreferences> saved;
  std::vector<std::unique_ptr<CRecipe>> recipes;
  std::unique_ptr<CLabel> label;
  std::unique_ptr<CLabelProxy> proxy;
  FakeLabelDisplay display;
  platform::RecordingCanvas canvas{96};
  std::unique_ptr<CLabelViewBaseReportHandler> handler;
};
