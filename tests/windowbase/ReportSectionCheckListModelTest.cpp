// The report-section check list: filled from the user's choice of an item type, ticks saved
// into that type alone, and the compare-profile check of recipe sections 51 and 56.
#include "windowbase/ReportSectionCheckListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "settings/Preferences.h"
#include "settings/ReportSectionInfo.h"
#include "support/PrintQString.h"

using windowbase::CReportSectionCheckListModel;
using windowbase::RecipeProfileCheck;

namespace {

// Keeps the sections in the order given, which the tests rely on when they compare ticks by
// position. The text is looked up with the kind as well as the id.
CReportSectionChoiceList Choices(int kind, std::vector<std::pair<int, bool>> sections) {
  CReportSectionChoiceList list(kind);
  for (const auto& [id, selected] : sections)
    list.AddReportSectionChoice({id, selected, ReportSectionId2Text(id, kind)});
  return list;
}

std::vector<bool> Ticks(const CReportSectionCheckListModel& model) {
  std::vector<bool> ticks;
  for (int row = 0; row < model.rowCount(); ++row) ticks.push_back(model.IsChecked(row));
  return ticks;
}

// Reads the flags back from the preferences, not from a model, so it shows what was really stored,
// in stored order.
std::vector<bool> Selected(const CPreferences& preferences, int kind) {
  CReportSectionChoiceList list(kind);
  preferences.GetReportInfoList(true, list);
  std::vector<bool> selected;
  for (const CReportSectionChoice& choice : list.Choices()) selected.push_back(choice.selected);
  return selected;
}

}  // namespace

TEST(ReportSectionCheckList, BarGraphAndMyPlateStayTickedOnlyWithAProfile) {
  const struct {
    const char* name;
    bool hasProfile;
    std::vector<bool> answers;  // of the profile question, in order
    int asked;
    std::vector<bool> ticks;  // rows 35, 51, 40, 56
  } cases[] = {
      {"declined: the first in list order is unticked", false, {false}, 1, {true, false, true, true}},
      {"a profile chosen: both stay", false, {true}, 1, {true, true, true, true}},
      {"a profile already there: never asked", true, {}, 0, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPreferences preferences;
    preferences.SetReportInfoList(2, true, Choices(2, {{35, true}, {51, true}, {40, true}, {56, true}}));
    CReportSectionCheckListModel model;
    // Attached before Fill so that it also watches the model being filled; in Fatal mode a broken
    // model rule ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Fill(2, preferences);
    bool chosen = c.hasProfile;
    int asked = 0;
    size_t next = 0;
    // Both callbacks share chosen by reference: the answer to the question becomes what the first
    // callback reports from then on, as if the user had just picked a profile.
    RecipeProfileCheck check{[&] { return chosen; },
                             [&](const QString& text) {
                               ++asked;
                               EXPECT_EQ(text, QStringLiteral("You must select a profile to view the Bar Graph "
                                                              "and/or the MyPlate report."));
                               // The size test comes first, so a question beyond the listed
                               // answers reads nothing out of range and counts as declined.
                               chosen = next < c.answers.size() && c.answers[next++];
                               return chosen;
                             }};
    model.CheckProfileSections(check);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Ticks(model), c.ticks);
  }
}

// Checks that saving goes by section id and not by row. Section 2 is filtered out, so row 0 is
// section 3, which sits second in the stored list; matching by row would overwrite the flag of
// section 2.
TEST(ReportSectionCheckList, TicksAreSavedIntoTheirItemTypeOnly) {
  CPreferences preferences;
  preferences.SetReportInfoList(2, true, Choices(2, {{31, true}, {32, false}}));
  preferences.SetReportInfoList(3, true, Choices(3, {{2, true}, {3, true}, {4, false}}));
  CReportSectionCheckListModel model;
  // The list shows 3 and 4 only; 2 has no row and keeps its flag.
  model.Fill(3, preferences, [](const CReportSectionChoice& choice) { return choice.id == 2; });
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.GetSectionId(0), 3);
  EXPECT_EQ(model.data(model.index(1)).toString(), ReportSectionId2Text(4, 3));
  model.SetChecked(0, false);
  model.SetChecked(1, true);
  model.SaveChecked(preferences);
  // Stored as true, true, false for sections 2, 3 and 4. Unticking 3 and ticking 4 gives true,
  // false, true, with 2 untouched.
  EXPECT_EQ(Selected(preferences, 3), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Selected(preferences, 2), (std::vector<bool>{true, false}));

  // A row whose section left the stored choice changes nothing.
  preferences.SetReportInfoList(3, true, Choices(3, {{2, false}}));
  // The model still holds rows for 3 and 4, but the store now has only 2. Neither row finds its
  // section, and the single flag read back shows that none was added again.
  model.SaveChecked(preferences);
  EXPECT_EQ(Selected(preferences, 3), std::vector<bool>{false});
}

// Goes through the generic Qt model interface, the way a view does, instead of the model's own
// SetChecked and IsChecked.
TEST(ReportSectionCheckList, TheCheckStateIsEditableThroughTheModel) {
  CPreferences preferences;
  preferences.SetReportInfoList(1, true, Choices(1, {{71, false}, {72, true}}));
  CReportSectionCheckListModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.Fill(1, preferences);
  EXPECT_TRUE(model.flags(model.index(0)).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_TRUE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
  // A write under another role is refused, and the next check shows that the tick set just before
  // survives it.
  EXPECT_FALSE(model.setData(model.index(0), QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(model.data(model.index(0), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model.data(model.index(1), CReportSectionCheckListModel::kSectionIdRole).toInt(), 72);
  // Both rows are ticked by now, 71 through setData and 72 from the preferences, so the check
  // below fails if either one is missed.
  model.SetAllChecked(false);
  EXPECT_FALSE(model.IsAnyChecked());
}
