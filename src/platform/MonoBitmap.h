#pragma once
// One-bit images: black-and-white bitmaps of panels and label objects, their resolution and
// their scaling.
#include <QImage>
#include <QSize>

namespace platform {

// Sets an image's resolution in pixels per inch (kept in dots per metre).
void SetImageResolution(QImage& image, int pixelsPerInchX, int pixelsPerInchY);
// An image's resolution in whole pixels per inch.
int ImagePixelsPerInchX(const QImage& image);
int ImagePixelsPerInchY(const QImage& image);

// A white 1-bit image of the size (null when the size is empty), index 0 black and 1 white. Every byte of its rows is
// set, the padding to 32 bits included, so that images made alike are alike byte for byte and a row copied whole
// carries no stray bits.
QImage WhiteMonochrome(QSize size);

// Copies the pixels of a 1-bit image onto the top-left corner of another as large or larger;
// the target's pixels right of and below the source keep their colour. Both images must use
// the same colour table.
void PasteMonochrome(QImage& target, const QImage& source);

// An image as 1 bit per pixel, index 0 black and 1 white: a pixel is black where the image is
// darker than mid-grey. The resolution is kept.
QImage ToMonochromeImage(const QImage& image);

// A 1-bit copy of the size. Where the image shrinks, a pixel is black when any pixel it covers
// is black, so that thin black rules survive; where it grows, pixels are repeated. The
// resolution is scaled with the size.
QImage ScaleMonochrome(const QImage& image, QSize size);

}  // namespace platform
