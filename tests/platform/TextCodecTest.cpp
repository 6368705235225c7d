#include <gtest/gtest.h>

#include <QStringEncoder>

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

// The lines of a file a user names: LF or CR LF ends a line, a last line end opens no line, each
// line is decoded on its own (one Windows-1252 line among UTF-8 lines changes no other line), and
// a mark at a line's start is no part of it.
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
      {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
       "e\r\nCaf\xE9 noir\r\n",
       {QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e"), QStringLiteral("Caf\u00E9 noir")}},
      {"\xEF\xBB\xBF"
       "A\n\xEF\xBB\xBF"
       "B\xE9\n",
       {"A", QStringLiteral("B\u00E9")}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "EX-BUTTER\n",
       {"EX-BUTTER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    EXPECT_EQ(DecodeTextLines(c.bytes), c.lines);
  }
}

// UTF-16 is told with its mark and without it, by its NULs in one half of its units; text of
// the other encodings is not taken for it, NUL or not.
TEST(TextCodec, Utf16IsToldWithOrWithoutItsMark) {
  const QString text = QStringLiteral("[DatabaseConnection]\r\nDatabaseName=/srv/caf\u00E9.db\r\n");
  const QByteArray le = QStringEncoder(QStringEncoder::Utf16LE).encode(text);
  const QByteArray be = QStringEncoder(QStringEncoder::Utf16BE).encode(text);
  const QByteArray cjk =
      QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("[\u4E00]\r\nK=\u4E00\u4E01\r\n"));
  const struct {
    const char* what;
    QByteArray bytes;
    Utf16Order order;
    const char* description;
  } cases[] = {
      {"LE without mark", le, Utf16Order::LittleEndian, "UTF-16 text (LE, without a byte-order mark)"},
      {"BE without mark", be, Utf16Order::BigEndian, "UTF-16 text (BE, without a byte-order mark)"},
      {"LE with mark", "\xFF\xFE" + le, Utf16Order::LittleEndian, "UTF-16 text (LE, with a byte-order mark)"},
      {"BE with mark", "\xFE\xFF" + be, Utf16Order::BigEndian, "UTF-16 text (BE, with a byte-order mark)"},
      {"LE with characters of a NUL low byte", cjk, Utf16Order::LittleEndian,
       "UTF-16 text (LE, without a byte-order mark)"},
      {"UTF-8", text.toUtf8(), Utf16Order::None, ""},
      {"Windows-1252", ToWindows1252(text), Utf16Order::None, ""},
      {"UTF-8 with one NUL", QByteArray("[S]\r\nK=a\0b\r\n", 12), Utf16Order::None, ""},
      {"odd byte count", le + 'x', Utf16Order::None, ""},
      {"a lone high surrogate", QByteArray("[\0S\0]\0\r\0\n\0\x00\xD8", 12), Utf16Order::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16OrderOf(c.bytes), c.order);
    EXPECT_EQ(Utf16Description(c.bytes), QLatin1String(c.description));
  }
}

// Bytes that must be UTF-8 (an argument, a file name) are taken only when they are, and the
// first byte that is not is found; they print with every other byte escaped.
TEST(TextCodec, StrictUtf8FindsTheFirstByteThatDoesNotDecode) {
  const struct {
    QByteArray bytes;
    bool ok;
    qsizetype bad;
    const char* escaped;
  } cases[] = {
      {"IEF=/tmp/caf\xC3\xA9.csv", true, 0, "IEF=/tmp/caf\\xC3\\xA9.csv"},
      {"IEF=/tmp/caf\xE9.csv", false, 12, "IEF=/tmp/caf\\xE9.csv"},
      {"\xC3", false, 0, "\\xC3"},
      {"ab\xED\xA0\x80", false, 2, "ab\\xED\\xA0\\x80"},  // a surrogate's encoding
      {"", true, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    QString text = QStringLiteral("kept");
    qsizetype bad = -1;
    EXPECT_EQ(DecodeUtf8Strictly(c.bytes, text, &bad), c.ok);
    if (c.ok)
      EXPECT_EQ(text, QString::fromUtf8(c.bytes));
    else {
      EXPECT_EQ(text, QStringLiteral("kept"));
      EXPECT_EQ(bad, c.bad);
    }
    EXPECT_EQ(EscapedBytes(c.bytes), QLatin1String(c.escaped));
  }
}
