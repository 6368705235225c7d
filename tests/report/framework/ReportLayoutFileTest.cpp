/*
 * Checks how the column order, widths and sort order of report grids travel through an XML file
 * and back. The file tests save from one ReportModel and load into another that SetUpGrid has put
 * in the built-in layout, so a difference can only come from the file. Describe turns a grid into
 * one comparable line, and ReadRoot looks at the raw XML. Each view has a section of its own name
 * under ReportControls, and a save replaces just that section. A file that cannot be read is moved
 * aside under a free backup name before a new one is written. The last test covers moving columns
 * in the model alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Prompt.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportModel.h"
#include "support/PrintQString.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

using reportframework::LoadReportLayout;
using reportframework::ReportColumn;
using reportframework::ReportModel;
using reportframework::ReportSortColumn;
using reportframework::SaveReportLayout;

namespace {

// Three columns A (item 0), B (item 1), C (item 2) at widths 100, 80, 60, unsorted.
void SetUpGrid(ReportModel& model) {
  // Columns and sort order are both reset, so the function gives the same start whether the model
  // is new or already used.
  model.ClearColumns();
  model.AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("A"), 100));
  model.AddColumn(std::make_unique<ReportColumn>(1, QStringLiteral("B"), 80));
  model.AddColumn(std::make_unique<ReportColumn>(2, QStringLiteral("C"), 60));
  model.SetSortOrder({});
}

// "item:width" per column in order, then the sort order.
QString Describe(const ReportModel& model) {
  // A grid showing C, A, B with B widened to 140 and sorted downwards by B reads "2:60 0:100 1:140
  // sort 1-". The numbers are item indexes, not positions, so a moved column keeps its number.
  QStringList parts;
  for (int i = 0; i < model.GetColumnCount(); ++i)
    parts << QStringLiteral("%1:%2").arg(model.GetColumn(i)->GetItemIndex()).arg(model.GetColumn(i)->GetWidth());
  for (const ReportSortColumn& sort : model.GetSortOrder())
    parts << QStringLiteral("sort %1%2").arg(sort.itemIndex).arg(sort.increasing ? '+' : '-');
  return parts.join(QLatin1Char(' '));
}

// Loads the elements matching the path into a temporary holder and hands the first one to the
// caller, who then owns it. The result is null when loading fails or nothing matches, so callers
// assert on it before use.
std::unique_ptr<CXMLDataNode> ReadRoot(const QString& path) {
  auto holder = std::make_unique<CXMLDataNode>();
  QString error;
  if (!CXMLDataDocument().Load(path, holder.get(), {QStringLiteral("//ReportControls")}, error)) return nullptr;
  // The holder is destroyed on return, so the child has to be taken out of it and not merely
  // pointed to.
  return holder->GetChildCount() ? holder->TakeChildAt(0) : nullptr;
}

// Each test gets a new temporary folder, removed with the fixture. The layout file does not exist
// until a test saves or writes it.
class ReportLayoutFileTest : public ::testing::Test {
 protected:
  QString Path() const { return QDir(dir.path()).filePath(QStringLiteral("ReportControls.xml")); }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ReportLayoutFileTest, TheFirstSaveWritesTheSectionAndTheNextOpenRestoresIt) {
  ReportModel grid;
  SetUpGrid(grid);
  grid.GetColumn(1)->SetWidth(140);
  grid.MoveColumn(2, 0);  // C A B
  // The pair is the item index and whether the order is increasing: item 1, column B, downwards.
  grid.SetSortOrder({{1, false}});
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CFirstView"), grid, {}));

  // The very first save holds the view's section (the first use's layout is not lost).
  const auto root = ReadRoot(Path());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetName(), QStringLiteral("ReportControls"));
  CXMLDataNode* section = root->FindChild(QStringLiteral("CFirstView"));
  ASSERT_TRUE(section);
  CXMLDataNode* columns = section->FindChild(QStringLiteral("Columns"));
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->CountChildren(QStringLiteral("Column")), 3);
  // Columns are written in the order shown, so after the move the first element is column C with
  // item 2.
  EXPECT_EQ(columns->FindChildren(QStringLiteral("Column"))[0]->GetAttribute(QStringLiteral("ItemIndex")),
            QStringLiteral("2"));
  CXMLDataNode* sort = columns->FindChild(QStringLiteral("SortOrder"));
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->GetAttribute(QStringLiteral("Count")), QStringLiteral("1"));
  // Column0 names the first sort entry by its item index, which stays 1 although B now stands
  // last.
  EXPECT_EQ(sort->GetAttribute(QStringLiteral("Column0")), QStringLiteral("1"));
  EXPECT_TRUE(columns->FindChild(QStringLiteral("GroupsOrder")));
  EXPECT_TRUE(section->FindChild(QStringLiteral("Header")));
  EXPECT_TRUE(section->HasAttribute(QStringLiteral("HScrollStep")));

  // This grid starts as A, B, C at 100, 80, 60 and unsorted, so the moved column, the width of 140
  // and the sort must all have come from the file.
  ReportModel reopened;
  SetUpGrid(reopened);
  ASSERT_TRUE(LoadReportLayout(Path(), QStringLiteral("CFirstView"), reopened));
  EXPECT_EQ(Describe(reopened), QStringLiteral("2:60 0:100 1:140 sort 1-"));
}

TEST_F(ReportLayoutFileTest, TwoViewClassesKeepTwoSections) {
  ReportModel first;
  SetUpGrid(first);
  first.GetColumn(0)->SetWidth(33);
  ReportModel second;
  SetUpGrid(second);
  second.GetColumn(2)->SetWidth(77);
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CFirstView"), first, {}));
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CSecondView"), second, {}));
  // The third save changes the first view again after the second view has been written, so it
  // shows both that the old section is replaced and that the neighbour survives.
  first.GetColumn(1)->SetWidth(44);
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CFirstView"), first, {}));  // replaces its own only

  const auto root = ReadRoot(Path());
  ASSERT_TRUE(root);
  // Three saves leave two sections; an appending save would leave three.
  EXPECT_EQ(root->GetChildCount(), 2);
  EXPECT_EQ(root->CountChildren(QStringLiteral("CFirstView")), 1);

  ReportModel a, b;
  SetUpGrid(a);
  SetUpGrid(b);
  ASSERT_TRUE(LoadReportLayout(Path(), QStringLiteral("CFirstView"), a));
  ASSERT_TRUE(LoadReportLayout(Path(), QStringLiteral("CSecondView"), b));
  EXPECT_EQ(Describe(a), QStringLiteral("0:33 1:44 2:60"));
  EXPECT_EQ(Describe(b), QStringLiteral("0:100 1:80 2:77"));
  ReportModel none;
  SetUpGrid(none);
  // A view without a section gets false, and its grid keeps the layout it was set up with.
  EXPECT_FALSE(LoadReportLayout(Path(), QStringLiteral("CThirdView"), none));
  EXPECT_EQ(Describe(none), QStringLiteral("0:100 1:80 2:60"));
}

TEST_F(ReportLayoutFileTest, AMalformedFileOrSectionLeavesTheGridAsSetUp) {
  // One saved column, item 2 at width 10. It is used after the loop, with one more column added to
  // it.
  const QString good = QStringLiteral(
      "<ReportControls><CView><Columns><Column ItemIndex=\"2\" StaticWidth=\"10\"/></Columns></CView>"
      "</ReportControls>");
  // unreadable: the file does not parse, and is moved aside before a new one is written.
  const struct {
    const char* name;
    QString text;
    // True where the whole file is refused and must be kept as a backup; false where the XML is
    // readable and only the view's section is unusable, which the next save simply replaces.
    bool unreadable;
  } cases[] = {
      {"not XML", QStringLiteral("<ReportControls><CView>"), true},
      {"a document type with an entity",
       QStringLiteral("<!DOCTYPE r [<!ENTITY w \"5\">]><ReportControls><CView><Columns>"
                      "<Column ItemIndex=\"2\" StaticWidth=\"&w;\"/></Columns></CView></ReportControls>"),
       true},
      {"no columns", QStringLiteral("<ReportControls><CView/></ReportControls>"), false},
      {"a column without item",
       QStringLiteral("<ReportControls><CView><Columns><Column StaticWidth=\"10\"/>"
                      "</Columns></CView></ReportControls>"),
       false},
      {"a negative width",
       QStringLiteral("<ReportControls><CView><Columns><Column ItemIndex=\"1\" "
                      "StaticWidth=\"-5\"/></Columns></CView></ReportControls>"),
       false},
      {"a sort entry missing",
       QStringLiteral("<ReportControls><CView><Columns><Column ItemIndex=\"1\"/>"
                      "<SortOrder Count=\"2\" Column0=\"1\"/></Columns></CView>"
                      "</ReportControls>"),
       false},
      {"empty", QString(), true},
      {"the layouts inside another document",
       QStringLiteral("<Settings><ReportControls><CView><Columns><Column ItemIndex=\"2\" StaticWidth=\"10\"/>"
                      "</Columns></CView></ReportControls></Settings>"),
       true},
  };
  // The first backup name tried. Each case starts without it, otherwise a backup left by the case
  // before would pass for this one's.
  const QString backup = Path() + QStringLiteral(".bak");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(backup);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.text.toUtf8());
    file.close();
    ReportModel grid;
    SetUpGrid(grid);
    // The sort is set so that a load which fails halfway and has already cleared the sort order
    // would show up, not just one that touches columns.
    grid.SetSortOrder({{0, true}});
    EXPECT_FALSE(LoadReportLayout(Path(), QStringLiteral("CView"), grid));
    EXPECT_EQ(Describe(grid), QStringLiteral("0:100 1:80 2:60 sort 0+"));
    // Saving over it starts a new file that reads back.
    ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}));
    // The second grid starts unsorted, so "sort 0+" in its description proves that the file just
    // saved was read.
    ReportModel back;
    SetUpGrid(back);
    EXPECT_TRUE(LoadReportLayout(Path(), QStringLiteral("CView"), back));
    EXPECT_EQ(Describe(back), QStringLiteral("0:100 1:80 2:60 sort 0+"));
    // What could not be read is kept beside the new file as it was.
    EXPECT_EQ(QFile::exists(backup), c.unreadable);
    if (c.unreadable) {
      QFile kept(backup);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      // The backup must hold the text exactly as it was written, including the empty file, whose
      // backup exists with no bytes.
      EXPECT_EQ(QString::fromUtf8(kept.readAll()), c.text);
    }
  }
  // The well-formed section applies; a saved column the grid lacks is passed over.
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The replacement adds a column with item 9 behind the saved item 2; the grid has only items 0
  // to 2.
  file.write(QString(good)
                 .replace(QStringLiteral("/></Columns>"), QStringLiteral("/><Column ItemIndex=\"9\"/></Columns>"))
                 .toUtf8());
  file.close();
  ReportModel grid;
  SetUpGrid(grid);
  EXPECT_TRUE(LoadReportLayout(Path(), QStringLiteral("CView"), grid));
  // Item 2 comes first with its saved width of 10. Items 0 and 1 are not in the section, so they
  // follow in their built-in order and widths.
  EXPECT_EQ(Describe(grid), QStringLiteral("2:10 0:100 1:80"));
}

TEST_F(ReportLayoutFileTest, AViewOfSeveralGridsWritesThemAtOnceAndReadsThemUpToTheFirstMissing) {
  ReportModel first, second, third;
  for (ReportModel* grid : {&first, &second, &third}) SetUpGrid(*grid);
  first.GetColumn(0)->SetWidth(11);
  second.GetColumn(0)->SetWidth(22);
  third.GetColumn(0)->SetWidth(33);
  // The three sections go out in one call, each target pairing a section name with the grid to
  // write.
  ASSERT_TRUE(reportframework::SaveReportLayouts(
      Path(), {{QStringLiteral("CView_One"), &first, {}}, {QStringLiteral("CView_Two"), &second, {}},
               {QStringLiteral("CView_Three"), &third, {}}}));
  const auto root = ReadRoot(Path());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetChildCount(), 3);

  // Loads the named sections into newly set up grids and gives the number of grids restored,
  // followed by the width of each grid's first column. A width of 100 means that the grid was left
  // alone.
  const auto load = [this](const QStringList& names) {
    // The vector gets its full size first, because the targets keep pointers to its elements and
    // growing it later would move them.
    std::vector<ReportModel> grids(static_cast<size_t>(names.size()));
    std::vector<reportframework::ReportLayoutTarget> targets;
    for (qsizetype i = 0; i < names.size(); ++i) {
      SetUpGrid(grids[static_cast<size_t>(i)]);
      targets.push_back({names[i], &grids[static_cast<size_t>(i)]});
    }
    QStringList widths;
    widths << QString::number(reportframework::LoadReportLayouts(Path(), targets));
    for (const ReportModel& grid : grids) widths << QString::number(grid.GetColumn(0)->GetWidth());
    return widths.join(QLatin1Char(' '));
  };
  EXPECT_EQ(load({"CView_One", "CView_Two", "CView_Three"}), QStringLiteral("3 11 22 33"));
  // A first grid without its element leaves every grid at its built-in layout.
  EXPECT_EQ(load({"CView_Other", "CView_Two", "CView_Three"}), QStringLiteral("0 100 100 100"));
  // Reading stops at the first missing section. CView_Three is in the file with width 33, yet its
  // grid stays at 100 because the name before it was not found.
  EXPECT_EQ(load({"CView_One", "CView_Other", "CView_Three"}), QStringLiteral("1 11 100 100"));

  // A file far too big for a layout is not read, and is moved aside when saving.
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::Append));
  // Blanks after the root element are still well-formed XML, so it is the size of 9 MiB, not the
  // content, that makes the file refused.
  file.write(QByteArray(9 * 1024 * 1024, ' '));
  file.close();
  EXPECT_EQ(load({"CView_One"}), QStringLiteral("0 100"));
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView_One"), first, {}));
  EXPECT_TRUE(QFile::exists(Path() + QStringLiteral(".bak")));
  // The new file holds only the view just saved. CView_Two went aside with the big file, so one
  // grid is restored and the second stays at 100.
  EXPECT_EQ(load({"CView_One", "CView_Two"}), QStringLiteral("1 11 100"));
}

// A layout file that is a symbolic link: the file it names is written only when it is a layout
// file itself; a link to any other file is moved aside as a link, and that file keeps its bytes.
TEST_F(ReportLayoutFileTest, ALinkToAFileThatIsNoLayoutFileIsMovedAsideAndItsFileKept) {
  ReportModel grid;
  SetUpGrid(grid);
  grid.GetColumn(0)->SetWidth(55);
  // This one is well-formed and even has a ReportControls element with the view's section, but its
  // root is Settings, so it does not count as a layout file.
  const QByteArray other =
      "<Settings><ReportControls><CView><Columns/></CView></ReportControls><Keep>me</Keep></Settings>";
  const QString otherPath = QDir(dir.path()).filePath(QStringLiteral("other.xml"));
  for (const QByteArray& bytes : {other, QByteArray("not XML at all")}) {
    SCOPED_TRACE(bytes.toStdString());
    // Both names must be free again for the second round, since QFile::link does not replace an
    // existing entry.
    QFile::remove(Path());
    QFile::remove(Path() + QStringLiteral(".bak"));
    QFile target(otherPath);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(bytes);
    target.close();
    ASSERT_TRUE(QFile::link(otherPath, Path()));
    ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}));
    // The bytes are read under the file's own name, not through the link, which by now has been
    // moved.
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), bytes);
    target.close();
    // The link itself was renamed: the backup is still a link, and a regular file has taken the
    // layout file's place.
    EXPECT_TRUE(QFileInfo(Path() + QStringLiteral(".bak")).isSymLink());
    EXPECT_FALSE(QFileInfo(Path()).isSymLink());
    ReportModel back;
    SetUpGrid(back);
    EXPECT_TRUE(LoadReportLayout(Path(), QStringLiteral("CView"), back));
    EXPECT_EQ(Describe(back), QStringLiteral("0:55 1:80 2:60"));
  }
  // A link to a layout file (one kept elsewhere) is written through.
  const QString shared = QDir(dir.path()).filePath(QStringLiteral("shared.xml"));
  // The loop leaves a real layout file at Path(). It moves to another name and a link takes its
  // old place.
  ASSERT_TRUE(QFile::rename(Path(), shared));
  ASSERT_TRUE(QFile::link(shared, Path()));
  grid.GetColumn(0)->SetWidth(66);
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}));
  // The link must survive the save. Replacing it with a regular file would cut the grid off from
  // the shared layout.
  EXPECT_TRUE(QFileInfo(Path()).isSymLink());
  ReportModel back;
  SetUpGrid(back);
  // Reading by the shared name shows that the new width of 66 arrived in the linked file.
  EXPECT_TRUE(LoadReportLayout(shared, QStringLiteral("CView"), back));
  EXPECT_EQ(Describe(back), QStringLiteral("0:66 1:80 2:60"));
}

// Each unreadable file goes aside under a name of its own: an earlier backup (or a folder of
// that name) is never replaced, and saving goes on; when no name is left the save says why.
TEST_F(ReportLayoutFileTest, UnreadableFilesGoAsideWithoutReplacingAnEarlierBackup) {
  ReportModel grid;
  SetUpGrid(grid);
  // The file is closed when the lambda ends, before the save looks at it. An ASSERT in here leaves
  // only the lambda, not the test.
  const auto writeBad = [&](const QByteArray& bytes) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  // A file that cannot be opened reads as "(missing)", so it is not mistaken for an empty one.
  const auto bytesOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  };
  const QString bak = Path() + QStringLiteral(".bak");
  ASSERT_TRUE(QDir().mkdir(bak));  // a folder in the way
  writeBad("first bad");
  QString why;
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}, &why)) << why.toStdString();
  EXPECT_TRUE(QFileInfo(bak).isDir());
  // With .bak taken by the folder, the next name in line is .bak2.
  EXPECT_EQ(bytesOf(bak + QStringLiteral("2")), "first bad");
  writeBad("second bad");
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}, &why)) << why.toStdString();
  // The earlier backup is checked again, since overwriting it would lose the first file while the
  // save still reported success.
  EXPECT_EQ(bytesOf(bak + QStringLiteral("2")), "first bad");
  EXPECT_EQ(bytesOf(bak + QStringLiteral("3")), "second bad");

  // Empty files take .bak4 to .bak9. Together with the folder .bak and the backups .bak2 and
  // .bak3, all nine names are gone.
  for (int generation = 4; generation <= 9; ++generation) {
    QFile taken(bak + QString::number(generation));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  }
  writeBad("tenth bad");
  EXPECT_FALSE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}, &why));
  EXPECT_EQ(why, QStringLiteral("The column layouts could not be saved in \"%1\". It cannot be read, and every name "
                                "for a backup beside it (.bak to .bak9) is taken.")
                     .arg(Path()));
  // With nowhere to move the unreadable file, the save gives up before touching it, so its content
  // is still in place.
  EXPECT_EQ(bytesOf(Path()), "tenth bad");

  // Every view saves as it closes: the cause is shown once.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService installed(&prompts);
  reportframework::ShowReportLayoutSaveFailure(why);
  reportframework::ShowReportLayoutSaveFailure(why);
  // Two calls with the same text leave a single recorded prompt.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, why);
}

// The tree column is held as a position, so a move has to shift it along with the column it stands
// for.
TEST(ReportModelColumns, MoveColumnKeepsTheTreeColumnOnItsColumn) {
  ReportModel model;
  SetUpGrid(model);
  model.SetTreeColumn(1);
  // A B C becomes A C B. The tree column B goes from position 1 to 2.
  model.MoveColumn(1, 2);
  EXPECT_EQ(model.GetTreeColumn(), 2);
  model.MoveColumn(0, 2);  // C B A: the tree column B is now second
  EXPECT_EQ(Describe(model), QStringLiteral("2:60 1:80 0:100"));
  EXPECT_EQ(model.GetTreeColumn(), 1);
  // Position 7 does not exist among three columns, so the move is ignored and not cut down to the
  // last place.
  model.MoveColumn(0, 7);  // outside: nothing
  EXPECT_EQ(Describe(model), QStringLiteral("2:60 1:80 0:100"));
}
