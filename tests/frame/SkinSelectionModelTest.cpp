// The "Skins and Style" choices without the dialog: the package scanner, the colour and size
// boxes, and what each choice does to the frame's skin.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/FrameSkin.h"
#include "frame/SkinSelectionModel.h"
#include "frame/StyleFiles.h"
#include "support/PrintQString.h"

using namespace frame;

namespace {

// The cases fix the parser's rules. Sections and keys match in any letter case, blanks around them
// are dropped, and .ini is added only where the name lacks it: NormalBlue becomes NormalBlue.ini,
// Large.INI stays. A section yields its theme once it has both a scheme and a size, and later keys
// in it are ignored. An empty value does not count, so "ColorSchemes=" followed by
// "ColorSchemes=Red" gives Red.
TEST(SkinSelectionModel, ReadThemesIniKeepsOneThemePerCompleteFileSection) {
  const struct {
    const char* name;
    const char* text;
    std::vector<ThemeInfo> themes;
  } cases[] = {
      {"scheme and size",
       "[file.NormalBlue]\nColorSchemes=NormalBlue\nSizes=NormalSize\n",
       {{"NormalBlue.ini", "NormalBlue", "NormalSize"}}},
      {"name with .ini, CRLF, blanks and comments",
       "; comment\r\n\r\n  [FILE.Large.INI]\r\n  colorschemes =  Blue \r\nSIZES= Large\r\n",
       {{"Large.INI", "Blue", "Large"}}},
      {"a scheme without a size gives nothing", "[file.Green]\nColorSchemes=Green\n", {}},
      {"keys outside a file section",
       "ColorSchemes=Blue\nSizes=Normal\n[Theme]\nColorSchemes=Blue\nSizes=Normal\n",
       {}},
      {"another section ends the file section", "[file.A]\nColorSchemes=Blue\n[Other]\nSizes=Normal\n", {}},
      {"one theme per section",
       "[file.A]\nColorSchemes=Blue\nSizes=Normal\nColorSchemes=Red\nSizes=Large\n",
       {{"A.ini", "Blue", "Normal"}}},
      {"a file section without a name",
       "[file]\nColorSchemes=Blue\nSizes=Normal\n[file.]\nColorSchemes=B\nSizes=N\n",
       {}},
      {"an empty key or value",
       "[file.A]\n=Blue\nColorSchemes=\nSizes=Normal\nColorSchemes=Red\n",
       {{"A.ini", "Red", "Normal"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ThemeInfo> themes = CSkinSelectionModel::ReadThemesIni(QString::fromLatin1(c.text));
    // An assertion, because the loop below uses one index for both lists.
    ASSERT_EQ(themes.size(), c.themes.size());
    for (size_t i = 0; i < themes.size(); ++i) {
      EXPECT_EQ(themes[i].iniFile, c.themes[i].iniFile);
      EXPECT_EQ(themes[i].colorScheme, c.themes[i].colorScheme);
      EXPECT_EQ(themes[i].size, c.themes[i].size);
    }
  }
}

// A local and a system styles folder with listed and unlisted packages.
class SkinSelectionModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    local = dir.path() + "/local/";
    system = dir.path() + "/system/";
    // Three of the four sections are complete, which gives the theme indexes used below: 0 is Blue
    // Normal, 1 is Blue Large and 2 is Red Large. Green has no size and takes no index.
    WriteStyleFile(local + "A.cjstyles/Themes.ini",
                   "[Theme]\nDisplayName=Alpha\n"
                   "[file.Blue]\nColorSchemes=Blue\nSizes=Normal\n"
                   "[file.BlueLarge]\nColorSchemes=Blue\nSizes=Large\n"
                   "[file.Green]\nColorSchemes=Green\n"
                   "[file.Red]\nColorSchemes=Red\nSizes=Large\n");
    // From here to File.cjstyles each entry lacks one thing a listed package needs: the
    // Themes.ini, a display name, a complete theme, the folder suffix, and last the folder itself,
    // as File.cjstyles is a plain file.
    QDir().mkpath(local + "NoIni.cjstyles");
    WriteStyleFile(local + "NoName.msstyles/Themes.ini", "[file.Blue]\nColorSchemes=Blue\nSizes=Normal\n");
    WriteStyleFile(local + "NoThemes.cjstyles/Themes.ini",
                   "[Theme]\nDisplayName=Empty\n[file.Green]\nColorSchemes=Green\n");
    WriteStyleFile(local + "Plain/Themes.ini",
                   "[Theme]\nDisplayName=Plain\n[file.Blue]\nColorSchemes=Blue\nSizes=Normal\n");
    WriteStyleFile(local + "File.cjstyles",
                   "[Theme]\nDisplayName=File\n[file.Blue]\nColorSchemes=Blue\nSizes=Normal\n");
    // This one must be found: the scan goes into subfolders and accepts the suffix in capitals.
    WriteStyleFile(local + "sub/Deep.MSSTYLES/Themes.ini",
                   "[Theme]\nDisplayName=Deep\n[file.Blue]\nColorSchemes=Blue\nSizes=Normal\n");
    // Lower-case keys, blanks around the equals sign and a section name that already ends in .ini
    // must not keep a package off the list.
    WriteStyleFile(system + "S.cjstyles/Themes.ini",
                   "[theme]\ndisplayname = System One\n[file.Grey.ini]\nColorSchemes=Grey\nSizes=Normal\n");
    // The skin has its own styles folder, from which the default skins are resolved. The folders
    // given to the model are set separately in each test that lists packages.
    skin.SetStylesFolder(local);
  }

  QStringList Names() const {
    QStringList names;
    for (const SkinInfo& style : model.Styles()) names << style.displayName;
    return names;
  }

  QTemporaryDir dir;
  QString local, system;
  CFrameSkin skin;
  int refreshed = 0;
  // Declared last, because the model is built on skin and its callback counts in refreshed: both
  // exist before it and outlive it.
  CSkinSelectionModel model{skin, [this] { ++refreshed; }};
};

TEST_F(SkinSelectionModelTest, ListsOnlyNamedPackagesWithThemesFromBothSources) {
  model.SetFolders(local, system);
  model.ReloadStyles(CSkinSelectionModel::LocalStyles);
  EXPECT_EQ(Names(), (QStringList{"Alpha", "Deep"}));
  // The folder ends in a slash, and filePath joins the name to it without doubling that slash.
  EXPECT_EQ(model.Styles()[0].path, QDir(local).filePath("A.cjstyles"));
  EXPECT_EQ(model.Styles()[0].themes.size(), 3u);  // the scheme without a size gives no theme
  EXPECT_EQ(model.SelectedStyle(), -1);

  // Switching sources empties both boxes and clears the selection.
  model.SelectStyle(0);
  // The boxes must hold rows first, or finding them empty after the reload would prove nothing.
  ASSERT_FALSE(model.ColorRows().empty());
  // The local source comes second, so the loop also shows that going back to it does not bring the
  // earlier selection back.
  for (int source : {CSkinSelectionModel::SystemStyles, CSkinSelectionModel::LocalStyles}) {
    model.ReloadStyles(source);
    EXPECT_EQ(model.SelectedStyle(), -1);
    EXPECT_TRUE(model.ColorRows().empty());
    EXPECT_TRUE(model.SizeRows().empty());
    EXPECT_EQ(model.ColorRow(), -1);
    EXPECT_EQ(model.SizeRow(), -1);
    const QStringList expected =
        source == CSkinSelectionModel::SystemStyles ? QStringList{"System One"} : QStringList{"Alpha", "Deep"};
    EXPECT_EQ(Names(), expected);
  }

  // A missing folder lists nothing.
  model.SetFolders(local, dir.path() + "/missing/Styles/");
  // The changed folder is followed by a new reload of the system source, which held one package a
  // moment ago and must now be empty.
  model.ReloadStyles(CSkinSelectionModel::SystemStyles);
  EXPECT_TRUE(model.Styles().empty());
  EXPECT_EQ(CSkinSelectionModel::SystemStylesFolder(), "/usr/share/vardolin/Styles/");
}

TEST_F(SkinSelectionModelTest, EveryChoiceLoadsItsThemeAtOnce) {
  model.SetFolders(local, system);
  model.ReloadStyles(CSkinSelectionModel::LocalStyles);
  const QString alpha = model.Styles()[0].path;

  model.SelectStyle(0);
  // Each text once, pointing at its first theme.
  ASSERT_EQ(model.ColorRows().size(), 2u);
  // The theme member is an index into the package's themes and not a row number: Red is in row 1
  // but points at theme 2, since Blue takes up themes 0 and 1.
  EXPECT_EQ(model.ColorRows()[0].text, "Blue");
  EXPECT_EQ(model.ColorRows()[0].theme, 0);
  EXPECT_EQ(model.ColorRows()[1].text, "Red");
  EXPECT_EQ(model.ColorRows()[1].theme, 2);
  ASSERT_EQ(model.SizeRows().size(), 2u);
  EXPECT_EQ(model.SizeRows()[1].text, "Large");
  EXPECT_EQ(model.SizeRows()[1].theme, 1);
  EXPECT_EQ(model.ColorRow(), 0);
  EXPECT_EQ(model.SizeRow(), 0);
  EXPECT_EQ(skin.GetSkinPath(), alpha);
  EXPECT_EQ(skin.GetSettingsFile(), "Blue.ini");
  EXPECT_NE(skin.ActiveSection(), nullptr);  // "[file.Blue]" is the package's "Blue.ini"
  // Reloading the list has not redrawn anything; the single refresh comes from SelectStyle.
  EXPECT_EQ(refreshed, 1);

  // One choice after the other, from Blue / Normal.
  enum Box { Color, Size };
  // The steps build on each other, so their order matters. Size Large turns Blue into
  // BlueLarge.ini, and Red in Large gives Red.ini. Red in Normal does not exist, so Red.ini stays.
  // Without metrics the scheme alone decides: Red gives Red.ini, and Blue gives Blue.ini, its
  // first theme, although the size row is still Large.
  const struct {
    const char* name;
    bool metrics;
    Box box;
    int row;
    bool loaded;
    const char* settings;
  } steps[] = {
      {"the size picks the theme of the scheme", true, Size, 1, true, "BlueLarge.ini"},
      {"another scheme in that size", true, Color, 1, true, "Red.ini"},
      {"no theme of that scheme and size keeps the skin", true, Size, 0, false, "Red.ini"},
      {"without metrics the scheme's first theme", false, Size, 1, true, "Red.ini"},
      {"without metrics whatever the size", false, Color, 0, true, "Blue.ini"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    model.SetApplyMetrics(s.metrics);
    EXPECT_EQ(model.ApplyMetrics(), s.metrics);
    // Read after SetApplyMetrics, so the count below covers the colour or size choice alone.
    const int before = refreshed;
    if (s.box == Color)
      model.SelectColor(s.row);
    else
      model.SelectSize(s.row);
    EXPECT_EQ(refreshed, before + 1);  // redrawn whether a theme was found or not
    EXPECT_EQ(skin.GetSkinPath(), alpha);
    EXPECT_EQ(skin.GetSettingsFile(), s.settings);
    // ApplyTheme runs once more for its result. It comes last in the step, so it cannot disturb
    // the refresh count checked above.
    EXPECT_EQ(model.ApplyTheme(), s.loaded);
  }

  // No colour row: nothing happens.
  model.SelectColor(-1);
  // Read after SelectColor, so the comparison is about ApplyTheme alone.
  const int before = refreshed;
  EXPECT_FALSE(model.ApplyTheme());
  EXPECT_EQ(refreshed, before);
}

TEST_F(SkinSelectionModelTest, DefaultSkinsApplyOptionsAndTaskPanelThemes) {
  model.SetDefaultSkin(1);
  // SetUp writes no such package: the path is made from the styles folder and the skin's fixed
  // name, whether or not the folder exists.
  EXPECT_EQ(skin.GetSkinPath(), local + "WinXP.Luna.cjstyles");
  model.SetDefaultSkin(4);  // "Default": no package, the plain style
  EXPECT_EQ(skin.GetSkinPath(), "");
  EXPECT_EQ(skin.ActiveSection(), nullptr);

  model.SetApplyFrame(false);
  model.SetApplyColors(false);
  // All three options start out set, so with frame and colours cleared only the metrics bit is
  // left.
  EXPECT_EQ(skin.GetApplyOptions(), kApplyMetrics);
  EXPECT_FALSE(model.ApplyFrame());
  model.SetApplyColors(true);
  EXPECT_EQ(skin.GetApplyOptions(), kApplyMetrics | kApplyColors);

  // Radios 0 to 3 are the theme numbers themselves, with the Luna value 6. Radios 4 to 6 all mean
  // theme 2, with a Luna value of the radio less 3, so radio 5 gives 2.
  const struct {
    int radio, theme, luna;
  } themes[] = {{0, 0, 6}, {1, 1, 6}, {2, 2, 6}, {3, 3, 6}, {4, 2, 1}, {5, 2, 2}, {6, 2, 3}};
  for (const auto& t : themes) {
    // The skin path is still empty from the "Default" skin above, so radio 2 gives plain theme 2
    // here.
    model.SetTaskPanelTheme(t.radio);
    EXPECT_EQ(skin.GetTheme(), t.theme) << t.radio;
    EXPECT_EQ(skin.GetLunaTheme(), t.luna) << t.radio;
  }
  // The skin has to be set before the panel theme, since the same radio 2 leads to 5 only when
  // that package is in use.
  model.SetDefaultSkin(0);  // theme 2 over the Office 2007 package is drawn as 5
  model.SetTaskPanelTheme(2);
  EXPECT_EQ(skin.GetTheme(), 5);
}

}  // namespace
