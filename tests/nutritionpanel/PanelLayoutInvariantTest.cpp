// Every panel format of the factory, in one and two languages, at a stored width of 2 inches and
// at the size the format computes, for a realistic snack bar: no text is drawn over another,
// texts side by side stand at least a blank apart, no text leaves the panel or its row, no rule
// crosses a text or doubles another or the frame, and the frame's bottom line stays clear of the
// last text.
#include <gtest/gtest.h>

#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

#include "PanelFixture.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/CompositeElement.h"
#include "nutritionpanel/Line.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/Paragraph.h"
#include "nutritionpanel/TextElement.h"
#include "platform/Canvas.h"

using namespace nutritionpanel;

namespace {

// A 40 g snack bar: 0.4 g trans fat, 4 mg cholesterol, 137 mg sodium, 0.8 g fibre and 2.5 %
// of the United States daily value of iron per serving; the values are per 100 g of the mix.
std::vector<std::pair<int, double>> SnackBar() {
  const double per100 = 100.0 / 40.0;
  return {{0, 190 * per100},   {1004, 60 * per100}, {17, 7 * per100},   {18, 1.24 * per100}, {21, 0.4 * per100},
          {22, 4 * per100},    {60, 137 * per100},  {2, 27 * per100},   {3, 0.8 * per100},   {1, 3 * per100},
          {53, 0.45 * per100}, {47, 20 * per100},   {25, 100 * per100}, {37, 1.2 * per100}};
}

struct Format {
  int country;
  int labelType;
  int elementType;
  int style;
  const char* name;
};

// Every format, in one and two languages, at a stored 2 in and at the size it computes. Formats
// of side-by-side columns (tabular, several products, supplement columns) are laid out at the
// width they compute when 2 in are too narrow for them; the others wrap their texts.
const Format kFormats[] = {
    {0, 1, 0, 0, "US standard"},
    {0, 1, 0, 1, "US standard simplified"},
    {0, 1, 1, 0, "US tabular"},
    {0, 1, 1, 1, "US tabular simplified"},
    {0, 1, 2, 0, "US linear"},
    {0, 1, 2, 1, "US linear simplified"},
    {0, 2, 0, 0, "US child standard"},
    {0, 2, 1, 0, "US child tabular"},
    {0, 2, 2, 0, "US child linear"},
    {0, 4, 0, 0, "US child combined"},
    {0, 5, 0, 0, "US aggregate"},
    {0, 6, 0, 0, "US dual"},
    {0, 7, 0, 0, "US supplement"},
    {0, 8, 0, 0, "US supplement two recommendations"},
    {0, 9, 0, 0, "US supplement aggregate"},
    {0, 10, 0, 0, "US supplement split"},
    {0, 11, 0, 0, "US supplement linear"},
    {1, 1, 0, 0, "Canada standard"},
    {1, 1, 0, 1, "Canada standard simplified"},
    {1, 1, 1, 0, "Canada tabular"},
    {1, 1, 1, 1, "Canada tabular simplified"},
    {1, 1, 2, 0, "Canada linear"},
    {1, 1, 2, 1, "Canada linear simplified"},
    {1, 5, 0, 0, "Canada aggregate"},
    {1, 6, 0, 0, "Canada dual"},
};

bool IsMultiProduct(const Format& f) { return f.labelType == 5 || f.labelType == 6 || f.labelType == 9; }

// The products of a label of several: a dual label compares two, an aggregate one shows two and,
// where every column has less room, three.
const QStringList kProducts{"Bar", "Bar prepared", "Bar with milk"};
std::vector<int> ProductCounts(const Format& f) {
  if (!IsMultiProduct(f)) return {1};
  return f.labelType == 6 ? std::vector<int>{2} : std::vector<int>{2, 3};
}

// A text element's own rectangle in panel units: its natural text size placed in its box as its
// flags align it (a right-aligned percent in a wide box takes only the box's right part).
QRect InkRect(CElement& text, platform::Canvas& dc, QPoint origin) {
  const QSize box = text.GetSize(dc);
  if (dynamic_cast<CParagraph*>(&text) || dynamic_cast<CCenteredNutritionFacts*>(&text)) return QRect(origin, box);
  ElementFormat natural = text.Format();
  natural.Width = 0;
  natural.Height = 0;
  natural.Position = QPoint();
  natural.Offset = QPoint();
  auto copy = CreateElement(natural, kText);
  const QSize size = copy->GetSize(dc);
  int left = origin.x();
  const int flags = text.Format().TextFlags;
  if (flags & platform::DT_RIGHT)
    left += box.width() - size.width();
  else if (flags & platform::DT_CENTER)
    left += (box.width() - size.width()) / 2;
  int top = origin.y();
  if (flags & platform::DT_BOTTOM) top += box.height() - size.height();
  return QRect(QPoint(left, top), size);
}

struct Placed {
  QRect rect;
  QString text;
  QRect word;      // the rectangle less its leading and trailing blanks
  int points = 0;  // the text's size
};

// The width of a piece of a text element's text in its font.
int WidthIn(const CElement& text, const QString& piece, platform::Canvas& dc) {
  ElementFormat format;
  format.Text = piece;
  format.Weight = text.Format().Weight;
  format.PointSize = text.Format().PointSize;
  return CreateElement(format, kText)->GetSize(dc).width();
}

// The ink rectangle less the blanks a one-line text begins or ends with: the room a blank in
// front of a text gives is part of the gap to the text before it.
QRect WordRect(const CElement& text, const QRect& ink, platform::Canvas& dc) {
  const QString s = text.Format().Text;
  if (s.contains(QLatin1Char('\n'))) return ink;
  qsizetype lead = 0, trail = 0;
  while (lead < s.size() && s[lead] == QLatin1Char(' ')) ++lead;
  while (trail < s.size() - lead && s[s.size() - 1 - trail] == QLatin1Char(' ')) ++trail;
  const int left = lead ? WidthIn(text, s.left(lead), dc) : 0;
  const int right = trail ? WidthIn(text, s.right(trail), dc) : 0;
  return ink.adjusted(left, 0, -right, 0);
}

// Every text and every rule of a panel, in panel units from the root's origin.
struct Drawn {
  std::vector<Placed> texts;
  std::vector<QRect> rules;
};

// The first text an element holds, to name it.
QString FirstText(CElement& e) {
  for (int i = 0; i < e.GetCount(); ++i) {
    CElement* child = e.GetAt(i);
    if (!child) continue;
    if (dynamic_cast<CText*>(child) && !child->Format().Text.trimmed().isEmpty()) return child->Format().Text;
    const QString inner = FirstText(*child);
    if (!inner.isEmpty()) return inner;
  }
  return QString();
}

// A row that holds texts and nothing else (no columns side by side).
bool IsTextRow(CElement& e) {
  if (!dynamic_cast<CCompositeRow*>(&e) || e.GetCount() == 0) return false;
  for (int i = 0; i < e.GetCount(); ++i)
    if (e.GetAt(i) && !dynamic_cast<CText*>(e.GetAt(i))) return false;
  return true;
}

// Walks the tree: collects every text and rule with its rectangle and, per row, checks its texts
// against each other. Problems are appended as readable lines.
void Walk(CElement& e, platform::Canvas& dc, QPoint parentOrigin, int rootWidth, QStringList& problems, Drawn& drawn) {
  const QPoint origin = parentOrigin + e.GetPosition();
  std::vector<Placed> rowTexts;
  for (int i = 0; i < e.GetCount(); ++i) {
    CElement* child = e.GetAt(i);
    if (!child) continue;
    const QPoint childOrigin = origin + child->GetPosition();
    if (dynamic_cast<CText*>(child)) {
      const QString text = child->Format().Text;
      if (text.trimmed().isEmpty()) continue;
      const QRect ink = InkRect(*child, dc, childOrigin);
      if (ink.left() < 0 || ink.left() + ink.width() > rootWidth)
        problems << QStringLiteral("\"%1\" leaves the panel: x %2..%3 of %4")
                        .arg(text)
                        .arg(ink.left())
                        .arg(ink.left() + ink.width())
                        .arg(rootWidth);
      // A text of a row laid out at a width stays within it: past it, it crosses the column
      // beside, or runs past the rules drawn across the row's width.
      if (dynamic_cast<CCompositeRow*>(&e) && e.GetFormatWidth() > 0 &&
          !dynamic_cast<CCenteredNutritionFacts*>(child) &&
          (ink.left() < origin.x() || ink.left() + ink.width() > origin.x() + e.GetFormatWidth()))
        problems << QStringLiteral("\"%1\" leaves its row: x %2..%3 of %4..%5")
                        .arg(text)
                        .arg(ink.left())
                        .arg(ink.left() + ink.width())
                        .arg(origin.x())
                        .arg(origin.x() + e.GetFormatWidth());
      const Placed placed{ink, text, WordRect(*child, ink, dc), child->Format().PointSize};
      if (dynamic_cast<CCompositeRow*>(&e)) rowTexts.push_back(placed);
      drawn.texts.push_back(placed);
    } else if (dynamic_cast<CLine*>(child)) {
      const QSize size = child->GetSize(dc);
      if (size.width() > 0 && size.height() > 0) drawn.rules.push_back(QRect(childOrigin, size));
    } else {
      // A row of texts laid out at a width measures no wider: what it holds past that width
      // would push its right-aligned texts out of line with the rows above and below.
      if (IsTextRow(*child) && child->GetFormatWidth() > 0 && child->GetSize(dc).width() > child->GetFormatWidth())
        problems << QStringLiteral("the row of \"%1\" measures %2 of %3")
                        .arg(FirstText(*child))
                        .arg(child->GetSize(dc).width())
                        .arg(child->GetFormatWidth());
      Walk(*child, dc, origin, rootWidth, problems, drawn);
    }
  }
  for (std::size_t i = 0; i < rowTexts.size(); ++i)
    for (std::size_t j = i + 1; j < rowTexts.size(); ++j)
      if (rowTexts[i].rect.intersects(rowTexts[j].rect))
        problems << QStringLiteral("\"%1\" overlaps \"%2\"").arg(rowTexts[i].text, rowTexts[j].text);
}

// Two texts are one symbol apart by design: a value and its percent sign, a percent and its
// footnote marker.
bool JoinsItsNeighbour(const QString& text) {
  static const QRegularExpression symbol(QStringLiteral("^\\s*(%|[*\u2020\u2021]+)\\s*$"));
  return symbol.match(text).hasMatch();
}

// Texts side by side on one line read as one when nothing parts them: every two of them stand
// at least a blank of the smaller type apart, wherever their rows and columns are.
void CheckClearance(const Drawn& drawn, platform::Canvas& dc, QStringList& problems) {
  std::map<int, int> blankOfPoints;
  auto blankWidth = [&](int points) {
    auto [at, added] = blankOfPoints.emplace(points, 0);
    if (added) {
      ElementFormat blank;
      blank.Text = QStringLiteral(" ");
      blank.PointSize = points;
      at->second = CreateElement(blank, kText)->GetSize(dc).width();
    }
    return at->second;
  };
  for (std::size_t i = 0; i < drawn.texts.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.texts.size(); ++j) {
      const Placed& a = drawn.texts[i];
      const Placed& b = drawn.texts[j];
      if (a.word.bottom() < b.word.top() || b.word.bottom() < a.word.top()) continue;
      if (JoinsItsNeighbour(a.text) || JoinsItsNeighbour(b.text)) continue;
      if (a.word.intersects(b.word)) {
        problems << QStringLiteral("\"%1\" is drawn over \"%2\"").arg(a.text, b.text);
        continue;
      }
      const Placed& left = a.word.left() <= b.word.left() ? a : b;
      const Placed& right = &left == &a ? b : a;
      const int gap = right.word.left() - (left.word.left() + left.word.width());
      const int clearance = blankWidth(std::min(a.points, b.points));
      if (gap < clearance)
        problems << QStringLiteral("\"%1\" and \"%2\" stand %3 apart, less than a blank (%4)")
                        .arg(left.text, right.text)
                        .arg(gap)
                        .arg(clearance);
    }
}

// What no text check sees: a rule drawn through a text, two rules drawn as one thick one with
// nothing between them, and the frame's bottom line (15 units wide, centred on the panel's
// bottom edge) over the last row's descenders.
void CheckRulesAndFrame(const Drawn& drawn, int rootWidth, int rootHeight, QStringList& problems) {
  for (const QRect& rule : drawn.rules)
    for (const Placed& text : drawn.texts)
      if (rule.intersects(text.rect))
        problems << QStringLiteral("a rule at y %1 crosses \"%2\"").arg(rule.top()).arg(text.text);
  constexpr int kRuleGap = 20;
  for (std::size_t i = 0; i < drawn.rules.size(); ++i)
    for (std::size_t j = 0; j < drawn.rules.size(); ++j) {
      const QRect& upper = drawn.rules[i];
      const QRect& lower = drawn.rules[j];
      if (i == j || lower.top() < upper.bottom() + 1 || lower.top() > upper.bottom() + 1 + 2 * kRuleGap) continue;
      if (lower.right() < upper.left() || lower.left() > upper.right()) continue;
      const QRect between(QPoint(qMax(upper.left(), lower.left()), upper.bottom() + 1),
                          QPoint(qMin(upper.right(), lower.right()), lower.top() - 1));
      const bool textBetween = std::any_of(drawn.texts.begin(), drawn.texts.end(),
                                           [&](const Placed& t) { return t.rect.intersects(between); });
      if (!textBetween) problems << QStringLiteral("two rules at y %1 and %2").arg(upper.top()).arg(lower.top());
    }
  // The frame's bottom line is a rule of its own: one across the panel just above it draws a
  // double line. (The split supplement's left half ends in the rule of the row that follows on
  // the right, by design.)
  for (const QRect& rule : drawn.rules) {
    if (rule.width() < rootWidth * 3 / 4) continue;
    const bool textBelow = std::any_of(drawn.texts.begin(), drawn.texts.end(),
                                       [&](const Placed& t) { return t.rect.top() > rule.bottom(); });
    if (!textBelow && rule.bottom() + 1 >= rootHeight - 3 * kRuleGap)
      problems << QStringLiteral("a rule at y %1 doubles the frame at %2").arg(rule.top()).arg(rootHeight);
  }
  constexpr int kFrameHalfWidth = 8;
  for (const Placed& text : drawn.texts)
    if (text.rect.bottom() + 1 > rootHeight - kFrameHalfWidth)
      problems << QStringLiteral("the frame covers \"%1\": bottom %2 of %3")
                      .arg(text.text)
                      .arg(text.rect.bottom() + 1)
                      .arg(rootHeight);
}

// scripts/panel-screenshots sets VARDOLIN_PANEL_SCREENSHOTS to a folder: each format's panel at
// its computed size is written there as a PNG, in one language and in two.
void SaveScreenshot(const CNutritionFactsPanel& panel, const Format& f, bool bilingual, bool computedSize,
                    int products) {
  const QString folder = qEnvironmentVariable("VARDOLIN_PANEL_SCREENSHOTS");
  if (folder.isEmpty() || !computedSize) return;
  QString name = QString::fromLatin1(f.name).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
  if (products == 3) name += QStringLiteral("-three-products");
  if (bilingual) name += QStringLiteral("-two-languages");
  EXPECT_TRUE(panel.GetBitmap().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"))
      << name.toStdString();
}

class PanelLayoutInvariantDb : public PanelDb {
 protected:
  void SetUp() override {
    PanelDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    LoadDisplayRules();
  }

  std::unique_ptr<CLabelOption> OptionFor(const Format& f, bool bilingual, bool computedSize) {
    auto option = CreateLabelOption(f.country, f.labelType);
    option->SetLabelElementType(f.elementType);
    option->SetStyleFormat(f.style);
    option->SetBilingual(bilingual);
    option->SetProgramCalculatesLabelSize(computedSize);
    option->SetSpacingWidth(2.0);
    if (f.labelType >= 7) {
      for (int key : {0, 17, 22, 60, 2, 1, 53, 47})
        option->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(key));
    }
    return option;
  }

  // Generates the snack bar's panel of the format with the option (with the products of a
  // label of several) and checks every text, row and rule of it.
  void CheckPanel(CNutritionFactsPanel& panel, const Format& f, std::unique_ptr<CLabelOption> option,
                  int products = 2) {
    CLabelInterface* target = nullptr;
    if (IsMultiProduct(f)) {
      MakeProductsLabel(std::move(option), kProducts.mid(0, products), SnackBar());
      target = label.get();
    } else {
      MakeLabel(std::move(option), MakeMuffinMix(SnackBar()), nullptr, 0, 40);
      target = proxy.get();
    }
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(panel.GenerateLabel(&dc, *target, 1.0), 1);
    CElement* root = panel.GetRoot();
    ASSERT_NE(root, nullptr);
    QStringList problems;
    const int width = root->Format().Width > 0 ? root->Format().Width : root->GetSize(dc).width();
    Drawn drawn;
    Walk(*root, dc, QPoint(), width, problems, drawn);
    CheckRulesAndFrame(drawn, width, root->GetSize(dc).height(), problems);
    CheckClearance(drawn, dc, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  }
};

TEST_P(PanelLayoutInvariantDb, NoTextOverprintsAnotherOrLeavesThePanel) {
  for (const Format& f : kFormats) {
    for (int products : ProductCounts(f)) {
      for (bool bilingual : {false, true}) {
        for (bool computedSize : {false, true}) {
          SCOPED_TRACE(testing::Message() << f.name << ", " << products << " product(s)"
                                          << (bilingual ? ", two languages" : ", one language")
                                          << (computedSize ? ", computed size" : ", stored 2 in"));
          CNutritionFactsPanel panel;
          CheckPanel(panel, f, OptionFor(f, bilingual, computedSize), products);
          SaveScreenshot(panel, f, bilingual, computedSize, products);
        }
      }
    }
  }
}

TEST_P(PanelLayoutInvariantDb, TheLongestFatNamesOfCanadaMeasureLikeTheOtherRows) {
  // "Saturated Fatty Acids / acides gras saturés" and "+ Trans Fatty Acids / acides gras
  // trans" with their amounts and the combined percent are wider than a 2 in panel's row: they
  // stack their two languages as every other indented name does, so the row keeps its width.
  constexpr int kSaturatedChoice = 4023, kTransChoice = 4021, kFattyAcids = 1;
  for (const Format& f : kFormats) {
    if (f.country != 1) continue;
    for (bool computedSize : {false, true}) {
      SCOPED_TRACE(testing::Message() << f.name << (computedSize ? ", computed size" : ", stored 2 in"));
      auto option = OptionFor(f, true, computedSize);
      option->SetEnumOption(kSaturatedChoice, kFattyAcids);
      option->SetEnumOption(kTransChoice, kFattyAcids);
      CNutritionFactsPanel panel;
      CheckPanel(panel, f, std::move(option));
    }
  }
}

TEST_P(PanelLayoutInvariantDb, AStoredSizeTooNarrowForColumnsGivesWayToTheComputedOne) {
  // Formats of side-by-side columns at a stored 2 in take the width they compute (and its
  // shares); the stored size stays in the option. Formats of rows keep the stored width and
  // wrap. A wider stored size is kept by either.
  struct Case {
    Format format;
    bool bilingual;
    double storedInches;
    bool widened;
  };
  const Case cases[] = {
      {{0, 1, 1, 0, "US tabular"}, false, 2.0, true},        {{0, 6, 0, 0, "US dual"}, true, 2.0, true},
      {{0, 4, 0, 0, "US child combined"}, false, 2.0, true},  // the names' stored share is too large
      {{1, 5, 0, 0, "Canada aggregate"}, false, 2.0, true},  {{0, 7, 0, 0, "US supplement"}, false, 2.0, true},
      {{0, 1, 0, 0, "US standard"}, true, 2.0, false},       {{1, 1, 2, 0, "Canada linear"}, false, 2.0, false},
      {{0, 1, 1, 0, "US tabular"}, false, 9.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format.name << " at " << c.storedInches << " in");
    auto computed = [&] {
      CNutritionFactsPanel panel;
      auto option = OptionFor(c.format, c.bilingual, true);
      if (IsMultiProduct(c.format))
        MakeProductsLabel(std::move(option), kProducts.mid(0, 2), SnackBar());
      else
        MakeLabel(std::move(option), MakeMuffinMix(SnackBar()), nullptr, 0, 40);
      CLabelInterface* target = IsMultiProduct(c.format) ? static_cast<CLabelInterface*>(label.get()) : proxy.get();
      EXPECT_EQ(panel.GenerateLabel(&dc, *target, 1.0), 1);
      return panel.GetRoot() ? panel.GetRoot()->GetFormatWidth() : 0;
    }();
    auto option = OptionFor(c.format, c.bilingual, false);
    option->SetSpacingWidth(c.storedInches);
    option->SetFirstColPercent(1.0);
    CLabelInterface* target = nullptr;
    if (IsMultiProduct(c.format)) {
      MakeProductsLabel(std::move(option), kProducts.mid(0, 2), SnackBar());
      target = label.get();
    } else {
      MakeLabel(std::move(option), MakeMuffinMix(SnackBar()), nullptr, 0, 40);
      target = proxy.get();
    }
    CNutritionFactsPanel panel;
    ASSERT_EQ(panel.GenerateLabel(&dc, *target, 1.0), 1);
    const int stored = static_cast<int>(c.storedInches * 1440);
    EXPECT_EQ(panel.GetRoot()->GetFormatWidth(), c.widened ? std::max(computed, stored) : stored);
    EXPECT_DOUBLE_EQ(target->GetLabelOption()->GetSpacingWidth(), c.storedInches);
    EXPECT_DOUBLE_EQ(target->GetLabelOption()->GetFirstColPercent(), 1.0);
  }
}

// Whether the 1-bit pixel at x of a row is black (index 0).
bool IsBlack(const uchar* row, int x) { return !(row[x >> 3] & (0x80 >> (x & 7))); }

// The smallest rectangle holding every black pixel of a 1-bit image (empty when none), read a
// byte at a time: the images are large.
QRect InkBounds(const QImage& image, const QRect& area) {
  int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((x & 7) == 0 && x + 7 <= area.right() && row[x >> 3] == 0xFF) {
        x += 7;
        continue;
      }
      if (!IsBlack(row, x)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
QRect InkBounds(const QImage& image) { return InkBounds(image, image.rect()); }

// Whether two 1-bit images hold the same pixels in the rectangle from their top left.
bool SamePixels(const QImage& a, const QImage& b, QSize size) {
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      if (IsBlack(a.constScanLine(y), x) != IsBlack(b.constScanLine(y), x)) return false;
  return true;
}

TEST_P(PanelLayoutInvariantDb, TheExportImageKeepsTheLabelSizeAndThePanelItsProportions) {
  // Panels narrower than their image (a standard panel in a wide one) and wider (a tabular one
  // in a tall one), in one and two languages: each is drawn at its own proportions from the top
  // left until it meets one edge, as its plain copy of that size is, and every pixel right of
  // it and below it is white.
  const Format formats[] = {{0, 1, 0, 0, "US standard"},
                            {0, 1, 1, 0, "US tabular"},
                            {0, 1, 2, 0, "US linear"},
                            {1, 1, 0, 0, "Canada standard"}};
  const QSize images[] = {QSize(600 * 8, 600 * 4), QSize(600 * 2, 600 * 4), QSize(601, 2999)};
  for (const Format& f : formats) {
    for (bool bilingual : {false, true}) {
      MakeLabel(OptionFor(f, bilingual, true), MakeMuffinMix(SnackBar()), nullptr, 0, 40);
      ASSERT_NE(proxy, nullptr);
      CNutritionFactsPanel panel;
      ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
      for (const QSize size : images) {
        SCOPED_TRACE(testing::Message() << f.name << (bilingual ? ", two languages" : ", one language") << " in "
                                        << size.width() << "x" << size.height());
        const QImage image = panel.CopyToFittedBitmap(size.width(), size.height());
        ASSERT_EQ(image.size(), size);
        const QRect ink = InkBounds(image);
        EXPECT_EQ(ink.topLeft(), QPoint(0, 0));
        EXPECT_TRUE(ink.right() == size.width() - 1 || ink.bottom() == size.height() - 1)
            << ink.width() << "x" << ink.height();
        const double panelShape = double(panel.GetExtentWidth()) / panel.GetExtentHeight();
        EXPECT_NEAR(double(ink.width()) / ink.height(), panelShape, panelShape * 0.01);
        // The panel's part is its plain copy at that size; nothing is drawn beside or below it.
        const QImage plain = panel.CopyToBitmap(ink.width(), ink.height());
        EXPECT_TRUE(SamePixels(image, plain, plain.size()));
        EXPECT_EQ(InkBounds(image, QRect(plain.width(), 0, size.width() - plain.width(), size.height())), QRect());
        EXPECT_EQ(InkBounds(image, QRect(0, plain.height(), size.width(), size.height() - plain.height())), QRect());
      }
    }
  }
  // A panel of exactly the image's proportions fills it, as a plain copy does.
  CNutritionFactsPanel panel;
  MakeLabel(OptionFor(kFormats[0], false, true), MakeMuffinMix(SnackBar()), nullptr, 0, 40);
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  const QSize half = panel.GetBitmapSize() / 2;
  EXPECT_EQ(panel.CopyToFittedBitmap(half.width(), half.height()), panel.CopyToBitmap(half.width(), half.height()));
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(PanelLayoutInvariantDb);
