/*
 * Checks where three text functions put line feeds when a text must fit a given width. Each
 * function edits the text in place and returns whether it broke it. The limits are mostly measured
 * from sample phrases on the same canvas and in the same font the functions are given, so the
 * expected breaks follow from the words that fit and not from fixed font metrics. The fixture
 * holds that canvas and wraps the measuring and one of the calls.
 */
#include "nutritionpanel/TextFitting.h"

#include <gtest/gtest.h>

#include "platform/MetricsCanvas.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;
using labeloptions::BilingualText;

namespace {

const QString kArial = QStringLiteral("Arial");

class TextFittingTest : public ::testing::Test {
 protected:
  platform::MetricsCanvas dc;
  // The width of a text in 8-point normal Arial.
  int W(const QString& text) {
    // Family, size and weight must match those passed in Fit and in the direct calls below;
    // otherwise a measured phrase would no longer be exactly as wide as the limit it stands for.
    platform::ScopedCanvasFont font(dc, platform::CanvasFont::FromPoints(kArial, 8, 400));
    return dc.TextExtent(text).width();
  }
  // The text is taken by value, so the caller's string stays unchanged and the edited copy is
  // returned.
  QString Fit(QString text, int width, bool force = false, bool* broke = nullptr) {
    bool b = FitTextToWidth(dc, width, text, 8, 400, force, kArial);
    if (broke) *broke = b;
    return text;
  }
};

TEST_F(TextFittingTest, ABilingualTextBreaksBetweenItsLanguagesThenAtBlanks) {
  const QString text = QStringLiteral("Serving Size 1 cup / Tamaño por porción 1 taza");
  bool broke = false;
  // The Spanish part is the longer one, so at its width both languages fit on one line each. The
  // single line feed replaces the slash together with the blanks around it.
  EXPECT_EQ(Fit(text, W(QStringLiteral("Tamaño por porción 1 taza")), false, &broke),
            QStringLiteral("Serving Size 1 cup\nTamaño por porción 1 taza"));
  EXPECT_TRUE(broke);
  // Each language is then wrapped by itself.
  EXPECT_EQ(Fit(QStringLiteral("aaaa aaaa aaaa / aaaa aaaa aaaa"), W(QStringLiteral("aaaa aaaa"))),
            QStringLiteral("aaaa aaaa\naaaa\naaaa aaaa\naaaa"));
  // A fraction's slash is not the break between languages.
  EXPECT_EQ(Fit(QStringLiteral("Serving 1/2 cup / Porción 1/2 taza"), W(QStringLiteral("Porción 1/2 taza"))),
            QStringLiteral("Serving 1/2 cup\nPorción 1/2 taza"));
  EXPECT_EQ(Fit(QStringLiteral("Serving Size 1/2 cup (120 g)"), W(QStringLiteral("Serving Size 1/2"))),
            QStringLiteral("Serving Size 1/2\ncup (120 g)"));
}

TEST_F(TextFittingTest, TextsThatFitOrAreBrokenAlreadyStay) {
  bool broke = true;
  EXPECT_EQ(Fit(QStringLiteral("Total Fat 8g"), 100000, false, &broke), QStringLiteral("Total Fat 8g"));
  EXPECT_FALSE(broke);
  // In the forced call below, only blanks separate words, so "tail\nSodium" is measured as one
  // word. It does not fit after "a long" and moves down whole, which leaves the old line feed in
  // place behind "tail".
  const QString twoLines = QStringLiteral("Total Fat 8g and a long tail\nSodium");
  EXPECT_EQ(Fit(twoLines, W(QStringLiteral("Total Fat")), false, &broke), twoLines);
  EXPECT_FALSE(broke);
  // Forced, the line feed it holds counts as an ordinary character.
  EXPECT_EQ(Fit(twoLines, W(QStringLiteral("Total Fat 8g and")), true, &broke),
            QStringLiteral("Total Fat 8g and\na long\ntail\nSodium"));
  EXPECT_TRUE(broke);
}

TEST_F(TextFittingTest, AWordWiderThanTheWidthKeepsItsOwnLine) {
  bool broke = true;
  // With no blank to break at, the text stays too wide and the result is false: it reports a
  // break, not a fit.
  EXPECT_EQ(Fit(QStringLiteral("Pantothenic"), W(QStringLiteral("Panto")), false, &broke),
            QStringLiteral("Pantothenic"));
  EXPECT_FALSE(broke);
  EXPECT_EQ(Fit(QStringLiteral("Pantothenic Acid 5mg"), W(QStringLiteral("Panto")), false, &broke),
            QStringLiteral("Pantothenic\nAcid\n5mg"));
  EXPECT_TRUE(broke);
}

TEST_F(TextFittingTest, ABilingualTextBreaksAtItsRecordedSplit) {
  BilingualText text(QStringLiteral("Serving size 1/2 cup"));
  text.MarkSplit();
  text += QStringLiteral(" / Portion 1/2 tasse");
  // The wider of the two parts is the limit, so neither wraps by itself and the only break comes
  // from the split.
  const int width = qMax(W(QStringLiteral("Portion 1/2 tasse")), W(QStringLiteral("Serving size 1/2 cup")));
  EXPECT_TRUE(FitBilingualTextToWidth(dc, width, text, 8, 400, kArial));
  EXPECT_EQ(text.Text(), QStringLiteral("Serving size 1/2 cup\nPortion 1/2 tasse"));
  // Without a split the whole text is one part; a text holding a line feed stays.
  BilingualText one(QStringLiteral("Serving size 1 / 2 cup"));
  // This text holds " / " too, but without a recorded split the slash is an ordinary word and
  // stays at the end of the first line.
  EXPECT_TRUE(FitBilingualTextToWidth(dc, W(QStringLiteral("Serving size 1 /")), one, 8, 400, kArial));
  EXPECT_EQ(one.Text(), QStringLiteral("Serving size 1 /\n2 cup"));
  BilingualText broken(QStringLiteral("a long serving text\nsecond"), 3);
  EXPECT_FALSE(FitBilingualTextToWidth(dc, 10, broken, 8, 400, kArial));
}

TEST_F(TextFittingTest, WrapTextToWidth) {
  auto wrap = [&](QString text, int width, bool keep, int* last = nullptr, bool* broke = nullptr) {
    bool b = WrapTextToWidth(dc, width, text, 8, 400, keep, kArial, last);
    if (broke) *broke = b;
    return text;
  };
  const int width = W(QStringLiteral("Vitamin B12 as"));
  bool broke = false;
  EXPECT_EQ(wrap(QStringLiteral("Vitamin B12 as cyanocobalamin and more"), width, false, nullptr, &broke),
            QStringLiteral("Vitamin B12 as\ncyanocobalamin\nand more"));
  EXPECT_TRUE(broke);
  // The last argument is read as well as written, so it is set again before each call that uses
  // it.
  int last = 0;
  EXPECT_EQ(wrap(QStringLiteral("Vitamin B12"), width, false, &last, &broke), QStringLiteral("Vitamin B12"));
  EXPECT_FALSE(broke);
  EXPECT_EQ(last, W(QStringLiteral("Vitamin B12")));
  // -1 breaks the first line only and reports its width.
  last = -1;
  // The rest stays on one line although it is wider than the limit.
  EXPECT_EQ(wrap(QStringLiteral("Vitamin B12 as cyanocobalamin and more"), width, false, &last),
            QStringLiteral("Vitamin B12 as\ncyanocobalamin and more"));
  EXPECT_EQ(last, W(QStringLiteral("Vitamin B12 as")));
  // Keeping breaks removes carriage returns; without it a broken text stays as it is.
  const QString crlf = QStringLiteral("Vitamin B12\r\nas cyanocobalamin and more");
  EXPECT_EQ(wrap(crlf, width, false), crlf);
  EXPECT_EQ(wrap(crlf, width, true), QStringLiteral("Vitamin B12\nas\ncyanocobalamin\nand more"));
  // Measuring starts afresh after a kept line feed: "B12 as" begins a new line and is not joined
  // to "Vitamin", though all three words would fit together.
  EXPECT_EQ(wrap(QStringLiteral("Vitamin\nB12 as cyanocobalamin"), width, true),
            QStringLiteral("Vitamin\nB12 as\ncyanocobalamin"));
  // One word wider than the width stays.
  EXPECT_EQ(wrap(QStringLiteral("cyanocobalamin"), W(QStringLiteral("cyano")), false, nullptr, &broke),
            QStringLiteral("cyanocobalamin"));
  EXPECT_FALSE(broke);
  // A line feed among the words dropped from a line ends the line there.
  EXPECT_EQ(wrap(QStringLiteral("aa bb cc\ndd ee ff gg hh"), W(QStringLiteral("aa bb cc")), true),
            QStringLiteral("aa bb cc\ndd ee ff\ngg hh"));
}

}  // namespace
