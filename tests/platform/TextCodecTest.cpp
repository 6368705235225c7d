#include <gtest/gtest.h>

#include "platform/TextCodec.h"
#include "support/PrintQString.h"

using namespace platform;

TEST(TextCodec, Windows1252RoundTripsItsOwnCharacters) {
  const QString text = QStringLiteral("caf\u00E9 \u20AC5 \u2019quoted\u2019 \u0152uvre");
  bool fit = false;
  QByteArray bytes = ToWindows1252(text, &fit);
  EXPECT_TRUE(fit);
  EXPECT_EQ(bytes, QByteArray("caf\xE9 \x80"
                              "5 \x92quoted\x92 \x8Cuvre"));
  EXPECT_EQ(FromWindows1252(bytes), text);
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  bool fit = true;
  EXPECT_EQ(ToWindows1252(QStringLiteral("a\u4E2Db"), &fit), QByteArray("a?b"));
  EXPECT_FALSE(fit);
  EXPECT_FALSE(FitsWindows1252(QStringLiteral("\u4E2D")));
}

TEST(TextCodec, DecodeTextPrefersUtf8AndFallsBackToWindows1252) {
  EXPECT_EQ(DecodeText(QByteArray("\xEF\xBB\xBF"
                                  "caf\xC3\xA9")),
            QStringLiteral("caf\u00E9"));
  EXPECT_EQ(DecodeText(QByteArray("caf\xE9")), QStringLiteral("caf\u00E9"));
  EXPECT_TRUE(
      HasUtf16Bom(QByteArray("\xFF\xFE"
                             "a\0",
                             4)));
  EXPECT_FALSE(HasUtf16Bom(QByteArray("ab")));
}

// The lines of a file a user names: LF or CR LF ends a line, a last line end opens no line, and
// the decoding is the file's, not the line's.
TEST(TextCodec, DecodeTextLinesSplitsAtLineEnds) {
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"\n", {QString()}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
      {"a\rb\r\r\n", {"a\rb\r"}},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n",
       {QStringLiteral("caf\u00E9")}},
      {"caf\xE9\nna\xEFve", {QStringLiteral("caf\u00E9"), QStringLiteral("na\u00EFve")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    EXPECT_EQ(DecodeTextLines(c.bytes), c.lines);
  }
}
