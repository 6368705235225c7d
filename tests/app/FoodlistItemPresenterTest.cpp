// The foodlist item dialog's presenter: the search kind from the text, the search through the
// item selection, the amount carried over to a new food, the diet log's day and meal lists,
// where Enter moves the focus, and the copy it edits: Cancel leaves the caller's line alone, OK
// copies it back unless the reload fails.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/FoodlistItemPresenter.h"
#include "food/TestMeasures.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "util/SearchCriteria.h"

using namespace testsupport;
using namespace testMeasures;
using Focus = CFoodlistItemPresenter::Focus;

namespace {

// Each test opens a presenter over the fixture's line, two cups of apple with a note, and makes
// the calls a dialog would make. The item selection and the food loader are lambdas over the
// fixture's members: a test fills answers or sets failLoads first, then reads searches, loads,
// reports and the prompt service to see what the presenter did. Edits reach the line only through
// Accept, so the tests compare the presenter's item with the line to tell the two apart.
constexpr int kApple = 2000101, kBanana = 2000102, kBread = 2000103;
constexpr int kDay = 2000201;

// Builds a new food at each call, so the line and the loader do not share one. A key that is
// neither apple nor banana gives bread under kBread, not under the key asked for.
std::unique_ptr<CBaseFoodInterface> Food(int key) {
  switch (key) {
    case kApple:
      return IngredientBuilder(kApple).Name("Apple").Basis(100).Measure(1, Cup, 125).Build();
    case kBanana:
      return IngredientBuilder(kBanana).Name("Banana").Basis(100).Measure(1, Cup, 150).Build();
    default:  // bread is sliced: no volume measure
      return IngredientBuilder(kBread).Name("Bread").Basis(100).Measure(1, Slice, 30).Build();
  }
}

class FoodlistItemPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill();
    RegisterPersonObjectTypes();
    platform::SetPromptService(&prompts);
    // The starting state the later checks refer to: 2 cups, lunch, kDay and the note. A line kept
    // after Cancel or a failed load must still show these values.
    line = MealFood(Food(kApple), 2, Cup, mealtype::Lunch, kDay);
    line->SetNote(QStringLiteral("with skin"));
  }
  void TearDown() override {
    // The service was registered as a pointer to the fixture's own member, so it is cleared before
    // that member is destroyed.
    platform::SetPromptService(nullptr);
    ClearMeasureInfoList();
  }

  // The item selection answers the next key queued (none: cancelled) and keeps what it was asked.
  CFoodlistItemPresenter::ItemSelector Selector() {
    return [this](const QString&, const QString& text, int, const SearchCriteria& criteria, ObjectKey& key) {
      // Recorded before the answer is decided, so a cancelled search counts as well.
      searches.push_back({text, criteria.GetSearchKind(), static_cast<int>(criteria.GetItemTypes().GetCount())});
      if (answers.empty()) return false;
      key = ObjectKey(answers.front(), 1, ObjIngredient);
      answers.erase(answers.begin());
      return true;
    };
  }
  // Loads the food of the item's key, unless the load is to fail.
  CFoodlistItemPresenter::ItemLoader Loader() {
    return [this](CFoodlistItem& item, const CQuantityMeasure& amount, QString& errorText) {
      // Recorded before the failure check: loads counts attempts, not successes.
      loads.push_back(amount);
      if (failLoads) {
        errorText = QStringLiteral("no row");
        return 1;
      }
      // The presenter has put the new key on the item before this call; the loader learns from it
      // which food to fetch.
      item.SetFood(Food(item.GetObjectKey().GetKey()));
      item.ScaleToAmount(amount);
      return 0;
    };
  }
  // The presenter refers to the fixture's line and its callbacks capture the fixture, so it must
  // not outlive the test. Of a report only the reason is kept.
  std::unique_ptr<CFoodlistItemPresenter> Open(const CFoodlist* dietLog = nullptr, const QString& instruction = {}) {
    return std::make_unique<CFoodlistItemPresenter>(
        *line, dietLog, instruction, Selector(), Loader(),
        [this](const QString& reason, const QString&, int) { reports.push_back(reason); });
  }

  struct Seen {
    QString text;
    int kind;
    int types;
  };
  platform::HeadlessPromptService prompts;
  std::unique_ptr<CFoodlistItem> line;
  std::vector<Seen> searches;
  // Keys are used from the front, one for each search.
  std::vector<int> answers;
  std::vector<CQuantityMeasure> loads;
  std::vector<QString> reports;
  bool failLoads = false;
};

// The same text can give different kinds: "1234" is 2 under Name/Code and 4 under User Code. Under
// Name/Code the point in "12.5" makes it kind 0, like "apple pie", while twelve digits or digits
// ending in an asterisk give 8.
TEST_F(FoodlistItemPresenterTest, TheSearchKindFollowsTheText) {
  struct Case {
    const char* text;
    int radio;
    int kind;  // -1: Search does nothing
  };
  const std::vector<Case> cases = {
      {"12.5", CFoodlistItemPresenter::NameCode, 0},
      {"1234", CFoodlistItemPresenter::NameCode, 2},
      {"036000291452", CFoodlistItemPresenter::NameCode, 8},
      {"0360*", CFoodlistItemPresenter::NameCode, 8},
      {"apple pie", CFoodlistItemPresenter::NameCode, 0},
      {"", CFoodlistItemPresenter::NameCode, 0},
      {"AB-12", CFoodlistItemPresenter::UserCode, 4},
      {"1234", CFoodlistItemPresenter::UserCode, 4},
      {"", CFoodlistItemPresenter::UserCode, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.radio ? " (User Code)" : " (Name/Code)"));
    // The fixture is shared by all cases; without this the size check below would count the
    // searches of earlier ones.
    searches.clear();
    auto p = Open();
    p->RadioChanged(c.radio);
    p->NameChanged(QString::fromLatin1(c.text));
    EXPECT_EQ(p->GetSearchKind(), c.kind);
    // Kind 0 is a valid search, even for an empty name, so the test is for zero or more; only -1
    // disables the button.
    EXPECT_EQ(p->IsSearchEnabled(), c.kind >= 0);
    p->Search();  // cancelled by the selection: nothing changes
    if (c.kind < 0) {
      EXPECT_TRUE(searches.empty());
      continue;
    }
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].kind, c.kind);
    EXPECT_EQ(searches[0].types, 2);  // recipes and ingredients
    EXPECT_EQ(p->GetItem()->GetObjectKey().GetKey(), kApple);
  }
}

TEST_F(FoodlistItemPresenterTest, WithoutTheItemSelectionSearchIsDisabled) {
  // Built directly because Open always passes a selector. The name typed next would otherwise
  // enable Search, so the empty selector is what disables it.
  CFoodlistItemPresenter p(*line, nullptr, QString(), {}, Loader());
  p.NameChanged(QStringLiteral("banana"));
  EXPECT_FALSE(p.IsSearchEnabled());
  p.Search();
  EXPECT_EQ(p.GetItem()->GetObjectKey().GetKey(), kApple);
}

TEST_F(FoodlistItemPresenterTest, CancelAfterASearchLeavesTheLineAsItWas) {
  {
    // The inner scope destroys the presenter before the line is checked, so a write made on
    // destruction would be noticed too.
    auto p = Open();
    p->AcceptQuantity(QStringLiteral("3"), false);
    p->NameChanged(QStringLiteral("banana"));
    answers = {kBanana};
    p->Search();
    EXPECT_EQ(p->GetItem()->GetObjectKey().GetKey(), kBanana);
    EXPECT_EQ(p->GetNameText(), QStringLiteral("Banana"));
    p->Measures().SelectKey(Gram);
    p->CommentChanged(QStringLiteral("ripe"));
  }  // Cancel: the presenter goes without Accept
  EXPECT_EQ(line->GetObjectKey().GetKey(), kApple);
  EXPECT_EQ(line->GetName(0), QStringLiteral("Apple"));
  EXPECT_DOUBLE_EQ(line->GetAmountQuantity().GetValue(), 2.0);
  EXPECT_EQ(line->GetAmountMeasureKey(), Cup);
  EXPECT_EQ(line->GetNote(), QStringLiteral("with skin"));
}

TEST_F(FoodlistItemPresenterTest, OKReloadsForTheAmountAndCopiesTheLineBack) {
  auto p = Open();
  p->NameChanged(QStringLiteral("banana"));
  answers = {kBanana};
  p->Search();
  ASSERT_EQ(loads.size(), 1u);
  // The load after the pick asks for the base measure, not for the 2 cups entered; only the reload
  // in Accept asks for the entered amount.
  EXPECT_EQ(loads[0].GetMeasureKey(), CFoodlistItemPresenter::kBaseMeasureKey);
  // The amount entered before stays with the new food, which allows cups.
  EXPECT_EQ(p->GetQuantityText(), QStringLiteral("2"));
  EXPECT_EQ(p->GetItem()->GetAmountMeasureKey(), Cup);
  EXPECT_TRUE(p->AcceptQuantity(QStringLiteral("1/2"), false));
  EXPECT_DOUBLE_EQ(p->GetItem()->GetAmountQuantity().GetValue(), 0.5);
  p->CommentChanged(QStringLiteral("sliced"));
  EXPECT_TRUE(p->IsOKEnabled());
  ASSERT_TRUE(p->Accept());
  // The second load comes from Accept, with the 0.5 cup typed as "1/2". The loader scales the item
  // to it, and that item is copied to the line.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_DOUBLE_EQ(loads[1].GetQuantity(), 0.5);
  EXPECT_EQ(loads[1].GetMeasureKey(), Cup);
  EXPECT_EQ(line->GetObjectKey().GetKey(), kBanana);
  EXPECT_DOUBLE_EQ(line->GetAmountQuantity().GetValue(), 0.5);
  EXPECT_EQ(line->GetAmountMeasureKey(), Cup);
  // The note was entered before the reload, which gives the item a new food, and has to come
  // through it.
  EXPECT_EQ(line->GetNote(), QStringLiteral("sliced"));
  EXPECT_TRUE(reports.empty());
}

TEST_F(FoodlistItemPresenterTest, AFailedReloadOnOKIsReportedAndTheLineKept) {
  auto p = Open();
  p->AcceptQuantity(QStringLiteral("4"), false);
  // Set without a search before it, so the load that fails is the one Accept makes. The copy holds
  // 4 by then, while the line must stay at 2.
  failLoads = true;
  EXPECT_FALSE(p->Accept());
  EXPECT_EQ(reports, std::vector<QString>{QString::fromLatin1(CFoodlistItemPresenter::kLoadFailedReason)});
  EXPECT_DOUBLE_EQ(line->GetAmountQuantity().GetValue(), 2.0);
}

TEST_F(FoodlistItemPresenterTest, AFailedLoadAfterASearchIsReportedAndShown) {
  auto p = Open();
  p->NameChanged(QStringLiteral("banana"));
  answers = {kBanana};
  failLoads = true;
  p->Search();
  // One failure gives two signs: a report with the reason and a prompt for the user.
  EXPECT_EQ(reports.size(), 1u);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QString::fromLatin1(CFoodlistItemPresenter::kUnableToLoadText));
  EXPECT_EQ(p->GetFocus(), Focus::Name);
  EXPECT_EQ(line->GetObjectKey().GetKey(), kApple);
}

// Bread has no cup, so item and texts part: the item falls back to the base measure while the
// fields still show 2 and "c". Until a measure the bread allows is chosen, ValidateMeasure and
// Accept refuse.
TEST_F(FoodlistItemPresenterTest, AMeasureTheNewFoodRefusesShowsTheEarlierOne) {
  auto p = Open();
  p->NameChanged(QStringLiteral("bread"));
  answers = {kBread};
  p->Search();
  EXPECT_EQ(p->GetItem()->GetObjectKey().GetKey(), kBread);
  EXPECT_EQ(p->GetItem()->GetAmountMeasureKey(), CFoodlistItemPresenter::kBaseMeasureKey);
  EXPECT_EQ(p->GetMeasureText(), QStringLiteral("c"));
  EXPECT_EQ(p->GetQuantityText(), QStringLiteral("2"));
  // The measures offered: the weights and the bread's own slice, no volume.
  EXPECT_GE(p->Measures().IndexOfKey(Slice), 0);
  EXPECT_GE(p->Measures().IndexOfKey(Gram), 0);
  EXPECT_LT(p->Measures().IndexOfKey(Cup), 0);
  EXPECT_FALSE(p->ValidateMeasure());
  EXPECT_FALSE(p->Accept());
  EXPECT_EQ(prompts.Shown().back().text, QString::fromLatin1(CFoodlistItemPresenter::kInvalidMeasureText));
}

TEST_F(FoodlistItemPresenterTest, ADietLogOffersItsDaysAndMeals) {
  auto log = DietLogBuilder()
                 .Day(kDay, "Monday", Utc(2024, 1, 5))
                 .Day(kDay + 1, "Tuesday", Utc(2024, 1, 6))
                 .Food(MealFood(Food(kBanana), 1, Cup, mealtype::Lunch, kDay))
                 .Build();
  auto p = Open(log.get());
  ASSERT_EQ(p->GetDays().size(), 2u);
  EXPECT_EQ(p->GetDays()[0].name, QStringLiteral("Monday"));
  EXPECT_EQ(p->GetDaySelection(), 0);
  // The log's one food is a lunch, so lunch has a key and dinner, which nothing uses, gives -1.
  EXPECT_NE(p->GetMealKey(mealtype::Lunch), -1);
  EXPECT_EQ(p->GetMealKey(mealtype::Dinner), -1);
  EXPECT_TRUE(p->IsMealEnabled());
  // Takes a position in the day list, not a key: 1 is Tuesday, whose key is kDay + 1.
  p->DaySelected(1);
  p->MealSelected(mealtype::Lunch);
  ASSERT_TRUE(p->Accept());
  EXPECT_EQ(line->GetIntakeKey(), kDay + 1);
  EXPECT_EQ(line->GetMealKeyType(), mealtype::Lunch);
  EXPECT_EQ(line->GetMealKey(), p->GetMealKey(mealtype::Lunch));
}

TEST_F(FoodlistItemPresenterTest, ALogWithoutDaysOffersDayOneUnderAFreshKey) {
  auto log = DietLogBuilder().Build();
  auto p = Open(log.get());
  ASSERT_EQ(p->GetDays().size(), 1u);
  EXPECT_EQ(p->GetDays()[0].name, QStringLiteral("Day 1"));
  // The line starts on kDay, which this log does not hold. The new key is not fixed in advance, so
  // it is read here and must be the line's day after Accept.
  const int key = p->GetDays()[0].key;
  EXPECT_GE(key, 2000001);
  ASSERT_TRUE(p->Accept());
  EXPECT_EQ(line->GetIntakeKey(), key);
}

// Enter returns true when OK should run and false when it only moved the focus or refused; beep
// tells these last two apart.
TEST_F(FoodlistItemPresenterTest, EnterMovesTheFocusOrRefuses) {
  auto p = Open();
  EXPECT_TRUE(p->IsOKDefault());
  bool beep = false;
  EXPECT_TRUE(p->Enter(Focus::Quantity, beep));  // OK is the default button: OK runs

  struct Case {
    Focus at;
    const char* quantity;  // typed first (null: none)
    Focus then;
    bool beeps;
  };
  // In the last case the bad text is in the quantity while Enter is pressed in the comment: the
  // focus goes back to Quantity without a beep, instead of on to OK.
  const std::vector<Case> cases = {
      {Focus::Quantity, "abc", Focus::Quantity, true},  {Focus::Quantity, "1 1/2", Focus::Measure, false},
      {Focus::Measure, nullptr, Focus::Comment, false}, {Focus::Comment, nullptr, Focus::OK, false},
      {Focus::Comment, "x", Focus::Quantity, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.at));
    // A new presenter for each case, since the typed quantity and name would carry over into the
    // next.
    auto q = Open();
    if (c.quantity) q->AcceptQuantity(QString::fromLatin1(c.quantity), false);
    q->NameChanged(QStringLiteral("Apple"));  // typing a name takes the default from OK
    EXPECT_FALSE(q->IsOKDefault());
    EXPECT_FALSE(q->Enter(c.at, beep));
    EXPECT_EQ(beep, c.beeps);
    // After a beep the focus is not compared, so the target in the "abc" row is never checked.
    if (!c.beeps) {
      EXPECT_EQ(q->GetFocus(), c.then);
    }
  }
}

TEST_F(FoodlistItemPresenterTest, AppendModeFixesTheFood) {
  auto p = Open(nullptr, QStringLiteral("Enter the amount of the recipe."));
  EXPECT_TRUE(p->IsAppendMode());
  EXPECT_EQ(p->GetCaption(), QStringLiteral("Append Recipe"));
  // Open did pass a selector, so it is the append mode that turns Search off.
  EXPECT_FALSE(p->IsSearchEnabled());
}

}  // namespace
