/*
 * Checks how trees of panel elements measure, place, arrange, dump and draw themselves, on a
 * canvas that records what is drawn. Elements come from a factory by kind, and composites take
 * them in with a placement code that fixes their position at the moment they are added. Later
 * siblings can change a parent's size, so positions may be out of date until Arrange computes them
 * anew.
 */
#include <gtest/gtest.h>

#include "nutritionpanel/CompositeElement.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/Paragraph.h"
#include "nutritionpanel/TextElement.h"
#include "platform/RecordingCanvas.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;
using platform::CanvasRecord;

namespace {

// Fills in just the fields the tests vary, with text at 8 points; the rest of the format keeps its
// defaults. Width and height act as minimums, so 0 leaves the size to the content.
std::unique_ptr<CElement> Make(int kind, int width = 0, int height = 0, const QString& text = QString()) {
  ElementFormat f;
  f.Width = width;
  f.Height = height;
  f.Text = text;
  f.PointSize = 8;
  return CreateElement(f, kind);
}

class ElementTreeTest : public ::testing::Test {
 protected:
  platform::RecordingCanvas dc;
};

TEST_F(ElementTreeTest, CompositesSumAlongTheirDirectionAndTakeTheMaximumAcross) {
  for (int minimum : {0, 400}) {
    auto row = Make(kCompositeRow, minimum);
    auto column = Make(kCompositeColumn, minimum);
    for (CElement* c : {row.get(), column.get()}) {
      // Both composites use code 5, so the column's height of 20 + 30 = 50 follows from its kind
      // and not from the placement of its children.
      c->AddChild(dc, Make(kLine, 100, 20), 5);
      c->AddChild(dc, Make(kLine, 50, 30), 5);
    }
    EXPECT_EQ(row->GetSize(dc), QSize(qMax(150, minimum), 30));
    EXPECT_EQ(column->GetSize(dc), QSize(qMax(100, minimum), 50));
  }
  EXPECT_EQ(CreateElement(ElementFormat(), 7), nullptr);
  auto leaf = Make(kLine, 10, 10);
  // A leaf takes no children: adding gives null, and its count of -1 sets it apart from an empty
  // composite, which has 0.
  EXPECT_EQ(leaf->AddNewElement(dc, 5, 5, kLine, 5), nullptr);
  EXPECT_EQ(leaf->GetCount(), -1);
  auto row = Make(kCompositeRow);
  EXPECT_EQ(row->AddNewElement(dc, 5, 5, 7, 5), nullptr);
  EXPECT_EQ(row->GetCount(), 0);
}

TEST_F(ElementTreeTest, PlacementCodes) {
  // 5: side by side at the top; 11: stacked at the left.
  auto row = Make(kCompositeRow);
  CElement* a = row->AddNewElement(dc, 100, 20, kLine, 5);
  CElement* b = row->AddNewElement(dc, 50, 30, kLine, 5);
  EXPECT_EQ(a->GetPosition(), QPoint(0, 0));
  EXPECT_EQ(b->GetPosition(), QPoint(100, 0));
  auto column = Make(kCompositeColumn);
  CElement* c = column->AddNewElement(dc, 100, 20, kLine, 11);
  CElement* d = column->AddNewElement(dc, 50, 30, kLine, 11);
  // The two children above take 20 + 30 = 50, which gives y; the offset moves x from 0 to 180.
  CElement* e = column->AddNewElement(dc, 50, 30, kLine, 11, QPoint(180, 0));
  EXPECT_EQ(c->GetPosition(), QPoint(0, 0));
  EXPECT_EQ(d->GetPosition(), QPoint(0, 20));
  EXPECT_EQ(e->GetPosition(), QPoint(180, 50));  // indented by its offset

  // 17: flush right in the parent as measured before; 8: just left of the previous child.
  auto line = Make(kCompositeRow, 1000);
  // The row is 1000 wide before the child joins it, so x is 1000 - 60 = 940; the next child ends
  // there and starts at 940 - 120 = 820.
  CElement* percent = line->AddNewElement(dc, 60, 10, kLine, 17);
  CElement* value = line->AddNewElement(dc, 120, 10, kLine, 8);
  EXPECT_EQ(percent->GetPosition(), QPoint(940, 0));
  EXPECT_EQ(value->GetPosition(), QPoint(820, 0));

  // Expected position of a lone 200 x 100 child in a 1000 x 400 parent. Flush right is 1000 - 200
  // = 800 and centred is half of that, 400; at the bottom y is 400 - 100 = 300, and halfway down
  // it is 150.
  struct Case {
    int code;
    QPoint first;
  } cases[] = {{2, {0, 300}},  {3, {800, 300}}, {4, {400, 0}},  {7, {0, 0}},    {9, {800, 0}},    {12, {0, 300}},
               {13, {0, 300}}, {16, {0, 0}},    {18, {400, 0}}, {19, {0, 150}}, {20, {800, 150}}, {1, {800, 0}}};
  for (const Case& k : cases) {
    // A new parent for each code, because some codes place relative to the previous child and
    // would otherwise depend on the order of the cases.
    auto parent = Make(kCompositeRow, 1000, 400);
    CElement* x = parent->AddNewElement(dc, 200, 100, kLine, k.code);
    EXPECT_EQ(x->GetPosition(), k.first) << k.code;
  }
  // 7 aligns bottoms with the previous child; 12 goes above it; 10 left of it, bottoms aligned.
  auto parent = Make(kCompositeRow, 1000, 400);
  parent->AddNewElement(dc, 200, 100, kLine, 13);  // at y 300
  EXPECT_EQ(parent->AddNewElement(dc, 50, 40, kLine, 7)->GetPosition(), QPoint(200, 360));
  // The previous child lies at y 360, so this one goes to 360 - 40 = 320; x returns to 0 instead
  // of following that child's 200.
  EXPECT_EQ(parent->AddNewElement(dc, 50, 40, kLine, 12)->GetPosition(), QPoint(0, 320));
  // Positions are not clamped to the parent: x is 0 - 30 = -30, and the previous bottom of 320 +
  // 40 = 360 gives y 350.
  EXPECT_EQ(parent->AddNewElement(dc, 30, 10, kLine, 10)->GetPosition(), QPoint(-30, 350));
  // 6 keeps the position and adds the offset again.
  CElement* kept = parent->AddNewElement(dc, 10, 10, kLine, 6, QPoint(5, 5));
  EXPECT_EQ(kept->GetPosition(), QPoint(5, 5));
}

TEST_F(ElementTreeTest, ArrangePlacesAgainWithTheFinalSizesAndIsStable) {
  auto root = Make(kTable);
  CElement* column = root->AddNewElement(dc, 1000, 0, kCompositeColumn, 5);
  CElement* row = column->AddNewElement(dc, 1000, 0, kCompositeRow, 11);
  CElement* right = row->AddNewElement(dc, 200, 20, kLine, 17);
  EXPECT_EQ(right->GetPosition().x(), 800);
  column->AddNewElement(dc, 1500, 20, kLine, 11);
  EXPECT_EQ(right->GetPosition().x(), 800);  // until the tree is arranged
  // The row spans its column only by its format width; the column's final width is 1500.
  CElement* wide = column->AddNewElement(dc, 0, 0, kCompositeRow, 11);
  // The row is still empty and measures 0 x 0, so right and bottom alignment gives 0 - 100 and 0 -
  // 10.
  CElement* flush = wide->AddNewElement(dc, 100, 10, kLine, 3);
  wide->AddNewElement(dc, 1500, 10, kLine, 5);
  EXPECT_EQ(flush->GetPosition(), QPoint(-100, -10));
  root->Arrange(dc);
  // The row now measures 100 + 1500 = 1600 by 10, which puts the child at 1600 - 100 = 1500 and 10
  // - 10 = 0.
  EXPECT_EQ(flush->GetPosition(), QPoint(1500, 0));
  // Directly in a column of Width 1000: flush right at 800 until a wider child below moves it.
  auto direct = Make(kCompositeColumn, 1000);
  CElement* element = direct->AddNewElement(dc, 200, 20, kLine, 17);
  direct->AddNewElement(dc, 1500, 20, kLine, 11);
  EXPECT_EQ(element->GetPosition().x(), 800);
  direct->Arrange(dc);
  EXPECT_EQ(element->GetPosition().x(), 1300);
  const QPoint once = flush->GetPosition(), rightOnce = right->GetPosition();
  // Arranging an arranged tree must change nothing; offsets that piled up from pass to pass would
  // show here.
  root->Arrange(dc);
  EXPECT_EQ(flush->GetPosition(), once);
  EXPECT_EQ(right->GetPosition(), rightOnce);
}

TEST_F(ElementTreeTest, TextsMeasureTheirLinesAndDrawWhereTheyArePlaced) {
  auto root = Make(kTable);
  CElement* column = root->AddNewElement(dc, 2700, 0, kCompositeColumn, 5, QPoint(90, 0));
  auto name = Make(kText, 0, 0, QStringLiteral("Total Fat"));
  const QSize size = name->GetSize(dc);
  // TextExtent measures with the selected font, so the font expected of the element has to be
  // selected first.
  dc.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 8, 400));
  EXPECT_EQ(size, dc.TextExtent(QStringLiteral("Total Fat")));
  auto twoLines = Make(kText, 0, 0, QStringLiteral("Total Fat\nSodium"));
  EXPECT_EQ(twoLines->GetSize(dc).height(), 2 * size.height());
  EXPECT_EQ(Make(kText, 40, 30)->GetSize(dc), QSize(40, 30));  // an empty text takes the minimum

  column->AddChild(dc, std::move(name), 11);
  column->AddNewElement(dc, 2700, 15, kLine, 11);
  root->Draw(dc, 0, 0);
  auto texts = dc.OfKind(CanvasRecord::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // Recorded rectangles are absolute and include the column's offset of 90, while the dump below
  // gives positions relative to the parent.
  EXPECT_EQ(texts[0].rect.topLeft(), QPoint(90, 0));
  const QString h = QString::number(size.height()), w = QString::number(size.width());
  EXPECT_EQ(DumpElementTree(*root, dc), (QStringList{QStringLiteral("Table (0,0) 2700x%1").arg(size.height() + 15),
                                                     QStringLiteral("  Column (90,0) 2700x%1").arg(size.height() + 15),
                                                     QStringLiteral("    Text (0,0) %1x%2 \"Total Fat\"").arg(w, h),
                                                     QStringLiteral("    Line (0,%1) 2700x15").arg(h)}));
  // 8 points of 20 units each, at 1440 units to the inch.
  EXPECT_EQ(texts[0].font.height, 160);
  auto fills = dc.OfKind(CanvasRecord::Kind::Fill);
  ASSERT_EQ(fills.size(), 2u);  // the text's background, then the rule
  EXPECT_EQ(fills[1].rect, QRect(90, size.height(), 2700, 15));
  EXPECT_EQ(fills[1].color, QColor(Qt::black));
}

TEST_F(ElementTreeTest, TheTitleIsStretchedOverItsWidth) {
  ElementFormat f;
  f.Text = QStringLiteral("Nutrition Facts");
  f.PointSize = 16;
  f.Weight = 900;
  f.TextFlags = platform::DT_BOTTOM;
  f.Width = 2700;
  auto title = CreateElement(f, kCenteredNutritionFacts);
  const QSize size = title->GetSize(dc);
  EXPECT_EQ(size.width(), 2700);
  title->Draw(dc, 90, 0);
  auto stretch = dc.OfKind(CanvasRecord::Kind::Stretch);
  ASSERT_EQ(stretch.size(), 1u);
  EXPECT_EQ(stretch[0].rect, QRect(90, 0, 2700, size.height()));
  dc.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 16, 900));
  // The source is only as wide as the text itself, and the stretch widens it to 2700 from the same
  // origin.
  EXPECT_EQ(stretch[0].source, QRect(90, 0, dc.TextExtent(f.Text).width(), size.height()));
}

TEST_F(ElementTreeTest, ParagraphsWrapAtBlanks) {
  dc.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 8, 400));
  const int wordWidth = dc.TextExtent(QStringLiteral("Percent Daily")).width();
  // The second case is exactly as wide as its first two words, so a line that just fits is not
  // broken. Runs of blanks shrink to one. A word wider than the limit stays whole and gets a break
  // before it, even at the start of the text.
  struct Case {
    QString text;
    int width;
    QString wrapped;
  } cases[] = {
      {QStringLiteral("Percent Daily Values"), 100000, QStringLiteral("Percent Daily Values")},
      {QStringLiteral("Percent Daily Values are based"), wordWidth, QStringLiteral("Percent Daily\nValues are\nbased")},
      {QStringLiteral("Percent   Daily  Values"), wordWidth, QStringLiteral("Percent Daily\nValues")},
      {QStringLiteral("Supercalifragilistic is long"), 200, QStringLiteral("\nSupercalifragilistic\nis\nlong")},
      {QStringLiteral("   "), 10, QString()},
  };
  for (const Case& c : cases) {
    ElementFormat f;
    f.Text = c.text;
    f.PointSize = 8;
    f.Width = c.width;
    CParagraph p(f);
    EXPECT_EQ(p.WrapText(dc, c.text), c.wrapped) << c.text.toStdString();
    QRect r(0, 0, 0, 0);
    dc.DrawText(c.wrapped, r, platform::DT_CALCRECT | platform::DT_NOPREFIX);
    // The size is that of the wrapped lines and not the format width: the first case measures its
    // text, not 100000.
    EXPECT_EQ(p.GetSize(dc), r.size()) << c.text.toStdString();
  }
}

}  // namespace
