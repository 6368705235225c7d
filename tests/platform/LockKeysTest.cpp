/*
 * Builds a throwaway folder of fake keyboard lights for each table row, has ReadLockKeyStates read
 * it, and compares the result with the row's expected locks; a folder that does not exist is tried
 * last.
 */
#include "platform/LockKeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// The lights of the LED class folder, as the kernel lists them, and the locks they give.
TEST(LockKeys, ALockIsOnWhenAnyKeyboardsLightIsLit) {
  using Lights = std::vector<std::pair<const char*, const char*>>;  // light, brightness
  const struct {
    const char* what;
    Lights lights;
    // Caps, num and scroll lock in that order, so {false, true, false} is num lock alone; {}
    // stands for no lock on.
    platform::LockKeyStates expected;
  } cases[] = {
      {"no keyboard lights", {{"mmc0::", "1"}}, {}},
      {"every light off", {{"input3::capslock", "0\n"}, {"input3::numlock", "0\n"}, {"input3::scrolllock", "0\n"}}, {}},
      {"caps lock lit", {{"input3::capslock", "1\n"}, {"input3::numlock", "0\n"}}, {true, false, false}},
      {"num lock lit on the second keyboard",
       {{"input3::numlock", "0\n"}, {"input7::numlock", "1\n"}},
       {false, true, false}},
      {"scroll lock at full brightness", {{"input3::scrolllock", "255\n"}}, {false, false, true}},
      {"other lights of a keyboard", {{"input3::kana", "1\n"}, {"input3::compose", "1\n"}}, {}},
      {"a light that cannot be read", {{"input3::capslock", nullptr}}, {}},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so lights from an earlier row cannot count in this one.
    QTemporaryDir leds;
    ASSERT_TRUE(leds.isValid());
    for (const auto& [light, brightness] : c.lights) {
      ASSERT_TRUE(QDir(leds.path()).mkpath(QString::fromLatin1(light)));
      // A null brightness leaves the light's folder without a brightness file, which must read as
      // off.
      if (!brightness) continue;
      // Closed at the end of each pass, so the bytes are on disk before the states are read.
      QFile file(QDir(leds.path()).filePath(QString::fromLatin1(light) + QStringLiteral("/brightness")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(brightness);
    }
    EXPECT_EQ(platform::ReadLockKeyStates(leds.path()), c.expected) << c.what;
  }
  EXPECT_EQ(platform::ReadLockKeyStates(QStringLiteral("/nonexistent/leds")), platform::LockKeyStates{});
}
