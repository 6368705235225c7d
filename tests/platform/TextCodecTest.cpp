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
