#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
  model.ClearColumns();
  model.AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("A"), 100));
  model.AddColumn(std::make_unique<ReportColumn>(1, QStringLiteral("B"), 80));
  model.AddColumn(std::make_unique<ReportColumn>(2, QStringLiteral("C"), 60));
  model.SetSortOrder({});
}

// "item:width" per column in order, then the sort order.
QString Describe(const ReportModel& model) {
  QStringList parts;
  for (int i = 0; i < model.GetColumnCount(); ++i)
    parts << QStringLiteral("%1:%2").arg(model.GetColumn(i)->GetItemIndex()).arg(model.GetColumn(i)->GetWidth());
  for (const ReportSortColumn& sort : model.GetSortOrder())
    parts << QStringLiteral("sort %1%2").arg(sort.itemIndex).arg(sort.increasing ? '+' : '-');
  return parts.join(QLatin1Char(' '));
}

std::unique_ptr<CXMLDataNode> ReadRoot(const QString& path) {
  auto holder = std::make_unique<CXMLDataNode>();
  QString error;
  if (!CXMLDataDocument().Load(path, holder.get(), {QStringLiteral("//ReportControls")}, error)) return nullptr;
  return holder->GetChildCount() ? holder->TakeChildAt(0) : nullptr;
}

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
  EXPECT_EQ(columns->FindChildren(QStringLiteral("Column"))[0]->GetAttribute(QStringLiteral("ItemIndex")),
            QStringLiteral("2"));
  CXMLDataNode* sort = columns->FindChild(QStringLiteral("SortOrder"));
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->GetAttribute(QStringLiteral("Count")), QStringLiteral("1"));
  EXPECT_EQ(sort->GetAttribute(QStringLiteral("Column0")), QStringLiteral("1"));
  EXPECT_TRUE(columns->FindChild(QStringLiteral("GroupsOrder")));
  EXPECT_TRUE(section->FindChild(QStringLiteral("Header")));
  EXPECT_TRUE(section->HasAttribute(QStringLiteral("HScrollStep")));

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
  first.GetColumn(1)->SetWidth(44);
  ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CFirstView"), first, {}));  // replaces its own only

  const auto root = ReadRoot(Path());
  ASSERT_TRUE(root);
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
  EXPECT_FALSE(LoadReportLayout(Path(), QStringLiteral("CThirdView"), none));
  EXPECT_EQ(Describe(none), QStringLiteral("0:100 1:80 2:60"));
}

TEST_F(ReportLayoutFileTest, AMalformedFileOrSectionLeavesTheGridAsSetUp) {
  const QString good = QStringLiteral(
      "<ReportControls><CView><Columns><Column ItemIndex=\"2\" StaticWidth=\"10\"/></Columns></CView>"
      "</ReportControls>");
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"not XML", QStringLiteral("<ReportControls><CView>")},
      {"a document type with an entity",
       QStringLiteral("<!DOCTYPE r [<!ENTITY w \"5\">]><ReportControls><CView><Columns>"
                      "<Column ItemIndex=\"2\" StaticWidth=\"&w;\"/></Columns></CView></ReportControls>")},
      {"no columns", QStringLiteral("<ReportControls><CView/></ReportControls>")},
      {"a column without item", QStringLiteral("<ReportControls><CView><Columns><Column StaticWidth=\"10\"/>"
                                               "</Columns></CView></ReportControls>")},
      {"a negative width", QStringLiteral("<ReportControls><CView><Columns><Column ItemIndex=\"1\" "
                                          "StaticWidth=\"-5\"/></Columns></CView></ReportControls>")},
      {"a sort entry missing", QStringLiteral("<ReportControls><CView><Columns><Column ItemIndex=\"1\"/>"
                                              "<SortOrder Count=\"2\" Column0=\"1\"/></Columns></CView>"
                                              "</ReportControls>")},
      {"empty", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.text.toUtf8());
    file.close();
    ReportModel grid;
    SetUpGrid(grid);
    grid.SetSortOrder({{0, true}});
    EXPECT_FALSE(LoadReportLayout(Path(), QStringLiteral("CView"), grid));
    EXPECT_EQ(Describe(grid), QStringLiteral("0:100 1:80 2:60 sort 0+"));
    // Saving over it starts a new file that reads back.
    ASSERT_TRUE(SaveReportLayout(Path(), QStringLiteral("CView"), grid, {}));
    ReportModel back;
    SetUpGrid(back);
    EXPECT_TRUE(LoadReportLayout(Path(), QStringLiteral("CView"), back));
    EXPECT_EQ(Describe(back), QStringLiteral("0:100 1:80 2:60 sort 0+"));
  }
  // The well-formed section applies; a saved column the grid lacks is passed over.
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QString(good)
                 .replace(QStringLiteral("/></Columns>"), QStringLiteral("/><Column ItemIndex=\"9\"/></Columns>"))
                 .toUtf8());
  file.close();
  ReportModel grid;
  SetUpGrid(grid);
  EXPECT_TRUE(LoadReportLayout(Path(), QStringLiteral("CView"), grid));
  EXPECT_EQ(Describe(grid), QStringLiteral("2:10 0:100 1:80"));
}

TEST(ReportModelColumns, MoveColumnKeepsTheTreeColumnOnItsColumn) {
  ReportModel model;
  SetUpGrid(model);
  model.SetTreeColumn(1);
  model.MoveColumn(1, 2);
  EXPECT_EQ(model.GetTreeColumn(), 2);
  model.MoveColumn(0, 2);  // C B A: the tree column B is now second
  EXPECT_EQ(Describe(model), QStringLiteral("2:60 1:80 0:100"));
  EXPECT_EQ(model.GetTreeColumn(), 1);
  model.MoveColumn(0, 7);  // outside: nothing
  EXPECT_EQ(Describe(model), QStringLiteral("2:60 1:80 0:100"));
}
