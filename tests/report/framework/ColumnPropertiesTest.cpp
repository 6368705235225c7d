// The column-properties family: how a cell reaches a grid record item, the separator column,
// bar cells kept by their column, and the export preview and nutrient search columns.
#include <gtest/gtest.h>

#include <QStringList>

#include "report/framework/BarGraphColumnProperties.h"
#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ExportFileFieldsColumnProperties.h"
#include "report/framework/NutrientSearchNameColumnProperties.h"
#include "report/framework/NutrientSearchOperatorColumnProperties.h"
#include "report/framework/NutrientSearchValueColumnProperties.h"
#include "report/framework/ReportRecordItem.h"
#include "report/framework/SeparatorColumnProperties.h"
#include "support/PrintQString.h"
#include "util/LogFontText.h"

using reportframework::ReportRecordItem;

namespace {

// A cell with a text, colours and, when a face is given, a font of that face.
class TestCell : public CColumnItemProperties {
 public:
  TestCell(const QString& text, const QString& face = {}) : m_text(text), m_face(face) {}
  QString GetText() const override { return m_text; }
  COLORREF GetTextColor() const override { return RGB(1, 2, 3); }
  COLORREF GetBackgroundColor() const override { return RGB(4, 5, 6); }
  bool GetFont(LOGFONT& font) const override {
    if (m_face.isEmpty()) return false;
    font = LOGFONT();
    font.lfHeight = -13;
    SetLogFontFaceName(font, m_face);
    return true;
  }

 private:
  QString m_text, m_face;
};

class TestColumn : public CColumnProperties {
 public:
  QString GetCaption() const override { return QStringLiteral("Test"); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
};

TEST(ColumnPropertiesTest, ACellSetsTheCaptionOnlyWhenAllowedAndEmpty) {
  const struct {
    const char* preset;
    bool keepCaption;
    const char* expected;
  } cases[] = {
      {"", false, "cell"},
      {"preset", false, "preset"},  // a caption set before stays
      {"", true, ""},               // keep-caption leaves an empty caption empty
      {"preset", true, "preset"},
  };
  for (const auto& c : cases) {
    TestColumn column;
    ReportRecordItem item(QString::fromLatin1(c.preset));
    column.ApplyItemProperties(item, TestCell(QStringLiteral("cell")), c.keepCaption);
    EXPECT_EQ(item.GetCaption(), QString::fromLatin1(c.expected)) << c.preset << c.keepCaption;
    EXPECT_EQ(item.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(item.GetBackgroundColor(), RGB(4, 5, 6));
  }
}

TEST(ColumnPropertiesTest, AColumnShowsEveryFontOfItsCellsInTheFirstOne) {
  auto column = std::make_unique<TestColumn>();
  ReportRecordItem first, second, plain;
  column->ApplyItemProperties(first, TestCell(QStringLiteral("a"), QStringLiteral("Arial")), false);
  column->ApplyItemProperties(second, TestCell(QStringLiteral("b"), QStringLiteral("Courier New")), false);
  ASSERT_NE(first.GetFont(), nullptr);
  EXPECT_EQ(second.GetFont(), first.GetFont());
  EXPECT_EQ(GetLogFontFaceName(*second.GetFont()), QStringLiteral("Arial"));
  // A cell without a font leaves the item's font as it was.
  plain.SetFont(second.GetSharedFont());
  column->ApplyItemProperties(plain, TestCell(QStringLiteral("c")), false);
  EXPECT_EQ(plain.GetFont(), first.GetFont());
  // The font stays with the items that show it when the column goes.
  column.reset();
  EXPECT_EQ(GetLogFontFaceName(*first.GetFont()), QStringLiteral("Arial"));
}

TEST(ColumnPropertiesTest, EveryColumnAnswersTheFamilysDefaults) {
  TestColumn column;
  EXPECT_FALSE(column.IsSeparator());
  EXPECT_FALSE(column.IsTreeColumn());
  EXPECT_EQ(column.GetMinWidth(), 10);
  column.SetTreeColumn(true);
  EXPECT_TRUE(column.IsTreeColumn());

  CSeparatorColumnProperties separator;
  EXPECT_TRUE(separator.IsSeparator());
  EXPECT_EQ(separator.GetWidth(), 10);
  EXPECT_TRUE(separator.GetCaption().isEmpty());
  EXPECT_EQ(separator.GetAlignment(), 2);
  ReportRecordItem item;
  separator.FillRecordItem(item, false);
  EXPECT_TRUE(item.GetCaption().isEmpty());
  EXPECT_EQ(item.GetTextColor(), 0xFFFFFFu);
  EXPECT_EQ(item.GetBackgroundColor(), 0xFFFFFFu);
}

// A bar cell that counts the live cells.
class BarCell : public CColumnItemProperties, public IBarGraphColumnItemProperties {
 public:
  static inline int alive = 0;
  explicit BarCell(int key) : m_key(key) { ++alive; }
  ~BarCell() override { --alive; }
  QString GetText() const override { return {}; }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  double GetBarPercent() const override { return 50.0; }
  BarColor GetBarColor() const override { return {0xC60000, 4}; }
  int GetNutrientKey() const override { return m_key; }

 private:
  int m_key;
};

class BarColumn : public TestColumn, public CBarGraphColumnProperties {
 public:
  void FillRecordItem(int key, ReportRecordItem& item) {
    FillBarRecordItem(*this, std::make_unique<BarCell>(key), item, false);
  }
};

TEST(ColumnPropertiesTest, BarCellsLiveWithTheirColumnAndTheItemsPointAtThem) {
  {
    BarColumn column;
    ReportRecordItem a, b;
    column.FillRecordItem(203, a);
    column.FillRecordItem(204, b);
    EXPECT_EQ(BarCell::alive, 2);
    ASSERT_NE(b.GetBarCell(), nullptr);
    EXPECT_EQ(b.GetBarCell()->GetNutrientKey(), 204);
    EXPECT_EQ(a.GetBarCell()->GetBarColor(), (BarColor{0xC60000, 4}));
    column.DeleteItemProperties();
    EXPECT_EQ(BarCell::alive, 0);
    column.FillRecordItem(205, a);
  }
  EXPECT_EQ(BarCell::alive, 0);
}

TEST(ExportFileFieldsColumnTest, OnlyTheFirstColumnIsTheTreeColumn) {
  const QStringList line = {QStringLiteral("Apple"), QString(), QStringLiteral("12")};
  for (int index = 0; index < 4; ++index) {
    CExportFileFieldsColumnProperties column(index, QStringLiteral("Field %1").arg(index), 80 + index);
    column.SetTreeColumn(index != 0);
    EXPECT_EQ(column.IsTreeColumn(), index == 0) << index;
    EXPECT_EQ(column.GetCaption(), QStringLiteral("Field %1").arg(index));
    EXPECT_EQ(column.GetWidth(), 80 + index);
    EXPECT_EQ(column.GetAlignment(), 0);
    ReportRecordItem item;
    column.FillRecordItem(line, item);
    // An empty text and a line shorter than the columns both give an empty cell.
    EXPECT_EQ(item.GetCaption(), line.value(index)) << index;
    EXPECT_EQ(item.GetTextColor(), 0u);
    EXPECT_EQ(item.GetBackgroundColor(), 0xFFFFFFu);
  }
}

TEST(NutrientSearchColumnsTest, CellsShowTheConditionAndOnlyTheValueIsEditable) {
  const struct {
    int key;
    int op;
    double amount;
    const char* sign;
    const char* value;
  } cases[] = {
      {-1, 3, 0.0, ">=", "0"},  // key -1: empty name, still operator and amount
      {-1, 9, 2.5, "=", "2.5"},     {-1, 0, 12.0, "=", "12"}, {-1, 1, 1234.5678, ">", "1234.57"},
      {-1, 2, 0.125, "<", "0.125"}, {-1, 4, -1.0, "<=", ""},  // a negative amount shows empty
  };
  CNutrientSearchNameColumnProperties name;
  CNutrientSearchOperatorColumnProperties op;
  CNutrientSearchValueColumnProperties value;
  EXPECT_EQ(name.GetCaption(), QStringLiteral("Nutrients"));
  EXPECT_EQ(name.GetWidth(), 20);
  EXPECT_TRUE(op.GetCaption().isEmpty());
  EXPECT_EQ(op.GetWidth(), 40);
  EXPECT_EQ(value.GetCaption(), QStringLiteral("Value"));
  EXPECT_EQ(value.GetWidth(), 70);
  EXPECT_EQ(value.GetAlignment(), 2);
  for (const auto& c : cases) {
    const CNutrientSearchCriterion criterion(c.key, c.op, c.amount);
    ReportRecordItem nameItem, opItem, valueItem;
    name.FillRecordItem(criterion, nameItem, false);
    op.FillRecordItem(criterion, opItem, false);
    value.FillRecordItem(criterion, valueItem, false);
    EXPECT_TRUE(nameItem.GetCaption().isEmpty());
    EXPECT_EQ(opItem.GetCaption(), QString::fromLatin1(c.sign)) << c.op;
    EXPECT_EQ(valueItem.GetCaption(), QString::fromLatin1(c.value)) << c.amount;
    EXPECT_FALSE(nameItem.IsEditable());
    EXPECT_FALSE(opItem.IsEditable());
    EXPECT_TRUE(valueItem.IsEditable());
    EXPECT_EQ(valueItem.GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(valueItem.GetTextColor(), 0u);
  }
}

}  // namespace
