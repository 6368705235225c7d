/*
 * Checks the state and rules a food item keeps, driven through CIngredient objects that
 * IngredientBuilder puts together in memory. Each test builds its own items, changes them through
 * setters and reads the result back, so the tests share no item and can run in any order. Several
 * setters have side effects on a second value, and the order of calls inside a test is then part
 * of what is checked: a create date rewrites the modify date, and a name that is too long wipes
 * earlier messages. Across the tests -1 stands for an unknown number, and it has to pass through
 * conversions and formulas unchanged.
 */
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/Ingredient.h"
#include "food/NutrientFormatOption.h"
#include "labeloptions/LabelOption.h"
#include "support/ItemBuilders.h"

using testMeasures::MeasureTest;

namespace {

// The value-initialised struct leaves weekday, seconds and milliseconds at zero. The tests compare
// whole SYSTEMTIME values, so an unset field would make equal dates differ.
SYSTEMTIME Date(int year, int month, int day, int hour = 0, int minute = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  t.wHour = static_cast<uint16_t>(hour);
  t.wMinute = static_cast<uint16_t>(minute);
  return t;
}

std::unique_ptr<CIngredient> MakerItem(int key, int tarqCode) {
  return IngredientBuilder(key).TarqCode(tarqCode).Build();
}

}  // namespace

TEST(BaseFood, FactoryItemsAreUserItemsUnderTheirOwnKey) {
  auto item = IngredientBuilder().Build();
  ASSERT_TRUE(item);
  EXPECT_GE(item->GetKey(), CBaseFood::kFirstUserKey);
  EXPECT_EQ(item->GetTarqCode(), 0);
  EXPECT_EQ(item->GetUSDACode(), 0);
  // With no reference number given, the item refers to its own key for nutrients.
  EXPECT_EQ(item->GetNutrientRefNum(), item->GetKey());
  EXPECT_EQ(item->GetPropertyCount(), 1);
  EXPECT_TRUE(item->GetProperty(1));
  EXPECT_TRUE(item->HasNutrientList());
  EXPECT_FALSE(item->HasLabelOption());
  EXPECT_FALSE(item->HasPageLayouts());
  EXPECT_EQ(item->GetIngredientStatementStyle(), 2);
  // The getter wants a bool it can write to. make_unique supplies one that starts as false and
  // lives until the end of this statement, long enough for the call. An index that was never set
  // reads as -1.
  EXPECT_EQ(item->GetGlycemicIndex(0, *std::make_unique<bool>()), -1.0);
  EXPECT_EQ(item->GetBarcodeData().GetFormatCode(), -1);
  EXPECT_FALSE(item->GetAuditHandler().IsAuditOn());
}

TEST(BaseFood, DatesBefore1900AndTheModifyDateFollowingTheCreateDate) {
  auto item = IngredientBuilder().Build();
  // A year before 1900 is not rejected: the date part is replaced by 12 December 1900, so
  // 1850-01-01 reads back as 1900-12-12.
  item->SetModifyDate(Date(1850, 1, 1));
  SYSTEMTIME stored{};
  item->GetModifyDate(stored, false);
  EXPECT_EQ(stored, Date(1900, 12, 12));

  // Gives the modify date a known value first, so the next check can tell whether the early create
  // date touched it.
  item->SetModifyDate(Date(2001, 1, 1));
  item->SetCreateDate(Date(1899, 3, 5, 14, 30));
  item->GetCreateDate(stored, false);
  EXPECT_EQ(stored, Date(1900, 12, 12, 14, 30));  // the time of day stays
  // A replaced create date leaves the modify date alone; only the valid one set next carries over,
  // time included. Code that needs both dates must therefore set the create date first.
  item->GetModifyDate(stored, false);
  EXPECT_EQ(stored, Date(2001, 1, 1));

  item->SetCreateDate(Date(2005, 6, 7, 8, 9));
  item->GetModifyDate(stored, false);
  EXPECT_EQ(stored, Date(2005, 6, 7, 8, 9));
}

TEST(BaseFood, NamesByKind) {
  auto item = IngredientBuilder().Name(QStringLiteral("  Apple  ")).Build();
  EXPECT_EQ(item->GetName(), QStringLiteral("Apple"));
  // With no common name set, this kind falls back to the name, while NameKindCommon gives an empty
  // string. An unknown kind such as 7 also gives an empty string instead of the name.
  EXPECT_EQ(item->GetName(NameKindCommonOrName), QStringLiteral("Apple"));
  EXPECT_EQ(item->GetName(NameKindCommon), QString());
  EXPECT_EQ(item->GetName(7), QString());
  item->SetCommonName(QStringLiteral(" Pomme "));
  EXPECT_EQ(item->GetName(NameKindCommonOrName), QStringLiteral("Pomme"));
  EXPECT_EQ(item->GetName(NameKindCommon), QStringLiteral("Pomme"));
  EXPECT_EQ(item->GetCommonName(), QStringLiteral(" Pomme "));  // the members keep their blanks
}

TEST(BaseFood, MakersItemsAndTheirOwner) {
  // A maker's item needs both a key below 2,000,000 and a positive code. Key 1 with code 1
  // qualifies; key 1999999 with code 0 fails on the code, key 2000000 with code 5 fails on the
  // key, and a code of -1 does not count.
  struct Case {
    int key, code;
    bool maker;
  } cases[] = {{1999999, 0, false}, {1, 1, true}, {2000000, 5, false}, {2000001, 1, false}, {5, -1, false}};
  for (const Case& c : cases) {
    auto item = MakerItem(c.key, c.code);
    EXPECT_EQ(item->IsTarqItem(), c.maker) << c.key << "/" << c.code;
    EXPECT_EQ(item->CanSaveItemData(), !c.maker);
  }
  // An owner does not stick to a maker's item: 7 is set and 0 is read. Marking the item as
  // imported lifts the save lock although its key and code stay the same.
  auto maker = MakerItem(5, 5);
  maker->SetOwnerId(7);
  EXPECT_EQ(maker->GetOwnerId(), 0);
  maker->SetImported(true);
  EXPECT_TRUE(maker->CanSaveItemData());

  auto user = IngredientBuilder().Build();
  // On a user item a negative owner reads back as 0, and 7 is kept.
  user->SetOwnerId(-5);
  EXPECT_EQ(user->GetOwnerId(), 0);
  user->SetOwnerId(7);
  EXPECT_EQ(user->GetOwnerId(), 7);
}

TEST(BaseFood, MajorAllergenGroupsAreStoredInverted) {
  auto item = IngredientBuilder().Group(12).Build();
  // IsInGroup gives the meaning and IsGroupMember the raw stored entry. For 401 the two are
  // opposites, so an item without any entry counts as a member; for an ordinary group such as 12
  // they agree.
  EXPECT_TRUE(item->IsInGroup(401));  // not stored: a member
  EXPECT_TRUE(item->IsInGroup(12));
  item->SetGroup(401, true);
  EXPECT_FALSE(item->IsGroupMember(401));
  item->SetGroup(401, false);
  EXPECT_TRUE(item->IsGroupMember(401));
  EXPECT_FALSE(item->IsInGroup(401));
  item->SetGroup(12, false);
  EXPECT_FALSE(item->IsGroupMember(12));
  // SetGroupMembership works on the stored entry, without the inversion. 401 is already stored and
  // 12 was removed above, so the count stays at 1.
  item->SetGroupMembership(401, true);  // no duplicates
  EXPECT_EQ(item->GetGroupCount(), 1);
}

TEST(BaseFood, ValidityMessagesInOrder) {
  // The single code of -2 triggers two messages, one for being negative and one for a low key
  // without a usable code. The other values sit just past their limits: -2 where -1 still passes,
  // 41 characters against 40, 8001 against 8000.
  auto item = IngredientBuilder(1500).TarqCode(-2).Build();
  item->SetUSDACode(-2);
  item->SetProductKey(-2);
  item->SetSupplierKey(-2);
  item->SetUserCode(QString(41, QLatin1Char('u')));
  item->SetMemo(QString(8001, QLatin1Char('m')));
  // The qualified call bypasses virtual dispatch, so just the base class checks run and no text
  // from an ingredient override gets into the expected string.
  EXPECT_FALSE(item->CBaseFood::IsValid());
  EXPECT_EQ(item->GetErrorText(),
            QStringLiteral(" TARQ code is less than 0. TARQ item without an TARQ Code. USDA code is less than -1."
                           " Product key is less than -1. Supplier key is less than -1. Name is empty."
                           " User code string length is greater than 40 Notes string length is greater than 8000."));

  // A name above 60 characters replaces what came before; later checks still append.
  auto longName = IngredientBuilder(3000001).Name(QString(61, QLatin1Char('n'))).Build();
  longName->SetTarqCode(4);
  longName->SetMemo(QString(8001, QLatin1Char('m')));
  EXPECT_FALSE(longName->CBaseFood::IsValid());
  // The text starts without the leading blank that appended messages bring, because the name
  // message is assigned and not appended.
  EXPECT_EQ(longName->GetErrorText(), QStringLiteral("Name exceeds database limit of 60 characters. Notes string "
                                                     "length is greater than 8000."));

  // 60 characters pass; blanks around the name are trimmed away for good.
  auto exact =
      IngredientBuilder().Name(QStringLiteral("  ") + QString(60, QLatin1Char('n')) + QStringLiteral(" ")).Build();
  // 63 characters go in, 60 of them the name. The length is judged after trimming, otherwise this
  // item would fail.
  EXPECT_TRUE(exact->CBaseFood::IsValid()) << exact->GetErrorText().toStdString();
  EXPECT_EQ(exact->GetName().size(), 60);

  // The modify date before the creation date is only a warning; key 2,000,000 takes part in
  // no key-dependent check.
  auto warned = IngredientBuilder(2000000).Name(QStringLiteral("x")).TarqCode(9).Build();
  warned->SetNutrientRefNum(-1);
  // The create date has to come first: setting it afterwards would move the modify date to the
  // same day and no warning would appear.
  warned->SetCreateDate(Date(2010, 1, 2));
  warned->SetModifyDate(Date(2010, 1, 1));
  // A valid item can still carry text, so callers must go by the return value and not by whether
  // the error text is empty.
  EXPECT_TRUE(warned->CBaseFood::IsValid());
  EXPECT_EQ(warned->GetErrorText(), QStringLiteral(" Modify date older than than creation date"));
}

TEST(BaseFood, CloneIsDeepAndCopyDropsWhatTheSourceLacks) {
  auto source =
      IngredientBuilder()
          .Name(QStringLiteral("Butter"))
          .Basis(100)
          .Nutrient(0, 717)
          .Group(7)
          .With([](CIngredient& i) { i.GetAllergenStatementInfo().SetText(QStringLiteral("Contains milk."), 1); })
          .Build();
  std::unique_ptr<CBaseFoodInterface> clone = source->Clone();
  ASSERT_TRUE(clone);
  // Clone returns the interface type; the cast proves that the concrete class survived, not merely
  // the base part.
  auto* copy = dynamic_cast<CIngredient*>(clone.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetObjectKey(), source->GetObjectKey());
  EXPECT_EQ(copy->GetName(), QStringLiteral("Butter"));
  EXPECT_EQ(copy->GetNutrientList()->GetAmount(0), 717.0);
  // Passing true asks for upper case, so the text is stored as typed and changed on reading.
  EXPECT_EQ(copy->GetAllergenStatementText(1, true), QStringLiteral("CONTAINS MILK."));
  // Changes a nutrient, the name and a nested measure in the copy. If any of these were shared,
  // one of the source checks below would see the change.
  copy->SetNutrientValue(0, 1.0);
  copy->SetName(QStringLiteral("Margarine"));
  copy->GetProperty(1)->AddMeasure(1, testMeasures::Cup, 227, true);
  EXPECT_EQ(source->GetNutrientList()->GetAmount(0), 717.0);
  EXPECT_EQ(source->GetName(), QStringLiteral("Butter"));
  EXPECT_EQ(source->GetProperty(1)->GetMeasureCount(), 0);

  // A label option and page layouts that the source lacks are released from the copy.
  auto target = IngredientBuilder().Build();
  // Gives the target two optional parts that the source does not have, so a copy that merely
  // skipped absent parts would leave them behind.
  auto layouts = std::make_unique<CLabelPageLayoutList>();
  layouts->CreateDefaultObjects(0);
  target->SetPageLayouts(std::move(layouts));
  target->SetLabelOption(CreateLabelOption(1, 1));
  ASSERT_TRUE(target->Copy(*source));
  EXPECT_FALSE(target->HasPageLayouts());
  EXPECT_FALSE(target->HasLabelOption());

  // The source's option is cloned: same class, separate object.
  source->SetLabelOption(CreateLabelOption(1, 1));
  source->GetLabelOption()->SetServingSizeText(QStringLiteral("1 cup"), 1);
  ASSERT_TRUE(target->Copy(*source));
  ASSERT_TRUE(target->HasLabelOption());
  // Different pointers show that each item owns its option; the country and the serving text show
  // that the contents came along.
  EXPECT_NE(target->GetLabelOption(), source->GetLabelOption());
  EXPECT_EQ(target->GetLabelOption()->GetCountry(), 1);
  EXPECT_EQ(target->GetLabelOption()->GetLanguages().GetServingSize(1), QStringLiteral("1 cup"));
  // Storing the held option again keeps it.
  CLabelOption* held = source->GetLabelOption();
  // The item and this temporary unique_ptr both own the same address for a moment. The setter has
  // to recognise it and let one owner go without deleting, or the option would be freed twice.
  source->SetLabelOption(std::unique_ptr<CLabelOption>(held));
  EXPECT_EQ(source->GetLabelOption(), held);
}

TEST(BaseFood, StoredNutrientValues) {
  auto item = IngredientBuilder().Build();
  // Key 129 is converted and stored under key 0: 418.4 / 4.184 = 100, the factor from kilojoules
  // to kilocalories.
  EXPECT_TRUE(item->SetNutrientValue(129, 418.4));
  EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetAmount(0), 100.0);
  // The unknown mark skips the conversion; dividing it would give about -0.24, which no longer
  // means unknown.
  item->SetNutrientValue(129, -1);
  EXPECT_EQ(item->GetNutrientList()->GetAmount(0), -1.0);
  item->SetNutrientValue(0, 50);
  // Removal follows the same redirection, so removing 129 takes away the value just set under 0.
  EXPECT_TRUE(item->RemoveNutrientValue(129));
  EXPECT_FALSE(item->GetNutrientList()->HasValue(0));
  EXPECT_TRUE(item->RemoveNutrientValue(0));  // absent keys remove fine

  const int count = item->GetNutrientCount();
  // 1012 is routed to the glycemic index and adds no entry to the nutrient list, hence the
  // unchanged count.
  EXPECT_TRUE(item->SetNutrientValue(1012, 55));
  EXPECT_EQ(item->GetNutrientCount(), count);
  // Starts as true so that the false checked below must have been written by the call.
  bool stored = true;
  EXPECT_EQ(item->GetGlycemicIndex(0, stored), 55.0);
  EXPECT_FALSE(stored);
}

TEST(BaseFood, GlycemicCarbohydrateAndLoad) {
  // Available carbohydrate is carbohydrate minus fiber, and load is that times index / 100: 30 - 5
  // = 25, then 25 * 50 / 100 = 12.5. More fiber than carbohydrate stops at 0 instead of going
  // negative. An unknown input makes what depends on it -1, so a missing index spoils the load but
  // not the 25.
  struct Case {
    double carbohydrate, fiber, index, available, load;
  } cases[] = {
      {30, 5, 50, 25, 12.5}, {30, 40, 50, 0, 0}, {-1, 5, 50, -1, -1}, {30, -1, 50, -1, -1}, {30, 5, -1, 25, -1}};
  for (const Case& c : cases) {
    auto item = IngredientBuilder().Basis(100).Nutrient(2, c.carbohydrate).Nutrient(3, c.fiber).Build();
    item->SetGlycemicIndex(c.index);
    bool stored = true;
    EXPECT_EQ(item->GetGlycemicCarbohydrate(0, stored), c.available) << c.carbohydrate << "/" << c.fiber;
    EXPECT_EQ(item->GetGlycemicLoad(), c.load) << c.carbohydrate << "/" << c.fiber << "/" << c.index;
  }
}

class BaseFoodMeasures : public MeasureTest {};

TEST_F(BaseFoodMeasures, MeasuresPropertiesAndAmounts) {
  using namespace testMeasures;
  // The serving belongs to yield 1 and the slice to yield 2, and lookups on this item start at
  // yield 2.
  auto item = IngredientBuilder(-1, 2).Measure(1, Serving, 50, 1).Measure(1, Slice, 20, 2).Build();
  CBaseFoodMeasure found;
  // A yield that states no serving of its own takes the base yield's; one that does, its own.
  EXPECT_TRUE(item->FindMeasureByKey(Serving, found));
  EXPECT_EQ(found.GetGramWeight(), 50.0);
  item->GetProperty(2)->AddMeasure(1, Serving, 30, true);
  EXPECT_TRUE(item->FindMeasureByKey(Serving, found));
  EXPECT_EQ(found.GetGramWeight(), 30.0);
  // found still holds the 30 g serving from the last lookup, which is the one removed here.
  item->GetProperty(2)->RemoveMeasure(found);
  EXPECT_TRUE(item->FindMeasureByKey(Slice, found));
  EXPECT_TRUE(item->HasMeasure(Slice));
  EXPECT_FALSE(item->HasMeasure(Piece));

  // Gram and WholeItem are allowed although the item lists neither; Slice is allowed because the
  // item holds it, and Piece is refused because it does not.
  EXPECT_TRUE(item->IsMeasureAllowed(GetMeasureInfo(Gram)));
  EXPECT_TRUE(item->IsMeasureAllowed(GetMeasureInfo(WholeItem)));
  EXPECT_TRUE(item->IsMeasureAllowed(GetMeasureInfo(Slice)));
  EXPECT_FALSE(item->IsMeasureAllowed(GetMeasureInfo(Piece)));
  // Without properties the general measures stay allowed and the cooked yield falls back to 100
  // percent, but adding a measure fails as nothing can hold it.
  item->SetPropertyList(nullptr);
  EXPECT_TRUE(item->IsMeasureAllowed(GetMeasureInfo(Ounce)));
  EXPECT_TRUE(item->IsMeasureAllowed(GetMeasureInfo(WholeItem)));
  EXPECT_EQ(item->GetCookedYieldPercent(), 100.0);
  EXPECT_FALSE(item->AddMeasure(CBaseFoodMeasure(1, Slice, 20, true)));

  auto amounts = IngredientBuilder().Build();
  EXPECT_TRUE(amounts->SetAmount(CQuantityMeasure(2.0, Cup)));
  // A negative amount is refused and leaves the earlier 2.0 in place.
  EXPECT_FALSE(amounts->SetAmount(CQuantityMeasure(-1.0, Cup)));
  EXPECT_EQ(amounts->GetAmountQuantity().GetValue(), 2.0);
  amounts->SetAmountMeasureKey(Tablespoon);
  // The text is parsed as a mixed number, 1 + 1/2 = 1.5, and the measure key set before it stays.
  amounts->SetAmountText(QStringLiteral("1 1/2"));
  EXPECT_EQ(amounts->GetAmountMeasureKey(), Tablespoon);
  EXPECT_EQ(amounts->GetAmount().GetQuantity(), 1.5);

  // A property of a yield already held updates that property and stays with the caller.
  auto property = std::make_unique<CBaseFoodProperty>();
  property->Initialize(1);
  property->SetCookedYield(CCookedYield(80, 0));
  // AddProperty takes the pointer by reference and empties it only when it returns true. Yield 1
  // exists, so its percentage becomes 80, the count stays 1 and the caller can reuse the object as
  // yield 3.
  EXPECT_FALSE(amounts->AddProperty(property));
  ASSERT_TRUE(property);
  EXPECT_EQ(amounts->GetCookedYieldPercent(), 80.0);
  EXPECT_EQ(amounts->GetPropertyCount(), 1);
  property->Initialize(3);
  EXPECT_TRUE(amounts->AddProperty(property));
  EXPECT_FALSE(property);
  EXPECT_EQ(amounts->GetPropertyCount(), 2);
  EXPECT_TRUE(amounts->RemoveProperty(3));
  EXPECT_FALSE(amounts->RemoveProperty(3));
  EXPECT_EQ(amounts->GetCost(9).GetGramWeight(), -1.0);
}
