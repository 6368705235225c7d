/*
 * Pins the edge behaviour of a string class with clamping, searching, editing and buffer methods,
 * then of the free helpers for trimming, blank tests and conversion, and of the splitter that cuts
 * a search text into words. Most calls accept positions and counts outside the text and give a
 * defined result. The exceptions and the differences between similar methods are what a change
 * would most easily break, so they are tested side by side.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"

#include <stdexcept>

#include "util/NarrowString.h"

namespace {
CNarrowString S(const char* t) { return CNarrowString(t); }
}  // namespace

TEST(NarrowString, PartsClampTheirCounts) {
  const CNarrowString s = S("abcdef");
  EXPECT_EQ(s.StringMid(4, 10), S("ef"));
  EXPECT_EQ(s.StringMid(6, 1), S(""));
  // A negative start moves to 0 and the count stays 2; it is not shortened by the part before the
  // text.
  EXPECT_EQ(s.StringMid(-2, 2), S("ab"));
  EXPECT_EQ(s.StringMid(1, -3), S(""));
  EXPECT_EQ(S("abc").StringRight(5), S("abc"));
  EXPECT_EQ(S("abc").StringRight(-1), S(""));
  EXPECT_EQ(S("abc").StringLeft(2), S("ab"));
  EXPECT_EQ(S("abc").StringLeft(-1), S(""));
}

TEST(NarrowString, Searching) {
  const CNarrowString s = S("a,b;c");
  EXPECT_EQ(s.StringFind(QStringLiteral(";c")), 3);
  // An empty text is found at once at 0, while an empty set of characters, tested last, is never
  // found.
  EXPECT_EQ(s.StringFind(QString()), 0);
  EXPECT_EQ(s.StringFind(QStringLiteral("x")), -1);
  EXPECT_EQ(s.StringFindChar(QLatin1Char('b'), 0), 2);
  EXPECT_EQ(s.StringFindChar(QLatin1Char('b'), 3), -1);
  EXPECT_EQ(s.StringFindChar(QLatin1Char('a'), 5), -1);
  EXPECT_EQ(s.StringFindOneOf(QStringLiteral(";,")), 1);
  EXPECT_EQ(s.StringFindOneOf(QString()), -1);
}

TEST(NarrowString, ReplaceNeverSearchesInsertedText) {
  CNarrowString s = S("aaa");
  // The search goes on behind the inserted text. If it looked at that text again, replacing "a" by
  // "aa" would never end.
  EXPECT_EQ(s.StringReplace(QStringLiteral("a"), QStringLiteral("aa")), 3);
  EXPECT_EQ(s, S("aaaaaa"));
  EXPECT_EQ(s.StringReplace(QString(), QStringLiteral("x")), 0);
  EXPECT_EQ(s, S("aaaaaa"));
  // Matches don't overlap: six letters hold three pairs, not five.
  EXPECT_EQ(s.StringReplace(QStringLiteral("aa"), QString()), 3);
  EXPECT_EQ(s, S(""));
  CNarrowString t = S("x.y.z");
  EXPECT_EQ(t.StringReplaceChar(QLatin1Char('.'), QLatin1Char('/')), 2);
  EXPECT_EQ(t.StringRemove(QLatin1Char('/')), 2);
  EXPECT_EQ(t, S("xyz"));
}

TEST(NarrowString, InsertAndDeleteAtTheEdges) {
  CNarrowString s = S("abcd");
  // A negative position appends. The result is the new length, not the position.
  EXPECT_EQ(s.StringInsert(-1, QStringLiteral("!")), 5);
  EXPECT_EQ(s, S("abcd!"));
  EXPECT_EQ(s.StringInsert(1, QStringLiteral("-")), 6);
  EXPECT_EQ(s, S("a-bcd!"));
  CNarrowString d = S("abcd");
  EXPECT_EQ(d.StringDelete(-3, 2), 2);
  EXPECT_EQ(d, S("cd"));
  d = S("abcd");
  // A start past the end deletes nothing and returns the unchanged length.
  EXPECT_EQ(d.StringDelete(9, 1), 4);
  // A negative count deletes up to the end, whereas StringMid takes nothing for one.
  EXPECT_EQ(d.StringDelete(1, -1), 1);
  EXPECT_EQ(d, S("a"));
}

TEST(NarrowString, CompareNoCaseFollowsTheCRule) {
  EXPECT_EQ(S("Apple").StringCompareNoCase(QStringLiteral("aPPLE")), 0);
  EXPECT_EQ(S("a").StringCompareNoCase(QStringLiteral("b")), -1);
  // The result is the difference of the first unequal characters, with the end counting as 0: 'b'
  // is 98, so 98 - 0. Callers should test the sign, not compare with 1.
  EXPECT_EQ(S("ab").StringCompareNoCase(QStringLiteral("a")), 98);
  EXPECT_EQ(S("a").StringCompareNoCase(QStringLiteral("ab")), -98);
  // Only A to Z change case.
  EXPECT_NE(CNarrowString(QStringLiteral("\u00C9")).StringCompareNoCase(QStringLiteral("\u00E9")), 0);
}

TEST(NarrowString, CharacterAccess) {
  CNarrowString s = S("ab");
  // Reading at the length gives the closing zero, where StringCharAt throws.
  EXPECT_EQ(s.StringGetAt(2), QChar(0));
  s.StringGetAt(0) = QLatin1Char('x');
  EXPECT_EQ(s, S("xb"));
  EXPECT_EQ(s.StringCharAt(1), QLatin1Char('b'));
  EXPECT_THROW(s.StringCharAt(2), std::out_of_range);
  EXPECT_THROW(s.StringCharAt(-1), std::out_of_range);
}

TEST(NarrowString, DirectBufferWriting) {
  CNarrowString s;
  QChar* p = s.StringGetBuffer(10);
  p[0] = QLatin1Char('a');
  p[1] = QLatin1Char('b');
  p[2] = QChar(0);
  // With -1 the new length is found by looking for the zero, so p[2] must be written first.
  s.StringReleaseBuffer(-1);
  EXPECT_EQ(s.size(), 2);
  EXPECT_EQ(s, S("ab"));
  // Asking for less room than the text needs doesn't cut it; only the release below does.
  s.StringGetBuffer(1);  // long enough already
  EXPECT_EQ(s, S("ab"));
  s.StringReleaseBuffer(1);
  EXPECT_EQ(s, S("a"));
}

TEST(NarrowString, Trimming) {
  CNarrowString s = S("  \t x y \r\n");
  EXPECT_EQ(s.TrimString(), S("x y"));
  EXPECT_EQ(S(" \t\n").TrimString(), S(""));
  CNarrowString b = S(" \tx ");
  // Only blanks go, so trimming stops at the tab, which TrimString would have removed.
  TrimSpaces(b);
  EXPECT_EQ(b, S("\tx"));
  EXPECT_EQ(S("xxaxx").TrimLeft(QLatin1Char('x')), S("axx"));
  EXPECT_EQ(S("xxaxx").TrimRight(QLatin1Char('x')), S("xxa"));
  EXPECT_EQ(S("-,a,-").TrimLeft(QStringLiteral(",-")).TrimRight(QStringLiteral(",-")), S("a"));
  // Blanks, commas, both slashes and dashes are cut from the ends; the blank between the words
  // stays.
  CNarrowString sep = S(" ,/\\-a b-/ ");
  TrimSearchSeparators(sep);
  EXPECT_EQ(sep, S("a b"));
}

TEST(NarrowString, BlankTextAndQualifiers) {
  EXPECT_TRUE(IsBlankText("   "));
  EXPECT_TRUE(IsBlankText(""));
  // The cast picks the overload for C strings; a null pointer counts as blank.
  EXPECT_TRUE(IsBlankText(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(IsBlankText(" a"));
  EXPECT_FALSE(IsBlankText("a "));
  // A tab is not a blank for this test, although TrimString strips it.
  EXPECT_FALSE(IsBlankText(QStringLiteral(" \t")));
  const QChar q = QLatin1Char('"');
  EXPECT_EQ(StripTextQualifier(S("\"abc\""), q), S("abc"));
  // The qualifier is removed only as a pair, so a text with just the opening one stays whole. A
  // lone qualifier, next, gives an empty text.
  EXPECT_EQ(StripTextQualifier(S("\"abc"), q), S("\"abc"));
  EXPECT_EQ(StripTextQualifier(S("\""), q), S(""));
  EXPECT_EQ(StripTextQualifier(S(""), q), S(""));
  QString t = QStringLiteral("a-b-c");
  ReplaceCharInText(t, QLatin1Char('-'), QLatin1Char('+'));
  EXPECT_EQ(t, QStringLiteral("a+b+c"));
}

TEST(NarrowString, FormatAnyLengthInTheCLocale) {
  CNarrowString s;
  s.StringFormat("%d/%s/%.2f", 12, "x", 2.5);
  EXPECT_EQ(s, S("12/x/2.50"));
  const std::string longText(50000, 'z');
  s.StringFormat("%s!", longText.c_str());
  EXPECT_EQ(s.size(), 50001);  // never cut
}

TEST(NarrowString, WideConversions) {
  const CNarrowString s(QStringLiteral("Cr\u00E8me \u20AC"));
  // The euro sign lies outside Latin-1, so a conversion through that character set would lose it
  // here.
  EXPECT_EQ(WStringToString(StringToWString(s)), s);
  EXPECT_TRUE(CNarrowString(std::wstring()).isEmpty());
}

TEST(SearchTextWords, SplitsIntoAtMostFourLowerCaseWords) {
  SearchTextWords w;
  // A run such as " - " parts words once and leaves no empty word between them. The fifth and
  // sixth words are dropped.
  w.Parse(S("  Chicken, Breast/ROASTED - skinless extra words "));
  EXPECT_EQ(w.WordCount(), 4);
  EXPECT_EQ(w.GetWord(0), QStringLiteral("chicken"));
  EXPECT_EQ(w.GetWord(1), QStringLiteral("breast"));
  EXPECT_EQ(w.GetWord(2), QStringLiteral("roasted"));
  EXPECT_EQ(w.GetWord(3), QStringLiteral("skinless"));
  EXPECT_FALSE(w.HasWord(4));
  EXPECT_FALSE(w.HasWord(-1));

  w.Parse(S("x"));
  EXPECT_EQ(w.WordCount(), 1);
  EXPECT_EQ(w.GetWord(0), QStringLiteral("x"));
  EXPECT_FALSE(w.HasWord(1));

  // A text of separators still counts as one word, and that word is empty. HasWord(0) therefore
  // doesn't prove that there is something to search for.
  w.Parse(S(" ,-/ "));
  EXPECT_EQ(w.WordCount(), 1);
  EXPECT_TRUE(w.HasWord(0));
  EXPECT_EQ(w.GetWord(0), QString());

  // Only the first 69 characters count: a cut that leaves trailing separators ends the words.
  w.Parse(CNarrowString(QString(68, QLatin1Char('a')) + QStringLiteral(" b")));
  // The 68 letters and the blank fill the 69 characters, so the b falls outside and the blank
  // opens no second word.
  EXPECT_EQ(w.WordCount(), 1);
  EXPECT_EQ(w.GetWord(0).size(), 68);
}
