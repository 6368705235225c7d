#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "util/QualifiedText.h"

namespace {
const QString kQuote = QStringLiteral("\"");
}

TEST(QualifiedText, UnqualifyTakesTheQualifiersOffAsTheyWereWritten) {
  const struct {
    const char* raw;
    const char* text;
  } cases[] = {
      {"\"\"", ""},  // the empty qualified field
      {"\"abc\"", "abc"},
      {"plain", "plain"},
      {"", ""},
      {"\"Salt \"\"fine\"\", table\"", "Salt \"fine\", table"},
      {"\"\"\"\"", "\""},        // one qualifier, written qualified
      {"\"\"\"\"\"\"", "\"\""},  // two of them
      {"\"a\"\"\"", "a\""},      // a doubled qualifier before the closing one
      {"\"\"\"a\"", "\"a"},      // and after the opening one
      {"\"x\"\"\"\"y\"", "x\"\"y"},
      {"\"abc\"\"def\"", "abc\"def"},
      {"5\" pan", "5 pan"},  // single qualifiers elsewhere are dropped
      {"\"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(util::UnqualifyText(QString::fromUtf8(c.raw), kQuote), QString::fromUtf8(c.text)) << c.raw;
  EXPECT_EQ(util::UnqualifyText(u"\"x\"", QString()), QStringLiteral("\"x\""));
  EXPECT_EQ(util::UnqualifyText(u"|a||b|", u"|"), QStringLiteral("a|b"));
}

TEST(QualifiedText, AQualifiedFieldEndsAtItsSingleClosingQualifier) {
  const struct {
    const char* text;
    qsizetype end;
  } cases[] = {
      {"\"\",next", 2},   {"\"a,b\",c", 5},    {"\"Salt \"\"fine\"\", table\",x", 22},
      {"\"a\"\"\",b", 5}, {"\"a\"\"", -1},  // the doubled qualifier is text: the field is still open
      {"\"open", -1},     {"plain,\"x\"", -1}, {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(util::QualifiedFieldEnd(QString::fromUtf8(c.text), u'"'), c.end) << c.text;
}
