// libvardolin_panels.so: the drawing of nutrition facts panels for the unattended run
// (PanelModule.h).
#include "PanelModule.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QGuiApplication>

#include "nutritionpanel/PanelImages.h"

namespace {

// Qt's font database, torn down with the application object, frees fontconfig's configuration
// by asking for it, so a run that drew no text read and parsed every font configuration file at
// exit only to free it. Put in its place as the application goes, an empty configuration is
// what that teardown frees; one that was loaded for the run's drawing is freed here instead,
// once nothing draws any more.
class PanelApplication : public QGuiApplication {
 public:
  PanelApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}
  ~PanelApplication() override {
    if (FcConfig* empty = FcConfigCreate()) {
      FcConfigSetCurrent(empty);
      FcConfigDestroy(empty);  // the current configuration holds it now
    }
  }
};

QCoreApplication* MakeApplication(int& argc, char** argv) {
  // A command-line run draws without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return new PanelApplication(argc, argv);
}

nutritionpanel::CPanelImages g_panelImages;

}  // namespace

extern "C" __attribute__((visibility("default"))) const PanelModule* vardolin_panel_module(std::size_t size) {
  static const PanelModule module{&MakeApplication, &g_panelImages};
  return size == sizeof(PanelModule) ? &module : nullptr;
}
