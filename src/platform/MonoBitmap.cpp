#include "platform/MonoBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {
constexpr double kInchesPerMetre = 1.0 / 0.0254;
const QList<QRgb> kBlackWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
}  // namespace

void SetImageResolution(QImage& image, int pixelsPerInchX, int pixelsPerInchY) {
  image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerInchX * kInchesPerMetre)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerInchY * kInchesPerMetre)));
}

int ImagePixelsPerInchX(const QImage& image) {
  return static_cast<int>(std::lround(image.dotsPerMeterX() / kInchesPerMetre));
}

int ImagePixelsPerInchY(const QImage& image) {
  return static_cast<int>(std::lround(image.dotsPerMeterY() / kInchesPerMetre));
}

QImage WhiteMonochrome(QSize size) {
  QImage mono(size, QImage::Format_Mono);
  if (mono.isNull()) return mono;
  mono.setColorTable(kBlackWhite);
  // QImage::fill sets only the bytes that hold pixels: the rows' padding would keep whatever the
  // memory held before, and an image file that writes whole rows would differ from run to run.
  std::memset(mono.bits(), 0xFF, static_cast<size_t>(mono.sizeInBytes()));
  return mono;
}

void PasteMonochrome(QImage& target, const QImage& source) {
  const int width = std::min(source.width(), target.width());
  const int height = std::min(source.height(), target.height());
  const int wholeBytes = width / 8;
  const int restBits = width % 8;
  // The source's bits past its last pixel are not pixels of the target: the last byte is merged.
  const uchar restMask = static_cast<uchar>(0xFF00 >> restBits);
  for (int y = 0; y < height; ++y) {
    const uchar* in = source.constScanLine(y);
    uchar* out = target.scanLine(y);
    std::memcpy(out, in, static_cast<size_t>(wholeBytes));
    if (restBits) out[wholeBytes] = static_cast<uchar>((in[wholeBytes] & restMask) | (out[wholeBytes] & ~restMask));
  }
}

QImage ToMonochromeImage(const QImage& image) {
  QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QImage mono = WhiteMonochrome(grey.size());
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* in = grey.constScanLine(y);
    uchar* out = mono.scanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
      if (in[x] < 128) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
    }
  }
  mono.setDotsPerMeterX(image.dotsPerMeterX());
  mono.setDotsPerMeterY(image.dotsPerMeterY());
  return mono;
}

namespace {

// Whether each colour of a 1-bit image is black by the mid-grey rule; false when the image is
// not 1-bit, or its colours are not plain black and white.
bool BlackOfIndex(const QImage& image, bool (&black)[2]) {
  if (image.format() != QImage::Format_Mono || image.colorCount() != 2) return false;
  for (int i = 0; i < 2; ++i) {
    const QRgb colour = image.color(i);
    if (qAlpha(colour) != 255) return false;
    if (colour == qRgb(0, 0, 0))
      black[i] = true;
    else if (colour == qRgb(255, 255, 255))
      black[i] = false;
    else
      return false;
  }
  return true;
}

}  // namespace

QImage ScaleMonochrome(const QImage& image, QSize size) {
  QImage mono = WhiteMonochrome(size.expandedTo(QSize(1, 1)));
  if (image.isNull()) return mono;
  // A black-and-white image is read by its bits: its conversion to grey would be one more copy,
  // which Qt hands to its thread pool in pieces for anything but a small image.
  bool blackOfIndex[2] = {false, false};
  const bool bits = BlackOfIndex(image, blackOfIndex);
  const QImage grey = bits ? QImage() : image.convertToFormat(QImage::Format_Grayscale8);
  const int sw = image.width(), sh = image.height(), dw = mono.width(), dh = mono.height();
  // The source pixels of each target column: [first, end), every source pixel in exactly one
  // range when shrinking.
  auto range = [](int i, int from, int to) {
    int first = static_cast<int>(static_cast<int64_t>(i) * from / to);
    int end = static_cast<int>(static_cast<int64_t>(i + 1) * from / to);
    return std::pair<int, int>(first, qMax(first + 1, end));
  };
  std::vector<std::pair<int, int>> columns(dw);
  for (int x = 0; x < dw; ++x) columns[x] = range(x, sw, dw);
  const bool shrinking = dw <= sw;
  std::vector<int> targetOf(shrinking ? sw : 0);
  for (int x = 0; shrinking && x < dw; ++x)
    for (int c = columns[x].first; c < columns[x].second && c < sw; ++c) targetOf[c] = x;
  // When shrinking, the eight source columns of a byte fall in at most eight target columns side
  // by side, so in one target byte and the next: for each half of the source byte's value, the
  // target bits its black pixels clear there (the first target byte in the high eight bits).
  struct ByteShrink {
    int target = 0;
    quint16 high[16] = {}, low[16] = {};
  };
  const int sourceBytes = (sw + 7) / 8;
  std::vector<ByteShrink> byteShrink(shrinking ? sourceBytes : 0);
  for (int b = 0; shrinking && b < sourceBytes; ++b) {
    ByteShrink& shrink = byteShrink[b];
    shrink.target = targetOf[b * 8] >> 3;
    quint16 bitOf[8] = {};
    for (int bit = 0; bit < 8 && b * 8 + bit < sw; ++bit)
      bitOf[bit] = static_cast<quint16>(0x8000 >> (targetOf[b * 8 + bit] - shrink.target * 8));
    for (int value = 0; value < 16; ++value)
      for (int bit = 0; bit < 4; ++bit)
        if (value & (8 >> bit)) {
          shrink.high[value] |= bitOf[bit];
          shrink.low[value] |= bitOf[4 + bit];
        }
  }
  // The black pixels of the rows of one target row, a bit each (eight to a byte, the first the
  // highest bit): a 1-bit source is taken eight pixels at a time.
  const int maskBytes = (sw + 7) / 8;
  std::vector<uchar> black(maskBytes);
  const uchar whenSet = blackOfIndex[1] ? 0xff : 0, whenClear = blackOfIndex[0] ? 0xff : 0;
  for (int y = 0; y < dh; ++y) {
    auto [firstRow, endRow] = range(y, sh, dh);
    std::fill(black.begin(), black.end(), 0);
    for (int r = firstRow; r < endRow && r < sh; ++r) {
      const uchar* in = bits ? image.constScanLine(r) : grey.constScanLine(r);
      if (bits) {
        // Eight bytes at a time, then the rest.
        const quint64 setWide = whenSet ? ~quint64(0) : 0, clearWide = whenClear ? ~quint64(0) : 0;
        int b = 0;
        for (; b + 8 <= maskBytes; b += 8) {
          quint64 source = 0, mask = 0;
          std::memcpy(&source, in + b, sizeof source);
          std::memcpy(&mask, black.data() + b, sizeof mask);
          mask |= (source & setWide) | (~source & clearWide);
          std::memcpy(black.data() + b, &mask, sizeof mask);
        }
        for (; b < maskBytes; ++b) black[b] |= (in[b] & whenSet) | (~in[b] & whenClear);
      } else {
        for (int x = 0; x < sw; ++x)
          if (in[x] < 128) black[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
      }
    }
    uchar* out = mono.scanLine(y);
    if (shrinking) {
      // Each source column lies in one target column: a source byte clears its target bits at once.
      for (int b = 0; b < maskBytes; ++b) {
        if (!black[b]) continue;
        const ByteShrink& shrink = byteShrink[b];
        const quint16 bits = shrink.high[black[b] >> 4] | shrink.low[black[b] & 15];
        out[shrink.target] &= static_cast<uchar>(~(bits >> 8));
        if (bits & 0xff) out[shrink.target + 1] &= static_cast<uchar>(~bits);
      }
      continue;
    }
    for (int x = 0; x < dw; ++x) {
      bool any = false;
      for (int c = columns[x].first; c < columns[x].second && c < sw && !any; ++c)
        any = (black[c >> 3] >> (7 - (c & 7))) & 1;
      if (any) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
    }
  }
  mono.setDotsPerMeterX(static_cast<int>(std::lround(static_cast<double>(image.dotsPerMeterX()) * dw / sw)));
  mono.setDotsPerMeterY(static_cast<int>(std::lround(static_cast<double>(image.dotsPerMeterY()) * dh / sh)));
  return mono;
}

}  // namespace platform
