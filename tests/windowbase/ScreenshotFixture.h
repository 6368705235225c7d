#pragma once
// The fixture of the tests that render the pictures of docs/screenshots: they save into
// VARDOLIN_SCREENSHOT_DIR when set (scripts/screenshots, under Xvfb), else into a folder of their
// own, and check that each picture came out. Prompts are kept quietly.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/Prompt.h"

class ScreenshotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = own.path();
  }
  void Save(QWidget& window, const QString& name) {
    QTest::qWait(50);  // let the window system paint once
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
  }
  QTemporaryDir own;
  QString folder;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};
