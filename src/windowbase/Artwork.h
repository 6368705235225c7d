#pragma once
// The program's own pictures, drawn in code: the busy indicator's strip of frames and the
// splash picture.
#include <QImage>
#include <QString>

namespace windowbase {

constexpr int kBusyFrameSize = 40;
constexpr int kBusyFrameCount = 20;

// The strip of the busy indicator: kBusyFrameCount squares of kBusyFrameSize pixels side by
// side, a ring of dots whose bright dot goes round once per strip.
QImage BusyAnimationStrip(const QColor& background);
// The splash picture: the program's name on a green field with a leaf.
QImage SplashPicture(const QSize& size, const QString& productName);

constexpr int kBannerWidth = 170;
constexpr int kBannerHeight = 185;
// The banner picture of a dialog or page: a green field with a leaf and the program's name,
// kBannerWidth by kBannerHeight. Banner ids are 16-bit resource ids (1 to 65535); any other id
// has no picture (a null image).
QImage BannerPicture(int bannerId);

}  // namespace windowbase
