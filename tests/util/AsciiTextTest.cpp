#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "util/AsciiText.h"

// A character of 128 or more anywhere is found, in the words read eight bytes (four characters)
// at a time and in the rest read one by one; everything below 128, NUL included, is plain.
TEST(AsciiText, EveryCharacterBelow128IsPlain) {
  EXPECT_TRUE(util::IsPlainAscii(QStringView()));
  EXPECT_TRUE(util::IsPlainAscii(QByteArrayView()));
  for (int length = 1; length <= 19; ++length) {
    const QString plain(length, QLatin1Char('a'));
    EXPECT_TRUE(util::IsPlainAscii(plain));
    EXPECT_TRUE(util::IsPlainAscii(plain.toLatin1()));
    for (int at = 0; at < length; ++at) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", at " << at);
      // The characters beside the boundaries: 127, NUL, 128, and above the low byte.
      for (const char16_t c : {u'\x7f', u'\0'}) {
        QString text = plain;
        text[at] = QChar(c);
        EXPECT_TRUE(util::IsPlainAscii(text));
        EXPECT_TRUE(util::IsPlainAscii(text.toLatin1()));
      }
      for (const char16_t c : {u'\x80', u'\xe9', u'\x100', u'\x2014', u'\xff00'}) {
        QString text = plain;
        text[at] = QChar(c);
        EXPECT_FALSE(util::IsPlainAscii(text));
        EXPECT_FALSE(util::IsPlainAscii(text.toUtf8()));
      }
    }
  }
}
