// The export writers' field texts on items built in memory: numbers, missing values, qualifiers,
// fields a writer refuses or does not serve, the label's fields and the panel image path.
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "labeloptions/LabelOption.h"

namespace {

// Options of a comma-separated file with texts in double quotes, two decimals, line breaks
// removed, and the given feature flags.
ExportFormatOptions Options(int featureFlags = 4, ExportPanelImage panel = {}) {
  // The only values that vary between callers are the feature flags and the panel image. A test
  // that needs another choice, such as the less than 2% one, has to build its options itself.
  CApplicationDisplayOption display(2, true, false, 0, QLatin1Char('.'), CMeasureInfo(), false, false);
  return ExportFormatOptions(2, QString(), nullptr, panel, false, false, featureFlags, display, true,
                             QStringLiteral("\""), QStringLiteral(","));
}

// Puts the argument it is given into most of its answers, so an expected text shows which nutrient
// key or language the writer asked for, not just that it asked.
class FakeLabel : public IExportLabel {
 public:
  void GetNutrientTexts(int nutrientKey, QString& amount, QString& percentDV) const override {
    // For field 20001 the writer asks for nutrient 1 and gets "1g". For field 30017 it asks for
    // nutrient 17 and gets "17%", the last percent sign being plain text that arg leaves alone.
    amount = QStringLiteral("%1g").arg(nutrientKey);
    percentDV = QStringLiteral("%1%").arg(nutrientKey);
  }
  QString GetServingText() const override { return QStringLiteral("1 slice (60g)"); }
  QString GetServingSizeText(int language) const override { return QStringLiteral("size %1").arg(language); }
  QString GetServingsPerContainerText(int language) const override { return QStringLiteral("per %1").arg(language); }
  int GetCountry() const override { return country; }
  // Public so that a test can change it between calls: 0 is written as "USA", while 5 is a country
  // the writer has no name for.
  int country = 0;
};

// One expected answer of FieldText: the text exactly as written, delimiters included, and the
// returned flag, which is false when the field gives no column.
struct FieldCase {
  int key;
  const char* text;
  bool part;
};

// Text and info are fresh for each case, so nothing carries over from the field before. The checks
// don't stop at a mismatch, and the trace names the key that failed.
void ExpectFields(CExportInterface& writer, std::initializer_list<FieldCase> cases) {
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.key);
    QString text;
    CVDFieldInfo info;
    EXPECT_EQ(writer.FieldText(c.key, text, info), c.part);
    EXPECT_EQ(text, QString::fromUtf8(c.text));
  }
}

}  // namespace

// The items stay in memory, but the fixture is still needed for its reference lists, from which a
// name such as "Gram" comes.
class ExportWriters : public ExportDbTest {};

TEST_P(ExportWriters, IngredientFields) {
  // Nutrient 1 is stored as zero and nutrient 60 is not set at all, which keeps "0" apart from an
  // empty field. 2.125 is exact in binary, so it is a true tie: rounding to even would give 2.12,
  // not 2.13.
  auto item = IngredientBuilder(3000600)
                  .Name(QStringLiteral("Oil \"light\""))
                  .UserCode(QStringLiteral("O-1"))
                  .Basis(100)
                  .Nutrient(0, 884)
                  .Nutrient(1, 0.0)
                  .Nutrient(17, 2.125)
                  .Build();
  const ExportFormatOptions options = Options();
  CExportIngredientToASCII writer(item.get(), &options);
  // Quotes inside a text are doubled and the whole is then wrapped: Oil "light" becomes "Oil
  // ""light""". Numbers, keys and flags stay bare.
  ExpectFields(writer, {
                           {10000, "\"Oil \"\"light\"\"\"", true},
                           {10001, "3000600", true},
                           {10002, "", true},  // no maker's code
                           {10003, "\"O-1\"", true},
                           {0, "884.00", true},
                           {1, "0", true},         // zero is a single zero
                           {17, "2.13", true},     // halves away from zero
                           {60, "", true},         // a missing value is an empty field
                           {10078, "T", true},     // a flag is not qualified
                           {10090, "\"\"", true},  // an empty text field is still qualified
                           {12000, "", false},     // a recipe item's field: no column
                       });
  // Without the statement features the statement fields keep their columns, empty.
  const ExportFormatOptions plain = Options(0);
  // The same item with only the flags changed: 10078 goes from T to empty, while the name, which
  // depends on no feature, is written as before.
  CExportIngredientToASCII plainWriter(item.get(), &plain);
  ExpectFields(
      plainWriter,
      {{10075, "\"\"", true}, {10078, "", true}, {10085, "\"\"", true}, {10000, "\"Oil \"\"light\"\"\"", true}});
}

TEST_P(ExportWriters, RecipeLabelFieldsWithAndWithoutALabel) {
  auto recipe = RecipeBuilder(3000601).Name(QStringLiteral("Soup: canned")).ServingWeight(250).Build();
  const ExportFormatOptions options = Options();
  {
    SCOPED_TRACE("no label");
    // A missing label is no refusal: its nutrient fields come out bare and empty, its texts as an
    // empty pair of quotes, and all keep their columns. Only 11029 and 12000 return false, the
    // first still leaving "Undefined" in the text.
    CExportRecipeAnalysisToASCII writer(recipe.get(), nullptr, &options);
    ExpectFields(writer, {
                             {10000, "\"Soup: canned\"", true},
                             {20001, "", true},
                             {30001, "", true},
                             {13000, "\"\"", true},
                             {13003, "\"\"", true},
                             {11001, "\"Gram\"", true},
                             {11002, "\"T\"", true},
                             {11029, "Undefined", false},
                             {12000, "", false},
                         });
  }
  FakeLabel label;
  CExportRecipeAnalysisToASCII writer(recipe.get(), &label, &options);
  // The field keys don't follow the order of the languages: 13005 asks for language 3 and 13007
  // for language 2.
  ExpectFields(writer, {
                           {20001, "1g", true},
                           {30017, "17%", true},
                           {13000, "\"1 slice (60g)\"", true},
                           {13001, "\"size 1\"", true},
                           {13005, "\"size 3\"", true},
                           {13007, "\"size 2\"", true},
                           {13008, "\"per 2\"", true},
                           {13003, "\"USA\"", true},
                       });
  // Changed after the writer was built: the writer must ask the label at each field and not keep
  // the country from its construction.
  label.country = 5;
  ExpectFields(writer, {{13003, "Undefined", false}});
}

// The claims field of a recipe: its shown claims, or on a label that takes none the reason, as
// the claims report gives it, so that an empty field always means a recipe that claims nothing.
TEST_P(ExportWriters, TheClaimsFieldSaysWhyALabelTakesNoClaim) {
  // The fixture loads the measure, nutrient and field lists only, so the two claim lists are
  // loaded here, before the recipe's claim is set.
  QString error;
  ASSERT_TRUE(LoadClaimNutrientsList(conn, error)) << error.toStdString();
  ASSERT_TRUE(LoadClaimsList(conn, error)) << error.toStdString();
  // One serving made of 100 g of an ingredient with 8 of nutrient 37 per 100, so the serving holds
  // 8 of it.
  auto recipe = RecipeBuilder(3000604)
                    .Name(QStringLiteral("Juice"))
                    .Servings(1)
                    .Item(IngredientBuilder().Name(QStringLiteral("Orange")).Basis(100).Nutrient(37, 8).Build(), 100, 8)
                    .Build();
  // The claim is both chosen and marked as shown, because the field gives only shown claims.
  recipe->GetNutrientContentClaims().SetClaimId(37, 300);
  recipe->GetNutrientContentClaims().SetShowClaim(37, true);
  // A negative country stands for a recipe without a label option. Only the start of the text is
  // listed; the comparison with the recipe's own text covers the rest.
  const struct {
    int country, labelType;
    const char* starts;  // empty: no label option
  } cases[] = {
      {-1, 0, "Vitamin C: "},
      {LabelCountryUS, LabelTypeStandard, "Vitamin C: "},
      {LabelCountryUS, LabelTypeChildToddlers, "Nutrient content claims are not allowed on foods for infants"},
      {LabelCountryUS, LabelTypeChildInfants, "Nutrient content claims are not allowed on foods for infants"},
      {LabelCountryUS, LabelTypeChildCombined, "Nutrient content claims are not allowed on foods for infants"},
      {LabelCountryCanada, LabelTypeStandard, "Nutrient content claims are made by the United States rules"},
  };
  const ExportFormatOptions options = Options();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.country << " " << c.labelType);
    // The same recipe takes each option in turn, so the claim stays equal and only the label
    // decides between claim and reason.
    recipe->SetLabelOption(c.country < 0 ? nullptr : CreateLabelOption(c.country, c.labelType));
    // The plain writer, not the ASCII one, so the text comes without quotes and can be compared
    // directly with the recipe's.
    CExportRecipeAnalysis writer(recipe.get(), nullptr, &options);
    QString text;
    CVDFieldInfo info;
    EXPECT_TRUE(writer.FieldText(11020, text, info));
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.starts))) << text.toStdString();
    EXPECT_EQ(text, recipe->GetClaimsTextOrRefusal());
  }
}

TEST_P(ExportWriters, TheIngredientStatementFollowsTheLessThanTwoPercentChoice) {
  constexpr int kGrams = 8;
  // The amounts add up to the serving weight of 100 g, so flour is 98% and salt and yeast are 1%
  // each, both under the 2% limit.
  auto recipe = RecipeBuilder(3000603)
                    .Name(QStringLiteral("Dough"))
                    .ServingWeight(100)
                    .Item(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Build(), 98, kGrams)
                    .Item(IngredientBuilder().Name(QStringLiteral("Salt")).Basis(100).Build(), 1, kGrams)
                    .Item(IngredientBuilder().Name(QStringLiteral("Yeast")).Basis(100).Build(), 1, kGrams)
                    .Build();
  CApplicationDisplayOption display(2, true, false, 0, QLatin1Char('.'), CMeasureInfo(), false, false);
  for (const bool lessThanTwoPercent : {false, true}) {
    SCOPED_TRACE(lessThanTwoPercent);
    // The choice goes in here and into the recipe's own statement below; the two must agree for
    // the texts to match.
    const ExportFormatOptions options(2, QString(), nullptr, {}, lessThanTwoPercent, false, 4, display, true,
                                      QStringLiteral("\""), QStringLiteral(","));
    const QString statement = recipe->GetIngredientStatementText(1, false, lessThanTwoPercent);
    // Makes sure that the two passes give different statements. Without it, a writer that ignored
    // the choice could go unnoticed if the recipe ignored it too.
    EXPECT_EQ(statement.contains(QStringLiteral("less than 2%")), lessThanTwoPercent) << statement.toStdString();
    CExportRecipeAnalysisToASCII writer(recipe.get(), nullptr, &options);
    QString text;
    CVDFieldInfo info;
    EXPECT_TRUE(writer.FieldText(10075, text, info));
    EXPECT_EQ(text, QLatin1Char('"') + statement + QLatin1Char('"'));
    // The allergen statement's field holds no ingredient statement.
    EXPECT_TRUE(writer.FieldText(11004, text, info));
    // The text still held the flour statement from the call before, so this also shows that
    // FieldText replaces the text and doesn't append to it.
    EXPECT_FALSE(text.contains(QStringLiteral("Flour"))) << text.toStdString();
  }
}

TEST_P(ExportWriters, PanelImagePaths) {
  // The name holds a colon and a slash. Each becomes an underscore and the space stays; a slash
  // left in would turn part of the name into a folder.
  auto recipe = RecipeBuilder(3000602)
                    .Name(QStringLiteral("Soup: canned/hot"))
                    .UserCode(QStringLiteral("S-9"))
                    .ServingWeight(250)
                    .Build();
  auto plain = RecipeBuilder(3000603).Name(QStringLiteral("Bread")).ServingWeight(60).Build();
  // The suffix picks what follows the name: 0 nothing, 1 the user code, 2 the item's key. With 1,
  // "S-9" gives "_S-9".
  struct Case {
    CRecipe* recipe;
    int suffix;
    const char* path;
  };
  const Case cases[] = {
      {recipe.get(), 0, "/panels/Soup_ canned_hot.png"},
      {recipe.get(), 1, "/panels/Soup_ canned_hot_S-9.png"},
      {plain.get(), 1, "/panels/Bread.png"},  // no user code: no suffix, no underscore
      {plain.get(), 2, "/panels/Bread_3000603.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ExportFormatOptions options = Options(4, ExportPanelImage{QStringLiteral("/panels"), c.suffix, ".png"});
    CExportRecipeAnalysis writer(c.recipe, nullptr, &options);
    EXPECT_EQ(writer.GetPanelImagePath(true), QString::fromUtf8(c.path));
  }
}

// Tests written with TEST_P run only through an instantiation of their suite, so this line has to
// stay with the fixture.
VARDOLIN_DB_TEST_SUITE(ExportWriters);
