/*
 * Saves recipes to a test database, loads them back and compares the nutrient content claims,
 * HACCP keys and allergen texts with the originals. The fixture first loads the nutrient, claim
 * and allergen reference lists, which claim texts and statements are built from. SavedDish then
 * stores an ingredient and a recipe using it, and a callback can change the recipe before it is
 * saved. Reading back relies on two sources: stored rows for what a user changed, and the
 * reference recipe, looked up by key, for its name and values.
 */
#include <gtest/gtest.h>

#include "FoodDbTest.h"
#include "food/NutrientContentClaims.h"
#include "food/Recipe.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/ItemBuilders.h"
#include "util/LongVector.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using namespace testMeasures;

// Loads the reference lists for each test and clears them afterwards, so one test's lists do not
// leak into the next.
class ClaimsPersist : public FoodDbTest {
 protected:
  void SetUp() override {
    FoodDbTest::SetUp();
    // A skip raised in the base SetUp only returns from that function. Without this check the
    // loads below would run even though the test is being skipped.
    if (IsSkipped()) return;
    QString error;
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadClaimNutrientsList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadClaimsList(conn, error)) << error.toStdString();
    CLongVector allergens;
    allergens.Add(5);
    ASSERT_TRUE(LoadPrimaryAllergenGroup(conn, allergens, error)) << error.toStdString();
  }
  // GoogleTest calls this after a skipped or failed SetUp too, so clearing must cope with lists
  // that were never loaded. The lists go before the base class tears down its part.
  void TearDown() override {
    ClearNutrientInfoList();
    ClearAllergenGroupTree();
    FoodDbTest::TearDown();
  }

  // A saved recipe of one 100 g serving of a saved ingredient with the values per 100 g.
  std::unique_ptr<CRecipe> SavedDish(const QString& name, std::vector<std::pair<int, double>> values,
                                     std::function<void(CRecipe&)> more = {}) {
    auto base = IngredientBuilder()
                    .Name(name + QStringLiteral(" base"))
                    .Basis(100)
                    .With([values](CIngredient& i) {
                      // Major allergen groups are stored inverted, so an item with no entries
                      // would belong to all of 401 to 408. The loop leaves 407, wheat, as the only
                      // one.
                      for (const auto& [key, value] : values) i.SetNutrientValue(key, value);
                      for (int key = 401; key <= 408; ++key) i.SetGroup(key, key == 407);
                    })
                    .Build();
    QString error;
    // The ingredient is saved before the recipe takes it over, so the recipe can refer to a stored
    // key. EXPECT is used because ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(base->SaveToDB(conn, error), 0) << error.toStdString();
    // 100 g of an ingredient with a basis of 100 g, in one serving, makes the values per serving
    // equal to those passed in.
    auto dish = RecipeBuilder().Name(name).Servings(1).Item(std::move(base), 100, Gram).Build();
    for (int key = 401; key <= 408; ++key) dish->SetGroup(key, false, true);
    // Runs before the save, so whatever the callback sets is written along with the recipe.
    if (more) more(*dish);
    EXPECT_EQ(dish->SaveToDB(conn, error), 0) << error.toStdString();
    return dish;
  }
  int StoredClaimRows(int key) {
    return ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodContentClaim WHERE PrimaryKey = ?"),
                                 {key})
        ->Value(0)
        .toInt();
  }
};

TEST_P(ClaimsPersist, ARecipeWithClaimsHACCPKeysAndAllergenTextsReloadsEqual) {
  // "Plus iron" compares with the reference: 2 mg against none, 10 % of the daily value more.
  auto reference = SavedDish(QStringLiteral("Reference soup"), {{60, 400}, {0, 90}, {17, 4}, {53, 0}});
  auto soup = SavedDish(QStringLiteral("Light soup"), {{60, 40}, {53, 2.0}, {0, 30}, {17, 1}}, [&](CRecipe& r) {
    r.SetReferenceAmtRecipeKey(reference->GetKey());
    r.SetHasSpecialProcessing(true);
    CNutrientContentClaims& claims = r.GetNutrientContentClaims();
    // Copies the reference figures into the claims before recomputing, so that comparing claims
    // have something to compare with, here 40 against 400 for sodium.
    claims.TakeReferenceValues(reference.get());
    r.RecomputeClaims();
    claims.SetClaimId(60, 100);  // reduced sodium instead of the computed low sodium
    claims.SetShowClaim(60, true);
    claims.SetClaimId(53, CNutrientContentClaims::kHighestClaimId);
    claims.SetShowClaim(53, true);
    // Changes only the reference amount of key 0 and shows no claim for it. That alone makes the
    // entry differ from the computed one, so it is stored but stays out of the claims text.
    claims.SetReferenceAmount(0, 123);
    r.GetSelectedHACCPs().AddKey(11);
    r.GetSelectedHACCPs().AddKey(20);
    r.SetHACCPHeadingLevel(2);
    r.SetUseStaticAdditionalAllergenStmt(true);
    // The bar separates the main statement from the additional one. The literals hold accented
    // letters as UTF-8, which is why they are converted with fromUtf8.
    const char* texts[] = {"Contains wheat.|May contain sesame.", "Contient blé.|Peut contenir sésame.",
                           "Contiene trigo.|Puede contener sésamo."};
    for (int language = 1; language <= 3; ++language)
      r.GetAllergenStatementInfo().SetText(QString::fromUtf8(texts[language - 1]), language);
  });
  // Only the entries that differ from what the values give are stored.
  EXPECT_EQ(StoredClaimRows(soup->GetKey()), 3);

  QString error;
  auto read = LoadStored<CRecipe>(conn, soup->GetKey(), ObjRecipe, &error);
  ASSERT_TRUE(read) << error.toStdString();
  const CNutrientContentClaims& a = soup->GetNutrientContentClaims();
  const CNutrientContentClaims& b = read->GetNutrientContentClaims();
  EXPECT_TRUE(b.GetHasSpecialProcessing());
  EXPECT_EQ(b.GetReferenceRecipeKey(), reference->GetKey());
  EXPECT_EQ(b.GetReferenceRecipeName(), QStringLiteral("Reference soup"));
  // Name and value come from looking up the reference recipe by its key during the load; they
  // match only if that lookup worked.
  EXPECT_DOUBLE_EQ(b.GetReferenceValue(60), 400.0);
  // Right after loading just the stored entries exist. The count must be taken before
  // RecomputeClaims below, which fills in the others.
  EXPECT_EQ(b.GetEntryCount(), 3);
  for (int key : {60, 53, 0}) {
    ContentClaimEntry saved, loaded;
    ASSERT_TRUE(a.GetClaim(key, saved));
    ASSERT_TRUE(b.GetClaim(key, loaded)) << key;
    EXPECT_EQ(loaded, saved) << key;
  }
  // The computed entries come back when the claims are recomputed.
  read->RecomputeClaims();
  // Covers every claim nutrient, so it also proves that recomputing keeps the three changed
  // entries and does not replace them with computed ones.
  for (int i = 0; i < CNutrientContentClaims::kClaimNutrientCount; ++i) {
    const int key = CNutrientContentClaims::GetClaimNutrientKey(i);
    ContentClaimEntry saved, loaded;
    a.GetClaim(key, saved);
    b.GetClaim(key, loaded);
    EXPECT_EQ(loaded, saved) << key;
  }
  // Only entries marked as shown appear, one per line with a trailing line break.
  EXPECT_EQ(read->GetClaimsText(), QStringLiteral("Sodium: Reduced sodium\r\nIron: Plus iron\r\n"));
  EXPECT_EQ(read->GetClaimsText(), soup->GetClaimsText());

  CLongVector haccps;
  read->GetSelectedHACCPs().GetKeys(haccps);
  EXPECT_EQ(haccps.ToString(), QStringLiteral("11,20"));
  EXPECT_EQ(read->GetHACCPHeadingLevel(), 2);
  for (int language = 1; language <= 3; ++language)
    EXPECT_EQ(read->GetAllergenStatementInfo().GetText(language), soup->GetAllergenStatementInfo().GetText(language));
  EXPECT_TRUE(read->GetUseStaticAdditionalAllergenStmt());
  // The main statement comes from the stored wheat of the ingredient; the additional one is
  // the stored text.
  EXPECT_EQ(read->GetAllergenStatementText(2, false), QString::fromUtf8("Contient Blé.|Peut contenir sésame."));
  EXPECT_EQ(read->GetAllergenStatementText(1, false), soup->GetAllergenStatementText(1, false));

  // Saving again writes the same rows.
  ASSERT_EQ(read->SaveToDB(conn, error), 0) << error.toStdString();
  // A second save must replace the old rows; if it added to them the count would grow beyond 3.
  EXPECT_EQ(StoredClaimRows(soup->GetKey()), 3);
}

TEST_P(ClaimsPersist, ReferenceLookUpsRunOnTheCallersConnection) {
  // Opened before anything is saved, so both recipes and the inserted row stay uncommitted. A
  // lookup on another connection could not find them.
  conn->BeginTrans();
  auto reference = SavedDish(QStringLiteral("Plain bread"), {{60, 500}});
  auto dish = SavedDish(QStringLiteral("Low salt bread"), {{60, 200}},
                        [&](CRecipe& r) { r.SetReferenceAmtRecipeKey(reference->GetKey()); });
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO UClaimOtherInfo (ClaimGroupKey, NutrientKey, RTFOtherInfo, "
                                     "ReportOtherInfo) VALUES (?, ?, ?, ?)"),
                      {3, 60, QStringLiteral("{\\rtf1 less sodium}"), QStringLiteral("less sodium")});
  // Neither is committed: only the transaction's own connection sees them.
  QString error;
  auto read = LoadStored<CRecipe>(conn, dish->GetKey(), ObjRecipe, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->GetNutrientContentClaims().GetReferenceRecipeName(), QStringLiteral("Plain bread"));
  EXPECT_DOUBLE_EQ(read->GetNutrientContentClaims().GetReferenceValue(60), 500.0);
  QString rtf, report;
  // Clears text left by earlier calls, so the empty check below speaks for GetClaimOtherInfo
  // alone.
  error.clear();
  CNutrientContentClaims::GetClaimOtherInfo(conn, 3, 60, rtf, report, error);
  EXPECT_EQ(rtf, QStringLiteral("{\\rtf1 less sodium}"));
  EXPECT_EQ(report, QStringLiteral("less sodium"));
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // Drops the recipes and the inserted row, leaving nothing for later tests.
  conn->RollbackTrans();
}

TEST_P(ClaimsPersist, AMissingOrSelfReferringReferenceRecipeStillLoads) {
  // No recipe has key 12345. Loading the dish still succeeds with an empty reference name; the
  // failure shows only when the reference is requested directly, as below.
  auto orphan = SavedDish(QStringLiteral("Orphan"), {{60, 20}}, [](CRecipe& r) { r.SetReferenceAmtRecipeKey(12345); });
  QString error;
  auto read = LoadStored<CRecipe>(conn, orphan->GetKey(), ObjRecipe, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->GetNutrientContentClaims().GetReferenceRecipeName(), QString());
  // Works on a copy, so the failed attempt does not alter the claims of the loaded recipe.
  CNutrientContentClaims claims = read->GetNutrientContentClaims();
  EXPECT_FALSE(claims.LoadReferenceRecipe(conn, error, nullptr));
  EXPECT_EQ(error, QStringLiteral("Failed to find reference recipe with key: 12345"));

  // A recipe that is its own reference loads once.
  auto self = SavedDish(QStringLiteral("Itself"), {{60, 20}});
  // The key exists only after the first save, so the recipe has to be saved a second time to refer
  // to itself. Following such a reference without a stop would load the same recipe endlessly.
  self->SetReferenceAmtRecipeKey(self->GetKey());
  ASSERT_EQ(self->SaveToDB(conn, error), 0) << error.toStdString();
  read = LoadStored<CRecipe>(conn, self->GetKey(), ObjRecipe, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->GetNutrientContentClaims().GetReferenceRecipeName(), QStringLiteral("Itself"));
  // The reference value is the dish's own 20, so the self reference is resolved and not just
  // ignored.
  EXPECT_DOUBLE_EQ(read->GetNutrientContentClaims().GetReferenceValue(60), 20.0);
}

TEST_P(ClaimsPersist, ClaimTextsFromTheClaimLists) {
  // Wording depends on claim and nutrient together. Claim 202 gives "salt" for key 60 but the
  // plural "sugars" for key 6, and 351 puts the nutrient name first while the nearby 355 puts it
  // last.
  struct Case {
    int claimId, nutrientKey;
    const char* text;
  } cases[] = {
      {2, 0, "calorie free"},      // name first, singular
      {52, 6, "Low sugar"},        // singular for low
      {250, 6, "High in sugars"},  // plural otherwise
      {150, 0, "Light"},           // the claim alone
      {202, 60, "No added salt"},  // sodium is named salt here
      {202, 6, "No added sugars"}, {300, 53, "Good source of iron"}, {351, 25, "vitamin A fortified"},
      {355, 53, "Plus iron"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CNutrientContentClaims::GetClaimText(c.claimId, c.nutrientKey), QString::fromUtf8(c.text))
        << c.claimId << " " << c.nutrientKey;
}

// TEST_P bodies run only for a suite that is instantiated with parameters, so a new parameterised
// fixture needs its own line like this one.
VARDOLIN_DB_TEST_SUITE(ClaimsPersist);
