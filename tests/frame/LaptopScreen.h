#pragma once
// The second screen of the window program's tests (FrameTestMain.cpp): a laptop's, right of the
// offscreen platform's own screen of 800 x 800.
#include <QRect>

inline const QRect kLaptopScreen(800, 0, 1280, 800);
