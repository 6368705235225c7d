// The person editor's source of calories, weight plan, client and medical pages: their checks
// as tables on the controllers, then the pages in a person sheet on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PersonFixture.h"
#include "controls/NumericEdit.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/PersonClientController.h"
#include "dialogs/editing/PersonClientPage.h"
#include "dialogs/editing/PersonInfoController.h"
#include "dialogs/editing/PersonInfoPage.h"
#include "dialogs/editing/PersonMedicalPage.h"
#include "dialogs/editing/PersonPages.h"
#include "dialogs/editing/PersonRecommendationsController.h"
#include "dialogs/editing/PersonRecommendationsPage.h"
#include "dialogs/editing/PersonWeightGainLossPage.h"
#include "dialogs/editing/RecommendationsList.h"
#include "dialogs/editing/SourceOfCaloriesController.h"
#include "dialogs/editing/SourceOfCaloriesDialog.h"
#include "dialogs/editing/WeightPlanController.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportItemModel.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PersonBuilders.h"

using namespace testsupport;

namespace {

using Values = CSourceOfCaloriesController::Values;

// The total fat is the third argument here but the sixth member of Values, after the three fat
// parts. Keep that crossing in mind when adding a field: all the members are strings, so a mix-up
// compiles. Protein by weight is off.
Values Percents(int protein, int carbohydrate, int fat, int saturated, int mono, int poly) {
  const auto text = [](int value) { return QString::number(value); };
  return {text(protein), text(carbohydrate), text(saturated), text(mono), text(poly), text(fat), false};
}

// Three rules are covered: each field within its range, protein, carbohydrate and fat adding up to
// 100, and the three fat parts adding up to the fat. In the first case 17 + 55 + 28 is 100 and 9 +
// 10 + 9 is 28. In the second the main sum is right, but 10 + 10 + 5 is 25 and not 30.
TEST(SourceOfCaloriesTest, OkChecksRangesThenSums) {
  struct Case {
    const char* name;
    Values values;
    bool valid;
    // The field to blame. It is 0 when the values pass, and also when only a sum is wrong, as no
    // single field is at fault then.
    int control;
  } cases[] = {
      {"17 + 55 + 28 with 9 + 10 + 9", Percents(17, 55, 28, 9, 10, 9), true, 0},
      {"fat parts 25 against 30", Percents(20, 50, 30, 10, 10, 5), false, 0},
      {"101 fails the range before the sums", Percents(101, 55, 28, 9, 10, 9), false,
       CSourceOfCaloriesController::Protein},
      {"an empty fat", {"17", "55", "9", "10", "9", "", false}, false, CSourceOfCaloriesController::Fat},
  };
  for (const Case& c : cases) {
    CSourceOfCaloriesController controller(CPersonProfile(), false);
    const PageProblem problem = controller.Accept(c.values);
    EXPECT_EQ(problem.valid, c.valid) << c.name;
    EXPECT_EQ(problem.controlId, c.control) << c.name;
    // An invalid answer without a control has to be the one about the sums.
    if (!c.valid && c.control == 0) {
      EXPECT_EQ(problem.message, CSourceOfCaloriesController::SumMessage()) << c.name;
    }
  }
  CSourceOfCaloriesController controller(CPersonProfile(), false);
  ASSERT_TRUE(controller.Accept(Percents(17, 55, 28, 9, 10, 9)).valid);
  // What was accepted can be read back as numbers from Sources().
  EXPECT_EQ(controller.Sources().GetProteinPercent(), 17);
  EXPECT_EQ(controller.Sources().GetMonounsaturatedFatPercent(), 10);
  EXPECT_FALSE(controller.ProteinByWeight());
}

TEST(SourceOfCaloriesTest, ReadOnlyOkKeepsTheShownValues) {
  CPersonProfile profile;
  CSourceOfCalories odd;
  odd.Set(50, 30, 10, 10, 5, 20);  // does not add up, but cannot be changed here
  profile.SetSourceOfCalories(odd);
  CSourceOfCaloriesController controller(profile, true);
  // Read-only accepts the values it shows without checking the sums, so a person with odd
  // percentages can still be closed with OK.
  EXPECT_TRUE(controller.Accept(controller.Shown()).valid);
  EXPECT_EQ(controller.Sources(), odd);
  // Protein by weight is passed as off, which would otherwise open the field; read-only keeps it
  // closed.
  EXPECT_FALSE(controller.IsProteinEditEnabled(false));
}

TEST(SourceOfCaloriesTest, SetAsDefaultStoresOnlyValidValues) {
  CPreferences& preferences = util::Preferences();
  // The preferences are shared by the whole process, so both settings are remembered here and put
  // back below.
  const CSourceOfCalories before = preferences.GetSourceOfCalories();
  const bool byWeightBefore = preferences.GetCalcProteinByWeight();
  CSourceOfCaloriesController controller(CPersonProfile(), false);

  PageProblem answer = controller.SetAsDefault(Percents(20, 50, 30, 10, 10, 5), preferences);
  EXPECT_FALSE(answer.valid);
  // A refusal must leave the stored default exactly as it was.
  EXPECT_EQ(preferences.GetSourceOfCalories(), before);

  Values values = Percents(17, 55, 28, 9, 10, 9);
  // Turned against the present setting, so that the write shows whatever the preferences held
  // before.
  values.proteinByWeight = !byWeightBefore;
  answer = controller.SetAsDefault(values, preferences);
  EXPECT_TRUE(answer.valid);
  // A valid answer can carry a message too, here the confirmation. Callers have to look at valid
  // and not at whether the message is empty.
  EXPECT_EQ(answer.message, CSourceOfCaloriesController::SavedMessage());
  EXPECT_EQ(preferences.GetSourceOfCalories().GetCarbohydratePercent(), 55);
  EXPECT_EQ(preferences.GetCalcProteinByWeight(), !byWeightBefore);

  preferences.SetSourceOfCalories(before);
  preferences.SetCalcProteinByWeight(byWeightBefore);
  const Values defaults = CSourceOfCaloriesController::Defaults();
  EXPECT_EQ(defaults.carbohydrate, "55");
  EXPECT_EQ(defaults.protein, "17");
  EXPECT_TRUE(defaults.proteinByWeight);
}

// Gives a profile with a current weight, against which the plan decides between gain and loss.
CPersonProfile ProfileWeighing(double pounds) {
  CPersonProfile profile;
  CWeightValue weight;
  weight.SetWeight(pounds, profileunit::kPoundsInches);
  profile.SetCurrentWeight(weight);
  return profile;
}

// An empty field gives a warning, while an unreadable or out-of-range one gives an error. With
// 2.204622 pounds to the kilogram, 2.002 lb is about 0.9081 kg and passes, and 2.003 lb is about
// 0.9085 kg and fails. A weekly change of 0 is refused as well.
TEST(WeightPlanTest, LimitsAndMessagesByUnit) {
  constexpr int kg = profileunit::kKilogramsCentimetres, lb = profileunit::kPoundsInches;
  struct Case {
    int unit;
    const char* desired;
    const char* perWeek;
    bool valid;
    int control;
    platform::PromptIcon icon;
  } cases[] = {
      {kg, "70", "0.908", true, 0, platform::PromptIcon::Error},
      {kg, "70", "0.909", false, CWeightPlanController::WeightPerWeek, platform::PromptIcon::Error},
      {lb, "150", "2.002", true, 0, platform::PromptIcon::Error},
      {lb, "150", "2.003", false, CWeightPlanController::WeightPerWeek, platform::PromptIcon::Error},
      {lb, "150", "0", false, CWeightPlanController::WeightPerWeek, platform::PromptIcon::Error},
      {lb, "", "1", false, CWeightPlanController::DesiredWeight, platform::PromptIcon::Warning},
      {lb, "150", "", false, CWeightPlanController::WeightPerWeek, platform::PromptIcon::Warning},
      {lb, "abc", "1", false, CWeightPlanController::DesiredWeight, platform::PromptIcon::Error},
      {lb, "20001", "1", false, CWeightPlanController::DesiredWeight, platform::PromptIcon::Error},
  };
  for (const Case& c : cases) {
    const QString name = QStringLiteral("%1 %2 / %3").arg(c.unit).arg(c.desired, c.perWeek);
    // The controller writes into the profile it is given, so each case gets a new one.
    CPersonProfile profile = ProfileWeighing(160);
    CWeightPlanController controller(profile, c.unit, 2);
    const PageProblem problem = controller.Store(c.desired, c.perWeek);
    EXPECT_EQ(problem.valid, c.valid) << name.toStdString();
    EXPECT_EQ(problem.controlId, c.control) << name.toStdString();
    // The icon means something only for a problem; the valid rows carry Error just to fill the
    // column.
    if (!c.valid) {
      EXPECT_EQ(problem.icon, c.icon) << name.toStdString();
    }
  }
  CPersonProfile profile;
  EXPECT_EQ(CWeightPlanController(profile, kg, 2).LimitMessage(),
            "Per week weight gain / loss must be less than or equal to .908 kilograms per week.");
  EXPECT_EQ(CWeightPlanController(profile, lb, 2).LimitMessage(),
            "Per week weight gain / loss must be less than or equal to 2 pounds per week.");
}

TEST(WeightPlanTest, StoresClearsAndSetsTheDirection) {
  CPersonProfile profile = ProfileWeighing(160);
  CWeightPlanController controller(profile, profileunit::kPoundsInches, 2);
  // Desired weight first, then the change per week, both as typed and in the controller's unit.
  ASSERT_TRUE(controller.Store("150", "1").valid);
  EXPECT_NEAR(profile.GetDesiredWeight().GetWeight(profileunit::kPoundsInches), 150, 1e-9);
  EXPECT_FALSE(profile.GetGainLossIsGain());  // 160 lb down to 150 is a loss
  ASSERT_TRUE(controller.Store("170", "1").valid);
  // 170 lb lies above the current 160, so the same weekly figure now counts as a gain. The
  // direction is taken from the two weights and not from a sign.
  EXPECT_TRUE(profile.GetGainLossIsGain());
  EXPECT_EQ(controller.DesiredWeightText(), "170.00");

  // A refused weekly change keeps the desired weight already stored.
  EXPECT_FALSE(controller.Store("180", "5").valid);
  // The desired weight is the new 180 and no longer 170: Store writes it before it checks the
  // weekly change, and 5 lb is over the limit. A failed Store can thus leave the profile partly
  // changed.
  EXPECT_NEAR(profile.GetDesiredWeight().GetWeight(profileunit::kPoundsInches), 180, 1e-9);

  // Both cleared remove the plan.
  ASSERT_TRUE(controller.Store("", " ").valid);
  // A field holding only a blank counts as empty. Both fields empty is valid and clears the plan,
  // whereas one empty field is the warning case of the table above. A value below 0 means not set.
  EXPECT_LT(profile.GetDesiredWeight().GetValue(), 0);
  EXPECT_LT(profile.GetWeightChangePerWeek().GetValue(), 0);
  EXPECT_EQ(controller.DesiredWeightText(), "");
}

TEST(PersonClientTest, TextLimits) {
  using C = CPersonClientController;
  struct Case {
    C::Field field;
    int length;
    // The cases come in pairs, one at the limit of the field and one a single character beyond it.
    bool accepted;
  } cases[] = {
      {C::AddressLine1, 80, true},   {C::AddressLine1, 81, false}, {C::AddressLine2, 244, true},
      {C::AddressLine2, 245, false}, {C::ZIPCode, 20, true},       {C::ZIPCode, 21, false},
      {C::Email, 100, true},         {C::Email, 101, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(C::IsTextAccepted(c.field, QString(c.length, QLatin1Char('x'))), c.accepted)
        << C::Label(c.field).toStdString() << " " << c.length;
  // The two blanks after the label are part of the expected text.
  EXPECT_EQ(C::Warning(C::ZIPCode), "ZIP/Postal Code  can only hold 20 characters");
}

TEST(PersonClientTest, BirthDates) {
  using C = CPersonClientController;
  // The controller is given the day instead of reading the clock, so the cases about this year and
  // next year keep their meaning.
  const QDate today(2026, 12, 14);
  struct Case {
    const char* name;
    // Both are positions in the lists and start at 0, with -1 for nothing chosen. Month 1 with day
    // 30 is therefore 31 February, and month 11 with day 13 is 14 December, the very day set as
    // today.
    int month, day;
    const char* year;
    bool valid;
    int control;
    // A refused or incomplete date must leave May 1980 in place. The initialiser fills year and
    // month only, and the test compares no more than these.
    SYSTEMTIME stored;  // year, month, day compared
  } cases[] = {
      {"1899", 0, 0, "1899", false, C::YearEdit, {1980, 5}},
      {"next year", 0, 0, "2027", false, C::YearEdit, {1980, 5}},
      {"letters", 0, 0, "abcd", false, C::YearEdit, {1980, 5}},
      {"empty year leaves the date", 2, 3, "", true, 0, {1980, 5}},
      {"no day leaves the date", 2, -1, "1990", true, 0, {1980, 5}},
      {"31 February", 1, 30, "1990", false, C::DayBox, {1980, 5}},
      {"29 February of a leap year", 1, 28, "2000", true, 0, {2000, 2}},
      {"this year", 11, 13, "2026", true, 0, {2026, 12}},
  };
  for (const Case& c : cases) {
    auto person = PersonBuilder().Names("Ann", "Lee").Build();
    // A known date to start from, so that a case that changes nothing can be told from one that
    // stores.
    SYSTEMTIME birth;
    birth.wYear = 1980;
    birth.wMonth = 5;
    birth.wDay = 4;
    person->SetBirthDate(birth);
    C controller(*person, today);
    // The remaining texts stay empty, which Store accepts.
    QString texts[C::FieldCount];
    texts[C::City] = QStringLiteral(" Springfield ");
    const PageProblem problem = controller.Store(texts, c.month, c.day, c.year);
    EXPECT_EQ(problem.valid, c.valid) << c.name;
    EXPECT_EQ(problem.controlId, c.control) << c.name;
    if (!c.valid) {
      // An impossible day gives the same message as a bad year; only the control tells them apart.
      EXPECT_EQ(problem.message, C::YearMessage()) << c.name;
    }
    // Compared for the valid cases too: without a year or without a day, Store succeeds but keeps
    // the old date.
    EXPECT_EQ(person->GetBirthDate().wYear, c.stored.wYear) << c.name;
    EXPECT_EQ(person->GetBirthDate().wMonth, c.stored.wMonth) << c.name;
    EXPECT_EQ(person->GetCity(), " Springfield ") << c.name;  // stored as typed, even when the date is refused
  }
  auto person = PersonBuilder().Build();
  EXPECT_EQ(C(*person, today).MonthIndex(), -1);  // month 0 selects nothing
  EXPECT_EQ(C(*person, today).YearText(), "");
}

// A controller over Ann with a replaceable name check. The members are initialised in the order
// written, so the person and both counters exist before the controller refers to them. The lambda
// holds this, so the struct must stay where it was made.
struct InfoFixture {
  std::unique_ptr<CPerson> person = Ann();
  int checks = 0;
  // What the name check reports: 0 for a free name, 1 for a check that could not be carried out,
  // with its reason in error, and 2 for a name already in use.
  int answer = 0;
  CPersonInfoController controller{*person, 0, 2, [this](const QString&, const QString&, QString& error) {
                                     // Lets a test see whether the check was made at all, not only
                                     // how it ended.
                                     ++checks;
                                     if (answer == 1) error = QStringLiteral("no connection");
                                     return answer;
                                   }};
};

TEST(PersonInfoTest, ChecksInOrderNamingTheirControls) {
  using C = CPersonInfoController;
  struct Case {
    const char* name;
    // Spoils one thing in texts that are valid as loaded, so the problem reported can come only
    // from that change. Age shows the limit: 199.5 passes and 200 does not. A first name of one
    // blank counts as empty, and 30 + 1 + 30 characters are over the limit for the joined name.
    std::function<void(C::Texts&)> change;
    bool valid;
    int control;
    const char* message;
  } cases[] = {
      {"as loaded", [](C::Texts&) {}, true, 0, ""},
      {"age 200", [](C::Texts& t) { t.age = "200"; }, false, C::Age, "Age is invalid."},
      {"age 199.5", [](C::Texts& t) { t.age = "199.5"; }, true, 0, ""},
      {"empty age", [](C::Texts& t) { t.age.clear(); }, false, C::Age, "Age is invalid."},
      {"empty height",
       [](C::Texts& t) {
         t.heightFirst.clear();
         t.heightSecond.clear();
       },
       false, C::HeightFirst, "Height is invalid."},
      {"empty weight", [](C::Texts& t) { t.weight.clear(); }, false, C::Weight, "Weight is invalid."},
      {"no name",
       [](C::Texts& t) {
         t.firstName = " ";
         t.lastName.clear();
       },
       false, C::LastName, "Name is empty."},
      {"30 and 30 characters make 61 with the blank",
       [](C::Texts& t) {
         t.firstName = QString(30, 'f');
         t.lastName = QString(30, 'l');
       },
       false, C::LastName, "The name is too long, must be less than 60 characters."},
      {"a tab", [](C::Texts& t) { t.lastName = "Le\te"; }, false, C::LastName, "The name cannot contain a tab char."},
      {"user code of 41", [](C::Texts& t) { t.userCode = QString(41, 'u'); }, false, C::UserCode,
       "User code must be 40 characters or less."},
      {"no gender", [](C::Texts& t) { t.gender = -1; }, false, 0, ""},
  };
  for (const Case& c : cases) {
    // A new person for every case, since a successful Store changes it.
    InfoFixture f;
    C::Texts texts = f.controller.Load();
    c.change(texts);
    const PageProblem problem = f.controller.Store(texts);
    EXPECT_EQ(problem.valid, c.valid) << c.name;
    // A missing gender is refused without a control or a message, so a caller cannot rely on
    // having either.
    EXPECT_EQ(problem.controlId, c.control) << c.name;
    EXPECT_EQ(problem.message, QString::fromUtf8(c.message)) << c.name;
  }
}

TEST(PersonInfoTest, DuplicateNamesAreCheckedOnlyForANewName) {
  InfoFixture f;
  auto texts = f.controller.Load();
  texts.lastName = "LEE";  // only the case changed
  EXPECT_TRUE(f.controller.Store(texts).valid);
  // LEE and Lee count as the same name, so the check is not called.
  EXPECT_EQ(f.checks, 0);

  texts.lastName = "Lane";
  f.answer = 2;
  PageProblem problem = f.controller.Store(texts);
  EXPECT_EQ(problem.message, "There is already a document with that name.");
  // A duplicate points to the first name, unlike the empty, overlong or tabbed names, which point
  // to the last name.
  EXPECT_EQ(problem.controlId, CPersonInfoController::FirstName);
  EXPECT_EQ(f.checks, 1);

  // A check that failed is said to have failed, with its reason.
  texts.lastName = "Long";
  f.answer = 1;
  problem = f.controller.Store(texts);
  // A failed check refuses the name as a duplicate would; it is not taken as permission.
  EXPECT_FALSE(problem.valid);
  EXPECT_TRUE(problem.message.contains("no connection"));
}

TEST(PersonInfoTest, UnitsAndFirstShowing) {
  InfoFixture f;
  CPersonInfoController::Texts texts = f.controller.Load();
  // Ann's 66 inches split into 5 feet and 6 inches.
  EXPECT_EQ(texts.heightFirst, "5");
  EXPECT_EQ(texts.heightSecond, "6");
  EXPECT_EQ(texts.weight, "154.00");
  ASSERT_TRUE(f.controller.Store(texts).valid);
  // The profile keeps kilograms whatever unit was typed: 154 / 2.204622 is about 69.853.
  EXPECT_NEAR(f.person->GetProfile().GetCurrentWeight().GetValue(), 154 / 2.204622, 1e-9);

  // Converts the texts in place and returns true only if the unit really changes. Asking for the
  // same unit again below returns false.
  ASSERT_TRUE(f.controller.SwitchUnits(1, texts));
  EXPECT_EQ(texts.weight, "69.85");
  // Metric height uses the second field alone, so the first is emptied.
  EXPECT_EQ(texts.heightFirst, "");
  // The fraction is cut off and not rounded, as 167.64 would round to 168.
  EXPECT_EQ(texts.heightSecond, "167");  // 167.64 cm in whole centimetres
  EXPECT_FALSE(f.controller.SwitchUnits(1, texts));
  texts.weight = "lots";
  f.controller.SwitchUnits(0, texts);
  // Text that is no number cannot be converted and is emptied by the switch.
  EXPECT_EQ(texts.weight, "");

  // 5 ft 0 in shows the feet only.
  CHeightValue five;
  five.SetHeight(60, profileunit::kPoundsInches);
  f.person->GetProfile().SetHeight(five);
  texts = f.controller.Load();
  EXPECT_EQ(texts.heightFirst, "5");
  EXPECT_EQ(texts.heightSecond, "");

  // A person whose gender was never set opens on the second entry, and keeps it.
  f.person->GetProfile().SetGender(gendercode::kNotSet);
  EXPECT_EQ(f.controller.Load().gender, 1);
  // Load wrote the gender into the profile, so loading alone changes a person whose gender was not
  // set.
  EXPECT_EQ(f.person->GetProfile().GetGender(), 1);
}

TEST(RecommendationsTest, OverridesAsTyped) {
  auto person = Ann();
  CRecommendationsList list(*person, false);
  // The calculated value is the yardstick for the tolerance cases, so it must be above 0 for them
  // to mean anything.
  const double energy = person->GetRecommendation(0, RecommendCalculatedOnly);
  ASSERT_GT(energy, 0);
  struct Case {
    const char* name;
    int key;
    QString text;
    bool changed;
    // Reading with RecommendUserOnly gives -1 when there is no override, which the loop compares
    // like any other number.
    double stored;  // -1: no override
  } cases[] = {
      {"a fraction", 5, "1/2", true, 0.5},
      {"within the tolerance of the calculated value", 0, QString::number(energy * 1.0004, 'f', 6), false, -1},
      {"outside it", 0, QString::number(energy * 1.01, 'f', 6), true, energy * 1.01},
      {"negative", 5, "-3", false, -1},
      {"letters", 5, "abc", false, -1},
  };
  for (const Case& c : cases) {
    // Removes the override of the case before, so an expected -1 shows that this case stored none.
    person->ClearUserRecommendations();
    // The tolerance works as a percentage of the calculated value. A factor of 1.0004 is 0.04 %
    // away and within 0.05, so it counts as the calculated value; 1.01 is 1 % away and is stored.
    EXPECT_EQ(list.CommitOverride(c.key, c.text, 0.05), c.changed) << c.name;
    EXPECT_NEAR(person->GetRecommendation(c.key, RecommendUserOnly), c.stored, 1e-6) << c.name;
  }
  ASSERT_TRUE(list.CommitOverride(5, "2", 0.05));
  EXPECT_TRUE(list.CommitOverride(5, "", 0.05));  // emptied: removed
  // There is nothing left to remove, so nothing is reported as changed.
  EXPECT_FALSE(list.CommitOverride(5, "", 0.05));
  EXPECT_TRUE(CRecommendationsList::IsOverrideTextAccepted("1/2"));
  EXPECT_TRUE(CRecommendationsList::IsOverrideTextAccepted(""));
  EXPECT_FALSE(CRecommendationsList::IsOverrideTextAccepted("abc"));
  // While typed: what may still become a number stays, letters do not.
  for (const char* partial : {"1/", "0.", "1 1/", ""})
    EXPECT_TRUE(CRecommendationsList::IsOverrideTextPartial(partial));
  // A second slash or a leading minus can never become an acceptable quantity, so they are stopped
  // while typing.
  for (const char* wrong : {"a", "1a", "1//2", "-"}) EXPECT_FALSE(CRecommendationsList::IsOverrideTextPartial(wrong));
}

TEST(RecommendationsTest, NameColoursByDependency) {
  CPersonProfile profile;
  profile.SetCalcProteinByWeight(true);
  // Protein taken from the body weight does not depend on calories and stays black. With the
  // setting off, the same key takes the calorie colour.
  EXPECT_EQ(CRecommendationsList::DependencyColour(1, profile), RGB(0, 0, 0));
  profile.SetCalcProteinByWeight(false);
  EXPECT_EQ(CRecommendationsList::DependencyColour(1, profile), CRecommendationsList::kCalorieDependent);
  EXPECT_EQ(CRecommendationsList::DependencyColour(17, profile), CRecommendationsList::kCalorieDependent);
  EXPECT_EQ(CRecommendationsList::DependencyColour(1004, profile), CRecommendationsList::kFatDependent);
  EXPECT_EQ(CRecommendationsList::DependencyColour(1005, profile), CRecommendationsList::kFatDependent);
  EXPECT_EQ(CRecommendationsList::DependencyColour(30, profile), RGB(0, 0, 0));  // the US method
}

TEST(RecommendationsTest, RowsHeadingsAndEditableCells) {
  auto person = Ann();
  CLongVector keys;
  // The first key gives a heading row, so the three nutrients stand in rows 1 to 3.
  for (int key : {60001, 0, 1, 5}) keys.Add(key);
  for (bool readOnly : {false, true}) {
    CRecommendationsList list(*person, readOnly);
    // A new grid for each mode, because columns and rows are added to the one passed in.
    reportframework::ReportModel grid;
    list.BuildColumns(grid);
    ASSERT_EQ(grid.GetColumnCount(), 3);
    ASSERT_EQ(list.GetOverrideColumn(), 2);
    list.FillRows(grid, keys);
    grid.Populate();
    ASSERT_EQ(grid.GetRecordCount(), 4);
    EXPECT_FALSE(grid.IsCellEditable(*grid.GetRecord(0), 2)) << "a heading";
    // Only the override column follows the read-only flag; the heading and the calculated value
    // are closed in both modes.
    EXPECT_EQ(grid.IsCellEditable(*grid.GetRecord(1), 2), !readOnly);
    EXPECT_FALSE(grid.IsCellEditable(*grid.GetRecord(1), 1)) << "the calculated value";
    EXPECT_EQ(grid.GetRecord(1)->GetItem(2)->GetBackgroundColor(),
              readOnly ? CRecommendationsList::kButtonFace : CRecommendationsList::kWindow);
    if (!readOnly) {
      // After the last editable row the focus goes to the second row.
      EXPECT_EQ(CPersonRecommendationsController::NextEditableRow(grid, 1, 2), 2);
      // The way round leads to row 1 because row 0 is the heading.
      EXPECT_EQ(CPersonRecommendationsController::NextEditableRow(grid, 3, 2), 1);
    }
  }
}

TEST(RecommendationsTest, QuestionsOfThePage) {
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  auto person = Ann();
  CPersonRecommendationsController controller(*person, false);
  // The list writes the overrides straight into the person, and the controller reads them from
  // there. The two share no other link in this test.
  CRecommendationsList list(*person, false);

  ASSERT_TRUE(list.CommitOverride(5, "7", 0.05));
  prompts.QueueAnswer(platform::PromptAnswer::No);
  // Asks first; the answer No leaves the override of 7 in place.
  EXPECT_FALSE(controller.DeleteOverrides());
  EXPECT_NEAR(person->GetRecommendation(5, RecommendUserOnly), 7, 1e-9);

  // A calories override asks once; No keeps the others and is not asked again until it changes.
  controller.CheckCalories(0.05);
  // Still only the question about deleting. Calories have no override yet, so CheckCalories has
  // nothing to ask.
  EXPECT_EQ(prompts.Shown().size(), 1u);
  ASSERT_TRUE(list.CommitOverride(0, "3000", 0.05));
  prompts.QueueAnswer(platform::PromptAnswer::No);
  controller.CheckCalories(0.05);
  controller.CheckCalories(0.05);
  // Two calls but one new question: the controller remembers the calories it has already asked
  // about.
  EXPECT_EQ(prompts.Shown().size(), 2u);
  EXPECT_EQ(prompts.Shown().back().text, CPersonRecommendationsController::CaloriesQuestion());
  // After No, nutrient 17 is still without an override.
  EXPECT_LT(person->GetRecommendation(17, RecommendUserOnly), 0);

  // Yes recomputes the calorie-dependent nutrients from the new calories.
  ASSERT_TRUE(list.CommitOverride(0, "3500", 0.05));
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  controller.CheckCalories(0.05);
  // 3500 differs from the 3000 already answered, so the question comes again.
  EXPECT_EQ(prompts.Shown().size(), 3u);
  EXPECT_GT(person->GetRecommendation(17, RecommendUserOnly), 0);

  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(controller.DeleteOverrides());
  // Deleting takes away the override typed for nutrient 5 as well, not just the recomputed ones.
  EXPECT_LT(person->GetRecommendation(5, RecommendUserOnly), 0);

  // Read-only never asks.
  CPersonRecommendationsController preview(*person, true);
  ASSERT_TRUE(list.CommitOverride(0, "2500", 0.05));
  preview.CheckCalories(0.05);
  // Four questions so far: two about deleting and two about calories. The changed calories added
  // none in read-only.
  EXPECT_EQ(prompts.Shown().size(), 4u);
}

// A person sheet holding the person pages, shown on the offscreen platform.
class PersonPagesWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before the loop below, which asks for the pages by their specs.
    editing::InstallPersonPages();
    person = Ann();  // valid on the first page, so the sheet may leave it
    // Set before the pages exist, so that the medical page finds it when it loads.
    person->SetAllergies(QStringLiteral("Peanuts"));
    sheet =
        std::make_unique<CBaseFoodPropertySheet>(person.get(), QStringLiteral("Person Information"), SheetMode::Tree);
    for (const editing::ItemPageSpec& spec : editing::ItemSheetPages({editing::ItemSheetKind::Person})) {
      CTARQPropertyPage* page = editing::CreateItemPage({editing::ItemSheetKind::Person, spec, *sheet});
      // A spec may yield no page and is then passed over. Show() returns null for such a page, and
      // the tests check for that.
      if (page) sheet->AddPage(page);
    }
    sheet->show();
  }

  // Finds a page by its class and makes it the active one, as a user would by choosing it. Null
  // means that the sheet has no such page.
  template <class Page>
  Page* Show() {
    for (int i = 0; i < sheet->GetPageCount(); ++i)
      if (auto* page = qobject_cast<Page*>(sheet->GetPage(i))) {
        sheet->SetActivePage(i);
        return page;
      }
    return nullptr;
  }

  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  std::unique_ptr<CPerson> person;
  // Declared last and so destroyed first, while the person it points to and the prompt service
  // still exist.
  std::unique_ptr<CBaseFoodPropertySheet> sheet;
};

TEST_F(PersonPagesWidgetTest, ClientPageKeysAndLimits) {
  auto* client = Show<CPersonClientPage>();
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(client->IsInitialized());
  QPlainTextEdit* address2 = client->AddressLine2Edit();
  address2->setFocus();
  QTest::keyClicks(address2, "Flat 2");
  QTest::keyClick(address2, Qt::Key_Return);
  QTest::keyClicks(address2, "Rear");
  // The address is stored while it is typed; the field does not have to lose the focus.
  EXPECT_EQ(person->GetAddressLine2(), "Flat 2\nRear");
  // Return has to start a new line in this field and not close the sheet.
  EXPECT_TRUE(sheet->isVisible());

  auto* zip = qobject_cast<QLineEdit*>(client->Control(1378));
  // Fills the field to its limit of 20, so the one digit typed next is the first too many.
  zip->setText(QString(20, QLatin1Char('9')));
  zip->setFocus();
  QTest::keyClick(zip, Qt::Key_End);
  QTest::keyClicks(zip, "9");
  // The digit is refused in the field as well as in the person, and the user is told why.
  EXPECT_EQ(zip->text().size(), 20);
  EXPECT_EQ(person->GetZIPCode().size(), 20);
  ASSERT_FALSE(prompts.Shown().empty());
  EXPECT_EQ(prompts.Shown().back().text, "ZIP/Postal Code  can only hold 20 characters");
}

TEST_F(PersonPagesWidgetTest, MedicalAndWeightPagesStoreAsTyped) {
  auto* medical = Show<CPersonMedicalPage>();
  ASSERT_NE(medical, nullptr);
  EXPECT_EQ(medical->AllergiesEdit()->toPlainText(), "Peanuts");
  medical->AllergiesEdit()->setFocus();
  // Moves to the end so that the new line follows Peanuts.
  medical->AllergiesEdit()->moveCursor(QTextCursor::End);
  QTest::keyClick(medical->AllergiesEdit(), Qt::Key_Return);
  QTest::keyClicks(medical->AllergiesEdit(), "Shellfish");
  EXPECT_EQ(person->GetAllergies(), "Peanuts\nShellfish");
  medical->RestrictionsEdit()->setPlainText(QString(600, QLatin1Char('r')));
  // Text that arrives in one piece is cut to the same limit as typed text.
  EXPECT_EQ(person->GetDietaryRestrictions().size(), CPersonMedicalPage::kMaximumLength);

  CPreferences& preferences = util::Preferences();
  const int unit = preferences.StandardOfMeasure;
  // The unit is a shared preference. It is set before the page is shown, so that the page opens in
  // pounds, and is put back at the end.
  preferences.StandardOfMeasure = 0;
  auto* weight = Show<CPersonWeightGainLossPage>();
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->DesiredUnitLabel()->text(), "lb.");
  weight->DesiredWeightEdit()->setText("150");
  weight->PerWeekEdit()->setText("1");
  // Setting the two texts is enough to store the plan; no OK is needed.
  EXPECT_NEAR(person->GetProfile().GetDesiredWeight().GetWeight(profileunit::kPoundsInches), 150, 1e-9);
  EXPECT_TRUE(weight->IsModified());
  preferences.StandardOfMeasure = unit;
}

TEST_F(PersonPagesWidgetTest, UnitsSwitchOnThePersonalPage) {
  CPreferences& preferences = util::Preferences();
  const int unit = preferences.StandardOfMeasure;
  preferences.StandardOfMeasure = 0;
  auto* info = Show<CPersonInfoPage>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->IsInitialized());
  EXPECT_EQ(info->Edit(CPersonInfoController::Weight)->text(), "154.00");
  // One click has to do three things: change the preference, convert the texts and rearrange the
  // height fields and unit labels.
  qobject_cast<QRadioButton*>(info->Control(1486))->click();
  EXPECT_EQ(preferences.StandardOfMeasure, 1);
  EXPECT_EQ(info->Edit(CPersonInfoController::Weight)->text(), "69.85");
  EXPECT_TRUE(info->Edit(CPersonInfoController::HeightFirst)->isHidden());
  EXPECT_EQ(info->Label(1179)->text(), "cm");
  EXPECT_EQ(info->Label(1184)->text(), "kg");
  // 175 cm typed in the one height field is stored.
  info->Edit(CPersonInfoController::HeightSecond)->setText("175");
  // In metric the whole height comes from the second field, as the first one is hidden.
  EXPECT_NEAR(person->GetProfile().GetHeight().GetHeight(profileunit::kKilogramsCentimetres), 175, 1e-9);
  preferences.StandardOfMeasure = unit;
}

TEST_F(PersonPagesWidgetTest, SourceOfCaloriesDialog) {
  CSourceOfCaloriesDialog dialog(*person, false);
  QLineEdit* protein = dialog.Edit(CSourceOfCaloriesController::Protein);
  // Cleared first, so that ticking the box afterwards is a real change and the field is seen in
  // both states.
  dialog.ProteinByWeightBox()->setChecked(false);
  EXPECT_TRUE(protein->isEnabled());
  dialog.ProteinByWeightBox()->setChecked(true);
  EXPECT_FALSE(protein->isEnabled());
  dialog.RestoreDefaultButton()->click();
  EXPECT_EQ(dialog.Edit(CSourceOfCaloriesController::Carbohydrate)->text(), "55");
  EXPECT_EQ(prompts.Shown().back().text, CSourceOfCaloriesController::RestoredMessage());
  // With the restored 17 and 55, a fat of 30 makes 102.
  dialog.Edit(CSourceOfCaloriesController::Fat)->setText("30");
  dialog.accept();  // the sums no longer add up: the dialog stays
  EXPECT_EQ(prompts.Shown().back().text, CSourceOfCaloriesController::SumMessage());
  // The result is still 0, so accept() did not close the dialog as accepted.
  EXPECT_EQ(dialog.result(), 0);

  CSourceOfCaloriesDialog readOnly(*person, true);
  EXPECT_FALSE(readOnly.SetAsDefaultButton()->isEnabled());
  EXPECT_FALSE(readOnly.Edit(CSourceOfCaloriesController::Fat)->isEnabled());
}

TEST_F(PersonPagesWidgetTest, RecommendationsPageStoresATypedOverride) {
  CPreferences& preferences = util::Preferences();
  const int showAll = preferences.ShowAllNutrients;
  // With this off the page lists only the nutrients chosen to view, and this test chooses none.
  // The old setting is put back at the end.
  preferences.ShowAllNutrients = 0;
  auto* page = Show<CPersonRecommendationsPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->DeleteOverridesButton()->isVisibleTo(page));
  // No nutrients chosen to view: the grid is empty.
  EXPECT_EQ(page->Grid()->GetItemModel().rowCount(), 0);

  // The calories row, typed into as the grid's editor would commit it.
  CLongVector keys;
  keys.Add(0);
  // A second list over the same person places a calories row in the page's own grid, so the edit
  // below runs through the page's handling. Without a heading, that row is number 0.
  CRecommendationsList list(*person, false);
  list.BuildColumns(page->Grid()->GetModel());
  list.FillRows(page->Grid()->GetModel(), keys);
  page->Grid()->Populate();
  // Queued before the edit because storing a calories override makes the page ask its question.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  auto& model = page->Grid()->GetItemModel();
  ASSERT_TRUE(model.setData(model.index(0, 2), QStringLiteral("2800")));
  // Lets work that the page has put off until after the edit run before the prompts are examined.
  QCoreApplication::processEvents();
  EXPECT_NEAR(person->GetRecommendation(0, RecommendUserOnly), 2800, 1e-9);
  EXPECT_TRUE(page->IsModified());
  // Calling back() on an empty list would be undefined, so this must stop the test first.
  ASSERT_FALSE(prompts.Shown().empty());
  EXPECT_EQ(prompts.Shown().back().text, CPersonRecommendationsController::CaloriesQuestion());
  preferences.ShowAllNutrients = showAll;
}

}  // namespace
