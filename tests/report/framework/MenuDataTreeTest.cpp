// Report entries, their lists and the tree of additional reports built from a listing: which
// folders stand, which are dropped, the command ids in the order shown, the tooltip markup.
#include <gtest/gtest.h>

#include "report/framework/MenuData.h"
#include "report/framework/MenuDataList.h"
#include "report/framework/MenuDataTreeNode.h"
#include "support/PrintQString.h"

using reportframework::CListedFile;
using reportframework::CMenuData;
using reportframework::CMenuDataList;
using reportframework::CMenuDataTreeNode;

namespace {

// The listing of the given paths below "/AR"; a path ending with '/' is a folder.
QList<CListedFile> Listing(const QStringList& paths) {
  QList<CListedFile> listing;
  for (const QString& path : paths) {
    const bool folder = path.endsWith(QLatin1Char('/'));
    // The closing slash only marks a folder and is cut off: "Empty/" becomes "/AR/Empty" as a
    // folder, and "Sub/c.rpt" becomes the file "/AR/Sub/c.rpt". Sub itself gets no entry of its
    // own in that case, so the scan has to derive it from the path.
    listing.append({QStringLiteral("/AR/") + (folder ? path.chopped(1) : path), folder});
  }
  return listing;
}

// The tree in one line: a folder as "Caption[children]", a report as "Caption#id".
QString Describe(const CMenuDataTreeNode& node) {
  QStringList parts;
  // Children are taken in their stored order, so the text checks sorting as well as structure. The
  // node's own caption is left out, and a folder without children reads "Recipe[]".
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CMenuDataTreeNode& child = *node.GetChild(i);
    parts.append(child.IsFolder() ? child.GetCaption() + QLatin1Char('[') + Describe(child) + QLatin1Char(']')
                                  : child.GetCaption() + QLatin1Char('#') + QString::number(child.GetCommandId()));
  }
  return parts.join(QLatin1Char(' '));
}

// Builds a tree as the menu would, with command ids of 33038 plus the counter. The counter belongs
// to the caller and is raised by one for each report, so it can continue from an earlier scan.
CMenuDataTreeNode Scan(const QStringList& paths, const QStringList& excluded, int& counter) {
  CMenuDataTreeNode root;
  // The root must be a folder, since a node that is none reports no children. The preview folder
  // is set before the scan, which is when pictures are matched to reports.
  root.SetFolder(true);
  root.SetPreviewFolder(QStringLiteral("/AR/Previews"));
  root.ScanFolder(Listing(paths), QStringLiteral("/AR"), {QStringLiteral("rpt")}, 33038, counter, true, true, excluded);
  return root;
}

// One listing and the tree expected from it. The counter starts at 0, so its final value is also
// the number of reports in the tree.
struct TreeCase {
  const char* name;
  QStringList paths;
  QStringList excluded;
  QString tree;
  int counter;
};

TEST(MenuDataTreeTest, ScanningAListingBuildsTheTreeShown) {
  const QStringList recipe = {QStringLiteral("Recipe")};
  // In the first case the folder comes first, so c takes 33038, then a 33039 and b 33040. In the
  // case with excluded folders, r and s are skipped without using up an id, which leaves 33038 for
  // t and 33039 for top.
  const TreeCase cases[] = {
      {"two reports and a subfolder with one: ids in the order shown, folders first",
       {"b.rpt", "a.rpt", "Sub/c.rpt"},
       {},
       "Sub[c#33038] a#33039 b#33040",
       3},
      {"the extension is compared case-sensitively", {"a.rpt", "b.RPT", "c.txt", "d"}, {}, "a#33038", 1},
      {"an empty folder and one without reports are dropped", {"Empty/", "Notes/x.txt", "a.rpt"}, {}, "a#33038", 1},
      {"an excluded folder stands empty at any depth",
       {"Recipe/r.rpt", "Deep/Recipe/s.rpt", "Deep/t.rpt", "top.rpt"},
       recipe,
       "Deep[Recipe[] t#33038] Recipe[] top#33039",
       2},
      {"folders before reports, each by caption case-sensitively",
       {"b.rpt", "B.rpt", "Zed/z.rpt", "Alpha/y.rpt"},
       {},
       "Alpha[y#33038] Zed[z#33039] B#33040 b#33041",
       4},
      {"nothing listed", {}, {}, "", 0},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    int counter = 0;
    const CMenuDataTreeNode root = Scan(c.paths, c.excluded, counter);
    EXPECT_EQ(Describe(root), c.tree);
    EXPECT_EQ(counter, c.counter);
    // Folders left standing empty do not count as leaves: the excluded case shows two of them and
    // still counts just its two reports.
    EXPECT_EQ(root.CountLeaves(), c.counter);
  }
}

TEST(MenuDataTreeTest, TheCounterCarriesOnAndTheKeysAreFullPaths) {
  // Starting at 5, c in Sub gets 33038 + 5 = 33043 and a gets 33044, which leaves the counter at
  // 7. The id 33038 is then unused, and looking it up gives null.
  int counter = 5;
  CMenuDataTreeNode root = Scan({"Sub/c.rpt", "a.rpt"}, {}, counter);
  EXPECT_EQ(counter, 7);
  EXPECT_EQ(root.GetKey(), "/AR");
  CMenuDataTreeNode* c = root.FindByCommandId(33043);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetKey(), "/AR/Sub/c.rpt");
  EXPECT_EQ(root.FindByKey(QStringLiteral("/AR/a.rpt"))->GetCommandId(), 33044);
  EXPECT_EQ(root.FindByCommandId(33038), nullptr);
}

TEST(MenuDataTreeTest, PreviewPicturesGoToReportsOfTheSameTitle) {
  int counter = 0;
  const CMenuDataTreeNode root =
      Scan({"Sales.rpt", "Sub/Sales.rpt", "Other.rpt", "Previews/Sales.bmp", "Previews/Other.png"}, {}, counter);
  // The Previews folder holds no reports, so it is dropped from the tree although its pictures are
  // used. The child indexes below follow this order: Sub, Other, Sales.
  EXPECT_EQ(Describe(root), "Sub[Sales#33038] Other#33039 Sales#33040");
  EXPECT_EQ(root.GetChild(2)->GetPreviewBitmap(), "/AR/Previews/Sales.bmp");
  EXPECT_EQ(root.GetChild(0)->GetChild(0)->GetPreviewBitmap(), "/AR/Previews/Sales.bmp");
  // Other.png is not taken as a preview, so the path stays empty even though its title matches.
  EXPECT_EQ(root.GetChild(1)->GetPreviewBitmap(), "");
}

TEST(MenuDataTreeTest, ADirectScanKeepsEveryFolderAndLooksForNoPictures) {
  int counter = 0;
  CMenuDataTreeNode root;
  root.SetFolder(true);
  root.SetPreviewFolder(QStringLiteral("/AR/Previews"));
  const QList<CListedFile> listing =
      Listing({"b.nut", "a.nut", "Empty/", "Notes/x.txt", "Sub/c.nut", "Recipe/r.nut", "Previews/a.bmp"});
  // The excluded folder stays but is not filled, so r gets no id. Captions are sorted as in the
  // other scan, folders first, and the ids start at 56232.
  root.ScanFolderDirect(listing, QStringLiteral("/AR"), {QStringLiteral("nut")}, 56232, counter, true, true,
                        {QStringLiteral("Recipe")});
  EXPECT_EQ(Describe(root), "Empty[] Notes[] Previews[] Recipe[] Sub[c#56232] a#56233 b#56234");
  EXPECT_EQ(counter, 3);
  // The listing has a picture with the same title as this report, and the preview folder is set,
  // yet no picture is assigned.
  EXPECT_EQ(root.FindByCommandId(56233)->GetPreviewBitmap(), "");

  // Without subfolders: the folder's own files, numbered on from the counter.
  CMenuDataTreeNode flat;
  flat.SetFolder(true);
  // The counter still stands at 3 from the scan above, so numbering continues with 56232 + 3 =
  // 56235.
  flat.ScanFolderDirect(listing, QStringLiteral("/AR"), {QStringLiteral("nut")}, 56232, counter, true, false, {});
  EXPECT_EQ(Describe(flat), "a#56235 b#56236");
}

TEST(MenuDataTreeTest, MarkShownByKeysFollowsTheKeysAndSkipsUnknownOnes) {
  int counter = 0;
  CMenuDataTreeNode root = Scan({"a.rpt", "Sub/b.rpt", "c.rpt"}, {}, counter);
  CMenuDataList output;
  // The output follows the order of the keys and not that of the tree, so c comes before b. The
  // key that matches no report adds nothing, not even an empty entry.
  root.MarkShownByKeys({"/AR/c.rpt", "/AR/gone.rpt", "/AR/Sub/b.rpt"}, output);
  ASSERT_EQ(output.GetCount(), 2);
  EXPECT_EQ(output.GetCaptionAt(0), "c");
  EXPECT_EQ(output.GetCaptionAt(1), "b");
  EXPECT_EQ(root.FindByKey(QStringLiteral("/AR/a.rpt"))->GetShown(), 0);
  EXPECT_EQ(root.FindByKey(QStringLiteral("/AR/c.rpt"))->GetShown(), 1);

  CMenuDataList none;
  root.MarkShownByKeys({"/AR/unknown.rpt"}, none);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(MenuDataTreeTest, DeepCopyGivesAnEqualTreeOfItsOwn) {
  int counter = 0;
  CMenuDataTreeNode root = Scan({"a.rpt", "Sub/b.rpt"}, {}, counter);
  CMenuDataTreeNode copy;
  copy.DeepCopy(root);
  EXPECT_TRUE(copy.IsEqual(root));
  // Sub comes first, so 33038 is report b. Changing it in the copy must make the trees differ and
  // leave the original at 0, which shows that the nodes are not shared.
  copy.FindByCommandId(33038)->SetShown(1);
  EXPECT_FALSE(copy.IsEqual(root));
  EXPECT_EQ(root.FindByCommandId(33038)->GetShown(), 0);
}

TEST(MenuDataTreeTest, AReportNodeHasNoChildrenWhateverItHolds) {
  CMenuDataTreeNode node;
  // The child is stored although the node is not a folder yet; it is merely not counted. Turning
  // the node into a folder brings it to light.
  node.AddChild(CMenuDataTreeNode());
  EXPECT_EQ(node.GetChildCount(), 0);
  node.SetFolder(true);
  EXPECT_EQ(node.GetChildCount(), 1);
}

TEST(MenuDataTest, TooltipMarkupShowsTheCaptionOrThePictureEscaped) {
  // The ampersand and the angle brackets would otherwise be read as markup in the tooltip.
  CMenuData entry(10032, QStringLiteral("Fat & <Salt>"), QString(), 0);
  EXPECT_EQ(entry.GetTooltipMarkup(),
            "<table align=\"center\"><tr><td valign=\"middle\">Fat &amp; &lt;Salt&gt;</td></tr></table>");
  // With a picture set, the caption cell stays empty and a second row holds the image. The quote
  // in the path is escaped, as it would otherwise end the src attribute early.
  entry.SetPreviewBitmap(QStringLiteral("/p/a\"b.bmp"));
  EXPECT_EQ(entry.GetTooltipMarkup(),
            "<table align=\"center\"><tr><td valign=\"middle\"></td></tr>"
            "<tr><td><img src=\"/p/a&quot;b.bmp\"></td></tr></table>");
}

TEST(MenuDataTest, CopyFromKeepsThePreviewFolderAndTheNumber) {
  CMenuData source(7, QStringLiteral("A"), QStringLiteral("/k"), 3);
  source.SetPreviewFolder(QStringLiteral("/src"));
  source.SetPreviewBitmap(QStringLiteral("/b.bmp"));
  source.SetShown(1);
  CMenuData target;
  target.SetPreviewFolder(QStringLiteral("/dst"));
  target.CopyFrom(source);
  // The entries count as equal although their preview folders differ, so the comparison leaves the
  // folder out.
  EXPECT_TRUE(target.IsEqual(source));
  EXPECT_EQ(target.GetPreviewFolder(), "/dst");
  EXPECT_EQ(target.GetNumber(), -1);
}

TEST(MenuDataTest, ListSortIgnoresCaseAndEditsLeaveTheEntries) {
  // The list takes the addresses of these entries, so they must outlive it. Taking one out of the
  // list does not destroy it, which is why apple can be inserted again below.
  CMenuData banana(1, QStringLiteral("Banana"), QString(), 0), apple(2, QStringLiteral("apple"), QString(), 1),
      cherry(3, QStringLiteral("Cherry"), QString(), 2);
  CMenuDataList list;
  list.Add(&banana);
  list.Add(&cherry);
  list.Add(&apple);
  // A comparison by case would give Banana, Cherry, apple, as capitals come before small letters.
  list.Sort();
  EXPECT_EQ(list.GetCaptionAt(0), "apple");
  EXPECT_EQ(list.GetCaptionAt(1), "Banana");
  EXPECT_EQ(list.GetCaptionAt(2), "Cherry");
  list.RemoveAt(0);
  // After the removal two entries are left, and an index beyond the end appends, so apple lands at
  // 2. Reading beyond the end is harmless too: it gives null, or -1 for the command id.
  list.InsertAt(&apple, 99);
  EXPECT_EQ(list.IndexOf(&apple), 2);
  EXPECT_EQ(list.GetAt(5), nullptr);
  EXPECT_EQ(list.GetCommandIdAt(5), -1);
}

}  // namespace
