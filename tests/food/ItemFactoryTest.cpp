/*
 * Checks how the factory finds the maker for an object type, draws keys for new items and turns
 * the result of a load into a status and an error text. The makers are registered for the whole
 * process, so the tests swap in a StandIn through a Registered object, which notes the key its
 * maker was given and puts the former maker back at the end of its scope. Because a StandIn
 * answers its load with a chosen number, the outcomes need no stored rows. Only the last suite
 * opens a connection.
 */
#include <gtest/gtest.h>

#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "food/RecipeItem.h"
#include "support/DbTest.h"

namespace {

// An object of a type that another library would register: an ingredient whose load answers as
// told.
class StandIn : public CIngredient {
 public:
  StandIn(const ObjectKey& key, int loadResult)
      : CIngredient(key.GetKey(), key.GetYieldKey(), key.GetType()), LoadResult(loadResult) {}
  // 0 stands for loaded and 4 for cancelled, and neither adds a text. Other numbers count as a
  // failure and append a message.
  int LoadFromDB(const CQuantityMeasure&, const daxLayer::ConnectionPtr&, QString& errorText,
                 CIProgressDisplay*) override {
    if (LoadResult != 0 && LoadResult != 4) errorText += QStringLiteral("row missing");
    return LoadResult;
  }
  int LoadResult;
};

// Registers a stand-in for a type for the test's duration; the type's own maker (or none)
// comes back after it, so that later tests of the process find the factory as it was.
class Registered {
 public:
  explicit Registered(int type, int loadResult = 0) : Type(type) {
    // The maker keeps a pointer to this object in order to fill in made, so it must not stay
    // registered longer than the object lives; the destructor sees to that. RegisterObjectType
    // hands back the maker it replaced.
    Previous = CBaseFoodInterfaceFactory::RegisterObjectType(type, [this, loadResult](const ObjectKey& key) {
      made = key;
      return std::make_unique<StandIn>(key, loadResult);
    });
  }
  ~Registered() { CBaseFoodInterfaceFactory::RegisterObjectType(Type, std::move(Previous)); }
  int Type;
  ObjectKey made;
  CBaseFoodInterfaceFactory::Creator Previous;
};

}  // namespace

TEST(ItemFactory, AllocDrawsKeysForNewItems) {
  CBaseFoodInterfaceFactory factory;
  // Both 0 and -1 mean that there is no key yet. Alloc draws one from 2000000 up and writes it
  // back into the caller's key, as the comparison with the item shows.
  for (int given : {0, -1}) {
    ObjectKey key(given, 1, ObjIngredient);
    auto item = factory.Alloc(ObjIngredient, key);
    ASSERT_TRUE(item);
    EXPECT_GE(key.GetKey(), 2000000);
    EXPECT_EQ(item->GetKey(), key.GetKey());
    EXPECT_EQ(item->GetObjectType(), ObjIngredient);
  }
  ObjectKey kept(17, 1, ObjIngredient);
  auto item = factory.Alloc(ObjIngredient, kept);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetKey(), 17);
  // A key that is already set is kept, and it also serves as the nutrient reference number.
  EXPECT_EQ(item->GetNutrientRefNum(), 17);
}

// A stand-in for a type that has its own maker puts that maker back when it goes.
TEST(ItemFactory, AStandInPutsBackTheMakerItReplaced) {
  { Registered standIn(ObjRecipeItem); }
  ObjectKey key(44, 1, ObjRecipeItem);
  auto item = CBaseFoodInterfaceFactory().Alloc(ObjRecipeItem, key);
  ASSERT_TRUE(item);
  EXPECT_TRUE(dynamic_cast<CRecipeItem*>(item.get()));
}

TEST(ItemFactory, TypesWithoutAMakerGiveNothing) {
  CBaseFoodInterfaceFactory factory;
  for (int type : {0, 5, 6, 14, 17, 22, -3, int(ObjPerson), int(ObjLabel)}) {
    ObjectKey key(17, 1, type);
    EXPECT_FALSE(factory.Alloc(type, key)) << type;
  }
  {
    Registered person(ObjPerson);
    ObjectKey key(17, 1, ObjPerson);
    auto made = factory.Alloc(ObjPerson, key);
    ASSERT_TRUE(made);
    EXPECT_EQ(person.made, ObjectKey(17, 1, ObjPerson));
    EXPECT_TRUE(CBaseFoodInterfaceFactory::IsObjectTypeRegistered(ObjPerson));
  }
  // There was no maker before the block, so putting back the empty one leaves the type
  // unregistered again.
  EXPECT_FALSE(CBaseFoodInterfaceFactory::IsObjectTypeRegistered(ObjPerson));
}

TEST(ItemFactory, NewItemsStandForTheirKindOfObject) {
  // standsFor is the type in the key handed to the maker, which is not the type of the item made:
  // an intake item is given a key for a meal, a recipe item one with type 0.
  struct Case {
    int type, standsFor;
  } cases[] = {{ObjPersonIntakeItem, ObjPersonMeal},
               {ObjPersonDietLogItem, ObjPersonIntake},
               {ObjLabelItem, 0},
               {ObjRecipeItem, 0},
               {ObjPersonMealItem, 0},
               {ObjLabelProxy, ObjLabelProxy}};
  for (const Case& c : cases) {
    Registered item(c.type);
    CRecipeItemFactory factory;
    // CreateNew makes the type it is asked for, even from the recipe item factory; CreateNewItem
    // and AllocItem below use the factory's own type.
    ASSERT_TRUE(factory.CreateNew(c.type)) << c.type;
    EXPECT_GE(item.made.GetKey(), 2000000);
    EXPECT_EQ(item.made.GetYieldKey(), 1);
    EXPECT_EQ(item.made.GetType(), c.standsFor) << c.type;
  }
  // Each item factory makes items of its own type only.
  Registered recipeItems(ObjRecipeItem);
  Registered labelItems(ObjLabelItem);
  CRecipeItemFactory recipeFactory;
  CLabelItemFactory labelFactory;
  EXPECT_TRUE(recipeFactory.CreateNewItem());
  EXPECT_TRUE(recipeFactory.AllocItem(ObjectKey(44, 1, ObjIngredient)));
  // The key of the food reaches the maker unchanged, so a recipe item can carry the key of an
  // ingredient.
  EXPECT_EQ(recipeItems.made, ObjectKey(44, 1, ObjIngredient));
  EXPECT_TRUE(labelFactory.AllocItem(ObjectKey(45, 1, ObjRecipe)));
  EXPECT_EQ(labelItems.made, ObjectKey(45, 1, ObjRecipe));
  EXPECT_FALSE(CPersonMealItemFactory().CreateNewItem());
}

TEST(ItemFactory, AllocAndLoadOutcomes) {
  CBaseFoodInterfaceFactory factory;
  int status = -1;
  ObjectKey key(-1, 1, ObjIngredient);
  // With true nothing is loaded, so the null connection does no harm. The key of -1 is replaced by
  // a drawn one.
  auto unloaded = factory.AllocAndLoadFromDB(key, true, nullptr, &status, nullptr);
  ASSERT_TRUE(unloaded);
  EXPECT_EQ(status, FactoryDone);
  EXPECT_EQ(unloaded->GetNutrientRefNum(), key.GetKey());

  // The same call with false has to load and stops at the missing connection.
  EXPECT_FALSE(factory.AllocAndLoadFromDB(key, false, nullptr, &status, nullptr));
  EXPECT_EQ(status, FactoryError);
  EXPECT_EQ(factory.GetErrorText(), QStringLiteral("Missing Connection. "));

  ObjectKey unknown(5, 1, ObjExerciseLog);
  EXPECT_FALSE(factory.AllocAndLoadFromDB(unknown, true, nullptr, &status, nullptr));
  EXPECT_EQ(status, FactoryError);
  // The text holds only this message: the one from the failed call before it is gone.
  EXPECT_EQ(factory.GetErrorText(),
            QStringLiteral("Failed to allocate basefood.  CBaseFoodInterfaceFactory::AllocAndLoadFromDB"));
}

class ItemFactoryDb : public DbTest {};

TEST_P(ItemFactoryDb, LoadResultsBecomeTheStatus) {
  auto conn = Connect();
  CBaseFoodInterfaceFactory factory;
  int status = -1;
  {
    Registered loads(ObjPerson, 0);
    ObjectKey key(7, 1, ObjPerson);
    EXPECT_TRUE(factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr));
    EXPECT_EQ(status, FactoryDone);
  }
  {
    Registered cancels(ObjPerson, 4);
    ObjectKey key(7, 1, ObjPerson);
    EXPECT_FALSE(factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr));
    EXPECT_EQ(status, FactoryCancelled);
    // A cancelled load gives no item but also no error text; the status alone tells it from a
    // failure.
    EXPECT_TRUE(factory.GetErrorText().isEmpty());
  }
  {
    Registered fails(ObjPerson, 1);
    ObjectKey key(7, 1, ObjPerson);
    EXPECT_FALSE(factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr));
    // A failed load still reports FactoryDone. The null item and the error text set it apart from
    // a success, so the status alone is not enough for a caller.
    EXPECT_EQ(status, FactoryDone);
    EXPECT_EQ(factory.GetErrorText(), QStringLiteral("row missing"));
  }
}

VARDOLIN_DB_TEST_SUITE(ItemFactoryDb);
