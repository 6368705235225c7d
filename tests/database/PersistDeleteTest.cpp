/*
 * Stores items with rows in many tables, deletes them through CPersist and counts what is left.
 * The helpers at the top each build one kind of item, and a table list beside each names the
 * tables it fills; the cascade test adds two such items, deletes one and expects exactly half of
 * the added rows to remain. The other tests cover absent keys, shared nutrient values, and
 * failures forced by dropping a table. They also pin down two things that differ between the
 * deletes: whether the error text is emptied or appended to, and whether earlier steps survive a
 * failure.
 */
#include <gtest/gtest.h>

#include <map>

#include "PersistTestSupport.h"

using namespace persisttest;
using daxLayer::ConnectionPtr;

namespace {

// A person with every kind of row: base-food rows, recommendations, tracking, a diet log of
// two days, each day an intake of two meals of two foods, and an exercise log of one day.
// Keys of the log rows start at `base`, so two persons never share one.
void AddPersonWithLogs(const ConnectionPtr& c, int person, int base) {
  // The fourth argument changes with the kind of item: 3 for a person, 2 for a recipe, 18 for a
  // label and 1 for the ingredients further down.
  AddBaseFood(c, person, QStringLiteral("Person %1").arg(person), 3);
  Exec(c, "INSERT INTO Person (PrimaryKey, FirstName, LastName) VALUES (?, 'Ann', 'Lee')", {person});
  Exec(c, "INSERT INTO PersonRecommendations (PrimaryKey, NutrientKey, NutrientValue) VALUES (?, 208, 2000)", {person});
  for (int i = 0; i < 2; ++i) Exec(c, "INSERT INTO PersonTracking (PersonKey, Weight) VALUES (?, 70)", {person});
  Exec(c, "INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (?, 1, 1)", {person});
  Exec(c, "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, 7)", {person});
  Exec(c, "INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (?, 'm')", {person});
  Exec(c, "INSERT INTO DocumentAuditTrail (PrimaryKey, Comment) VALUES (?, 'c')", {person});
  // Nutrient values hang on a reference number and not on the item key. The person's key serves as
  // both here, so the delete finds these rows only if the name row carries the same number.
  Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, 208, 1.5)",
       {person});
  Exec(c,
       "INSERT INTO LabelOptionSelected (PrimaryKey, RuleKey, OptionKey, OptionDataType, NutrientKey, OptionData) "
       "VALUES (?, 2, 513, 5, -1, '0')",
       {person});
  Exec(c, "INSERT INTO LabelPageLayout (PrimaryKey, LabelObjectType) VALUES (?, 1)", {person});
  // The log has the person's own key, but what lies below is reached step by step: DietLogItem
  // gives the intake, IntakeItem the meal, and MealItem hangs on the meal. A delete that dropped a
  // link row without first reading its key would leave the rows below it behind.
  Exec(c, "INSERT INTO DietLog (DietLogKey, Name) VALUES (?, 'log')", {person});
  // With base 1000 the log items get 1000 and 1001, the intakes 1010 and 1011, the intake items
  // 1020 to 1023, the meals 1030 to 1033 and the meal items 1040 to 1047. The exercise rows end at
  // 1062, so two bases must lie at least 63 apart.
  for (int d = 0; d < 2; ++d) {
    const int intake = base + 10 + d;
    Exec(c, "INSERT INTO DietLogItem (DietLogItemKey, DietLogKey, IntakeKey) VALUES (?, ?, ?)",
         {base + d, person, intake});
    Exec(c, "INSERT INTO Intake (IntakeKey, IntakeName) VALUES (?, 'day')", {intake});
    for (int m = 0; m < 2; ++m) {
      const int meal = base + 30 + 2 * d + m;
      Exec(c, "INSERT INTO IntakeItem (IntakeItemKey, IntakeKey, MealKey) VALUES (?, ?, ?)",
           {base + 20 + 2 * d + m, intake, meal});
      Exec(c, "INSERT INTO Meal (MealKey) VALUES (?)", {meal});
      for (int f = 0; f < 2; ++f)
        Exec(c, "INSERT INTO MealItem (MealItemKey, MealKey, ItemKey, ItemYieldKey) VALUES (?, ?, 5, 1)",
             {base + 40 + 4 * d + 2 * m + f, meal});
    }
  }
  // The exercise chain has the same shape but is one step shorter: log, log item, day, day item.
  Exec(c, "INSERT INTO ExerciseLog (ExerciseLogKey) VALUES (?)", {person});
  Exec(c, "INSERT INTO ExerciseLogItem (ExerciseLogItemKey, ExerciseLogKey, ExerciseDayKey) VALUES (?, ?, ?)",
       {base + 60, person, base + 61});
  Exec(c, "INSERT INTO ExerciseDay (ExerciseDayKey) VALUES (?)", {base + 61});
  Exec(c, "INSERT INTO ExerciseDayItem (ExerciseDayItemKey, ExerciseDayKey, ActivityKey) VALUES (?, ?, 3)",
       {base + 62, base + 61});
}

// Has to name the tables AddPersonWithLogs writes to. A table left out would go unchecked, and one
// without a new row fails the cascade test.
const QStringList kPersonTables{"BaseFoodName",
                                "Person",
                                "PersonRecommendations",
                                "PersonTracking",
                                "BaseFoodKeyword",
                                "BaseFoodGroup",
                                "BaseFoodMemo",
                                "DocumentAuditTrail",
                                "BaseFoodNutrientData",
                                "LabelOptionSelected",
                                "LabelPageLayout",
                                "DietLog",
                                "DietLogItem",
                                "Intake",
                                "IntakeItem",
                                "Meal",
                                "MealItem",
                                "ExerciseLog",
                                "ExerciseLogItem",
                                "ExerciseDay",
                                "ExerciseDayItem"};

// Counts whole tables without a filter, so rows that were there before are included and the caller
// has to subtract them.
std::map<QString, int> CountAll(const ConnectionPtr& c, const QStringList& tables) {
  std::map<QString, int> counts;
  for (const QString& t : tables) counts[t] = Count(c, t);
  return counts;
}

// Three item rows and three nutrient rows, 203 to 205, make sure that a delete takes all rows of a
// key and not just the first. Only the item rows need keys from itemBase; the others are stored
// under the recipe's key.
void AddRecipe(const ConnectionPtr& c, int recipe, int itemBase) {
  AddBaseFood(c, recipe, QStringLiteral("Recipe %1").arg(recipe), 2);
  Exec(c, "INSERT INTO Recipe (RecipeKey) VALUES (?)", {recipe});
  for (int i = 0; i < 3; ++i) {
    Exec(c, "INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemKey, ItemYieldKey) VALUES (?, ?, ?, 1)",
         {itemBase + i, recipe, 100 + i});
    Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, ?, 1.0)",
         {recipe, 203 + i});
  }
  Exec(c, "INSERT INTO RecipeAllergenStatement (PrimaryKey, LanguageEnum, AllergenStatement) VALUES (?, 1, 'milk')",
       {recipe});
  Exec(c, "INSERT INTO BaseFoodContentClaim (PrimaryKey, NutrientKey) VALUES (?, 204)", {recipe});
  Exec(c, "INSERT INTO RecipeYieldAdjustment (PrimaryKey, AdjustmentType) VALUES (?, 0)", {recipe});
  Exec(c, "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?)",
       {recipe, QStringLiteral("R%1").arg(recipe)});
}

const QStringList kRecipeTables{"BaseFoodName",
                                "Recipe",
                                "RecipeItem",
                                "BaseFoodNutrientData",
                                "RecipeAllergenStatement",
                                "BaseFoodContentClaim",
                                "RecipeYieldAdjustment",
                                "BaseFoodUserCode"};

// A label with three products (two language rows each), a supplement label of two lines with
// their description bridges, and label options of every table.
void AddLabel(const ConnectionPtr& c, int label, int base) {
  // Keys from base on go to three kinds of rows: base to base + 2 for the products, base + 10 for
  // the supplement label, base + 20 and base + 21 for its lines. Two labels 100 apart, as in the
  // cascade test, do not collide.
  AddBaseFood(c, label, QStringLiteral("Label %1").arg(label), 18);
  for (int i = 0; i < 3; ++i) {
    Exec(c, "INSERT INTO LabelItem (LabelItemKey, LabelKey, BaseFoodKey) VALUES (?, ?, 5)", {base + i, label});
    // PrimaryKey holds the key of the product row here, not that of the label, which stands in
    // LabelKey. Three products in two languages make six rows.
    for (int lang = 1; lang <= 2; ++lang)
      Exec(c, "INSERT INTO LabelItemLanguage (LabelKey, PrimaryKey, LanguageEnum) VALUES (?, ?, ?)",
           {label, base + i, lang});
  }
  Exec(c, "INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (?, ?)", {base + 10, label});
  for (int i = 0; i < 2; ++i) {
    Exec(c,
         "INSERT INTO SupplementLabelItem (SupplementLabelItemKey, SupplementLabelKey, NutrientKey) VALUES (?, ?, 301)",
         {base + 20 + i, base + 10});
    // A bridge row knows only its line, the line only its supplement label, and that one the
    // label. The delete therefore has to follow two links before it can find these rows.
    Exec(c,
         "INSERT INTO SupplementLabelItemDescriptionBridge (SupplementLabelItemKey, SupplementLabelDescriptionKey) "
         "VALUES (?, 1)",
         {base + 20 + i});
  }
  Exec(c, "INSERT INTO LabelOption (PrimaryKey, CountryKey, StyleFormat) VALUES (?, 0, 0)", {label});
  Exec(c, "INSERT INTO LabelOptionNutrient (PrimaryKey, NutrientKey) VALUES (?, 208)", {label});
  Exec(c, "INSERT INTO LabelOptionNutrientComment (PrimaryKey, NutrientKey, Comment) VALUES (?, 208, 'x')", {label});
  Exec(c, "INSERT INTO LabelOptionLanguage (PrimaryKey, LanguageEnum) VALUES (?, 1)", {label});
}

const QStringList kLabelTables{"BaseFoodName",       "LabelItem",           "LabelItemLanguage",
                               "SupplementLabel",    "SupplementLabelItem", "SupplementLabelItemDescriptionBridge",
                               "LabelOption",        "LabelOptionNutrient", "LabelOptionNutrientComment",
                               "LabelOptionLanguage"};

}  // namespace

class PersistDeleteTest : public PersistTest {};

// Deleting one of two identical items leaves exactly the other's rows in every table of its
// kind: a person with diet, exercise, intake and meal chains (inside the caller's transaction);
// a recipe with items, names and nutrient rows; a label with items, languages, supplement lines
// and options. The recipe and label deletes start a new error text, the person's appends.
TEST_P(PersistDeleteTest, CascadeDeletesLeaveExactlyTheOtherItemsRows) {
  using Add = void (*)(const ConnectionPtr&, int key, int base);
  using Delete = int (*)(const ConnectionPtr&, int key, QString& errorText);
  // One kind of item with the function that adds it, the tables it fills and the delete under
  // test. The item under gone is deleted and the one under kept must survive; each has its own
  // base, so that their rows do not share keys.
  struct Case {
    const char* kind;
    Add add;
    const QStringList* tables;
    Delete remove;
    int gone, goneBase, kept, keptBase;
    bool inTransaction;
    // The person's text must start empty, because that delete appends and the test expects an
    // empty text at the end. The other two start with old text to prove that it is thrown away.
    const char* errorBefore;
  };
  const Case cases[] = {
      {"person", AddPersonWithLogs, &kPersonTables,
       [](const ConnectionPtr& c, int k, QString& e) { return CPersist::DeletePerson(c, k, e); }, 2000001, 1000,
       2000002, 5000, true, ""},
      {"recipe", AddRecipe, &kRecipeTables,
       [](const ConnectionPtr& c, int k, QString& e) { return CPersist::DeleteRecipe(c, k, e); }, 2000010, 100, 2000020,
       200, false, "left over from before"},
      {"label", AddLabel, &kLabelTables,
       [](const ConnectionPtr& c, int k, QString& e) { return CPersist::DeleteLabel(c, k, e); }, 2000030, 300, 2000040,
       400, false, "old"},
  };
  // All cases run on one connection and leave their kept item behind, so later cases find rows of
  // earlier ones in shared tables such as BaseFoodName.
  auto c = Connect();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    // Taken anew in each case, so that reference data and items kept by earlier cases drop out of
    // the sums.
    const auto empty = CountAll(c, *k.tables);
    k.add(c, k.gone, k.goneBase);
    k.add(c, k.kept, k.keptBase);
    const auto before = CountAll(c, *k.tables);
    QString error = QString::fromLatin1(k.errorBefore);
    // The person delete has to work inside a transaction the caller opened and leave it open for
    // the commit below.
    if (k.inTransaction) c->BeginTrans();
    EXPECT_EQ(k.remove(c, k.gone, error), 0);
    if (k.inTransaction) c->CommitTrans();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const auto after = CountAll(c, *k.tables);
    for (const QString& table : *k.tables) {
      // Without this a table that got no rows would pass the next check as 0 = 0.
      EXPECT_GT(before.at(table), empty.at(table)) << table.toStdString();
      // Both items add the same number of rows, so half of the increase must be left. For MealItem
      // the two persons add 16 rows, and 8 must remain: 8 * 2 = 16.
      EXPECT_EQ((after.at(table) - empty.at(table)) * 2, before.at(table) - empty.at(table)) << table.toStdString();
    }
    // The sums would also come out right if the wrong one of the two had been deleted; these
    // counts tell which one is gone.
    EXPECT_EQ(Count(c, "BaseFoodName", "PrimaryKey=?", {k.gone}), 0);
    EXPECT_EQ(Count(c, "BaseFoodName", "PrimaryKey=?", {k.kept}), 1);
  }
}

TEST_P(PersistDeleteTest, ItemWithoutRowsAndItemWithoutNameRowKeepOthersValues) {
  auto c = Connect();
  QString error;
  // Deleting a key that has no rows counts as success, with code 0 and no text, so a caller cannot
  // learn from it whether the item existed.
  EXPECT_EQ(CPersist::DeleteIngredient(c, 2999999, error), 0);
  EXPECT_EQ(CPersist::DeletePerson(c, 2999999, error), 0);
  EXPECT_EQ(CPersist::DeleteLabel(c, 2999999, error), 0);
  EXPECT_TRUE(error.isEmpty());
  // Without its name row the item's reference number is unknown: values stay.
  Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (2000050, 208, 3)");
  Exec(c, "INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (2000050, 'm')");
  // The memo hangs on the item key and goes; the nutrient value hangs on the reference number,
  // which only the missing name row could give.
  EXPECT_EQ(CPersist::DeleteIngredient(c, 2000050, error), 0);
  EXPECT_EQ(Count(c, "BaseFoodNutrientData"), 1);
  EXPECT_EQ(Count(c, "BaseFoodMemo"), 0);
}

// Items may share one reference number (the maker's items do): the values stay while another
// item still uses them, and go with the last item that does.
TEST_P(PersistDeleteTest, SharedNutrientValuesStayWhileAnotherItemUsesThem) {
  auto c = Connect();
  // The fifth argument is the reference number, so both items point at the same two values under
  // 900.
  AddBaseFood(c, 1500, QStringLiteral("Milk, whole"), 1, 900);
  AddBaseFood(c, 1501, QStringLiteral("Milk, whole, vitamin D"), 1, 900);
  Exec(c,
       "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (900, 208, 61), (900, "
       "203, 3.2)");
  QString error;
  // Item 1501 still refers to 900, so both values must outlive this delete; the next one removes
  // the last user and the values with it.
  EXPECT_EQ(CPersist::DeleteIngredient(c, 1500, error), 0);
  EXPECT_EQ(Count(c, "BaseFoodName", "PrimaryKey=1500"), 0);
  EXPECT_EQ(Count(c, "BaseFoodNutrientData", "NutrientRefNum=900"), 2);
  EXPECT_EQ(CPersist::DeleteIngredient(c, 1501, error), 0);
  EXPECT_EQ(Count(c, "BaseFoodNutrientData", "NutrientRefNum=900"), 0);
  EXPECT_TRUE(error.isEmpty());
}

TEST_P(PersistDeleteTest, FailedLabelOptionStopsTheDeleteAndLeavesTheTransactionUsable) {
  auto c = Connect();
  AddRecipe(c, 2000010, 100);
  // Recipes have label options too, so the missing table makes the recipe delete fail partway.
  Exec(c, "DROP TABLE LabelOptionLanguage");
  c->BeginTrans();
  QString error = QStringLiteral("before|");
  const int rc = CPersist::DeleteRecipe(c, 2000010, error);
  EXPECT_EQ(rc, 1);
  // The failing table's own report, passed up unchanged: failure text, the table, the
  // provider errors; the recipe delete emptied the text first and adds nothing.
  EXPECT_TRUE(error.startsWith(QStringLiteral("dax ExecuteSQLnoResults : "))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral(" LabelOptionLanguageADO Errors: 1\r\n\t"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("CPersist::")));
  // PostgreSQL rejects every further statement in a transaction after an error until it is rolled
  // back, at least to a savepoint. That this insert works shows the failed statement was undone on
  // its own. The delete as a whole was not undone, so a caller that commits after code 1 keeps the
  // partial result, and one that wants all or nothing must roll back.
  Exec(c, "INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (7, 'still usable')");
  c->CommitTrans();
  EXPECT_EQ(Count(c, "BaseFoodName", "PrimaryKey=2000010"), 1);  // stopped before the name row
  EXPECT_EQ(Count(c, "RecipeItem"), 0);                          // earlier steps stay done
  EXPECT_EQ(Count(c, "BaseFoodMemo"), 1);

  // The ingredient delete adds the nested text after what the caller's text held.
  error = QStringLiteral("kept|");
  // The table is still missing, so this delete fails at the same place, but the caller's text
  // stays in front, unlike with the recipe delete.
  EXPECT_EQ(CPersist::DeleteIngredient(c, 2000010, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("kept|dax ExecuteSQLnoResults")));
}

TEST_P(PersistDeleteTest, StatementAndFatBlendDeletes) {
  auto c = Connect();
  // Two languages under one statement key: both rows must go with a single call, while the row of
  // statement 2000061 stays.
  for (int lang = 1; lang <= 2; ++lang)
    Exec(c, "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText) VALUES (2000060, ?, 'x')",
         {lang});
  Exec(c, "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText) VALUES (2000061, 1, 'y')");
  Exec(c, "INSERT INTO FatFormulatorItems (FatBlendKey, FatBlendName) VALUES (2000070, 'b')");
  QString error;
  EXPECT_EQ(CPersist::DeleteIngredientStatement(c, 2000060, error), 0);
  EXPECT_EQ(CPersist::DeleteFatFormulatorBlend(c, 2000070, error), 0);
  EXPECT_EQ(Count(c, "BaseFoodIngredientStatement"), 1);
  EXPECT_EQ(Count(c, "FatFormulatorItems"), 0);
  Exec(c, "DROP TABLE FatFormulatorItems");
  EXPECT_EQ(CPersist::DeleteFatFormulatorBlend(c, 2000070, error), 1);
  // This delete puts its own function name into the text, unlike the recipe delete above.
  EXPECT_TRUE(error.contains(QStringLiteral(" CPersist::DeleteFatFormulatorBlend ADO Errors: 1\r\n")));
}

TEST_P(PersistDeleteTest, UserNutrientGoesFromEveryFoodThenItsDefinition) {
  auto c = Connect();
  Exec(c, "INSERT INTO UNutrientInfo (NutrientKey, Name) VALUES (2000100, 'Mine')");
  Exec(c, "INSERT INTO UNutrientInfo (NutrientKey, Name) VALUES (208, 'Energy')");
  // Two foods with two nutrients each give four rows; the delete takes the two of nutrient 2000100
  // and leaves the two of 208.
  for (int food : {11, 12})
    for (int nutrient : {208, 2000100})
      Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, ?, 1)",
           {food, nutrient});
  QString error = QStringLiteral("stale");
  EXPECT_EQ(CPersist::DeleteUserAddedNutrient(c, 2000100, error), 0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(Count(c, "BaseFoodNutrientData", "NutrientKey=2000100"), 0);
  EXPECT_EQ(Count(c, "BaseFoodNutrientData", "NutrientKey=208"), 2);
  EXPECT_EQ(Count(c, "UNutrientInfo", "NutrientKey=2000100"), 0);
  EXPECT_EQ(Count(c, "UNutrientInfo", "NutrientKey=208"), 1);
}

// When the definition cannot be deleted, the values stay too: on its own transaction, and
// under a savepoint inside the caller's.
TEST_P(PersistDeleteTest, UserNutrientDeleteIsAllOrNothing) {
  auto c = Connect();
  Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (11, 2000100, 1)");
  // The values can still be deleted, but the definition cannot, so the delete fails with one of
  // its two tables already open to change.
  Exec(c, "DROP TABLE UNutrientInfo");
  // The first round must leave the value in place, or the second would have nothing left to
  // protect.
  for (bool callerTransaction : {false, true}) {
    if (callerTransaction) c->BeginTrans();
    QString error = QStringLiteral("stale");
    EXPECT_EQ(CPersist::DeleteUserAddedNutrient(c, 2000100, error), 1);
    EXPECT_FALSE(error.startsWith(QStringLiteral("stale")));
    EXPECT_TRUE(error.contains(QStringLiteral(" CPersist::DeleteUserAddedNutrient ADO Errors: 1\r\n")))
        << error.toStdString();
    // The commit would make a half-done delete permanent, so the value counted below shows that it
    // was undone before the call returned. The level of 0 shows that the call left no transaction
    // of its own open.
    if (callerTransaction) c->CommitTrans();
    EXPECT_EQ(c->TransactionLevel(), 0);
    EXPECT_EQ(Count(c, "BaseFoodNutrientData"), 1);
  }
}

TEST_P(PersistDeleteTest, ProductAndSupplierDeletes) {
  auto c = Connect();
  Exec(c, "INSERT INTO ProductCode (ProductKey, ProductName) VALUES (2000200, 'P')");
  Exec(c, "INSERT INTO Supplier (SupplierKey, SupplierName) VALUES (2000300, 'S')");
  QString error = QStringLiteral("x");
  EXPECT_EQ(CPersist::DeleteUserAddedProduct(c, 2000200, error), 0);
  EXPECT_EQ(CPersist::DeleteUserAddedSupplier(c, 2000300, error), 0);
  // An unknown supplier key is no error either, and the text stays empty.
  EXPECT_EQ(CPersist::DeleteUserAddedSupplier(c, 2999999, error), 0);
  EXPECT_TRUE(error.isEmpty());
  // Rows with key 0 are left out of the count, as they are not the ones added here. Counts cannot
  // be negative, so a sum of 0 means that both tables are clear of other rows.
  EXPECT_EQ(Count(c, "ProductCode", "ProductKey <> 0") + Count(c, "Supplier", "SupplierKey <> 0"), 0);
}

VARDOLIN_DB_TEST_SUITE(PersistDeleteTest);
