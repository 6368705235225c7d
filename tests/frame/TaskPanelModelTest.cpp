// The task panel's groups and looks, the menus its placeholder controls expand into, and the
// skin state, all without a widget.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

#include "frame/FrameSkin.h"
#include "frame/ReportMenuEntries.h"
#include "frame/TaskPanelModel.h"
#include "frame/TaskPanelTheme.h"
#include "report/framework/ReportsGroups.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

using namespace frame;
using reportframework::CListedFile;
using reportframework::CReportsConfigurableGroup;
using reportframework::CReportsGroups;

namespace {

// A report group of the kind whose additional reports are the given paths below the folder.
std::unique_ptr<CReportsGroups> MakeGroups(int type, const QStringList& additional = {}) {
  // Callers keep the returned owner for as long as the model or menu builder uses the group, since
  // those take the plain pointer from get().
  auto groups = std::make_unique<CReportsGroups>(type, nullptr);
  QList<CListedFile> listing;
  // Each path starts with its own slash and is appended to the additional reports' folder, so
  // "/Recipe/Costs.rpt" lies in its Recipe subfolder.
  for (const QString& path : additional)
    listing.append({CReportsConfigurableGroup::GetAdditionalReportsFolder() + path, false});
  // The built-in list gets an empty listing, so the given paths can only turn up in the additional
  // list. Both listings are in place before Initialize runs.
  groups->GetOriginalGroup().SetListing({});
  groups->GetQornGroup().SetListing(listing);
  groups->Initialize();
  return groups;
}

// Keeps the model's order, so a comparison with an expected vector checks the sequence of the
// groups as well as their presence.
std::vector<int> GroupIds(const CTaskPanelModel& model) {
  std::vector<int> ids;
  for (const TaskPanelGroup& group : model.GetGroups()) ids.push_back(group.id);
  return ids;
}

// A null group gives an empty list, so a group that FindGroup doesn't find shows up as a failed
// comparison. Taking last() of the result needs a group that exists.
QStringList Captions(const TaskPanelGroup* group) {
  QStringList captions;
  if (group)
    for (const TaskPanelItem& item : group->items) captions << item.caption;
  return captions;
}

// Gives one string per entry, "-" for a separator, so an index into the captions is also an index
// into the entries. A popup counts as one entry; its children are not listed.
QStringList Captions(const std::vector<MenuEntry>& entries) {
  QStringList captions;
  for (const MenuEntry& entry : entries) captions << (entry.kind == MenuEntry::Separator ? "-" : entry.caption);
  return captions;
}

}  // namespace

// One model is rebuilt for recipes, persons, no document kind and recipes again. Two groups are
// collapsed and one is left alone, so both a reset to expanded and a collapse of everything would
// be noticed.
TEST(TaskPanelModel, GroupsKeepTheirExpandedStateAcrossDocumentKinds) {
  auto recipes = MakeGroups(2, {"/Recipe/Costs.rpt"});
  auto persons = MakeGroups(3, {"/Person/Diary.rpt"});
  CTaskPanelModel model;
  model.Rebuild(recipes.get());
  EXPECT_EQ(GroupIds(model), (std::vector<int>{kGroupOpen, kGroupReports, kGroupReportsQorn}));
  model.SetExpanded(kGroupOpen, false);
  model.SetExpanded(kGroupReportsQorn, false);

  // The state belongs to the group's id, not to its contents: the additional group was collapsed
  // while it listed Costs and stays collapsed now that it lists Diary.
  model.Rebuild(persons.get());
  EXPECT_FALSE(model.FindGroup(kGroupOpen)->expanded);
  EXPECT_FALSE(model.FindGroup(kGroupReportsQorn)->expanded);
  EXPECT_TRUE(model.FindGroup(kGroupReports)->expanded);
  EXPECT_EQ(Captions(model.FindGroup(kGroupReportsQorn)), (QStringList{"Diary", "Configure..."}));

  // No document kind: the report groups go, and come back as they were.
  model.Rebuild(nullptr);
  // FindGroup can't be asked about the report groups here, as they are gone. That their state was
  // remembered shows only after the next rebuild.
  EXPECT_EQ(GroupIds(model), (std::vector<int>{kGroupOpen}));
  model.Rebuild(recipes.get());
  EXPECT_FALSE(model.FindGroup(kGroupOpen)->expanded);
  EXPECT_FALSE(model.FindGroup(kGroupReportsQorn)->expanded);
  EXPECT_TRUE(model.FindGroup(kGroupReports)->expanded);
  EXPECT_EQ(Captions(model.FindGroup(kGroupReportsQorn)), (QStringList{"Costs", "Configure..."}));
}

// Each case hides some entries from the front of both lists and then rebuilds a new model, so no
// state carries over from the case before.
TEST(TaskPanelModel, ReportGroupsShowMoreOnlyWithHiddenEntriesAndConfigureAlways) {
  struct Case {
    const char* name;
    int hideOriginal;  // entries of the built-in list hidden
    QStringList additional;
    int hideAdditional;
    std::vector<int> groups;
    bool originalMore, additionalMore;
  } cases[] = {
      {"everything shown", 0, {"/A.rpt"}, 0, {kGroupOpen, kGroupReports, kGroupReportsQorn}, false, false},
      {"one hidden each", 1, {"/A.rpt", "/B.rpt"}, 1, {kGroupOpen, kGroupReports, kGroupReportsQorn}, true, true},
      {"no additional reports", 0, {}, 0, {kGroupOpen, kGroupReports}, false, false},
      {"all hidden still lists the group",
       9,
       {"/A.rpt"},
       1,
       {kGroupOpen, kGroupReports, kGroupReportsQorn},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto groups = MakeGroups(2, c.additional);
    // Hiding takes an entry out of the shown list and the next one moves up, so index 0 is right
    // each time. Counting i upwards would skip every second entry.
    for (int i = 0; i < c.hideOriginal; ++i) groups->GetOriginalGroup().HideAt(0);
    for (int i = 0; i < c.hideAdditional; ++i) groups->GetQornGroup().HideAt(0);
    CTaskPanelModel model;
    model.Rebuild(groups.get());
    EXPECT_EQ(GroupIds(model), c.groups);
    const QStringList original = Captions(model.FindGroup(kGroupReports));
    EXPECT_EQ(original.contains("More..."), c.originalMore);
    EXPECT_EQ(original.last(), "Configure...");
    // The items are the shown reports, then "More..." if something is hidden, then "Configure...".
    // With three shown and one hidden that makes 3 + 2 = 5 items; with none hidden, 3 + 1 = 4.
    EXPECT_EQ(original.size(), groups->GetOriginalGroup().GetShownCount() + (c.originalMore ? 2 : 1));
    // The group is rightly absent in the case without additional reports. Where it is expected,
    // the comparison of ids above has already reported its absence.
    if (const TaskPanelGroup* qorn = model.FindGroup(kGroupReportsQorn)) {
      EXPECT_EQ(Captions(qorn).contains("More..."), c.additionalMore);
      EXPECT_EQ(Captions(qorn).last(), "Configure...");
      // Both report groups end in the same caption, so only the command id tells which list the
      // entry configures.
      EXPECT_EQ(qorn->items.back().commandId, kCommandConfigureQorn);
    }
  }
  // A kind without reports (no doc object, both lists empty) shows no report group.
  auto none = MakeGroups(1);
  CTaskPanelModel model;
  model.Rebuild(none.get());
  // Compare the case with all reports hidden: hidden entries still keep a group in the panel,
  // while lists with no entries at all do not.
  EXPECT_EQ(GroupIds(model), (std::vector<int>{kGroupOpen}));
}

TEST(TaskPanelModel, DocumentsListPersonsRecipesIngredientsThenLabels) {
  std::vector<OpenDocumentEntry> open;
  CTaskPanelModel model;
  // The model asks this callback for the open documents, so the test changes the vector and
  // rebuilds. The vector is captured by reference and is declared before the model so that it
  // outlives it.
  model.SetOpenDocumentsSource([&] { return open; });
  std::vector<std::pair<ObjectKey, QString>> activated;
  model.SetActivateDocument([&](const ObjectKey& key, const QString& path) { activated.emplace_back(key, path); });

  model.Rebuild(nullptr);
  EXPECT_EQ(model.FindGroup(kGroupDocuments), nullptr);

  // The entries are deliberately out of panel order. The last number is the kind: 3 person, 2
  // recipe, 1 ingredient, 18 label, so the expected order is not a numeric sort by kind. Bread has
  // an empty path text because it was never stored.
  open = {{"Flour", "Flour|2000001|-1|1.ing", ObjectKey(2000001, -1, 1), 1},
          {"Label A", "Label A|2000002|-1|18.lab", ObjectKey(2000002, -1, 18), 18},
          {"Bread", "", ObjectKey(2000003, -1, 2), 2},
          {"Ann", "Ann|2000004|-1|3.per", ObjectKey(2000004, -1, 3), 3},
          {"Cake", "Cake|2000005|-1|2.rec", ObjectKey(2000005, -1, 2), 2}};
  model.Rebuild(nullptr);
  const TaskPanelGroup* documents = model.FindGroup(kGroupDocuments);
  ASSERT_NE(documents, nullptr);
  EXPECT_EQ(Captions(documents), (QStringList{"Ann", "Bread", "Cake", "Flour", "Label A"}));
  // Command ids follow the order in the panel, not that of the source: Flour comes first in the
  // source but is fourth in the panel, so its command is kCommandFirstDocument + 3.
  EXPECT_EQ(documents->items[0].commandId, kCommandFirstDocument);
  EXPECT_EQ(documents->items[4].commandId, kCommandFirstDocument + 4);
  EXPECT_EQ(documents->items[0].iconId, kIconPerson);
  EXPECT_EQ(documents->items[4].iconId, kIconLabel);
  EXPECT_EQ(GroupIds(model), (std::vector<int>{kGroupOpen, kGroupDocuments}));

  // A stored document is found by its path text (key -1), one never stored by its key.
  EXPECT_TRUE(model.OnDocumentItem(1));
  EXPECT_TRUE(model.OnDocumentItem(2));
  // Five documents have positions 0 to 4, so 5 is the first one past the end. A position out of
  // range returns false and must not reach the callback, which the count of two below confirms.
  EXPECT_FALSE(model.OnDocumentItem(5));
  EXPECT_FALSE(model.OnDocumentItem(-1));
  ASSERT_EQ(activated.size(), 2u);
  EXPECT_EQ(activated[0].first.GetKey(), 2000003);
  EXPECT_EQ(activated[0].second, "");
  EXPECT_EQ(activated[1].first.GetKey(), -1);
  EXPECT_EQ(activated[1].second, "Cake|2000005|-1|2.rec");
}

TEST(ReportMenuEntries, TheReportsMenuKeepsTheExportEntryOfTheView) {
  auto recipes = MakeGroups(2, {"/A.rpt", "/B.rpt"});
  recipes->GetQornGroup().HideAt(1);
  // The flag chooses the form of the export entry: true gives the one with dots and the command
  // for report sections, false the plain one. The rest of the menu comes from the same groups.
  const std::vector<MenuEntry> first = ReportsMenuEntries(recipes.get(), true);
  const std::vector<MenuEntry> second = ReportsMenuEntries(recipes.get(), false);
  EXPECT_EQ(Captions(first).last(), "E&xport Report...");
  EXPECT_EQ(first.back().commandId, kCommandExportReportSections);
  EXPECT_EQ(Captions(second).last(), "E&xport Report");
  EXPECT_FALSE(Captions(second).contains("E&xport Report..."));
  // QStringList::contains compares whole strings, so the plain caption is not found inside the one
  // with dots.
  EXPECT_FALSE(Captions(first).contains("E&xport Report"));
  // The additional list starts a section and holds its hidden report in "More...".
  const QStringList captions = Captions(first);
  // indexOf finds the first "Configure...", which closes the built-in list. Counted from there,
  // the additional list follows as separator, A and the popup with B.
  const int configure = static_cast<int>(captions.indexOf("Configure..."));
  EXPECT_EQ(captions.at(configure + 1), "-");
  EXPECT_EQ(captions.at(configure + 2), "A");
  const MenuEntry& more = first.at(configure + 3);
  EXPECT_EQ(more.kind, MenuEntry::Popup);
  EXPECT_EQ(more.commandId, kCommandMoreQorn);
  EXPECT_EQ(Captions(more.children), (QStringList{"B"}));
  // Without a group only the export entry is there.
  EXPECT_EQ(Captions(ReportsMenuEntries(nullptr, false)), (QStringList{"E&xport Report"}));
}

TEST(ReportMenuEntries, NutrientFilesCheckTheSelectedFile) {
  const std::vector<NutrientFileEntry> files = {{56232, "Default", "/n/Default.nut"},
                                                {56233, "Minerals", "/n/Minerals.nut"},
                                                {56433, "Out of range", "/n/Far.nut"}};
  // The selected file is recognised by its path, not by its caption or id. The entry with id
  // 56433, 201 above the first, is left out, and the leading separator moves Minerals to index 2.
  const std::vector<MenuEntry> entries = NutrientFileMenuEntries(files, "/n/Minerals.nut");
  EXPECT_EQ(Captions(entries), (QStringList{"-", "Default", "Minerals"}));
  EXPECT_FALSE(entries[1].checked);
  EXPECT_TRUE(entries[2].checked);
  // Without files the separator is left out too, so the menu doesn't end in a stray line.
  EXPECT_TRUE(NutrientFileMenuEntries({}, "/n/Minerals.nut").empty());
}

TEST(FrameSkin, DefaultSkinsThemesAndPreferences) {
  CFrameSkin skin;
  // The folder doesn't exist, so the sections, style sheets and palettes checked below come from
  // the packages the program draws itself.
  skin.SetStylesFolder("/nowhere/Styles/");
  struct Case {
    int index;
    const char* file;
    const char* settings;
    int theme2Becomes;
  } cases[] = {{0, "Office2007.cjstyles", "", 5},
               {1, "WinXP.Luna.cjstyles", "NormalBlue.INI", 2},
               {2, "WinXP.Royale.cjstyles", "NormalRoyale.INI", 2},
               {3, "Vista.cjstyles", "NormalBlack.INI", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    skin.SetDefaultSkin(c.index);
    EXPECT_EQ(skin.GetSkinPath(), QStringLiteral("/nowhere/Styles/") + c.file);
    EXPECT_EQ(skin.GetSettingsFile(), c.settings);
    ASSERT_NE(skin.ActiveSection(), nullptr);
    EXPECT_FALSE(skin.ActiveSection()->styleSheet.isEmpty());
    EXPECT_TRUE(skin.ActiveSection()->palette.contains("window"));
    // Only the Office2007 package turns theme 2 into 5. Theme 3, set next, stays 3 with each of
    // the four skins, also right after that change.
    skin.SetTheme(2);
    EXPECT_EQ(skin.GetTheme(), c.theme2Becomes);
    skin.SetTheme(3);
    EXPECT_EQ(skin.GetTheme(), 3);
  }
  // Only 0 to 3 name a skin. The loop starts with skin 3 still set, so an unknown index has to
  // clear the former path and section, not just leave them.
  for (int index : {4, -1, 99}) {
    skin.SetDefaultSkin(index);
    EXPECT_EQ(skin.GetSkinPath(), "");
    EXPECT_EQ(skin.ActiveSection(), nullptr);
  }

  skin.SetDefaultSkin(1);
  skin.SetApplyFrame(0);
  skin.SetLunaTheme(2);
  skin.SetTheme(2);
  CPreferences preferences;
  skin.SavePreferences(preferences);
  EXPECT_EQ(preferences.SkinIniFilePath, "NormalBlue.INI");
  EXPECT_EQ(preferences.ApplyFrame, 0);
  CFrameSkin restored;
  // The restored skin is never given a styles folder, so the full path of the package has to
  // travel in the preferences. ApplyFrame 0 leaves metrics and colours as the only options.
  restored.LoadPreferences(preferences);
  EXPECT_EQ(restored.GetSkinPath(), skin.GetSkinPath());
  EXPECT_EQ(restored.GetApplyOptions(), kApplyMetrics | kApplyColors);
  EXPECT_EQ(restored.GetLunaTheme(), 2);
  EXPECT_EQ(restored.ActiveSection()->settingsFile, "NormalBlue.INI");
}

TEST(StylePackage, AFolderIsReadAsDataAndNamesNoFileOutsideIt) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath("Office2007.cjstyles");
  QDir().mkpath(folder);
  // A failed ASSERT in a lambda leaves only the lambda, not the test. The file closes when f goes
  // out of scope, so its text is on disk before a package is loaded.
  auto write = [](const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // This file really exists one level above the package. The empty style sheet expected for
  // Escape.ini therefore can't be explained by a missing file.
  write(QDir(dir.path()).filePath("secret.qss"), "QWidget { color: red; }");
  write(folder + "/Themes.ini",
        "[Theme]\r\nDisplayName=Office Green\r\n"
        "[file.NormalGreen.ini]\r\nColorSchemes=NormalGreen\r\nSizes=NormalSize,LargeFonts\r\n"
        "Palette=green.ini\r\nStyleSheet=green.qss\r\nFontSize=11\r\n"
        "[file.Escape.ini]\r\nStyleSheet=../secret.qss\r\nPalette=/etc/passwd\r\n");
  write(folder + "/green.ini", "[Palette]\r\nWindow=#00ff00\r\nText=not a colour\r\n");
  write(folder + "/green.qss", "QToolBar { background: green; }");

  CStylePackage package;
  ASSERT_TRUE(package.Load(folder));
  EXPECT_EQ(package.GetDisplayName(), "Office Green");
  // The section is written as file.NormalGreen.ini and found under another case. Palette keys are
  // lower case in the same way: "Window" in the file is read back as "window".
  const StyleSection* green = package.FindSection("normalgreen.INI");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->sizes, (QStringList{"NormalSize", "LargeFonts"}));
  EXPECT_EQ(green->palette.value("window"), QColor(0, 255, 0));
  // A value that is no colour leaves its key out, so a look-up can't return an invalid colour as
  // if it had been set.
  EXPECT_FALSE(green->palette.contains("text"));
  EXPECT_EQ(green->styleSheet, "QToolBar { background: green; }");
  EXPECT_EQ(green->fontPointSize, 11);
  // The section itself is kept; only its two references out of the folder are dropped.
  const StyleSection* escape = package.FindSection("Escape.ini");
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(escape->styleSheet, "");
  EXPECT_TRUE(escape->palette.isEmpty());

  // The folder takes the place of the drawn package of its name; theme 2 still becomes 5.
  CFrameSkin skin;
  skin.SetStylesFolder(dir.path() + "/");
  skin.SetDefaultSkin(0);
  ASSERT_NE(skin.ActiveSection(), nullptr);
  EXPECT_EQ(skin.Package().GetDisplayName(), "Office Green");
  skin.SetTheme(2);
  EXPECT_EQ(skin.GetTheme(), 5);

  // The parent folder contains a package but has no Themes.ini of its own, so it doesn't load as
  // one.
  EXPECT_FALSE(CStylePackage().Load(dir.path()));

  // A font size is read as every whole number of a file is: "12.0" is 12 (it was none, the system's).
  const struct {
    const char* text;
    int size;
  } sizes[] = {{"12.0", 12}, {" 9 ", 9}, {"12abc", 0}, {"1,2", 0}, {"73", 0}, {"-1", 0}, {"0x10", 0}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.text);
    // Opening for writing truncates the file, so each round leaves a single section, and front()
    // is the one with the size under test. Text after the digits, a comma, hex, a negative number
    // and 73 all give 0.
    write(folder + "/Themes.ini", QByteArray("[file.A.ini]\r\nFontSize=") + c.text + "\r\n");
    CStylePackage sized;
    ASSERT_TRUE(sized.Load(folder));
    EXPECT_EQ(sized.GetSections().front().fontPointSize, c.size);
  }
}

TEST(TaskPanelTheme, EachThemeAndColourChoiceHasItsLook) {
  QPalette plain(QColor(0xd4, 0xd0, 0xc8));
  plain.setColor(QPalette::Base, Qt::white);
  plain.setColor(QPalette::Highlight, QColor(0x31, 0x6a, 0xc5));
  // Differs from the plain palette only in highlight and button, which is enough to tell looks
  // that follow the frame from fixed ones.
  QPalette green = plain;
  green.setColor(QPalette::Highlight, QColor(0x20, 0x80, 0x20));
  green.setColor(QPalette::Button, QColor(0xc0, 0xe0, 0xc0));

  // The dialog's seven radios: 0 to 3 with the frame's colours (6), then theme 2 in 1 to 3.
  const std::pair<int, int> radios[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {2, 1}, {2, 2}, {2, 3}};
  std::vector<TaskPanelColors> looks;
  for (const auto& [theme, colour] : radios) {
    const auto look = TaskPanelColorsOf(theme, colour, plain);
    ASSERT_TRUE(look) << theme << "/" << colour;
    EXPECT_NE(look->caption, look->backgroundBottom) << theme << "/" << colour << ": captions stand out";
    // Each look is compared with the ones before it, 21 pairs for the seven radios, so no two
    // choices in the dialog look alike.
    for (const TaskPanelColors& other : looks) EXPECT_NE(*look, other) << theme << "/" << colour;
    looks.push_back(*look);
  }

  // Blue, olive and metallic are fixed colours; the other looks follow the frame's palette.
  for (int colour : {1, 2, 3}) EXPECT_EQ(TaskPanelColorsOf(2, colour, plain), TaskPanelColorsOf(2, colour, green));
  // Two empty results would be equal and fail here, so the check also shows that at least one of
  // the palettes yields a look.
  for (int theme : {0, 1, 2, 3}) EXPECT_NE(TaskPanelColorsOf(theme, 6, plain), TaskPanelColorsOf(theme, 6, green));
  EXPECT_EQ(TaskPanelColorsOf(2, 2, plain)->backgroundTop, QColor(204, 217, 173));

  // Theme 5 is theme 2 of an "Office2007" package; a colour choice changes no other theme, and a
  // choice outside 1..3 is the frame's colours.
  for (int colour : {0, 1, 2, 3, 6, 7})
    EXPECT_EQ(TaskPanelColorsOf(5, colour, plain), TaskPanelColorsOf(2, colour, plain));
  for (int theme : {0, 1, 3})
    for (int colour : {1, 2, 3}) EXPECT_EQ(TaskPanelColorsOf(theme, colour, plain), TaskPanelColorsOf(theme, 6, plain));
  EXPECT_EQ(TaskPanelColorsOf(2, 0, plain), TaskPanelColorsOf(2, 6, plain));

  // No theme yet (-1) and themes without a look leave the panel in the frame's palette.
  for (int theme : {-1, 4, 6, 12}) EXPECT_FALSE(TaskPanelColorsOf(theme, 6, plain)) << theme;
}
