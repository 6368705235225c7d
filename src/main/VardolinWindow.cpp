// vardolin-window: the window program, the main window with the welcome dialog and the settings
// documents the user opens from them. `vardolin` without a document command line becomes this
// program, so that its unattended runs load no window libraries. Everything it wires is wired
// in frame::WindowProgram; this only starts it.
#include <QApplication>

#include "app/VardolinApp.h"
#include "frame/WindowProgram.h"

namespace {
constexpr int kStartupFailure = 3;
}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  CVardolinApp app;
  frame::WindowProgram program(app);
  if (!program.Start()) return kStartupFailure;
  const int status = qt.exec();
  program.Finish();
  return status;
}
