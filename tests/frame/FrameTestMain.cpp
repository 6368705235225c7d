// Test main of the window program's tests: the widget test main's home of the process's own and
// offscreen platform (windowbase/WidgetTestMain.cpp), on two screens. The first is the offscreen
// platform's own (800 x 800), where every window opens; beside it, right of it, stands a
// laptop's screen of 1280 x 800 (kLaptopScreen), on which a test puts the main window it wants
// there. A platform chosen in QT_QPA_PLATFORM other than the plain offscreen one is left as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>

#include "LaptopScreen.h"
#include "support/PrivateHome.h"

int main(int argc, char** argv) {
  const testsupport::PrivateHome home;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  QTemporaryDir configuration;
  if ((platform.isEmpty() || platform == "offscreen") && configuration.isValid()) {
    const QRect laptop = kLaptopScreen;
    QFile file(configuration.filePath(QStringLiteral("screens.json")));
    const QByteArray screens =
        QStringLiteral(
            "{\"screens\": [{\"name\": \"offscreen\", \"x\": 0, \"y\": 0, \"width\": 800, \"height\": 800},"
            " {\"name\": \"laptop\", \"x\": %1, \"y\": %2, \"width\": %3, \"height\": %4}]}")
            .arg(laptop.x())
            .arg(laptop.y())
            .arg(laptop.width())
            .arg(laptop.height())
            .toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(screens) == screens.size() && file.flush())
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    else
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (the build does it for CTest) needs no application, and without one Qt
  // prints nothing into the build's output.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  std::setlocale(LC_ALL, "");
  return RUN_ALL_TESTS();
}
