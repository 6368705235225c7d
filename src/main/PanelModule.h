#pragma once
// The panel module (libvardolin_panels.so) of the unattended run: the drawing of nutrition facts
// panels, with Qt Gui and the libraries it brings, which only a run that writes panel images
// loads. The module holds the panel library and the platform's drawing; everything else it
// calls (the label, its option, the reference lists) is the program's own, which the program
// exports to it, so that both see the same process-wide state.
#include <QCoreApplication>
#include <cstddef>

namespace label {
class IPanelImages;
}

struct PanelModule {
  // The application of a drawing run: a Qt Gui application on the offscreen platform.
  QCoreApplication* (*makeApplication)(int& argc, char** argv);
  // The drawing of panel images, for label::SetPanelImages.
  label::IPanelImages* images;
};

// The module's file and its one entry: extern "C" const PanelModule* <entry>(std::size_t size),
// which answers null when size (the caller's sizeof(PanelModule)) is not its own.
inline constexpr char kPanelModuleFile[] = "libvardolin_panels.so";
inline constexpr char kPanelModuleEntry[] = "vardolin_panel_module";
