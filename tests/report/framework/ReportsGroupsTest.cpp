// The reports groups of persons and recipes: reading and writing the selection texts of the
// preferences, the additional group's tree and its registered definitions, and taking a group
// over into a working copy and back.
#include <gtest/gtest.h>

#include "report/framework/AdditionalReportRegistry.h"
#include "report/framework/ReportsGroups.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

using reportframework::CAdditionalReportRegistry;
using reportframework::CListedFile;
using reportframework::CMenuDataList;
using reportframework::CReportsConfigurableGroup;
using reportframework::CReportsGroups;
using reportframework::CReportsOriginalGroup;
using reportframework::CReportsQornGroup;

namespace {

// Gives the captions in list order, so that one comparison checks both which reports are in a list
// and how they are ordered.
QStringList Captions(const CMenuDataList& list) {
  QStringList captions;
  for (int i = 0; i < list.GetCount(); ++i) captions.append(list.GetCaptionAt(i));
  return captions;
}

// A listing below the group's additional-reports folder.
QList<CListedFile> AdditionalReportsListing(const QStringList& relativePaths) {
  QList<CListedFile> listing;
  for (const QString& path : relativePaths)
    listing.append({CReportsConfigurableGroup::GetAdditionalReportsFolder() + path, false});
  return listing;
}

// What is done to the group between reading its text and saving it; None tests the reading and
// writing alone.
enum class Edit { None, MoveSecondUp, HideAll, HideFirst, ShowAllLastFirst, ShowAllInOrder };

// Type 2 uses the recipe text of the preferences, type 3 the person text. With shown and more both
// empty neither list is compared, and an empty more leaves the more list unchecked.
struct OriginalCase {
  const char* name;
  int type;
  QString text;
  QStringList shown;
  QStringList more;
  Edit edit;
  QString saved;
};

TEST(ReportsGroupsTest, BuiltInSelectionTextsReadAndWrite) {
  // The position in this list is the number used in the selection text: 0,3 picks Label Display
  // and Multi-Column. The lists differ by kind, so MyPlate is 8 here and 7 for a person.
  const QStringList recipeAll = {
      "Label Display",   "Spreadsheet", "Spreadsheet (Label Rounded)", "Multi-Column",
      "Single Nutrient", "Bar Graph",   "Calories and Fats Pie Chart", "Calories and Fats Bar Graph",
      "MyPlate"};
  const QStringList personAll = {"Spreadsheet",
                                 "Multi-Column",
                                 "Single Nutrient",
                                 "Bar Graph",
                                 "Calories and Fats Pie Chart",
                                 "Calories and Fats Bar Graph",
                                 "Recommendations",
                                 "MyPlate"};
  // The empty text stands for all entries in table order, so showing nothing needs a text of its
  // own, SHOW NO REPORTS. An order other than the table's is written out in full even when nothing
  // is hidden.
  const OriginalCase cases[] = {
      {"recipe 0,3 shows two and keeps seven in the more list",
       2,
       "0,3",
       {"Label Display", "Multi-Column"},
       {"Spreadsheet", "Spreadsheet (Label Rounded)", "Single Nutrient", "Bar Graph", "Calories and Fats Pie Chart",
        "Calories and Fats Bar Graph", "MyPlate"},
       Edit::None,
       "0,3"},
      {"an unchanged group saves the empty text", 3, "", personAll, {}, Edit::None, ""},
      {"one entry moved up saves the explicit list", 3, "", {}, {}, Edit::MoveSecondUp, "1,0,2,3,4,5,6,7"},
      {"everything hidden saves SHOW NO REPORTS", 2, "", {}, {}, Edit::HideAll, "SHOW NO REPORTS"},
      {"SHOW NO REPORTS reads as none shown", 3, "SHOW NO REPORTS", {}, personAll, Edit::None, "SHOW NO REPORTS"},
      {"items naming no entry are skipped, a repeated one shown once",
       3,
       "7,42,x,-1,7,0",
       {"MyPlate", "Spreadsheet"},
       {},
       Edit::None,
       "7,0"},
      {"hiding one leaves the rest in order", 2, "", {}, {}, Edit::HideFirst, "1,2,3,4,5,6,7,8"},
      {"every entry put back in another order keeps that order",
       3,
       "SHOW NO REPORTS",
       {},
       personAll,
       Edit::ShowAllLastFirst,
       "7,6,5,4,3,2,1,0"},
      {"every entry put back in table order saves the empty text",
       3,
       "SHOW NO REPORTS",
       {},
       personAll,
       Edit::ShowAllInOrder,
       ""},
  };
  for (const OriginalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPreferences preferences;
    (c.type == 2 ? preferences.ShowRecipeReportsOriginalListString : preferences.ShowPersonReportsOriginalListString) =
        c.text;
    CReportsGroups groups(c.type, &preferences);
    // Both listings are set, and empty, before Initialize, so the reports come from the built-in
    // table alone.
    groups.GetQornGroup().SetListing({});
    groups.GetOriginalGroup().SetListing({});
    groups.Initialize();
    CReportsOriginalGroup& group = groups.GetOriginalGroup();
    if (!c.shown.isEmpty() || !c.more.isEmpty()) {
      EXPECT_EQ(Captions(group.GetShownList()), c.shown);
      if (!c.more.isEmpty()) {
        EXPECT_EQ(Captions(group.GetMoreList()), c.more);
      }
    }
    if (c.type == 2 && c.text.isEmpty()) {
      EXPECT_EQ(Captions(group.GetShownList()), recipeAll);
    }
    switch (c.edit) {
      case Edit::None:
        break;
      // Taking an entry out of the list does not destroy it, so the same pointer goes back in at
      // the front: 0,1,2 becomes 1,0,2. SetOrderChanged tells the group about the move before it
      // is saved.
      case Edit::MoveSecondUp: {
        auto* entry = group.GetShownAt(1);
        group.RemoveShownAt(1);
        group.InsertShownAt(entry, 0);
        group.SetOrderChanged(1);
        break;
      }
      // Each hide shortens the shown list, so index 0 is the next entry every time.
      case Edit::HideAll:
        while (group.GetShownCount() > 0) group.HideAt(0);
        break;
      case Edit::HideFirst:
        group.HideAt(0);
        break;
      // Takes the last of the more list each time and adds it to the end of the shown list, so the
      // entries go in as 7, 6 and so on down to 0.
      case Edit::ShowAllLastFirst:
        while (group.GetMoreCount() > 0) group.ShowAt(group.GetMoreCount() - 1);
        break;
      // From the front of the more list the entries return as 0 to 7, the table's own order, which
      // needs no text.
      case Edit::ShowAllInOrder:
        while (group.GetMoreCount() > 0) group.ShowAt(0);
        break;
    }
    groups.SaveOriginalSelection();
    EXPECT_EQ(
        c.type == 2 ? preferences.ShowRecipeReportsOriginalListString : preferences.ShowPersonReportsOriginalListString,
        c.saved);
  }
}

TEST(ReportsGroupsTest, BuiltInEntriesCarryTheirCommandsAndNumbers) {
  CReportsGroups recipes(2, nullptr);
  recipes.GetOriginalGroup().SetListing({});
  recipes.GetQornGroup().SetListing({});
  recipes.Initialize();
  const CReportsOriginalGroup& group = recipes.GetOriginalGroup();
  ASSERT_EQ(group.GetShownCount(), 9);
  EXPECT_EQ(group.GetShownAt(0)->GetCommandId(), 10032);
  EXPECT_EQ(group.GetShownAt(8)->GetCommandId(), 10072);
  EXPECT_EQ(group.GetShownAt(8)->GetNumber(), 8);
  EXPECT_EQ(group.GetShownAt(8)->GetKey(), "");
  EXPECT_EQ(group.GetIconId(), 56659);
  EXPECT_EQ(recipes.GetQornGroup().GetIconId(), 56660);
  // A type that has no built-in reports, with no preferences either: Build answers 0 and the
  // document object stays null.
  CReportsOriginalGroup none(7, nullptr);
  EXPECT_EQ(none.Build(), 0);
  EXPECT_EQ(none.GetDocObject(), nullptr);
}

TEST(ReportsGroupsTest, PreviewPicturesOfBuiltInReportsComeFromTheirFolder) {
  CReportsOriginalGroup group(3, nullptr);
  group.SetListing(
      AdditionalReportsListing({"/Previews/Original Reports/MyPlate.bmp", "/Previews/Original Reports/Bar Graph.png"}));
  group.Build();
  group.Distribute(true);
  EXPECT_EQ(group.GetShownAt(7)->GetPreviewBitmap(),
            CReportsConfigurableGroup::GetAdditionalReportsFolder() + "/Previews/Original Reports/MyPlate.bmp");
  // Bar Graph has a picture under its own name too, but as png, and gets none; the bmp of MyPlate
  // is found by its caption.
  EXPECT_EQ(group.GetShownAt(3)->GetPreviewBitmap(), "");
}

struct QornCase {
  const char* name;
  int type;
  QString text;
  QStringList shown;
  QStringList more;
};

TEST(ReportsGroupsTest, AdditionalSelectionTextsFollowTheTree) {
  // Tree (sorted): Person[Week] Recipe[Cost] Sub[Deep[z] y] Alpha, Zeta.
  const QStringList files = {"/Zeta.rpt",        "/Alpha.rpt", "/Person/Week.rpt",
                             "/Recipe/Cost.rpt", "/Sub/y.rpt", "/Sub/Deep/z.rpt"};
  // The shown list follows the order of the text, while reports the text leaves out go to the more
  // list in tree order.
  const QornCase cases[] = {
      {"a person group takes nothing from Recipe", 3, "", {"Week", "z", "y", "Alpha", "Zeta"}, {}},
      {"a recipe group takes nothing from Person", 2, "", {"Cost", "z", "y", "Alpha", "Zeta"}, {}},
      {"a deleted report is skipped, the rest keep their order",
       3,
       "/Zeta.rpt,/Gone.rpt,/Sub/Deep/z.rpt",
       {"Zeta", "z"},
       {"Week", "y", "Alpha"}},
      {"SHOW NO REPORTS", 2, "SHOW NO REPORTS", {}, {"Cost", "z", "y", "Alpha", "Zeta"}},
  };
  for (const QornCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPreferences preferences;
    (c.type == 2 ? preferences.ShowRecipeReportsQornListString : preferences.ShowPersonReportsQornListString) = c.text;
    CReportsQornGroup group(c.type, &preferences);
    group.SetListing(AdditionalReportsListing(files));
    // Six files, but the one in the other kind's folder is left out.
    EXPECT_EQ(group.Build(), 5);
    group.LoadSelection(c.text);
    EXPECT_EQ(Captions(group.GetShownList()), c.shown);
    EXPECT_EQ(Captions(group.GetMoreList()), c.more);
    // Command ids run in the order shown: depth first, folders before reports.
    const int first = CReportsQornGroup::kFirstCommandId;
    // The ids are given by the tree and not by the selection: for a person Week is the first, z
    // the next, then y, Alpha and Zeta, so Zeta is first + 4 even where the text puts it in front.
    EXPECT_EQ(group.FindByCommandId(first + 1)->GetCaption(), "z");
    EXPECT_EQ(group.FindByCommandId(first + 4)->GetCaption(), "Zeta");
    EXPECT_EQ(group.FindByCommandId(first + 5), nullptr);
  }
}

TEST(ReportsGroupsTest, AdditionalSelectionSavesPathsBelowTheFolder) {
  CPreferences preferences;
  CReportsQornGroup group(3, &preferences);
  group.SetListing(AdditionalReportsListing({"/a.rpt", "/Sub/b.rpt", "/c, d.rpt"}));
  group.Build();
  group.LoadSelection(QString());
  group.SaveSelection();
  EXPECT_EQ(preferences.ShowPersonReportsQornListString, "");
  // Folders come first in the tree, so index 0 is the report in Sub.
  group.HideAt(0);  // Sub/b
  group.SaveSelection();
  // A comma within a path is doubled, since a single one parts two items.
  EXPECT_EQ(preferences.ShowPersonReportsQornListString, "/a.rpt,/c,, d.rpt");

  // The report with a comma in its name keeps its place when the text is read back.
  group.ReloadSelection(QStringLiteral("/c,, d.rpt,/Sub/b.rpt"));
  // The b hidden before is shown again, while a is not in the text and moves to the more list.
  EXPECT_EQ(Captions(group.GetShownList()), (QStringList{"c, d", "b"}));
  EXPECT_EQ(Captions(group.GetMoreList()), (QStringList{"a"}));
}

TEST(ReportsGroupsTest, SelectionItemsSplitAsTheyWereJoined) {
  // The hardest pair is "/a," with "/b": joined it reads /a,,,/b, and the first two commas must
  // become one comma of the path while the third parts the items. In the same way /x,,y is written
  // with four commas.
  const QStringList tables[] = {{"0", "3"}, {"/a,b.rpt", "/c.rpt"}, {"/a,", "/b"}, {"/x,,y"}, {"/plain"}};
  for (const QStringList& items : tables) {
    SCOPED_TRACE(items.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(CReportsConfigurableGroup::SplitSelectionItems(CReportsConfigurableGroup::JoinSelectionItems(items)),
              items);
  }
  // Texts written before commas were doubled read as they always did.
  EXPECT_EQ(CReportsConfigurableGroup::SplitSelectionItems(QStringLiteral("/a.rpt,/b.rpt")),
            (QStringList{"/a.rpt", "/b.rpt"}));
}

TEST(ReportsGroupsTest, RegisteredDefinitionsAppearInTheGroupOfTheirKindOnly) {
  // The registry is shared by all groups, so definitions left by another test would show up here.
  CAdditionalReportRegistry::Clear();
  CAdditionalReportRegistry::Register(3, QStringLiteral("Weekly Intake"));
  CAdditionalReportRegistry::Register(2, QStringLiteral("Cost Summary"));
  // The repeated registration must not give a second entry, and kind 5 below must reach neither
  // group.
  CAdditionalReportRegistry::Register(2, QStringLiteral("Cost Summary"));
  CAdditionalReportRegistry::Register(5, QStringLiteral("Nobody's"));
  CReportsGroups persons(3, nullptr), recipes(2, nullptr);
  persons.Initialize();
  recipes.Initialize();
  // The groups took their entries over during Initialize, so the registry can be emptied before
  // the lists are checked.
  CAdditionalReportRegistry::Clear();
  EXPECT_EQ(Captions(persons.GetQornGroup().GetShownList()), (QStringList{"Weekly Intake"}));
  EXPECT_EQ(Captions(recipes.GetQornGroup().GetShownList()), (QStringList{"Cost Summary"}));
  EXPECT_EQ(recipes.GetQornGroup().GetShownAt(0)->GetCommandId(), CReportsQornGroup::kFirstCommandId);
  EXPECT_EQ(persons.GetQornGroup().GetTreeRoot().GetCaption(), "AdditionalReports");
}

TEST(ReportsGroupsTest, AWorkingCopyTakesOverTheShownOrderAndGivesItBack) {
  CPreferences preferences;
  preferences.ShowRecipeReportsOriginalListString = QStringLiteral("3,0");
  preferences.ShowRecipeReportsQornListString = QStringLiteral("/b.rpt");
  CReportsGroups live(2, &preferences);
  live.GetOriginalGroup().SetListing(AdditionalReportsListing({"/a.rpt", "/b.rpt"}));
  live.GetQornGroup().SetListing(AdditionalReportsListing({"/a.rpt", "/b.rpt"}));
  live.Initialize();

  // Gets no listing and no Initialize of its own; CopyFrom brings over the entries, the shown
  // order and the more list.
  CReportsGroups working(2, &preferences);
  working.CopyFrom(live);
  EXPECT_EQ(Captions(working.GetOriginalGroup().GetShownList()), (QStringList{"Multi-Column", "Label Display"}));
  EXPECT_EQ(Captions(working.GetQornGroup().GetShownList()), (QStringList{"b"}));
  EXPECT_EQ(working.GetQornGroup().GetMoreCount(), 1);

  // Index 0 of the more list is Spreadsheet, number 1, so the built-in text grows from 3,0 to
  // 3,0,1.
  working.GetOriginalGroup().ShowAt(0);  // Spreadsheet to the end
  working.GetQornGroup().ShowAt(0);
  live.CopyFrom(working);
  EXPECT_EQ(Captions(live.GetOriginalGroup().GetShownList()),
            (QStringList{"Multi-Column", "Label Display", "Spreadsheet"}));
  EXPECT_EQ(Captions(live.GetQornGroup().GetShownList()), (QStringList{"b", "a"}));
  // Saving comes after the copy back, because the texts are written from the live group's shown
  // lists.
  live.SaveOriginalSelection();
  live.SaveQornSelection();
  EXPECT_EQ(preferences.ShowRecipeReportsOriginalListString, "3,0,1");
  EXPECT_EQ(preferences.ShowRecipeReportsQornListString, "/b.rpt,/a.rpt");
}

}  // namespace
