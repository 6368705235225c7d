// vardolin-window: the window program, the main window with the welcome dialog and the settings
// documents the user opens from them. `vardolin` without a document command line becomes this
// program, so that its unattended runs load no window libraries. Everything it wires is wired
// in frame::WindowProgram; this only starts it.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/VardolinApp.h"
#include "frame/WindowProgram.h"

namespace {
constexpr int kStartupFailure = 3;

// What --help and -h print, before any window is made.
constexpr char kUsage[] =
    "Usage:\n"
    "  vardolin-window              opens the desktop program: the main window with the welcome dialog\n"
    "  vardolin-window --help | -h  prints this text\n"
    "vardolin without a settings document starts this program. The database is the one of the\n"
    "settings (VardolinSQL.ini). Exit status: 0 when the program ends, 3 when it cannot start.\n";

bool AsksForHelp(int argc, char** argv) {
  return argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
}
}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  QApplication qt(argc, argv);
  CVardolinApp app;
  frame::WindowProgram program(app);
  if (!program.Start()) return kStartupFailure;
  const int status = qt.exec();
  program.Finish();
  return status;
}
