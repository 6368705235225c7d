/*
 * Exercises the in-memory model of supplement lines: single nutrient lines, blends that own their
 * items, the array that holds both, and a separate tree of descriptions by nutrient and language.
 * The array tests build elements with NewSupplementElement or BlendWithItems, change the array,
 * and compare the summary that Kinds gives in list order. The type flags used here are single
 * bits, so a mask can name several kinds at once. One test also fills the shared reference lists,
 * from which a new line can take its unit.
 */
#include <gtest/gtest.h>

#include "labeloptions/SupplementDescription.h"
#include "labeloptions/SupplementElementArray.h"
#include "reference/ReferenceLists.h"

namespace {

// The food key serves twice, as the key of the blend and as the parent key of its items, because
// an item whose parent key is 0 is not valid and makes its blend invalid too. Each pair is the
// item's identifier key and its food key. The name override, such as "item 11", lets a test tell
// whether an item was kept or copied.
std::unique_ptr<CSupplementBlend> BlendWithItems(int foodKey, std::initializer_list<std::pair<int, int>> items) {
  auto blend = std::make_unique<CSupplementBlend>(foodKey);
  for (const auto& [itemKey, itemFood] : items) {
    auto item = std::make_unique<CSupplementBlendItem>(itemKey, itemFood);
    item->SetParentBlendKey(foodKey);
    item->SetNameOverride(QStringLiteral("item %1").arg(itemKey));
    blend->AddItem(std::move(item));
  }
  return blend;
}

// Gives one "type:key" entry per top-level element. A blend appears once, as "4:3000001" for
// example, and its items are not listed, so changes inside a blend need checks of their own.
QString Kinds(const CSupplementElementArray& array) {
  QStringList out;
  for (int i = 0; i < array.GetCount(); ++i)
    out << QStringLiteral("%1:%2").arg(array.GetAt(i)->GetSupplementTypeFlag()).arg(array.GetAt(i)->GetIdentifierKey());
  return out.join(QLatin1Char(' '));
}

TEST(SupplementElement, UnitOverrideReadsAsGramsOutsideTheThreeMeasures) {
  CSupplementNutrientOther line(500);
  EXPECT_EQ(line.GetUnitOfMeasureOverride(), 8);
  // The value 9 matters most here: it lies right beside the accepted 8, so a plain range check
  // would let it through.
  for (int unit : {0, 9, -1}) {
    line.SetUnitOfMeasureOverride(unit);
    EXPECT_EQ(line.GetUnitOfMeasureOverride(), 8) << unit;
  }
  line.SetUnitOfMeasureOverride(17);
  EXPECT_EQ(line.GetUnitOfMeasureOverride(), 17);
}

TEST(SupplementElement, OneDescriptionPerLanguageAndKeyMinusOneRemoves) {
  CSupplementNutrientStandard line(17);
  line.SetLanguageDescription(CSupplementLanguageDescription(2, 2000010, QStringLiteral("un")));
  // The second text for language 2 takes the place of the first, which is why two descriptions
  // remain after three calls.
  line.SetLanguageDescription(CSupplementLanguageDescription(2, 2000011, QStringLiteral("deux")));
  line.SetLanguageDescription(CSupplementLanguageDescription(1, 2000012, QStringLiteral("one")));
  ASSERT_EQ(line.GetDescriptions().size(), 2u);
  CSupplementLanguageDescription french;
  ASSERT_TRUE(line.GetLanguageDescription(2, french));
  EXPECT_EQ(french.GetText(), QStringLiteral("deux"));
  // The text without a language asked for is that of language 1, although it was added last.
  EXPECT_EQ(line.GetDescriptionText(), QStringLiteral("one"));
  line.SetLanguageDescription(CSupplementLanguageDescription(2, -1, QString()));
  EXPECT_FALSE(line.GetLanguageDescription(2, french));
  EXPECT_EQ(line.GetDescriptions().size(), 1u);
}

TEST(SupplementElement, KindsDefaultsAndValidity) {
  CSupplementLegacyNutrientOther legacy(500);
  EXPECT_TRUE(legacy.GetHideAmount());
  EXPECT_TRUE(legacy.GetHidePercentDV());
  EXPECT_EQ(legacy.GetSupplementTypeFlag(), 256);
  EXPECT_TRUE(legacy.IsValid());
  // The identifier type has to suit the class of the line: type 2 makes this one invalid though
  // nothing else in it changed.
  legacy.GetIdentifier().SetSupplementIdentifierType(2);
  EXPECT_FALSE(legacy.IsValid());

  auto blend = BlendWithItems(3000001, {{11, 21}, {12, 22}});
  EXPECT_TRUE(blend->IsValid());
  // Validity is worked out through the items, so one item without a parent is enough to fail the
  // whole blend.
  blend->GetItem(1)->SetParentBlendKey(0);
  EXPECT_FALSE(blend->GetItem(1)->IsValid());
  EXPECT_FALSE(blend->IsValid());

  // Row values: always when not asked; a plain blend keeps its own; a listed blend only when linear.
  CSupplementBlend plain(3000002);
  EXPECT_TRUE(plain.ShowsRowValues(false));
  EXPECT_TRUE(plain.ShowsRowValues(true));
  EXPECT_FALSE(blend->ShowsRowValues(true));
  blend->SetDisplayAsLinearBlend(true);
  EXPECT_TRUE(blend->ShowsRowValues(true));

  // An unknown kind gives null instead of a default line, so a caller with a kind from outside has
  // to test the result.
  EXPECT_EQ(NewSupplementElement(8, 1, 1), nullptr);
  EXPECT_EQ(NewSupplementElement(16, 5, -1)->GetSupplementTypeFlag(), 16);
}

TEST(SupplementElement, OtherLinesOfAWeightNutrientTakeItsUnit) {
  StoreMeasureInfo(CMeasureInfo(16, 1, 0.001, QStringLiteral("mg"), QStringLiteral("mg")));
  CNutrientInfo caffeine;
  caffeine.Set(9101, false, true, QStringLiteral("Caffeine"), QString(), QStringLiteral("mg"), 0, 0);
  StoreNutrientInfo(caffeine);
  // The nutrient's unit text "mg" is that of the measure stored above under 16, and the line of
  // kind 2 starts with it. A line of kind 1 for the same nutrient stays at 8.
  EXPECT_EQ(NewSupplementElement(2, 9101, 9101)->GetUnitOfMeasureOverride(), 16);
  EXPECT_EQ(NewSupplementElement(1, 9101, 9101)->GetUnitOfMeasureOverride(), 8);
  EXPECT_EQ(NewSupplementElement(256, 9102, 9102)->GetUnitOfMeasureOverride(), 8);  // not in the list
}

TEST(SupplementElement, BlendCloneIsDeep) {
  auto blend = BlendWithItems(3000001, {{11, 21}, {12, 22}, {13, 23}});
  blend->SetBlendNameOverride(QStringLiteral("Energy blend"));
  blend->SetLanguageDescription(CSupplementLanguageDescription(1, 2000020, QStringLiteral("proprietary")));
  auto clone = blend->Clone();
  // The original goes before the copy is read, so a clone that merely pointed at the original's
  // items would fail here.
  blend.reset();
  auto& copy = static_cast<CSupplementBlend&>(*clone);
  ASSERT_EQ(copy.GetItemCount(), 3);
  EXPECT_EQ(copy.GetItem(2)->GetIdentifier().GetSupplementIdentifierBlendKey(), 23);
  EXPECT_EQ(copy.GetItem(2)->GetNameOverride(), QStringLiteral("item 13"));
  EXPECT_EQ(copy.GetBlendNameOverride(), QStringLiteral("Energy blend"));
  EXPECT_EQ(copy.GetDescriptionText(), QStringLiteral("proprietary"));
  EXPECT_TRUE(copy.IsValid());
}

TEST(SupplementElement, BlendItemsOfStoredRowsGoInByOrder) {
  CSupplementBlend blend(3000001);
  // The rows arrive with orders 1, 0 and 1. Item 12 goes ahead of item 11, and item 13, equal in
  // order to 11, goes behind it, so ties keep the order of arrival.
  ASSERT_NE(CreateSupplementBlendItem(blend, 2000031, 1, 11, 21, 16, QString()), nullptr);
  ASSERT_NE(CreateSupplementBlendItem(blend, 2000032, 0, 12, 22, 16, QString()), nullptr);
  ASSERT_NE(CreateSupplementBlendItem(blend, 2000033, 1, 13, 23, 16, QString()), nullptr);
  EXPECT_EQ(blend.GetItem(0)->GetIdentifierKey(), 12);
  EXPECT_EQ(blend.GetItem(1)->GetIdentifierKey(), 11);
  EXPECT_EQ(blend.GetItem(2)->GetIdentifierKey(), 13);
  EXPECT_EQ(blend.FindItemByBaseFoodKey(22), nullptr);  // its identifier key is set

  // A blend whose key is still -1 takes no items: the call returns null and the blend stays empty.
  CSupplementBlend unsaved(-1);
  EXPECT_EQ(CreateSupplementBlendItem(unsaved, 2000034, 0, 14, 24, 16, QString()), nullptr);
  EXPECT_EQ(unsaved.GetItemCount(), 0);
}

TEST(SupplementElementArray, ListOperations) {
  CSupplementElementArray array;
  // The tuples are kind, key and order. Key 500 with order 0 goes before 17, key 501 ties with 17
  // at order 2 and follows it, and key 18 with order 1 lands between 500 and 17.
  for (auto [kind, key, order] : {std::tuple{1, 17, 2}, {2, 500, 0}, {256, 501, 2}, {1, 18, 1}}) {
    auto element = NewSupplementElement(kind, key, key);
    element->SetOrder(order);
    array.InsertByOrder(std::move(element));
  }
  array.Add(BlendWithItems(3000001, {{11, 21}}));
  EXPECT_EQ(Kinds(array).toStdString(), "2:500 1:18 1:17 256:501 4:3000001");

  // Starts at a value that is neither a position nor the -1 for "not found", so the checks show
  // that the call wrote it.
  int index = -2;
  EXPECT_EQ(array.FindByIdentifier(4, 501, index), array.GetAt(3));  // a nutrient line whatever the type
  EXPECT_EQ(index, 3);
  // An item inside a blend is found too, but the index is that of the blend holding it.
  // GetAt(index) is therefore not the element returned.
  EXPECT_EQ(array.FindByIdentifier(16, 11, index)->GetSupplementTypeFlag(), 16);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(array.FindByIdentifier(4, 99, index), nullptr);
  EXPECT_EQ(index, -1);

  // New keys are also given to items inside blends, and FindByKey looks there as well.
  array.AssignNewKeys();
  auto* blend = static_cast<CSupplementBlend*>(array.GetAt(4));
  EXPECT_GT(blend->GetItem(0)->GetKey(), 2000000);
  EXPECT_EQ(array.FindByKey(blend->GetItem(0)->GetKey()), blend->GetItem(0));

  array.RemoveOfType(6);
  EXPECT_EQ(Kinds(array).toStdString(), "1:18 1:17 256:501");
}

TEST(SupplementElementArray, MergeReplacesTheKindsOfTheMaskByOrder) {
  CSupplementElementArray own, source;
  for (auto [kind, key, order] : {std::tuple{1, 17, 0}, {2, 500, 1}}) {
    auto element = NewSupplementElement(kind, key, key);
    element->SetOrder(order);
    own.Add(std::move(element));
  }
  for (auto [kind, key, order] : {std::tuple{2, 600, 0}, {1, 19, 5}}) {
    auto element = NewSupplementElement(kind, key, key);
    element->SetOrder(order);
    source.Add(std::move(element));
  }
  own.MergeFrom(source, 1);
  // The source's standard line replaces the own one; the rest join by their orders.
  EXPECT_EQ(Kinds(own).toStdString(), "2:600 2:500 1:19");
  EXPECT_EQ(source.GetCount(), 1);
}

TEST(SupplementElementArray, RefreshFollowsTheProductsIngredients) {
  CSupplementElementArray array;
  array.Add(NewSupplementElement(1, 17, 17));
  auto kept = BlendWithItems(3000001, {{11, 21}, {12, 22}});
  // This text shows later that the refresh kept the item itself and did not build a new one from
  // the ingredient.
  kept->GetItem(0)->SetNameOverride(QStringLiteral("kept text"));
  auto unlinked = std::make_unique<CSupplementBlendItem>(-1, 22);  // found again by its food
  unlinked->SetParentBlendKey(3000001);
  kept->RemoveItemAt(1);
  kept->AddItem(std::move(unlinked));
  array.Add(std::move(kept));
  array.Add(BlendWithItems(3000002, {{31, 41}}));

  // Food 3000001 now holds 21 (item 11), 22 (item 15) and a new 23; food 3000002 left the product.
  array.RefreshBlends({{3000001, {{11, 21}, {15, 22}, {16, -1}, {17, 23}}}, {3000003, {}}});
  // The nutrient line and blend 3000001 are left. Blend 3000002 is dropped because its food is not
  // in the map, and food 3000003 gets no blend of its own, since a refresh updates blends but does
  // not add them. The ingredient with food key -1 yields no item.
  ASSERT_EQ(array.GetCount(), 2);
  const auto* blend = static_cast<const CSupplementBlend*>(array.GetAt(1));
  ASSERT_EQ(blend->GetItemCount(), 3);
  EXPECT_EQ(blend->GetItem(0)->GetNameOverride(), QStringLiteral("kept text"));
  // The item stored with key -1 was matched by food 22 and has taken over the ingredient's key 15.
  EXPECT_EQ(blend->GetItem(1)->GetIdentifierKey(), 15);
  EXPECT_EQ(blend->GetItem(2)->GetIdentifierKey(), 17);
  EXPECT_EQ(blend->GetItem(2)->GetIdentifier().GetSupplementIdentifierBlendKey(), 23);
  // An item made by the refresh must get its parent key there, or the blend would no longer be
  // valid.
  EXPECT_EQ(blend->GetItem(2)->GetParentBlendKey(), 3000001);

  // An ingredient that leaves the food takes its item with it.
  array.RefreshBlends({{3000001, {{15, 22}}}});
  EXPECT_EQ(static_cast<const CSupplementBlend*>(array.GetAt(1))->GetItemCount(), 1);
}

TEST(SupplementDescriptionTree, NodesByIdentifierAndLanguage) {
  const CSupplementIdentifier zinc(30, 1);
  CSupplementDescriptionTreeNutrientNode node(zinc);
  CSupplementDescriptionTreeLanguageNode english(1, 30, -1, 1);
  CSupplementDescription text;
  text.SetLanguage(1);
  text.SetDescriptionKey(2000040);
  text.SetText(QStringLiteral("as zinc oxide"));
  english.GetDescriptionList().Add(text);
  node.SetLanguageNode(english);
  // A nutrient node holds one node per language, so setting the same language again must not add a
  // second.
  node.SetLanguageNode(english);  // replaces
  EXPECT_TRUE(node.IsValid());
  for (int language : {2, 3}) node.SetLanguageNode(CSupplementDescriptionTreeLanguageNode(1, 30, -1, language));
  EXPECT_TRUE(node.IsValid());

  CSupplementDescriptionTree tree;
  tree.AddNutrientNode(node);
  EXPECT_EQ(tree.GetDescriptionCount(zinc, 1), 1);
  EXPECT_EQ(tree.GetDescriptionCount(zinc, 2), 0);
  // The count tells two cases apart: 0 for a nutrient in the tree without texts in that language,
  // and -1 for a nutrient the tree does not hold.
  EXPECT_EQ(tree.GetDescriptionCount(CSupplementIdentifier(31, 1), 1), -1);
  CSupplementDescription found;
  ASSERT_TRUE(tree.GetDescription(zinc, 1, 0, found));
  EXPECT_EQ(found.GetText(), QStringLiteral("as zinc oxide"));
  tree.RemoveLanguage(zinc, 1);
  // Removing a language leaves the nutrient's node in place, so the count is 0 and not -1.
  EXPECT_EQ(tree.GetDescriptionCount(zinc, 1), 0);
}

}  // namespace
