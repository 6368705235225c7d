// The person window's report handler on the fixture person: its sections and grids by id, and
// where a food goes that comes back from its dialog, by the day and meal of the row it was
// asked from.
#include "PersonReportFixture.h"
#include "food/Foodlist.h"
#include "report/analysis/SingleNutrientReportControl.h"
#include "report/analysis/SpreadsheetReportControl.h"
#include "report/documents/PersonReportControl.h"
#include "report/documents/PersonReportHandler.h"
#include "report/framework/NutrientListReportControl.h"
#include "windowbase/ItemDialogs.h"

using namespace personreporttest;
using reportdocuments::CPersonReportHandler;

namespace {

// Runs each test against the person window's real handler, with the report environment installed
// and the item dialogs emptied. A test opens a person first, then scripts the dialogs it needs.
class person_report_handler : public ::testing::Test, public PersonReportEnvironment {
 protected:
  void SetUp() override { Install(); }
  void TearDown() override {
    // The handler lets go of the document while the environment is still installed and the
    // document still exists.
    handler.Initialize(nullptr);
    Uninstall();
  }
  // The person returned belongs to the document kept in the fixture, so the reference holds until
  // the next Open or the fixture's end.
  CPerson& Open(testsupport::PersonBuilder builder) {
    document = std::make_unique<CPersonDoc>(builder.Build());
    handler.Initialize(document.get());
    return *document->GetPerson();
  }

  EmptiedItemDialogs emptiedDialogs;
  std::unique_ptr<CPersonDoc> document;
  CPersonReportHandler handler{nullptr};
};

// The foods of the diet log in order, each as "day/meal type name".
QStringList Foods(const CFoodlist& list) {
  // Goes down through days and meals, but a person meal item that has a foodlist of its own stays
  // one line. The day number comes from the key: kDay3 gives 2100003 - 2100001 + 1 = 3. The second
  // number is the meal's type, not its key.
  QStringList foods;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const CFoodlistItem* item = list.GetItem(i);
    if (const CFoodlist* inner = item->GetFoodlist(); inner && item->GetObjectType() != ObjPersonMealItem)
      foods << Foods(*inner);
    else
      foods << QStringLiteral("%1/%2 %3")
                   .arg(item->GetIntakeKey() - kDay1 + 1)
                   .arg(item->GetMealKeyType())
                   .arg(item->GetName());
  }
  return foods;
}

}  // namespace

TEST_F(person_report_handler, MakesThePersonSectionsAndTheirGrids) {
  Open(Ann());
  for (int id = 2; id <= 21; ++id) EXPECT_NE(handler.CreateSection(id), nullptr) << id;
  EXPECT_EQ(handler.CreateSection(31), nullptr);
  // Exactly one message, the one for id 31, so ids 2 to 21 were made without any.
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(reportdocuments::kSectionFailedText)});

  // Tells the grids apart by class; one that is none of the four classes counts as plain. The
  // words below go by id from 2, so the three "person" grids are those of 5, 6 and 7.
  const auto kind = [this](int id) -> QString {
    const std::unique_ptr<reportframework::IReportGrid> grid = handler.CreateReportControl(id);
    if (dynamic_cast<reportdocuments::CPersonReportControl*>(grid.get())) return QStringLiteral("person");
    if (dynamic_cast<CNutrientListReportControl*>(grid.get())) return QStringLiteral("nutrients");
    if (dynamic_cast<CSpreadsheetReportControl*>(grid.get())) return QStringLiteral("spreadsheet");
    if (dynamic_cast<CSingleNutrientReportControl*>(grid.get())) return QStringLiteral("single");
    return grid ? QStringLiteral("plain") : QStringLiteral("none");
  };
  QStringList kinds;
  for (int id = 2; id <= 21; ++id) kinds << kind(id);
  EXPECT_EQ(kinds.join(QLatin1Char(' ')),
            QStringLiteral("plain plain plain person person person nutrients plain plain plain plain spreadsheet "
                           "nutrients single nutrients plain nutrients nutrients nutrients plain"));
}

TEST_F(person_report_handler, AFoodKeepsItsPlaceUnlessItsDayOrMealChanged) {
  using namespace testsupport::mealtype;
  // Pear gives Apple a neighbour after it in lunch; without one, staying in place and going to the
  // end of the meal would look the same.
  CPerson& ann = Open(Ann().Food(Meal(QStringLiteral("Pear"), 100, Lunch, kDay1)));
  CFoodlist& log = *ann.GetDietLog();
  ASSERT_EQ(Foods(log), (QStringList{"1/1 Oats", "1/3 Apple", "1/3 Pear", "3/5 Rice"}));

  // The dialog: each answer sets the line's meal (0 keeps it), as the dialog does by the meal's
  // type and key in the day, and its note.
  int mealType = 0;
  const int breakfastKey = FindFood(log, QStringLiteral("Oats"))->GetMealKey();
  // mealType is captured by reference, so setting it later changes what the same script answers.
  windowbase::GetItemDialogs().ModifyFoodlistItem = [&mealType, breakfastKey](CFoodlistItem& line, const CFoodlist*,
                                                                              const QString&) {
    if (mealType) {
      line.SetMealKeyType(mealType);
      line.SetMealKey(breakfastKey);
    }
    line.SetNote(QStringLiteral("edited"));
    return true;
  };
  // Looks the food up by name on each call, so no pointer into the log is held across an edit. A
  // food not found fails the assertion.
  const auto modify = [&](const QString& name) {
    reportframework::ReportModel grid;
    CFoodlistItem* food = FindFood(log, name);
    return food && handler.ModifyItem(grid, *food);
  };

  // Unmoved, Apple stays before Pear, changed.
  ASSERT_TRUE(modify(QStringLiteral("Apple")));
  EXPECT_EQ(Foods(log), (QStringList{"1/1 Oats", "1/3 Apple", "1/3 Pear", "3/5 Rice"}));
  // The order alone would also hold if the edit had been dropped; the note shows that it reached
  // the log.
  EXPECT_EQ(FindFood(log, QStringLiteral("Apple"))->GetNote(), QStringLiteral("edited"));
  // Moved to breakfast, it goes to the end of that meal.
  mealType = Breakfast;
  ASSERT_TRUE(modify(QStringLiteral("Apple")));
  EXPECT_EQ(Foods(log), (QStringList{"1/1 Oats", "1/1 Apple", "1/3 Pear", "3/5 Rice"}));

  // The placement rule itself, by the noted row.
  const struct {
    // The flags say whether days and meals are shown. A changed day or meal counts only while its
    // level is shown: with Pear of day 1's lunch as the noted row, another meal gives 0 when meals
    // are shown and 2 when they are hidden.
    bool days, meals;
    int mealType, intake;
    int mode;
  } cases[] = {
      {true, true, Lunch, kDay1, 2},   {true, true, Dinner, kDay1, 0}, {true, true, Lunch, kDay3, 0},
      {true, false, Dinner, kDay1, 2}, {false, true, Lunch, kDay3, 2}, {false, false, Dinner, kDay3, 2},
  };
  CFoodlistItem* pear = FindFood(log, QStringLiteral("Pear"));
  ASSERT_NE(pear, nullptr);
  const int pearMeal = pear->GetMealKey();
  for (const auto& c : cases) {
    handler.SetShowFlags(c.days, c.meals);
    handler.NoteInsertRow(pear);
    CFoodlistItem* apple = FindFood(log, QStringLiteral("Apple"));
    // A copy is changed, so the log stays the same from case to case. Apple itself now lies in
    // breakfast, yet the first case expects 2: the line is compared with the noted row, not with
    // its own old place.
    std::unique_ptr<CBaseFoodInterface> copy = apple->Clone();
    auto* line = dynamic_cast<CFoodlistItem*>(copy.get());
    ASSERT_NE(line, nullptr);
    line->SetIntakeKey(c.intake);
    // Only the meal's key is set, not its type; adding 1000 just makes it differ from Pear's key.
    line->SetMealKey(c.mealType == Lunch ? pearMeal : pearMeal + 1000);
    // Start values that no case expects back, so both must be written by the call.
    int position = 4;
    int mode = -1;
    handler.GetInsertMode(*line, position, mode);
    EXPECT_EQ(mode, c.mode) << c.days << c.meals << ' ' << c.mealType << ' ' << c.intake;
    EXPECT_EQ(position, -1);
  }
  // A line new to the log goes where it was asked for.
  handler.SetShowFlags(true, true);
  ObjectKey key(5, 1, ObjIngredient);
  std::unique_ptr<CBaseFoodInterface> fresh = handler.GetItemFactory()->AllocItem(key);
  auto* freshLine = dynamic_cast<CFoodlistItem*>(fresh.get());
  ASSERT_NE(freshLine, nullptr);
  // The position asked for comes back unchanged with mode 1, where the lines already in the log
  // got -1.
  int position = 2, mode = -1;
  handler.GetInsertMode(*freshLine, position, mode);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(position, 2);
}

TEST_F(person_report_handler, AMealComesBackInPlaceOrGoesToTheDayItNowNames) {
  CPerson& ann = Open(Ann());
  CFoodlist& log = *ann.GetDietLog();
  // The meal holding the food, and the day holding that meal.
  const auto mealOf = [&](const QString& food) -> CFoodlistItem* {
    for (int i = 0; i < log.GetItemCount(); ++i)
      if (const CFoodlist* day = log.GetItem(i)->GetFoodlist())
        for (int j = 0; j < day->GetItemCount(); ++j)
          if (const CFoodlist* meal = day->GetItem(j)->GetFoodlist(); meal && FindFood(*meal, food))
            return day->GetItem(j);
    return nullptr;
  };
  int movedTo = 0;
  int asked = 0;
  // The script edits a meal that is not the log's own, so a change shows in the log only once the
  // handler has put it there. While movedTo is 0 the meal is accepted as it is.
  windowbase::GetItemDialogs().ModifyMeal = [&](CFoodlistItem& meal, const CFoodlist* dietLog) {
    ++asked;
    EXPECT_EQ(dietLog, &log);
    EXPECT_NE(&meal, mealOf(QStringLiteral("Oats")));  // a copy
    if (movedTo) meal.SetIntakeKey(movedTo);
    return true;
  };
  reportframework::ReportModel grid;
  ASSERT_NE(mealOf(QStringLiteral("Oats")), nullptr);
  // A meal that keeps its day must also keep its key.
  const int key = mealOf(QStringLiteral("Oats"))->GetItemKey();
  ASSERT_TRUE(handler.ModifyItem(grid, *mealOf(QStringLiteral("Oats"))));
  EXPECT_EQ(mealOf(QStringLiteral("Oats"))->GetIntakeKey(), kDay1);
  EXPECT_EQ(mealOf(QStringLiteral("Oats"))->GetItemKey(), key);
  // Accepting the dialog is enough to mark the document, even though the script changed nothing.
  EXPECT_TRUE(document->IsModified());

  movedTo = kDay3;
  ASSERT_TRUE(handler.ModifyItem(grid, *mealOf(QStringLiteral("Oats"))));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(mealOf(QStringLiteral("Oats"))->GetIntakeKey(), kDay3);
  // The new day alone would not show that the meal left day 1; a single Oats in the whole log
  // does.
  EXPECT_EQ(Foods(log).filter(QStringLiteral("Oats")).size(), 1);

  // The recipe's scale prompt asks for the day and meal too.
  QString prompt = QStringLiteral("Scale. ");
  // The day and meal request is added after the caller's text, which stays as it was.
  handler.AppendScalePrompt(prompt);
  EXPECT_EQ(prompt, QStringLiteral("Scale. Enter day and meal in which to append recipe items."));
}
