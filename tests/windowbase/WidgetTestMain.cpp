// Test main of the window libraries: a home of the process's own (support/PrivateHome.h) and a
// widget application on the offscreen platform. It takes the place of the support library's
// main, which makes only a GUI application.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "support/PrivateHome.h"

int main(int argc, char** argv) {
  const testsupport::PrivateHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (the build does it for CTest) needs no application, and without one Qt
  // prints nothing into the build's output.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  std::setlocale(LC_ALL, "");
  return RUN_ALL_TESTS();
}
