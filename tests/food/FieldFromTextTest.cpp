/*
 * Checks that SetFieldFromText turns the text of one import column into a field of a food item.
 * Each call takes a field number, the text, the import settings and an error string, and answers
 * in three ways: the returned bool, what it did to the error string, and the value the item holds
 * afterwards. The tests compare these separately, because they vary independently: a call can
 * succeed and still leave a message, or fail and leave none. The last tests cover the text
 * qualifier, which UnqualifyText removes.
 */
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/FoodlistItem.h"
#include "food/ImportFieldSettings.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "reference/ReferenceLookups.h"
#include "support/ItemBuilders.h"

using namespace testMeasures;

namespace {

// Googletest builds a new fixture object for each test, so a test may switch flags in settings
// without affecting the others.
class FieldFromText : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    // The case for field 10011 finds key 12 through this entry. Its text is " acme ", so neither
    // the letter case nor the blanks around the name matter.
    AddProductInfo(CProductInfo(12, QStringLiteral("Acme")));
  }
  CImportFieldSettings settings{QStringLiteral("\""), false};
};

}  // namespace

TEST_F(FieldFromText, GeneralFields) {
  // One row is one call on a new item. The getter in read turns its answer into text, so names and
  // numbers can share one table.
  struct Case {
    int field;
    const char* text;
    bool result;
    const char* errorAfter;  // the error text after the call, which starts as "before"
    std::function<QString(const CIngredient&)> read;
    const char* value;
  };
  // The getters below capture this helper by reference, so it has to stay in scope for as long as
  // the table is used.
  auto num = [](int n) { return QString::number(n); };
  // The result and the error are independent. An empty name returns true yet reports "Name is
  // empty", while fields 10075 and 12345 return false and leave the error alone. Most messages
  // replace the old error text, but the one about the tab is appended to it, hence "beforea\tb".
  // Rows that expect "2500000", "Old", "0" or "-1" show that the item kept what it had.
  const Case cases[] = {
      {10000, "Oat \"\"bran\"\"", true, "before", [](const CIngredient& i) { return i.GetName(); }, "Oat \"bran\""},
      {10000, "", true, "Name is empty", [](const CIngredient& i) { return i.GetName(); }, ""},
      {10000, "a\tb", false, "beforea\tb cannot contain a tab char.", [](const CIngredient& i) { return i.GetName(); },
       "Old"},
      // A common name may be none.
      {10091, "", true, "before", [](const CIngredient& i) { return i.GetCommonName(); }, ""},
      {10001, "3000001", true, "before",
       [&](const CIngredient& i) { return num(i.GetKey()) + "/" + num(i.GetNutrientRefNum()); }, "3000001/3000001"},
      {10001, "abc", false, "abc is not a whole number; the item keeps its key.",
       [&](const CIngredient& i) { return num(i.GetKey()); }, "2500000"},
      {10001, "e0", false, "e0 is not a whole number; the item keeps its key.",
       [&](const CIngredient& i) { return num(i.GetKey()); }, "2500000"},
      // An empty key column is no error: the item keeps its key (a new one gets a key drawn).
      {10001, "", false, "before", [&](const CIngredient& i) { return num(i.GetKey()); }, "2500000"},
      {10001, "17", false, "17 is a key of the maker's items; a new item gets a key of its own.",
       [&](const CIngredient& i) { return num(i.GetKey()); }, "2500000"},
      {10002, "x1", false, "x1", [&](const CIngredient& i) { return num(i.GetTarqCode()); }, "0"},
      {10002, "4", false, "4 is a maker's code; a user's item has none.",
       [&](const CIngredient& i) { return num(i.GetTarqCode()); }, "0"},
      {10004, "20081", true, "before", [&](const CIngredient& i) { return num(i.GetUSDACode()); }, "20081"},
      {10003, "123456789012345678901234567890123456789012345", true,
       "Too long: 123456789012345678901234567890123456789012345", [](const CIngredient& i) { return i.GetUserCode(); },
       "123456789012345678901234567890123456789012345"},
      // A product key that is no key is said, and the item keeps its product (here none).
      {10010, "n/a", true, "n/a is not a key; the item keeps its product.",
       [&](const CIngredient& i) { return num(i.GetProductKey()); }, "-1"},
      {10011, " acme ", true, "before", [&](const CIngredient& i) { return num(i.GetProductKey()); }, "12"},
      {10080, "Keep cool", true, "before", [](const CIngredient& i) { return i.GetMemo(); }, "Keep cool"},
      {10045, "whatever", true, "before", [](const CIngredient& i) { return i.GetName(); }, "Old"},
      {10075, "1", false, "before", [](const CIngredient& i) { return i.GetName(); }, "Old"},
      {12345, "1", false, "before", [](const CIngredient& i) { return i.GetName(); }, "Old"},
  };
  for (const Case& c : cases) {
    auto item = IngredientBuilder(2500000).Name(QStringLiteral("Old")).Build();
    // Starting with a text that is not empty makes three outcomes distinguishable: an untouched
    // error, a replaced one and one that was added to.
    QString error = QStringLiteral("before");
    EXPECT_EQ(item->SetFieldFromText(c.field, QString::fromLatin1(c.text), settings, error), c.result)
        << c.field << c.text;
    EXPECT_EQ(error, QString::fromLatin1(c.errorAfter)) << c.field << c.text;
    EXPECT_EQ(c.read(*item), QString::fromLatin1(c.value)) << c.field << c.text;
  }
}

TEST_F(FieldFromText, NutrientsCostsAndDates) {
  auto item = IngredientBuilder().Build();
  QString error;
  // Field 129 is stored under nutrient 0 after a conversion: 418.4 / 4.184 = 100. The division may
  // be off in the last bits, so this check allows for rounding while the next ones compare
  // exactly.
  EXPECT_TRUE(item->SetFieldFromText(129, QStringLiteral("418.4"), settings, error));
  EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetAmount(0), 100.0);
  // A whole number, a blank and a fraction are read as one amount: 1 + 1/2 = 1.5.
  EXPECT_TRUE(item->SetFieldFromText(17, QStringLiteral("1 1/2"), settings, error));
  EXPECT_EQ(item->GetNutrientList()->GetAmount(17), 1.5);
  EXPECT_TRUE(item->SetFieldFromText(20017, QStringLiteral("2"), settings, error));  // a label value: no value
  EXPECT_FALSE(item->GetNutrientList()->HasValue(20017));

  // These three fields fill parts of the same cost, so each call has to keep what the earlier ones
  // wrote. The measure is found from the plural "pounds".
  EXPECT_TRUE(item->SetFieldFromText(10065, QStringLiteral("2"), settings, error));
  EXPECT_TRUE(item->SetFieldFromText(10070, QStringLiteral("pounds"), settings, error));
  EXPECT_TRUE(item->SetFieldFromText(10060, QStringLiteral("3.5"), settings, error));
  const CCost cost = item->GetCost();
  EXPECT_EQ(cost.GetQuantity(), 2.0);
  EXPECT_EQ(cost.GetMeasureKey(), Pound);
  EXPECT_EQ(cost.GetGramWeight(), 3.5);

  // The month comes first: "3/5/2004" must give month 3, not 5.
  EXPECT_TRUE(item->SetFieldFromText(10020, QStringLiteral("3/5/2004"), settings, error));
  SYSTEMTIME created{};
  item->GetCreateDate(created, false);
  EXPECT_EQ(created.wYear, 2004);
  EXPECT_EQ(created.wMonth, 3);
  EXPECT_TRUE(error.isEmpty());

  // A text that is no number is not read, and is said: the item keeps the value it had (a new item
  // of the run has none); an empty one is no value and says nothing. A label value is no value of
  // the item: its text is not read.
  for (const bool newItems : {false, true}) {
    settings.NewItems = newItems;
    for (const char* text : {"abc", "N/A", "--", "1.2.3"}) {
      // Set anew before each text, so the amount of 3 checked below can only mean that the
      // unreadable text left the value alone.
      item->SetNutrientValue(17, 3.0);
      QString unread = QStringLiteral("before");
      EXPECT_TRUE(item->SetFieldFromText(17, QString::fromLatin1(text), settings, unread));
      // NewItems changes just the end of the message. The value of the item is left alone in both
      // rounds.
      EXPECT_EQ(unread, QStringLiteral("\"%1\" is not a number of 0 or more; %2")
                            .arg(QLatin1String(text), newItems ? QStringLiteral("the item has no value for it.")
                                                               : QStringLiteral("the item keeps the value it had.")));
      EXPECT_EQ(item->GetNutrientList()->GetAmount(17), 3.0) << text;
    }
  }
  settings.NewItems = false;
  item->SetNutrientValue(17, 3.0);
  // Unlike an unreadable text, a blank one does change the item: it removes the 3 set above.
  EXPECT_TRUE(item->SetFieldFromText(17, QStringLiteral(" "), settings, error));
  EXPECT_TRUE(item->SetFieldFromText(20017, QStringLiteral("abc"), settings, error));
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // GetAmount answers -1 for a nutrient without a value, which keeps it apart from a true amount
  // of 0.
  EXPECT_EQ(item->GetNutrientList()->GetAmount(17), -1.0);
  // A new item of the run keeps the key drawn for it.
  settings.NewItems = true;
  EXPECT_FALSE(item->SetFieldFromText(10001, QStringLiteral("abc"), settings, error));
  EXPECT_EQ(error, QStringLiteral("abc is not a whole number; the item gets a new key."));
  // Emptied here so that the check further down speaks for the calls on the maker's item alone.
  error.clear();
  settings.NewItems = false;

  // The maker's values of a maker's item stay when the run protects them; users' nutrients pass.
  auto maker = IngredientBuilder(5).TarqCode(5).Nutrient(0, 364).Build();
  // Under this flag a protected nutrient is skipped but the call still returns true. The text is
  // not examined either: "abc" leaves no message, though it would for an unprotected item.
  settings.ProtectTarqNutrients = true;
  EXPECT_TRUE(maker->SetFieldFromText(0, QStringLiteral("1"), settings, error));
  EXPECT_EQ(maker->GetNutrientList()->GetAmount(0), 364.0);
  EXPECT_TRUE(maker->SetFieldFromText(0, QStringLiteral("abc"), settings, error));
  EXPECT_EQ(maker->GetNutrientList()->GetAmount(0), 364.0);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // Nutrient 2000500 is a user's nutrient, so the protection does not cover it and 7 is stored.
  EXPECT_TRUE(maker->SetFieldFromText(2000500, QStringLiteral("7"), settings, error));
  EXPECT_EQ(maker->GetNutrientList()->GetAmount(2000500), 7.0);
  // An existing maker's item keeps its own key and code.
  EXPECT_TRUE(maker->SetFieldFromText(10001, QStringLiteral("5"), settings, error));
  // Giving an item the key and code it already has succeeds, whereas the first test shows a user's
  // item refusing "17" and "4".
  EXPECT_TRUE(maker->SetFieldFromText(10002, QStringLiteral("5"), settings, error));
}

// A lone qualifier is dropped and a doubled one becomes a single character, so "abc""def" is read
// as abc"def.
TEST(UnqualifyText, SingleQualifiersGoDoubledOnesStay) {
  const CImportFieldSettings quotes{QStringLiteral("\""), false};
  EXPECT_EQ(UnqualifyText(quotes, QStringLiteral("\"abc\"\"def\"")), QStringLiteral("abc\"def"));
  EXPECT_EQ(UnqualifyText(quotes, QStringLiteral("plain")), QStringLiteral("plain"));
  // Settings built without arguments have no qualifier, so the quotes count as ordinary text and
  // stay.
  EXPECT_EQ(UnqualifyText(CImportFieldSettings{}, QStringLiteral("\"x\"")), QStringLiteral("\"x\""));
}

TEST_F(FieldFromText, AnEmptyQualifiedFieldSetsAnEmptyTextAndDoubledQualifiersStayOne) {
  // Every text field of an ingredient, a recipe and a recipe item, with "" and with a text
  // written as the export writes it.
  using Read = std::function<QString()>;
  auto ingredient = IngredientBuilder(2500000).Name(QStringLiteral("Old")).Build();
  auto recipe = RecipeBuilder(2500001).Name(QStringLiteral("Old")).Build();
  // The factory hands out a base pointer. made owns the object, and the cast pointer and the
  // reference below are valid only while it lives.
  std::unique_ptr<CBaseFoodInterface> made = CRecipeItemFactory().AllocItem(ObjectKey(2500002, 1, ObjIngredient));
  auto* listItem = dynamic_cast<CFoodlistItem*>(made.get());
  ASSERT_NE(listItem, nullptr);
  CFoodlistItem& item = *listItem;
  // The readers capture the three objects by reference and look at them at call time, so one
  // reader serves both checks in the loop.
  const struct {
    CBaseFoodInterface* object;
    int field;
    Read read;
  } cases[] = {
      {ingredient.get(), 10000, [&] { return ingredient->GetName(); }},
      {ingredient.get(), 10003, [&] { return ingredient->GetUserCode(); }},
      {ingredient.get(), 10080, [&] { return ingredient->GetMemo(); }},
      {ingredient.get(), 10091, [&] { return ingredient->GetCommonName(); }},
      {recipe.get(), 10003, [&] { return recipe->GetUserCode(); }},
      {recipe.get(), 11023, [&] { return recipe->GetCookTime(); }},
      {recipe.get(), 11027, [&] { return recipe->GetPanSize(); }},
      {recipe.get(), 11028, [&] { return recipe->GetPreparationInstructions(); }},
      {&item, 12000, [&] { return item.GetName(NameKindName); }},
      {&item, 12010, [&] { return item.GetNote(); }},
  };
  for (const auto& c : cases) {
    QString error;
    // The outer quotes go, each doubled quote becomes one, and the comma between the outer quotes
    // remains part of the text.
    EXPECT_TRUE(c.object->SetFieldFromText(c.field, QStringLiteral("\"Salt \"\"fine\"\", table\""), settings, error));
    EXPECT_EQ(c.read(), QStringLiteral("Salt \"fine\", table")) << c.field;
    // The field still holds the text from the call above, so this fails if a quoted empty text is
    // taken for "nothing given" and skipped. QString compares null and empty as equal, so either
    // passes.
    EXPECT_TRUE(c.object->SetFieldFromText(c.field, QStringLiteral("\"\""), settings, error));
    EXPECT_EQ(c.read(), QString()) << c.field;
  }
}
