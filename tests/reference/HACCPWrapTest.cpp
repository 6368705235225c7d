#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/HACCPInfo.h"

namespace {
// Ten units per character, twelve per line.
QSize Measure(const QString&, int count) { return QSize(count * 10, 12); }
}  // namespace

TEST(HACCPWrap, TextsThatFitStayWhole) {
  QStringList lines;
  int height = 0;
  CSelectedHACCPsList::WrapText(QString(), false, 1000, height, lines, Measure);
  EXPECT_TRUE(lines.isEmpty());
  CSelectedHACCPsList::WrapText(QStringLiteral("Cook poultry"), false, 1000, height, lines, Measure);
  CSelectedHACCPsList::WrapText(QStringLiteral("Cooking : "), true, 1000, height, lines, Measure);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("    - Cook poultry"), QStringLiteral("Cooking : ")}));
  EXPECT_EQ(height, 24);
}

TEST(HACCPWrap, LongTextsBreakAtBlanksWithIndentedContinuations) {
  QStringList lines;
  int height = 0;
  // Lines must stay below 20 characters.
  CSelectedHACCPsList::WrapText(QStringLiteral("Hold hot food at 135 F or above"), false, 200, height, lines, Measure);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("    - Hold")));
  for (int i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(QStringLiteral("      "))) << i;
  for (const QString& l : lines) EXPECT_LT(l.size() * 10, 200) << l.toStdString();
  EXPECT_EQ(height, 12 * lines.size());
  QString joined;
  for (const QString& l : lines) joined += l.trimmed().remove(QStringLiteral("- ")) + QLatin1Char(' ');
  EXPECT_EQ(joined.trimmed(), QStringLiteral("Hold hot food at 135 F or above"));
}

// A word wider than the line is broken after the last character that fits, and the wrap ends.
TEST(HACCPWrap, WordsWiderThanTheLineAreBroken) {
  QStringList lines;
  int height = 0;
  CSelectedHACCPsList::WrapText(QStringLiteral("Supercalifragilistic"), true, 100, height, lines, Measure);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Supercali"));
  QString rest;
  for (int i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("      ")));
    rest += lines[i].mid(6);
  }
  EXPECT_EQ(QStringLiteral("Supercali") + rest, QStringLiteral("Supercalifragilistic"));
  // Even a width that fits no character ends, one character a line.
  lines.clear();
  CSelectedHACCPsList::WrapText(QStringLiteral("abc"), true, 5, height, lines, Measure);
  EXPECT_EQ(lines.size(), 3);
}
