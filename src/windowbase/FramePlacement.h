#pragma once
// A frame's placement as the INI file keeps it, read from and applied to a window.
#include <QRect>
#include <QString>

#include "platform/WindowGeometry.h"

class QWidget;

namespace windowbase {

RECT ToRect(const QRect& rect);
QRect ToQRect(const RECT& rect);

// The placement of a frame: its normal rectangle (in its parent's coordinates for a child
// frame, on the screen for a window) and whether it is maximised or minimised.
WINDOWPLACEMENT GetFramePlacement(const QWidget* frame);
// Applies a placement; false when there is no frame.
bool SetFramePlacement(QWidget* frame, const WINDOWPLACEMENT& placement);
// The area a frame is fitted into: its parent's client area, or the screen's available area.
RECT FrameClientArea(const QWidget* frame);

// Applies the placement stored for a window class (the default one when none is stored), grown
// to at least the size given (an invalid size: none) and fitted into the frame's client area.
// A window of an area whose windows show maximised shows maximised, the placement its normal
// rectangle. False without an application object.
bool RestoreFramePlacement(QWidget* frame, const QString& windowClass, const QSize& atLeast = QSize());
// Grows a frame in its normal state to at least the size (an invalid size: none), fitted into
// its client area as a restored placement is: the window of a form or grid opens showing its
// content whole where the main window has room. True when the frame changed.
bool GrowFrameToContent(QWidget* frame, const QSize& content);
// Stores the frame's placement for the window class.
bool SaveFramePlacement(const QWidget* frame, const QString& windowClass);

}  // namespace windowbase
