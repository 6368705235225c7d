// The composite label's widths and build start, the generator factory and the panel's frame and
// bitmap, on a stored label without products (no database needed).
#include <gtest/gtest.h>

#include "food/ObjectTypes.h"
#include "label/Label.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/ca/CanadaLinear.h"
#include "nutritionpanel/ca/CanadaStandard.h"
#include "nutritionpanel/ca/CanadaTabular.h"
#include "nutritionpanel/us/USLinear.h"
#include "nutritionpanel/us/USStandard.h"
#include "nutritionpanel/us/USStandardChild.h"
#include "nutritionpanel/us/USSupplementAggregate.h"
#include "nutritionpanel/us/USSupplementDualRecommendation.h"
#include "nutritionpanel/us/USSupplementLinear.h"
#include "platform/RecordingCanvas.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

namespace {

// Fixture for layout tests on a label with an option but no products. The constructor installs the
// US standard adult option and computes the page metrics at scale 1.0, so a test can either run a
// generator by hand through Start or let a panel build the whole tree. The canvas records what is
// drawn, which lets the tests compare drawing calls instead of pixels.
class CompositeLabelTest : public ::testing::Test {
 protected:
  CompositeLabelTest() : label(0, 1, ObjLabel) {
    RegisterLabelObjectTypes();
    SetOption(0, 1);
    platform::ComputePrintPageMetrics(dc, 1.0, metrics);
  }
  // Puts a fresh option with default nutrient lines on the label. Settings made on the earlier
  // option are lost, so a test has to repeat the ones it needs after each call.
  void SetOption(int country, int labelType) {
    auto option = CreateLabelOption(country, labelType);
    option->SetDefaultNutrientLines();
    label.SetLabelOption(std::move(option));
  }
  // Looks the option up again at each call, so it follows SetOption. It dereferences the pointer,
  // so it must not be called once the label's option is null.
  CLabelOption& Option() { return *label.GetLabelOption(); }
  // A generator with a root of the width, started as a build starts.
  void Start(CCompositeLabel& generator, int rootWidth) {
    ElementFormat format;
    format.Width = rootWidth;
    root = CreateElement(format, kTable);
    // CreateElement returns the base type, and the cast relies on a table being a composite
    // element. The generator gets a raw pointer while the fixture keeps ownership, so root has to
    // stay alive as long as the generator uses it.
    generator.SetRoot(static_cast<CCompositeElement*>(root.get()));
    generator.SetLabel(&label);
    // Comes last because it receives only the canvas and the metrics; the root and the label must
    // already be set.
    generator.BeginBuild(dc, metrics);
  }

  CLabel label;
  platform::RecordingCanvas dc;
  platform::PrintPageMetrics metrics;
  std::unique_ptr<CElement> root;
};

// Lengths are in units of 1/1440 inch, so two inches are 2880. Taking the margin of 90 off both
// sides leaves 2700, and without a side box the facts area and the first column take all of it.
TEST_F(CompositeLabelTest, WidthsOfATwoInchPanel) {
  CUSStandardAdultFull generator;
  Start(generator, 2880);
  EXPECT_EQ(generator.GetMargin(), 90);
  EXPECT_EQ(generator.GetInnerWidth(), 2700);
  EXPECT_EQ(generator.GetFactsAreaWidth(), 2700);
  EXPECT_EQ(generator.GetFactsAreaInnerWidth(), 2700);
  EXPECT_EQ(generator.GetFirstColumnWidth(), 2700);
  EXPECT_EQ(generator.GetFirstColumnTextWidth(), 2700);
  EXPECT_EQ(generator.GetWrapWidth(), 2700);
  EXPECT_EQ(generator.GetValueAreaWidth(), 0);
  EXPECT_EQ(generator.GetSideWidth(), 0);
  EXPECT_EQ(generator.GetSideTextWidth(), 0);
  EXPECT_TRUE(generator.CheckGeometry());
  // A label without products has no product column to size (no division by zero).
  EXPECT_EQ(generator.GetProductColumnCount(), 0);
  EXPECT_EQ(generator.GetProductColumnWidth(), 0);

  // Half the inner width for the facts area once the footnote goes into a side box.
  Option().SetFootnoteOrientation(2);
  // The widths follow the option at once, without a new BeginBuild. Half of 2700 is 1350 for the
  // facts area and the other 1350 goes to the side; each loses one margin of 90 for its content,
  // which gives 1260.
  Option().SetNutrFactsAreaPercent(0.5);
  ASSERT_TRUE(Option().IsFootnoteInSideBox());
  EXPECT_EQ(generator.GetFactsAreaWidth(), 1350);
  EXPECT_EQ(generator.GetFactsAreaInnerWidth(), 1260);
  EXPECT_EQ(generator.GetSideWidth(), 1350);
  EXPECT_EQ(generator.GetSideTextWidth(), 1260);
}

// GetDefaultSize needs only the label, neither a root nor a started build. It returns the width in
// inches and the other three values as fractions.
TEST_F(CompositeLabelTest, DefaultSizesOfTheStandardAdultFormats) {
  struct Case {
    bool simplified, bilingual, sideBox;
    double width, factsArea;
  };
  // A side box widens the full format but leaves the facts area its usual width: 4.0 x 0.5 is 2.0
  // inches in English, and 6.8 x (3.5 / 6.8) is 3.5 bilingual. The simplified format ignores the
  // side box orientation and stays at 2.0 with a facts share of 1.0.
  const Case cases[] = {
      {false, false, false, 2.0, 1.0},     {false, true, false, 3.5, 1.0}, {false, false, true, 4.0, 0.5},
      {false, true, true, 6.8, 3.5 / 6.8}, {true, false, true, 2.0, 1.0},  {true, true, false, 3.0, 1.0},
  };
  for (const Case& c : cases) {
    // A new option for each case keeps settings of the previous one from leaking in.
    SetOption(0, 1);
    Option().SetBilingual(c.bilingual);
    Option().SetFootnoteOrientation(c.sideBox ? 2 : 1);
    std::unique_ptr<CCompositeLabel> generator;
    if (c.simplified)
      generator = std::make_unique<CUSStandardAdultSimplified>();
    else
      generator = std::make_unique<CUSStandardAdultFull>();
    generator->SetLabel(&label);
    double width = 0, wrap = 0, first = 0, facts = 0;
    generator->GetDefaultSize(width, wrap, first, facts);
    EXPECT_DOUBLE_EQ(width, c.width) << c.simplified << c.bilingual << c.sideBox;
    EXPECT_DOUBLE_EQ(facts, c.factsArea) << c.simplified << c.bilingual << c.sideBox;
    EXPECT_DOUBLE_EQ(wrap, 1.0);
    EXPECT_DOUBLE_EQ(first, 1.0);
  }
}

// The markers live in the option, which outlasts a build. BeginBuild has to clear them, or a
// footnote used by one build would still count as used in the next.
TEST_F(CompositeLabelTest, EveryBuildStartsWithoutTheFootnoteMarkersOfTheLastOne) {
  Option().SetSpecialPercentDVUsed(true);
  Option().SetSpecialPercentDVUsedTwice(true);
  Option().MarkSecondaryFootnoteUsed();
  CUSStandardAdultFull generator;
  Start(generator, 2880);
  EXPECT_FALSE(Option().GetSpecialPercentDVUsed());
  EXPECT_FALSE(Option().GetSpecialPercentDVUsedTwice());
  EXPECT_FALSE(Option().IsSecondaryFootnoteUsed());
  // Starting a build adds no elements to the root.
  EXPECT_EQ(root->GetCount(), 0);

  // A label whose size the program calculates gets the format's default size.
  Option().SetProgramCalculatesLabelSize(true);
  Option().SetBilingual(true);
  // The second start replaces the root and hands the new one to the same generator. The stored
  // width is the bilingual default of 3.5 inches, although the root is only 2 inches wide.
  Start(generator, 2880);
  EXPECT_DOUBLE_EQ(Option().GetSpacingWidth(), 3.5);
}

// SetOption picks the country (0 US, 1 Canada) and the label type; SetLabelFormat picks the layout
// (0 standard, 1 tabular, 2 linear) and the style (0 full, 1 simplified). Each generator is a
// temporary that dies at the end of its statement, so the cast result is only compared with null.
TEST_F(CompositeLabelTest, TheFactoryChoosesTheFormatOfTheLabel) {
  CLabelGeneratorFactory factory;
  Option().SetLabelFormat(0, 0);
  EXPECT_NE(dynamic_cast<CUSStandardAdultFull*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(0, 1);
  EXPECT_NE(dynamic_cast<CUSStandardAdultSimplified*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(2, 0);
  EXPECT_NE(dynamic_cast<CUSLinearAdultFull*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(2, 1);
  EXPECT_NE(dynamic_cast<CUSLinearAdultSimplified*>(factory.CreateGenerator(label).get()), nullptr);
  // The child panels have no simplified style.
  for (int type : {2, 3}) {
    // Style 1 is set on purpose: the factory must still return the full child format for both
    // types.
    SetOption(0, type);
    Option().SetLabelFormat(0, 1);
    EXPECT_NE(dynamic_cast<CUSStandardChildFull*>(factory.CreateGenerator(label).get()), nullptr) << type;
    Option().SetLabelFormat(2, 1);
    EXPECT_NE(dynamic_cast<CUSLinearChildFull*>(factory.CreateGenerator(label).get()), nullptr) << type;
  }
  SetOption(0, 4);
  EXPECT_NE(dynamic_cast<CUSStandardChildCombined*>(factory.CreateGenerator(label).get()), nullptr);
  // The supplement facts formats.
  SetOption(0, 7);
  EXPECT_NE(dynamic_cast<CUSSupplement*>(factory.CreateGenerator(label).get()), nullptr);
  SetOption(0, 8);
  EXPECT_NE(dynamic_cast<CUSSupplementDualRecommendation*>(factory.CreateGenerator(label).get()), nullptr);
  SetOption(0, 9);
  EXPECT_NE(dynamic_cast<CUSSupplementAggregate*>(factory.CreateGenerator(label).get()), nullptr);
  SetOption(0, 11);
  EXPECT_NE(dynamic_cast<CUSSupplementLinear*>(factory.CreateGenerator(label).get()), nullptr);
  SetOption(1, 1);
  Option().SetLabelFormat(0, 0);
  EXPECT_NE(dynamic_cast<CCanadaStandardFull*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(0, 1);
  EXPECT_NE(dynamic_cast<CCanadaStandardSimplified*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(1, 0);
  EXPECT_NE(dynamic_cast<CCanadaTabularFull*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(1, 1);
  EXPECT_NE(dynamic_cast<CCanadaTabularSimplified*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(2, 0);
  EXPECT_NE(dynamic_cast<CCanadaLinearFull*>(factory.CreateGenerator(label).get()), nullptr);
  Option().SetLabelFormat(2, 1);
  EXPECT_NE(dynamic_cast<CCanadaLinearSimplified*>(factory.CreateGenerator(label).get()), nullptr);
  // A label without an option has nothing to lay a panel out with: the panel fails.
  label.SetLabelOption(nullptr);
  CNutritionFactsPanel panel;
  // Failure is reported as 0, and the panel is left with neither a root nor a generator.
  EXPECT_EQ(panel.GenerateLabel(&dc, label, 1.0), 0);
  EXPECT_EQ(panel.GetRoot(), nullptr);
  EXPECT_EQ(panel.GetGenerator(), nullptr);
}

TEST_F(CompositeLabelTest, ThePanelFramesItselfAndItsSideBox) {
  CNutritionFactsPanel panel;
  ASSERT_EQ(panel.GenerateLabel(&dc, label, 1.0), 1);
  // Drops the records of the build, so that the polylines counted below come from DrawFrame alone.
  dc.Clear();
  panel.DrawFrame(dc, 0, 0, 4000, 3000);
  auto lines = dc.OfKind(platform::CanvasRecord::Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].penWidth, 15);
  // The first point is repeated at the end to close the outline.
  EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}}));

  // A side box of 900 x 1200 at the top right gets its own frame; the panel's right edge runs
  // at 3100 below it.
  Option().SetFootnoteOrientation(2);
  // Set by hand after the build, since a build with a side box stores its own measurements in the
  // label. DrawFrame reads the orientation and these sizes when called, so no rebuild is needed.
  label.SetSideBoxWidth(900);
  label.SetSideBoxHeight(1200);
  dc.Clear();
  panel.DrawFrame(dc, 0, 0, 4000, 3000);
  lines = dc.OfKind(platform::CanvasRecord::Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  // The inner edge is at 4000 - 900 = 3100. One polyline goes round the box, back up to the top at
  // 3100 and then down the panel's right edge, so the stretch beside the box is drawn twice.
  EXPECT_EQ(
      lines[0].points,
      (std::vector<QPoint>{{0, 0}, {4000, 0}, {4000, 1200}, {3100, 1200}, {3100, 0}, {3100, 3000}, {0, 3000}, {0, 0}}));
  // Orientation 3 puts the box at the bottom right, where its top edge is at 3000 - 1200 = 1800.
  Option().SetFootnoteOrientation(3);
  dc.Clear();
  panel.DrawFrame(dc, 0, 0, 4000, 3000);
  lines = dc.OfKind(platform::CanvasRecord::Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0].points,
      (std::vector<QPoint>{
          {0, 0}, {3100, 0}, {3100, 3000}, {4000, 3000}, {4000, 1800}, {3100, 1800}, {3100, 3000}, {0, 3000}, {0, 0}}));
}

TEST_F(CompositeLabelTest, ThePanelBitmapIsHalfItsExtentAndCopiesAtTheSizeAsked) {
  CNutritionFactsPanel panel;
  ASSERT_EQ(panel.GenerateLabel(&dc, label, 1.0), 1);
  EXPECT_EQ(panel.GetExtentWidth(), 2880);
  // Both extents are halved as integers: 2880 becomes 1440.
  EXPECT_EQ(panel.GetBitmapSize(), QSize(1440, panel.GetExtentHeight() / 2));
  EXPECT_EQ(panel.GetBitmap().format(), QImage::Format_Mono);
  // The fraction of a requested size is cut off, not rounded: 1200.7 gives 1200 pixels.
  const QImage copy = panel.CopyToBitmap(1200.7, 2400);
  EXPECT_EQ(copy.size(), QSize(1200, 2400));
  EXPECT_EQ(copy.format(), QImage::Format_Mono);
  // The frame's black survives the shrink: the corner pixel is black.
  EXPECT_EQ(copy.pixelIndex(0, 0), 0);
}

TEST_F(CompositeLabelTest, ThePanelDisplaysAsItsBitmapOrAsVectors) {
  CNutritionFactsPanel panel;
  ASSERT_EQ(panel.GenerateLabel(&dc, label, 1.0), 1);
  const QRect rect(100, 50, 300, 600);
  // By default the rendered bitmap is stretched, smoothed, onto the rectangle.
  dc.Clear();
  panel.DisplayInRect(dc, rect);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].kind, platform::CanvasRecord::Kind::Bitmap);
  EXPECT_EQ(dc.Records()[0].rect, rect);
  // The source covers the whole bitmap, so nothing of the panel is cropped.
  EXPECT_EQ(dc.Records()[0].source.size(), panel.GetBitmapSize());
  EXPECT_EQ(dc.Records()[0].stretchMode, platform::Canvas::StretchMode::Halftone);

  // Drawn directly, the tree is drawn from the rectangle's corner, then framed on its edges.
  panel.SetDrawDirectly(true);
  dc.Clear();
  panel.DisplayInRect(dc, rect);
  EXPECT_TRUE(dc.OfKind(platform::CanvasRecord::Kind::Bitmap).empty());
  const auto texts = dc.OfKind(platform::CanvasRecord::Kind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, QStringLiteral("Nutrition Facts"));
  EXPECT_GE(texts[0].rect.left(), rect.left());
  EXPECT_GE(texts[0].rect.top(), rect.top());
  const auto lines = dc.OfKind(platform::CanvasRecord::Kind::Polyline);
  ASSERT_FALSE(lines.empty());
  // The frame is drawn last, hence back(). Its far corner is the origin plus the size, 100 + 300 =
  // 400 and 50 + 600 = 650, one more than QRect's right() and bottom() return.
  EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{100, 50}, {400, 50}, {400, 650}, {100, 650}, {100, 50}}));
}

TEST_F(CompositeLabelTest, TheFootnoteGoesBelowOrIntoASideBox) {
  const QString shortFootnote = QStringLiteral("*Percent Daily Values are based on a 2,000 calorie diet.");
  // Collects the text between the first two quotes of each dump line; lines without quotes, such
  // as rows and rules, are skipped.
  auto texts = [&](CNutritionFactsPanel& panel) {
    QStringList out;
    for (const QString& line : DumpElementTree(*panel.GetRoot(), dc))
      if (line.contains(QLatin1Char('"'))) out << line.section(QLatin1Char('"'), 1, 1);
    return out;
  };
  // The full panel with the standard footnote at the top right: a gap and a side column join the
  // root, and the label keeps the side box's size for the frame.
  Option().SetFootnoteOrientation(2);
  CNutritionFactsPanel full;
  ASSERT_EQ(full.GenerateLabel(&dc, label, 1.0), 1);
  // The three children of a panel without a side box, plus the gap and the side column.
  EXPECT_EQ(full.GetRoot()->GetCount(), 5);
  EXPECT_GT(label.GetSideBoxWidth(), 0);
  EXPECT_GT(label.GetSideBoxHeight(), 0);
  EXPECT_TRUE(texts(full).contains(QStringLiteral("Calories:")));

  // The simplified panel keeps its one-sentence footnote below the body, whatever the
  // orientation, and without the servings line when it is hidden.
  Option().SetLabelFormat(0, 1);
  Option().SetHideServingsPerContainer(true);
  CNutritionFactsPanel simplified;
  ASSERT_EQ(simplified.GenerateLabel(&dc, label, 1.0), 1);
  // The option still has orientation 2 from the first half of the test, so a count of three shows
  // that the simplified format adds no side column.
  EXPECT_EQ(simplified.GetRoot()->GetCount(), 3);
  const QStringList simplifiedTexts = texts(simplified);
  EXPECT_TRUE(simplifiedTexts.contains(shortFootnote)) << simplifiedTexts.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(simplifiedTexts.contains(QStringLiteral("Calories:")));
  for (const QString& text : simplifiedTexts) EXPECT_FALSE(text.startsWith(QStringLiteral("Servings Per")));
}

}  // namespace
