#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "app/WindowLayouts.h"
#include "platform/IniFile.h"

namespace {
// An application whose preferences write to an INI file of the test's own.
struct LayoutApp {
  LayoutApp() {
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ini = QDir(folder.path()).filePath(QStringLiteral("VardolinSQL.ini"));
    app.GetPreferences()->SetIniFile(ini);
  }
  void Write(const QString& section, const QString& key, const QString& value) {
    ASSERT_TRUE(platform::WriteProfileString(ini, section, key, value));
  }
  QTemporaryDir folder;
  QString ini;
  CVardolinApp app;
};

const RECT kClient{0, 0, 800, 600};
}  // namespace

TEST(WindowLayouts, AStoredPlacementIsFittedIntoTheClientArea) {
  LayoutApp t;
  const struct {
    const char* stored;
    RECT expected;
    uint32_t show;
    RECT client = kClient;
  } cases[] = {
      // Inside: unchanged, show command included (3: maximised).
      {"0 44 -1 -1 -1 -1 10 20 410 320 3", {10, 20, 410, 320}, 3},
      // Beyond the right edge by 100: moved left.
      {"0 44 -1 -1 -1 -1 100 50 900 250 1", {0, 50, 800, 250}, 1},
      // Wider than the client area: the left edge stops at 0.
      {"0 44 -1 -1 -1 -1 50 0 1000 100 1", {0, 0, 800, 100}, 1},
      // Below the bottom edge: moved up.
      {"0 44 -1 -1 -1 -1 0 500 100 700 1", {0, 400, 100, 600}, 1},
      // Ten numbers: not used; the default is the top-left quarter.
      {"0 44 -1 -1 -1 -1 10 20 410 320", {0, 0, 400, 300}, 1},
      // Wholly left of (above) the area: inside it at the start, its size kept.
      {"0 44 -1 -1 -1 -1 -500 0 -100 100 1", {0, 0, 400, 100}, 1},
      {"0 44 -1 -1 -1 -1 10 -300 210 -100 1", {10, 0, 210, 200}, 1},
      // An area that does not start at 0 (a second screen): the edges stop at its start.
      {"0 44 -1 -1 -1 -1 10 20 410 320 1", {100, 50, 410, 320}, 1, {100, 50, 900, 650}},
      {"0 44 -1 -1 -1 -1 0 0 2000 100 1", {100, 50, 900, 100}, 1, {100, 50, 900, 650}},
  };
  for (const auto& c : cases) {
    t.Write(QStringLiteral("CRecipeView"), QStringLiteral("Placement"), QString::fromLatin1(c.stored));
    const WINDOWPLACEMENT wp = t.app.LoadFramePlacement(QStringLiteral("CRecipeView"), c.client);
    EXPECT_EQ(wp.rcNormalPosition, c.expected) << c.stored;
    EXPECT_EQ(wp.showCmd, c.show) << c.stored;
  }
  // Nothing stored: the default placement.
  const WINDOWPLACEMENT fresh = t.app.LoadFramePlacement(QStringLiteral("CNoSuchView"), RECT{0, 0, 801, 601});
  EXPECT_EQ(fresh.rcNormalPosition, (RECT{0, 0, 400, 300}));
  EXPECT_EQ(fresh.ptMinPosition, (POINT{-1, -1}));
  EXPECT_EQ(fresh.length, 44u);
}

// A frame opens at least as large as its content needs: the stored (or default) rectangle grows
// to the right and down, and is then fitted into the client area like any other.
TEST(WindowLayouts, APlacementGrowsToWhatTheContentNeeds) {
  LayoutApp t;
  const struct {
    const char* stored;  // null: nothing stored
    int minWidth, minHeight;
    RECT expected;
  } cases[] = {
      // The default quarter (400 x 300) is too small: it grows from the top-left corner.
      {nullptr, 620, 520, {0, 0, 620, 520}},
      // A stored rectangle larger than the content needs keeps its size.
      {"0 44 -1 -1 -1 -1 10 20 710 520 1", 620, 480, {10, 20, 710, 520}},
      // Grown in one direction only.
      {"0 44 -1 -1 -1 -1 10 20 410 520 1", 620, 480, {10, 20, 630, 520}},
      // Grown past the right and bottom edges: moved back inside.
      {"0 44 -1 -1 -1 -1 300 200 500 400 1", 620, 520, {180, 80, 800, 600}},
      // More than the area holds: the whole area (the pages then scroll).
      {"0 44 -1 -1 -1 -1 10 20 410 320 1", 1200, 900, {0, 0, 800, 600}},
  };
  for (const auto& c : cases) {
    const QString section = c.stored ? QStringLiteral("CVardolinView") : QStringLiteral("CNoSuchView");
    if (c.stored) t.Write(section, QStringLiteral("Placement"), QString::fromLatin1(c.stored));
    const WINDOWPLACEMENT wp = t.app.LoadFramePlacement(section, kClient, c.minWidth, c.minHeight);
    EXPECT_EQ(wp.rcNormalPosition, c.expected) << (c.stored ? c.stored : "default");
  }
}

TEST(WindowLayouts, APlacementSurvivesASaveAndALoad) {
  LayoutApp t;
  WINDOWPLACEMENT wp = windowlayout::DefaultFramePlacement(kClient);
  wp.rcNormalPosition = {30, 40, 330, 240};
  wp.showCmd = windowlayout::kShowMaximized;
  ASSERT_TRUE(t.app.SaveFramePlacement(QStringLiteral("CVardolinView"), wp));
  EXPECT_EQ(platform::ReadProfileString(t.ini, QStringLiteral("CVardolinView"), QStringLiteral("Placement"), {}, 512),
            QStringLiteral("0 44 -1 -1 -1 -1 30 40 330 240 3"));
  EXPECT_EQ(t.app.LoadFramePlacement(QStringLiteral("CVardolinView"), kClient), wp);
}

TEST(WindowLayouts, ColumnWidthsAreKeptAsTheCallersText) {
  LayoutApp t;
  QString tree;
  EXPECT_FALSE(t.app.LoadTreeColumnWidths(QStringLiteral("CItemTree"), tree));
  ASSERT_TRUE(t.app.SaveTreeColumnWidths(QStringLiteral("CItemTree"), QStringLiteral("200,80;1"), QStringLiteral("2")));
  EXPECT_FALSE(t.app.LoadTreeColumnWidths(QStringLiteral("CItemTree"), tree));  // another key
  ASSERT_TRUE(t.app.LoadTreeColumnWidths(QStringLiteral("CItemTree"), tree, QStringLiteral("2")));
  EXPECT_EQ(tree, QStringLiteral("200,80;1"));

  QList<uint16_t> widths{7};
  EXPECT_FALSE(t.app.LoadGridColumnWidths(QStringLiteral("CFileGrid"), widths));
  EXPECT_EQ(widths, QList<uint16_t>{7});  // a missing entry leaves the list
  widths.clear();
  ASSERT_TRUE(t.app.SaveGridColumnWidths(QStringLiteral("CFileGrid"), QStringLiteral("120 80 45")));
  ASSERT_TRUE(t.app.LoadGridColumnWidths(QStringLiteral("CFileGrid"), widths));
  EXPECT_EQ(widths, (QList<uint16_t>{120, 80, 45}));
}

TEST(WindowLayouts, CheckForUpdatesFollowsTheSetting) {
  LayoutApp t;
  EXPECT_TRUE(t.app.IsCheckForUpdatesEnabled());
  t.app.GetPreferences()->CheckForUpdates = 0;
  EXPECT_FALSE(t.app.IsCheckForUpdatesEnabled());
}
