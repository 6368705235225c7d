#include <gtest/gtest.h>

#include "platform/LogFont.h"

// COLORREF keeps red in the low byte; the user's items show in RGB(0, 0, 198).
TEST(LogFontTest, ColourValuesBecomeColoursAndBack) {
  const struct {
    COLORREF ref;
    QColor color;
  } cases[] = {
      {0x00C60000, QColor(0, 0, 198)}, {RGB(1, 2, 3), QColor(1, 2, 3)}, {0xFF123456, QColor(0x56, 0x34, 0x12)}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ColorFromColorRef(c.ref), c.color);
    EXPECT_EQ(platform::ColorRefFromColor(c.color), c.ref & 0x00FFFFFF);
  }
}
