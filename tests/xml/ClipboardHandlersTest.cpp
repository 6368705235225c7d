// The clipboard handlers of recipe and person grids: the text written for selected rows, and
// what pasting and dropping that text (or text from anywhere) makes of the target document.
#include <gtest/gtest.h>

#include <QMimeData>

#include "FakeClipboardReportHandler.h"
#include "food/TestMeasures.h"
#include "person/DietLog.h"
#include "person/Intake.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"
#include "support/LocalTimeZone.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"
#include "util/LongVector.h"
#include "xml/ItemClipboard.h"
#include "xml/PersonReportCutCopyPasteHandler.h"
#include "xml/RecipeReportCutCopyPasteHandler.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

using clipboard::PasteConflictChoice;
using namespace testsupport;

namespace {

// Drives the recipe and person handlers against a fake grid that wraps a real recipe or person,
// then checks the objects themselves and what the grid recorded. A typical test selects rows,
// turns them into XML with BuildRowsText, and feeds that text or handwritten XML to PasteText,
// which fills a vector of row keys. Foods travel as keys only, so a grid that is pasted into needs
// AddFoods first, while one that is only copied from does not. Answers to questions must be queued
// before PasteText, because the questions are asked during that call.
constexpr int kFlour = 2000101, kSugar = 2000102, kMilk = 2000103, kEgg = 2000104;
// The key that ties each MealFood to its day in PersonWithDay; the day and its foods must be given
// the same one.
constexpr int kIntake = 3000001;

// Builds a new ingredient on every call and hands it to the caller, so the same food can stand in
// several lines without sharing an object. A key outside the four above makes names.at throw
// std::out_of_range.
std::unique_ptr<CBaseFoodInterface> Food(int key) {
  static const std::map<int, const char*> names = {
      {kFlour, "Flour"}, {kSugar, "Sugar"}, {kMilk, "Milk"}, {kEgg, "Egg"}};
  return IngredientBuilder(key).Name(QString::fromLatin1(names.at(key))).Basis(100).Build();
}

// Registers a maker for each food rather than a finished object. The lambda copies key, since the
// loop variable is gone by the time a paste calls it. A key not registered here, such as 2009999
// further down, is what the tests use as an unknown food.
void AddFoods(FakeClipboardReportHandler& handler) {
  for (int key : {kFlour, kSugar, kMilk, kEgg}) handler.AddFood(key, [key] { return Food(key); });
}

// The tree of a copied text, its document element named "root".
std::unique_ptr<CXMLDataNode> Parse(const QByteArray& text) {
  // Held apart from the document because the caller goes on using the tree after the local
  // document is destroyed.
  auto root = std::make_unique<CXMLDataNode>(QStringLiteral("root"));
  CXMLDataDocument document;
  QString error;
  // A failed load is reported with the reader's message but does not stop the test, so callers
  // assert the child count before they index into the tree.
  EXPECT_TRUE(document.LoadBytes(text, root.get(), {QStringLiteral("*")}, error)) << error.toStdString();
  return root;
}

// The food keys of a list's lines, in order.
std::vector<int> FoodKeys(const CFoodlist& list) {
  // GetKey names the food, so two lines of egg give the same number twice. The key of the row
  // itself is GetItemKey, which is what the pasted keys are compared with.
  std::vector<int> keys;
  for (int i = 0; i < list.GetItemCount(); ++i) keys.push_back(list.GetItem(i)->GetKey());
  return keys;
}

// The food keys of a day, meal by meal, in order.
std::vector<int> DayFoodKeys(const CFoodlistItem* day) {
  // Flattens the meals, so their boundaries are lost: milk for breakfast with flour and sugar for
  // lunch reads as milk, flour, sugar. A row without an intake gives an empty list, and a meal
  // without a food list is passed over.
  std::vector<int> keys;
  const CIntake* intake = CDietLog::IntakeOf(day);
  if (!intake) return keys;
  for (int m = 0; m < intake->GetItemCount(); ++m)
    if (const CFoodlist* meal = intake->GetItem(m)->GetFoodlist())
      for (int f = 0; f < meal->GetItemCount(); ++f) keys.push_back(meal->GetItem(f)->GetKey());
  return keys;
}

// Gives the body the single document element that XML requires, so a test can string several items
// together.
QByteArray Items(const QByteArray& body) { return "<root>" + body + "</root>"; }
// Writes one line of food as handwritten clipboard text. The default measure "16" is the one the
// tests expect back as testMeasures::Gram. Values go in unescaped, so they must hold no quotes,
// ampersands or angle brackets.
QByteArray Item(int key, const char* measure = "16", const char* quantity = "2") {
  return QByteArray("<Item itemDataType=\"1\" itemKey=\"") + QByteArray::number(key) +
         "\" itemYieldKey=\"1\" itemQuantityText=\"" + quantity + "\" itemMeasureKey=\"" + measure +
         "\" mealType=\"0\" itemMemo=\"\"/>";
}

// Gives every test both handlers and a headless prompt service, so a question raised by a paste is
// answered from a queue. The two builders return new objects each time, which lets the looping
// tests start each case from the same state.
class ClipboardHandlers : public testMeasures::MeasureTest {
 protected:
  // Runs after the members are constructed, so the prompt service is already installed when the
  // answer is queued.
  void SetUp() override {
    MeasureTest::SetUp();
    RegisterPersonObjectTypes();
    m_prompts.QueueAnswer(platform::PromptAnswer::Yes);  // replaced per test where it matters
  }

  // The three amounts differ in kind on purpose: a fraction given as text, a whole number, and a
  // second measure. The tests rely on the order flour, sugar, milk.
  std::unique_ptr<CRecipe> ThreeLineRecipe() {
    auto recipe = RecipeBuilder(2000500)
                      .Name(QStringLiteral("Cake"))
                      .Item(Food(kFlour), QStringLiteral("1 1/2"), testMeasures::Gram)
                      .Item(Food(kSugar), 200, testMeasures::Gram)
                      .Item(Food(kMilk), 3, testMeasures::Ounce)
                      .Build();
    // The ampersand tests escaping: written raw it would make the copied text malformed, and Parse
    // would fail.
    recipe->GetItem(1)->SetNote(QStringLiteral("sifted & fine"));
    return recipe;
  }

  // A person with "Day 1": breakfast of milk, lunch of flour and sugar.
  std::unique_ptr<CPerson> PersonWithDay() {
    // The tests take breakfast as meal 0 with one food and lunch as meal 1 with two, three foods
    // in all; the counts they expect are worked out from that.
    return PersonBuilder(2000900)
        .Day(kIntake, QStringLiteral("Day 1"), Utc(2011, 5, 14))
        .Food(MealFood(Food(kMilk), 250, testMeasures::Gram, mealtype::Breakfast, kIntake))
        .Food(MealFood(Food(kFlour), 50, testMeasures::Gram, mealtype::Lunch, kIntake))
        .Food(MealFood(Food(kSugar), 10, testMeasures::Gram, mealtype::Lunch, kIntake))
        .Build();
  }

  // Must stay above m_installed, which takes its address. Members are destroyed in reverse order,
  // so the installation ends before the service it points to.
  platform::HeadlessPromptService m_prompts{nullptr};
  platform::ScopedPromptService m_installed{&m_prompts};
  clipboard::CRecipeReportCutCopyPasteHandler m_recipeHandler;
  clipboard::CPersonReportCutCopyPasteHandler m_personHandler;
};

TEST_F(ClipboardHandlers, CopiedRecipeLinesAreItemsWithSevenAttributesInNameOrder) {
  auto recipe = ThreeLineRecipe();
  FakeClipboardReportHandler grid(*recipe);
  // Selected out of recipe order, so that the expected milk, flour, sugar shows the text following
  // the selection and not the recipe.
  grid.Select({recipe->GetItem(2), recipe->GetItem(0), recipe->GetItem(1)});
  const auto root = Parse(m_recipeHandler.BuildRowsText(grid));
  ASSERT_EQ(root->GetChildCount(), 3);
  // The same list is expected of every item, including the two with an empty memo, so an attribute
  // without a value is still written.
  const QStringList names = {"itemDataType",     "itemKey",      "itemMeasureKey", "itemMemo",
                             "itemQuantityText", "itemYieldKey", "mealType"};
  const struct {
    int key;
    QString quantity;
    int measure;
    QString memo;
  } expected[] = {{kMilk, "3", testMeasures::Ounce, ""},
                  {kFlour, "1 1/2", testMeasures::Gram, ""},
                  {kSugar, "200", testMeasures::Gram, "sifted & fine"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CXMLDataNode& item = *root->GetChildAt(i);
    EXPECT_EQ(item.GetName(), QStringLiteral("Item"));
    EXPECT_EQ(item.GetAttributeNames(), names);
    EXPECT_EQ(item.GetAttribute("itemDataType"), QStringLiteral("1"));
    EXPECT_EQ(item.GetAttribute("itemKey"), QString::number(expected[i].key));
    EXPECT_EQ(item.GetAttribute("itemYieldKey"), QStringLiteral("1"));
    EXPECT_EQ(item.GetAttribute("itemQuantityText"), expected[i].quantity);
    EXPECT_EQ(item.GetAttribute("itemMeasureKey"), QString::number(expected[i].measure));
    EXPECT_EQ(item.GetAttribute("mealType"), QStringLiteral("0"));
    EXPECT_EQ(item.GetAttribute("itemMemo"), expected[i].memo);
  }
}

TEST_F(ClipboardHandlers, ACopiedDayCarriesItsMealsAndFoodsAndASelectedMealIsWrittenTwice) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  CFoodlistItem* day = person->GetDietLogItem(0);
  CIntake* intake = CDietLog::IntakeOf(day);
  ASSERT_NE(intake, nullptr);
  ASSERT_EQ(intake->GetItemCount(), 2);

  grid.Select({day});
  auto root = Parse(m_personHandler.BuildRowsText(grid));
  ASSERT_EQ(root->GetChildCount(), 1);
  const CXMLDataNode& dayElement = *root->GetChildAt(0);
  EXPECT_EQ(dayElement.GetName(), QStringLiteral("IntakeDay"));
  EXPECT_EQ(dayElement.GetAttribute("name"), QStringLiteral("Day 1"));
  // Only the year is checked, because the date is written in local time and its day can differ
  // from the UTC day with the machine's zone.
  EXPECT_TRUE(dayElement.GetAttribute("createDate").endsWith(QStringLiteral("/2011")));
  ASSERT_EQ(dayElement.GetChildCount(), 2);
  EXPECT_EQ(dayElement.GetChildAt(0)->GetName(), QStringLiteral("Meal"));
  EXPECT_EQ(dayElement.GetChildAt(0)->GetChildCount(), 1);
  EXPECT_EQ(dayElement.GetChildAt(0)->GetChildAt(0)->GetAttribute("mealType"), QString::number(mealtype::Breakfast));
  EXPECT_EQ(dayElement.GetChildAt(1)->GetChildCount(), 2);
  EXPECT_EQ(dayElement.GetChildAt(1)->GetChildAt(1)->GetAttribute("itemKey"), QString::number(kSugar));

  // The lunch is selected along with the day that contains it. It then appears inside the
  // IntakeDay and once more as a Meal of its own beside it, since a selected row is not dropped
  // for having a selected parent.
  grid.Select({day, intake->GetItem(1)});
  root = Parse(m_personHandler.BuildRowsText(grid));
  ASSERT_EQ(root->GetChildCount(), 2);
  EXPECT_EQ(root->GetChildAt(1)->GetName(), QStringLiteral("Meal"));
  EXPECT_EQ(root->GetChildAt(1)->GetAttribute("itemKey"), QString::number(intake->GetItem(1)->GetKey()));
  EXPECT_EQ(root->GetChildAt(1)->GetChildCount(), 2);
}

TEST_F(ClipboardHandlers, ADayPastedIntoItsPersonAsksAndFollowsTheAnswer) {
  // The pasted day is a copy of the one it meets, three foods each. Merge therefore gives one day
  // of 3 + 3 = 6, Replace one day of 3, AddDay two days of 3, and Cancel leaves the single day of
  // 3.
  const struct {
    PasteConflictChoice choice;
    int days;
    int foodsInDay1;
    int foodsInNewDay;
  } cases[] = {{PasteConflictChoice::Merge, 1, 6, 0},
               {PasteConflictChoice::Replace, 1, 3, 0},
               {PasteConflictChoice::AddDay, 2, 3, 3},
               {PasteConflictChoice::Cancel, 1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    // A new person for each answer, since a merge or an added day would otherwise change the
    // counts of the next case.
    auto person = PersonWithDay();
    FakeClipboardReportHandler grid(*person);
    AddFoods(grid);
    grid.Select({person->GetDietLogItem(0)});
    const QByteArray text = m_personHandler.BuildRowsText(grid);
    ScriptedPasteConflictChoices choices;
    choices.Queue(c.choice);
    CLongVector keys;
    m_personHandler.PasteText(grid, text, keys, -1);
    ASSERT_EQ(choices.asked.size(), 1u);
    EXPECT_EQ(choices.asked[0], QStringLiteral("Day 1 already exists. What would you like to do?\r\n"));
    ASSERT_EQ(person->GetDietLogItemCount(), c.days);
    EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(0)).size(), static_cast<size_t>(c.foodsInDay1));
    // Only AddDay makes a second day. It gets a name beginning with the next number, leaves the
    // first day untouched, and reports one key, that of the day row and not those of its foods.
    if (c.days == 2) {
      EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(1)), (std::vector<int>{kMilk, kFlour, kSugar}));
      EXPECT_TRUE(person->GetDietLogItem(1)->GetName().startsWith(QStringLiteral("Day 2")));
      EXPECT_EQ(keys.GetCount(), 1);
      EXPECT_EQ(keys.GetAt(0), person->GetDietLogItem(1)->GetItemKey());
    }
    // Exactly one update is recorded whatever the answer, Cancel included.
    EXPECT_EQ(grid.updates, std::vector<int>{0x10000001});
  }
}

TEST_F(ClipboardHandlers, ADayOfANewNameIsAddedWithItsDateWithoutAsking) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  AddFoods(grid);
  ScriptedPasteConflictChoices choices;
  CLongVector keys;
  // Item writes mealType 0, so the text is patched to 5 afterwards; the replacement works only
  // while Item spells that attribute exactly this way.
  m_personHandler.PasteText(grid,
                            Items("<IntakeDay createDate=\"06/02/2011\" name=\"Feast\"><Meal itemKey=\"1\">" +
                                  Item(kEgg).replace("mealType=\"0\"", "mealType=\"5\"") + "</Meal></IntakeDay>"),
                            keys, -1);
  EXPECT_TRUE(choices.asked.empty());
  ASSERT_EQ(person->GetDietLogItemCount(), 2);
  const CFoodlistItem* feast = person->GetDietLog()->FindDayByName(QStringLiteral("Feast"));
  ASSERT_NE(feast, nullptr);
  EXPECT_EQ(DayFoodKeys(feast), std::vector<int>{kEgg});
  // Passing false reads the date as UTC, as the conversion with UTCToLocalTime further down shows;
  // passing true reads it in local time.
  SYSTEMTIME date{};
  feast->GetCreateDate(date, false);
  EXPECT_EQ(date.wMonth, 6);
  EXPECT_EQ(date.wDay, 2);
  EXPECT_EQ(date.wYear, 2011);

  // The copy writes the day's local date, and the paste gives it back as that local day in every
  // zone: read as 01:01 UTC it was the day before west of Greenwich. A date that does not read
  // gives the day the date a new day gets.
  {
    testsupport::LocalTimeZone localZone;
    // The zones lie on opposite sides of UTC. In June Los Angeles is seven hours behind, so 01:01
    // UTC on June 2 is 18:01 on June 1 there. Kiritimati is fourteen hours ahead, so its midnight
    // of June 2 is still 10:00 UTC on June 1. Mixing up local and UTC time in either direction
    // thus shows as a wrong day.
    for (const char* zone : {"America/Los_Angeles", "Pacific/Kiritimati"}) {
      localZone.Set(zone);
      // The person is kept through the loop, so each paste needs its own day name; a repeated one
      // would raise the conflict question, for which no answer is queued.
      const QByteArray name = QByteArray("Feast in ") + zone;
      m_personHandler.PasteText(grid,
                                Items("<IntakeDay createDate=\"06/02/2011\" name=\"" + name +
                                      "\"><Meal itemKey=\"1\">" + Item(kEgg) + "</Meal></IntakeDay>"),
                                keys, -1);
      const CFoodlistItem* day = person->GetDietLog()->FindDayByName(QString::fromLatin1(name));
      ASSERT_NE(day, nullptr) << zone;
      SYSTEMTIME local{};
      day->GetCreateDate(local, true);
      // The formatted date has no leading zeros, so the pasted 06/02/2011 comes back as 6/2/2011.
      EXPECT_EQ(FormatSystemDate(local), QStringLiteral("6/2/2011")) << zone;
    }
  }
  // A date that does not read is said with what the day got instead; a day without a date takes
  // the next day's without a word, as every reader of dates leaves a date no file gave.
  const struct {
    const char* name;
    // Begins with its own space and is pasted into the tag as it stands, so an empty string leaves
    // createDate out altogether, while the Blank row has the attribute with only spaces in it.
    const char* attribute;
    QString said;  // after "The pasted day NAME: createDate "
  } undatedDays[] = {
      {"Undated", " createDate=\"1/1/05\"",
       QStringLiteral("\"1/1/05\" gives its year in fewer than four digits, whose century is not guessed")},
      {"Misdated", " createDate=\"13/45/2011\"", QStringLiteral("\"13/45/2011\" is not a date")},
      {"Early", " createDate=\"12/31/1899\"", QStringLiteral("\"12/31/1899\" lies before 1900")},
      {"Dateless", "", QString()},
      {"Blank", " createDate=\"  \"", QString()},
  };
  for (const auto& row : undatedDays) {
    SCOPED_TRACE(row.name);
    // A service of its own for each row, so that Shown holds only the messages of this one paste.
    platform::HeadlessPromptService prompts(nullptr);
    platform::ScopedPromptService installed(&prompts);
    m_personHandler.PasteText(grid,
                              Items(QByteArray("<IntakeDay") + row.attribute + " name=\"" + row.name +
                                    "\"><Meal itemKey=\"1\">" + Item(kEgg) + "</Meal></IntakeDay>"),
                              keys, -1);
    const CFoodlistItem* undated = person->GetDietLog()->FindDayByName(QString::fromLatin1(row.name));
    ASSERT_NE(undated, nullptr);
    undated->GetCreateDate(date, false);
    // The replacement date is not fixed by the text, so only a lower bound can be checked. Reading
    // 1/1/05 as 1905 or 2005, or accepting 1899, would fall below it.
    EXPECT_GE(date.wYear, 2011);
    // An empty expectation means the paste must stay silent, and there is no message left to
    // compare.
    if (row.said.isEmpty()) {
      EXPECT_TRUE(prompts.Shown().empty());
      continue;
    }
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Warning);
    // The date was read as UTC and the message gives the local day, hence the conversion. Passing
    // all three strings to one arg call fills the placeholders together, so a percent sign in a
    // value could not be taken for a placeholder.
    EXPECT_EQ(prompts.Shown()[0].text,
              QStringLiteral("The pasted day %1: createDate %2; a date is month/day/year, the year in four digits "
                             "from 1900 on (12/31/2026); the day was pasted dated %3.")
                  .arg(QLatin1String(row.name), row.said, FormatSystemDate(UTCToLocalTime(date))));
  }
}

TEST_F(ClipboardHandlers, AMealPastedOntoItselfWithReplaceDoesNothing) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  AddFoods(grid);
  CIntake* intake = CDietLog::IntakeOf(person->GetDietLogItem(0));
  CFoodlistItem* lunch = intake->GetItem(1);
  // The selection serves twice: it says what is copied, and as it stays in place it also says
  // which day the paste goes to.
  grid.Select({lunch});
  const QByteArray text = m_personHandler.BuildRowsText(grid);

  ScriptedPasteConflictChoices choices;
  choices.Queue(PasteConflictChoice::Replace);
  CLongVector keys;
  m_personHandler.PasteText(grid, text, keys, -1);
  ASSERT_EQ(choices.asked.size(), 1u);
  EXPECT_EQ(choices.asked[0], QStringLiteral("Lunch already exists. What would you like to do?\r\n"));
  EXPECT_EQ(keys.GetCount(), 1);
  // The pasted element still gets its entry in keys, and -1 says that no row came of it.
  EXPECT_EQ(keys.GetAt(0), -1);
  EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(0)), (std::vector<int>{kMilk, kFlour, kSugar}));
}

TEST_F(ClipboardHandlers, AMealMergedIntoTheSelectedDayAddsItsFoodsToThatMeal) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  AddFoods(grid);
  CIntake* intake = CDietLog::IntakeOf(person->GetDietLogItem(0));
  grid.Select({intake->GetItem(1)});
  const QByteArray text = m_personHandler.BuildRowsText(grid);
  ScriptedPasteConflictChoices choices;
  choices.Queue(PasteConflictChoice::Merge);
  CLongVector keys;
  m_personHandler.PasteText(grid, text, keys, -1);
  // Lunch held flour and sugar and gains a second pair at its end. Merging appends the lines and
  // does not add their quantities to lines of the same food.
  EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(0)), (std::vector<int>{kMilk, kFlour, kSugar, kFlour, kSugar}));
  ASSERT_EQ(keys.GetCount(), 1);
  // The key reported is that of the meal that was already there, since the merge makes no new meal
  // row.
  EXPECT_EQ(keys.GetAt(0), intake->GetItem(1)->GetItemKey());
}

TEST_F(ClipboardHandlers, DaysOrMealsPastedIntoARecipeAskOnceThenAppendEveryFood) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler personGrid(*person);
  CIntake* intake = CDietLog::IntakeOf(person->GetDietLogItem(0));
  // The day carries three foods and the lunch repeats two of them, so the text holds two top-level
  // elements and five foods.
  personGrid.Select({person->GetDietLogItem(0), intake->GetItem(1)});
  const QByteArray text = m_personHandler.BuildRowsText(personGrid);

  const struct {
    platform::PromptAnswer answer;
    // On Yes the five foods follow the recipe's own three, day first and then the extra lunch,
    // which makes eight. On No the recipe keeps its three.
    std::vector<int> foods;
  } cases[] = {{platform::PromptAnswer::Yes, {kFlour, kSugar, kMilk, kMilk, kFlour, kSugar, kFlour, kSugar}},
               {platform::PromptAnswer::No, {kFlour, kSugar, kMilk}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    auto recipe = ThreeLineRecipe();
    FakeClipboardReportHandler grid(*recipe);
    AddFoods(grid);
    // Takes the place of the fixture's service, whose queued Yes would otherwise be there to
    // answer the No case.
    platform::HeadlessPromptService prompts(nullptr);
    platform::ScopedPromptService installed(&prompts);
    prompts.QueueAnswer(c.answer);
    CLongVector keys;
    m_recipeHandler.PasteText(grid, text, keys, -1);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Warning);
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("Pasting intakes or meals to a recipe")));
    EXPECT_EQ(FoodKeys(*recipe), c.foods);
    // Keys are counted per top-level element and not per food, so five appended foods give two
    // keys. A refusal gives none at all, unlike an element that fails, which leaves a -1.
    EXPECT_EQ(keys.GetCount(), c.answer == platform::PromptAnswer::Yes ? 2 : 0);
  }
}

TEST_F(ClipboardHandlers, LinesDroppedAtOnePositionKeepTheirOrder) {
  auto recipe = RecipeBuilder(2000500)
                    .Item(Food(kFlour), 1, testMeasures::Gram)
                    .Item(Food(kSugar), 1, testMeasures::Gram)
                    .Item(Food(kMilk), 1, testMeasures::Gram)
                    .Item(Food(kEgg), 1, testMeasures::Gram)
                    .Item(Food(kEgg), 2, testMeasures::Gram)
                    .Build();
  // Makes sure both egg lines are there, since the positions checked below count from a recipe of
  // five lines.
  ASSERT_EQ(recipe->GetItemCount(), 5);
  FakeClipboardReportHandler grid(*recipe);
  AddFoods(grid);
  // Must be set before the paste for grid.dropped to be compared with the keys below.
  grid.recordingDrops = true;
  const std::unique_ptr<QMimeData> drag = clipboard::MakeItemMimeData(Items(Item(kMilk) + Item(kSugar) + Item(kFlour)));
  CLongVector keys;
  // The position 3 is the index of the first egg, and the dropped lines go in before it. Inserting
  // each of them at a fixed 3 would turn milk, sugar, flour into flour, sugar, milk, so the
  // position has to move on with each line. A position of -1 appends instead.
  m_recipeHandler.PasteText(grid, clipboard::ItemDataOf(drag.get()), keys, 3);
  EXPECT_EQ(FoodKeys(*recipe), (std::vector<int>{kFlour, kSugar, kMilk, kMilk, kSugar, kFlour, kEgg, kEgg}));
  ASSERT_EQ(keys.GetCount(), 3);
  // The grid is told of the dropped rows by the same keys, in the same order, as the caller
  // receives.
  EXPECT_EQ(grid.dropped, (std::vector<int>{keys.GetAt(0), keys.GetAt(1), keys.GetAt(2)}));
  EXPECT_EQ(keys.GetAt(0), recipe->GetItem(3)->GetItemKey());

  // Pasted at the end they come in order as well.
  CLongVector appended;
  m_recipeHandler.PasteText(grid, Items(Item(kEgg) + Item(kMilk)), appended, -1);
  EXPECT_EQ(FoodKeys(*recipe).back(), kMilk);
}

TEST_F(ClipboardHandlers, ItemAttributesAreReadAsTheyCome) {
  const struct {
    const char* name;
    QByteArray text;
    int measureKey;  // of the amount asked for
    // The key the grid was asked for. It is compared even where nothing is made, which shows how
    // the attributes were read before the line was given up.
    ObjectKey key;
    // Making a line needs both a known food and a measure: the first two cases ask for flour,
    // which is registered, and still fail with measure 0, while the last has a measure but no
    // food.
    bool made;
  } cases[] = {
      {"empty measure key: no measure", Items(Item(kFlour, "")), 0, ObjectKey(kFlour, 1, 1), false},
      {"numbers that are no numbers read 0",
       Items("<Item itemDataType=\"x\" itemKey=\"" + QByteArray::number(kFlour) +
             "\" itemYieldKey=\"y\" itemMeasureKey=\"z\"/>"),
       0, ObjectKey(kFlour, 0, 0), false},
      {"a root of another name", "<clip>" + Item(kSugar) + "</clip>", testMeasures::Gram, ObjectKey(kSugar, 1, 1),
       true},
      {"an unknown food", Items(Item(2009999)), testMeasures::Gram, ObjectKey(2009999, 1, 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto recipe = RecipeBuilder(2000500).Build();
    FakeClipboardReportHandler grid(*recipe);
    AddFoods(grid);
    CLongVector keys;
    m_recipeHandler.PasteText(grid, c.text, keys, -1);
    // Stops here if no amount was recorded, since the next line reads the first entry.
    ASSERT_EQ(grid.amounts.size(), 1u);
    EXPECT_EQ(grid.amounts[0].GetMeasureKey(), c.measureKey);
    EXPECT_EQ(grid.requested[0], c.key);
    EXPECT_EQ(recipe->GetItemCount(), c.made ? 1 : 0);
    ASSERT_EQ(keys.GetCount(), 1);
    // Each item gets exactly one key, and it is -1 precisely when no line was made.
    EXPECT_EQ(keys.GetAt(0) != -1, c.made);
  }
}

TEST_F(ClipboardHandlers, TextThatIsNoSafeXmlPastesNothing) {
  QByteArray overCap = Items(Item(kFlour));
  // White space after the document element is allowed in XML, so this text stays well formed and
  // would paste flour if it were shorter. Its length is the cap plus the item text, so size alone
  // is the reason to refuse it.
  overCap.append(QByteArray(clipboard::kMaxClipboardBytes, ' '));
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"not XML", "Flour, 2 g"},
      {"unclosed", "<root><Item itemKey=\"2000101\">"},
      {"a DTD with an entity",
       "<!DOCTYPE root [<!ENTITY k \"2000101\">]><root><Item itemDataType=\"1\" itemKey=\"&k;\" itemYieldKey=\"1\" "
       "itemQuantityText=\"2\" itemMeasureKey=\"16\"/></root>"},
      {"over the cap", overCap},
      {"empty", ""},
      {"only other elements", Items("<Recipe itemKey=\"2000101\"/>")},
  };
  // The DTD case is built to succeed if the entity were expanded: it would give the key of flour,
  // a registered food, with a valid measure and quantity. The empty list of requests therefore
  // shows that no food was even looked up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto recipe = RecipeBuilder(2000500).Build();
    FakeClipboardReportHandler grid(*recipe);
    AddFoods(grid);
    CLongVector keys;
    m_recipeHandler.PasteText(grid, c.text, keys, -1);
    EXPECT_TRUE(grid.requested.empty());
    EXPECT_EQ(recipe->GetItemCount(), 0);
    EXPECT_EQ(grid.updates.size(), 1u);  // the views are updated all the same
  }
}

TEST_F(ClipboardHandlers, MealsAndLinesWithoutASelectedDayMakeNothingInAPerson) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  AddFoods(grid);
  CLongVector keys;
  // Nothing is selected, so there is no day to paste into. The two top-level elements get one -1
  // each, and the egg inside the Meal gets no entry of its own.
  m_personHandler.PasteText(grid, Items("<Meal itemKey=\"5\">" + Item(kEgg) + "</Meal>" + Item(kEgg)), keys, -1);
  ASSERT_EQ(keys.GetCount(), 2);
  EXPECT_EQ(keys.GetAt(0), -1);
  EXPECT_EQ(keys.GetAt(1), -1);
  // The foods are not asked for at all, unlike an unknown food in a recipe, where the request is
  // made and fails.
  EXPECT_TRUE(grid.requested.empty());
  EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(0)).size(), 3u);
}

TEST_F(ClipboardHandlers, ALinePastedInAPersonGoesToTheSelectedRowsMeal) {
  auto person = PersonWithDay();
  FakeClipboardReportHandler grid(*person);
  AddFoods(grid);
  CIntake* intake = CDietLog::IntakeOf(person->GetDietLogItem(0));
  // The selected row is a food, and the paste goes to the meal that holds it. The egg lands after
  // the milk and ahead of the lunch foods, not at the end of the day.
  grid.Select({intake->GetItem(0)->GetFoodlist()->GetItem(0)});  // the breakfast milk
  CLongVector keys;
  m_personHandler.PasteText(grid, Items(Item(kEgg)), keys, -1);
  EXPECT_EQ(DayFoodKeys(person->GetDietLogItem(0)), (std::vector<int>{kMilk, kEgg, kFlour, kSugar}));
  ASSERT_EQ(keys.GetCount(), 1);
  EXPECT_NE(keys.GetAt(0), -1);
}

// Two grids of two recipes: lines copied in one through the program's clipboard arrive in the
// other.
TEST_F(ClipboardHandlers, LinesCopiedThroughTheClipboardArriveInAnotherGrid) {
  auto source = ThreeLineRecipe();
  auto target = RecipeBuilder(2000501).Build();
  FakeClipboardReportHandler from(*source);
  FakeClipboardReportHandler to(*target);
  AddFoods(to);
  from.Select({source->GetItem(0), source->GetItem(2)});
  // CopyRows places the text on the clipboard and also returns it, which lets the test compare it
  // byte for byte with what is read back.
  const QByteArray copied = m_recipeHandler.CopyRows(from);
  // A second handler does the pasting, so nothing remembered by the first can help; whatever
  // arrives came through the clipboard.
  clipboard::CRecipeReportCutCopyPasteHandler other;
  ASSERT_TRUE(other.CanPaste());
  QByteArray pasted;
  ASSERT_TRUE(other.GetFromClipboard(pasted));
  EXPECT_EQ(pasted, copied);
  CLongVector keys;
  other.PasteText(to, pasted, keys, -1);
  EXPECT_EQ(FoodKeys(*target), (std::vector<int>{kFlour, kMilk}));
  // The amount is compared as text: the fraction must arrive as it was entered and not as 1.5.
  EXPECT_EQ(target->GetItem(0)->GetAmountQuantity().GetText(), QStringLiteral("1 1/2"));
}

// A line copied and pasted holds the amount it held, not the amount the grid shows: 0.000004 g
// and a third, which the grid shows as 0 and 0.33333.
TEST_F(ClipboardHandlers, ACopiedLineCarriesTheAmountItHoldsNotItsDisplay) {
  auto source = RecipeBuilder(2000502)
                    .Item(Food(kFlour), 0.000004, testMeasures::Gram)
                    .Item(Food(kSugar), 1.0 / 3.0, testMeasures::Gram)
                    .Build();
  auto target = RecipeBuilder(2000503).Build();
  FakeClipboardReportHandler from(*source);
  FakeClipboardReportHandler to(*target);
  AddFoods(to);
  from.Select({source->GetItem(0), source->GetItem(1)});
  CLongVector keys;
  m_recipeHandler.PasteText(to, m_recipeHandler.BuildRowsText(from), keys, -1);
  ASSERT_EQ(FoodKeys(*target), (std::vector<int>{kFlour, kSugar}));
  // These comparisons are exact, with no tolerance. The copied text must therefore carry enough
  // digits to read back as the same double; 0.33333 would read back as a different number from a
  // third, and the small amount would become 0.
  EXPECT_EQ(target->GetItem(0)->GetAmount().GetQuantity(), 0.000004);
  EXPECT_EQ(target->GetItem(1)->GetAmount().GetQuantity(), 1.0 / 3.0);
}

}  // namespace
