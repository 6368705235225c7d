// The path texts of item documents: stored paths, key texts read back, disk flags and the
// recent-file display name.
#include "app/ItemPathText.h"

#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "util/ObjectKey.h"

namespace {

TEST(ItemPathTextTest, StoredPathsNameTheItemWithItsNineReservedCharactersBlanked) {
  struct Case {
    QString name, text, stored;
  } cases[] = {
      {"Apple Pie", "2000123|-1|2.rec", "Apple Pie|2000123|-1|2.rec"},
      {"Pie: Apple|Cherry", "2000123|-1|2.rec", "Pie  Apple Cherry|2000123|-1|2.rec"},
      {R"(a*b\c/d?e"f<g>h)", "7|1|1.ing", "a b c d e f g h|7|1|1.ing"},
      // Not a key text (one "|", or three): stored as given.
      {"Apple Pie", "/data/pie.tqx|2000123", "/data/pie.tqx|2000123"},
      {"Apple Pie", "Apple Pie|2000123|-1|2.rec", "Apple Pie|2000123|-1|2.rec"},
      {"Apple Pie", " NEW FROM DISK", " NEW FROM DISK"},
  };
  for (const Case& c : cases) EXPECT_EQ(itempath::MakeStoredPath(c.name, c.text), c.stored) << c.text.toStdString();
  EXPECT_EQ(itempath::GetValidFileName(QStringLiteral("Pie: A/B")), QStringLiteral("Pie_ A_B"));
}

TEST(ItemPathTextTest, TheKeyIsReadBackFromStoredAndRootedPaths) {
  struct Case {
    QString path;
    ObjectKey key;
  } cases[] = {
      {"2000123|-1|2.rec", ObjectKey(2000123, -1, 2)},
      // A stored path as the recent files keep it.
      {"Apple Pie|2000123|-1|2.rec", ObjectKey(2000123, -1, 2)},
      // A stored path that full-path expansion put a folder in front of.
      {"/home/cook/Apple Pie|2000123|-1|2.rec", ObjectKey(2000123, -1, 2)},
      {R"(C:\Recipes\Apple Pie|2000123|-1|2.rec)", ObjectKey(2000123, -1, 2)},
      {"/data/pie.tqx|2000123|1|2 FROM DISK.rec", ObjectKey(2000123, 1, 2)},
      {"17|1|18.lab", ObjectKey(17, 1, 18)},
  };
  for (const Case& c : cases) {
    ObjectKey key;
    ASSERT_TRUE(itempath::ParseKey(c.path, key)) << c.path.toStdString();
    EXPECT_EQ(key, c.key) << c.path.toStdString();
  }
  ObjectKey untouched(5, 1, 1);
  EXPECT_FALSE(itempath::ParseKey(QStringLiteral("/no/bar/here.rec"), untouched));
  EXPECT_EQ(untouched, ObjectKey(5, 1, 1));
  // A path of any length: no limit of the old file systems applies.
  const QString longName = QString(400, QLatin1Char('x'));
  EXPECT_EQ(itempath::MakeStoredPath(longName, QStringLiteral("7|1|1.ing")).size(), 410);
}

TEST(ItemPathTextTest, KeyAndDiskTextsAndTheirFlags) {
  const ObjectKey key(2000123, 1, 2);
  EXPECT_EQ(itempath::KeyPathText(key, QStringLiteral(".rec")), QStringLiteral("2000123|1|2.rec"));
  EXPECT_EQ(itempath::DiskPathText(QStringLiteral("/d/pie.tqx"), key, false, QStringLiteral(".rec")),
            QStringLiteral("/d/pie.tqx|2000123|1|2 FROM DISK.rec"));
  struct Case {
    QString text;
    int flags;
  } cases[] = {
      {"/d/pie.tqx|2000123|1|2 FROM DISK.rec", itempath::kFromDisk},
      {"/d/pie.tqx|2000123|1|2 NEW FROM DISK.rec", itempath::kFromDisk | itempath::kNewFromDisk},
      {"/d/pie.tqx|2000123|1|2 FROM DISK", itempath::kFromDisk},
      {"Apple Pie|2000123|1|2.rec", 0},
      {"FROM DISK.rec", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(itempath::GetDiskFileFlags(c.text), c.flags) << c.text.toStdString();
}

// A stored path names its item by its key text; the name in front is for show and follows the
// item after a save, the key too after a Save As.
TEST(ItemPathTextTest, StoredPathsOfOneItemAndTheirNameAfterASave) {
  struct Same {
    QString a, b;
    bool same;
  } pairs[] = {
      {"Banana bread|2000001|-1|2.rec", "Banana loaf|2000001|-1|2.REC", true},
      {"Banana bread|2000001|-1|2.rec", "Banana bread|2000002|-1|2.rec", false},
      {"Banana bread|2000001|-1|2.rec", "2000001|-1|2.rec", false},
      {"/d/pie.tqx|2000001|-1|2 FROM DISK.rec", "/e/pie.tqx|2000001|-1|2 FROM DISK.rec", false},
      {"/a/export.vdp", "/a/export.vdp", false},
  };
  for (const Same& p : pairs)
    EXPECT_EQ(itempath::NameTheSameItem(p.a, p.b), p.same) << p.a.toStdString() << " ~ " << p.b.toStdString();

  struct Follow {
    QString path, name;
    ObjectKey key;
    QString followed;
  } follows[] = {
      {"Banana bread|2000001|-1|2.rec", "Banana loaf", ObjectKey(2000001, 1, 2), "Banana loaf|2000001|-1|2.rec"},
      {"Banana bread|2000001|-1|2.rec", "Loaf: v2", ObjectKey(2000009, -1, 2), "Loaf  v2|2000009|-1|2.rec"},
      {"Banana bread|2000001|-1|2", "Banana loaf", ObjectKey(2000009, -1, 2), "Banana loaf|2000009|-1|2"},
      // Texts that are not stored paths stay: a new item's, an item data file's.
      {"", "Banana loaf", ObjectKey(2000001, -1, 2), ""},
      {"/d/pie.tqx|2000001|-1|2 FROM DISK.rec", "Pie", ObjectKey(2000001, -1, 2),
       "/d/pie.tqx|2000001|-1|2 FROM DISK.rec"},
  };
  for (const Follow& f : follows)
    EXPECT_EQ(itempath::FollowItem(f.path, f.name, f.key), f.followed) << f.path.toStdString();
}

TEST(ItemPathTextTest, TheRecentFileListShowsTheItemName) {
  struct Case {
    QString path, shown;
  } cases[] = {
      {"Apple Pie|2000123|-1|2.rec", "Apple Pie"},
      {R"(C:\Apple Pie|2000123|-1|2.rec)", "Apple Pie"},
      {"/data/pie.tqx|2000123|1|2 FROM DISK.rec", "pie.tqx"},
      {"Plain", "Plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(itempath::RecentDisplayName(c.path), c.shown) << c.path.toStdString();
}

}  // namespace
