// The column handler: grid columns made from column properties, their word wrap, the heading
// line of a text export, and the column objects it owns.
#include <gtest/gtest.h>

#include "report/framework/ColumnHandler.h"
#include "report/framework/ColumnProperties.h"
#include "report/framework/ReportModel.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PrintQString.h"

using reportframework::ReportModel;

namespace {

class CountedColumn : public CColumnProperties {
 public:
  static inline int alive = 0;
  CountedColumn(const QString& caption, int alignment = 2, bool tree = false)
      : m_caption(caption), m_alignment(alignment) {
    ++alive;
    SetTreeColumn(tree);
  }
  ~CountedColumn() override { --alive; }
  QString GetCaption() const override { return m_caption; }
  int GetWidth() const override { return 75; }
  int GetAlignment() const override { return m_alignment; }

 private:
  QString m_caption;
  int m_alignment;
};

// Sets the WordWrapText preference for a test's length.
class WordWrap {
 public:
  explicit WordWrap(int on) : m_old(Prefs().WordWrapText) { Prefs().WordWrapText = on; }
  ~WordWrap() { Prefs().WordWrapText = m_old; }

 private:
  static CPreferences& Prefs() { return util::Preferences(); }
  int m_old;
};

TEST(ColumnHandlerTest, AddColumnAppendsAGridColumnAndAnswersItsIndex) {
  ReportModel grid;
  CColumnHandler handler;
  EXPECT_EQ(
      handler.AddColumn(grid, std::make_unique<CountedColumn>(QStringLiteral("A"), 0, true), false, true, false, true),
      0);
  EXPECT_EQ(handler.AddColumn(grid, std::make_unique<CountedColumn>(QStringLiteral("B")), false, false, true, true), 1);
  EXPECT_EQ(handler.AddColumn(grid, std::make_unique<CountedColumn>(QStringLiteral("C")), true, true, false, false), 2);
  EXPECT_EQ(handler.AddColumn(grid, nullptr, false, true, false, false), -1);
  ASSERT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(handler.GetColumnCount(), 3);
  EXPECT_EQ(grid.GetTreeColumn(), 0);
  const auto* b = grid.GetColumn(1);
  EXPECT_EQ(b->GetCaption(), QStringLiteral("B"));
  EXPECT_EQ(b->GetWidth(), 75);
  EXPECT_EQ(b->GetMinWidth(), 10);
  EXPECT_EQ(b->GetItemIndex(), 1);
  EXPECT_EQ(b->GetHeaderAlignment(), 0x11);
  EXPECT_FALSE(b->IsSortable());
  EXPECT_TRUE(b->IsEditable());
  EXPECT_TRUE(b->IsResizable());
  EXPECT_FALSE(b->IsGroupable());
  EXPECT_TRUE(grid.GetColumn(2)->IsAutoSize());
  EXPECT_EQ(handler.GetColumnProperties(3), nullptr);
  EXPECT_EQ(handler.GetColumnProperties(-1), nullptr);
}

TEST(ColumnHandlerTest, CellsWrapOnlyWithThePreferenceAndWrapAllowed) {
  const struct {
    int preference;
    bool wrapAllowed;
    int expected;
  } cases[] = {{1, true, 0x12}, {1, false, 0x02}, {0, true, 0x02}, {0, false, 0x02}};
  for (const auto& c : cases) {
    WordWrap wrap(c.preference);
    ReportModel grid;
    CColumnHandler handler;
    handler.AddColumn(grid, std::make_unique<CountedColumn>(QStringLiteral("A"), 2), false, true, false, c.wrapAllowed);
    EXPECT_EQ(grid.GetColumn(0)->GetAlignment(), c.expected) << c.preference << c.wrapAllowed;
  }
}

TEST(ColumnHandlerTest, TheHeaderLineJoinsTheCaptions) {
  const struct {
    QStringList captions;
    const char* expected;
  } cases[] = {{{}, ""}, {{"Name"}, "Name"}, {{"Name", "", "Value"}, "Name;;Value"}};
  for (const auto& c : cases) {
    CColumnHandler handler;
    for (const QString& caption : c.captions) handler.AddColumnProperties(std::make_unique<CountedColumn>(caption));
    EXPECT_EQ(handler.FormatHeaderLine(QLatin1Char(';')), QString::fromLatin1(c.expected));
  }
}

TEST(ColumnHandlerTest, ClearingAndDestroyingTheHandlerDestroyEveryColumn) {
  {
    CColumnHandler handler;
    for (int i = 0; i < 3; ++i) handler.AddColumnProperties(std::make_unique<CountedColumn>(QStringLiteral("x")));
    EXPECT_EQ(CountedColumn::alive, 3);
    handler.ClearColumns();
    EXPECT_EQ(handler.GetColumnCount(), 0);
    EXPECT_EQ(CountedColumn::alive, 0);
    handler.AddColumnProperties(std::make_unique<CountedColumn>(QStringLiteral("y")));
  }
  EXPECT_EQ(CountedColumn::alive, 0);
}

}  // namespace
