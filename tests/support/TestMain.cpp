// Test main: a home of the process's own (support/PrivateHome.h), and a GUI application object
// on the offscreen platform, so that database drivers, fonts and image writers are available to
// every test executable.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <clocale>

#include "support/PrivateHome.h"

int main(int argc, char** argv) {
  const testsupport::PrivateHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (the build does it for CTest) needs no application, and without one Qt
  // prints nothing into the build's output.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QGuiApplication app(argc, argv);
  // Qt sets the C locale from the environment; the program must not depend on it.
  std::setlocale(LC_ALL, "");
  return RUN_ALL_TESTS();
}
