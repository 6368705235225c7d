#include "platform/PainterCanvas.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/MonoBitmap.h"
#include "platform/TextRunCache.h"

namespace platform {

namespace {

// The 32-bit surface of the thread's last canvas drawn in one thread, white again, kept for its
// next one: a fresh surface of a panel's size (about 18 MB at 720 pixels per inch) is new memory
// that the system clears page by page before the canvas fills it white once more, which took
// about as long as the panel's drawing. White whenever no canvas uses it.
struct KeptSurface {
  std::unique_ptr<QRgb[]> pixels;
  qsizetype count = 0;
  bool inUse = false;
};
thread_local KeptSurface t_keptSurface;
// A larger surface is made for its canvas alone.
constexpr qsizetype kMostKeptPixels = qsizetype(16) * 1024 * 1024;

// White is every byte set.
void WhitenPixels(QRgb* pixels, qsizetype count) { std::memset(pixels, 0xff, static_cast<size_t>(count) * sizeof(QRgb)); }

}  // namespace

PainterCanvas::PainterCanvas(QSize pixels, int pixelsPerInch, Surface surface)
    : Canvas(pixelsPerInch, pixelsPerInch) {
  const QSize size = pixels.expandedTo(QSize(1, 1));
  const qsizetype count = qsizetype(size.width()) * size.height();
  KeptSurface& kept = t_keptSurface;
  if (surface == Surface::DrawnInOneThread && !kept.inUse && count <= kMostKeptPixels) {
    if (kept.count < count) {
      kept.pixels.reset();
      kept.pixels = std::make_unique_for_overwrite<QRgb[]>(static_cast<size_t>(count));
      WhitenPixels(kept.pixels.get(), count);
      kept.count = count;
    }
    kept.inUse = true;
    m_keptPixels = count;
    m_image = QImage(reinterpret_cast<uchar*>(kept.pixels.get()), size.width(), size.height(),
                     qsizetype(size.width()) * 4, QImage::Format_RGB32);
  } else {
    m_image = QImage(size, surface == Surface::Grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    m_image.fill(Qt::white);
  }
  SetImageResolution(m_image, pixelsPerInch, pixelsPerInch);
}

PainterCanvas::~PainterCanvas() {
  m_painter.reset();
  m_image = QImage();
  if (m_keptPixels == 0) return;
  if (!m_whiteAgain) WhitenPixels(t_keptSurface.pixels.get(), m_keptPixels);
  t_keptSurface.inUse = false;
}

QPainter& PainterCanvas::Painter() {
  m_whiteAgain = false;
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  return *m_painter;
}

const QImage& PainterCanvas::Finished() {
  m_painter.reset();  // ends painting, so that every drawn pixel is in the image
  return m_image;
}

namespace {

// A row of the 32-bit surface as 8-bit grey, the grey Qt's conversion gives: a grey pixel keeps
// its value; a row with a colour in it goes through Qt's conversion (one row at a time: Qt
// converts a large image in pieces on its thread pool).
void GreyRow(const QImage& image, int y, uchar* out) {
  const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  const int width = image.width();
  bool grey = true;
  for (int x = 0; x < width && grey; ++x) {
    const QRgb pixel = in[x];
    out[x] = static_cast<uchar>(qBlue(pixel));
    grey = qRed(pixel) == qBlue(pixel) && qGreen(pixel) == qBlue(pixel);
  }
  if (grey) return;
  const QImage row = QImage(image.constScanLine(y), width, 1, image.bytesPerLine(), image.format())
                         .convertToFormat(QImage::Format_Grayscale8);
  std::memcpy(out, row.constScanLine(0), width);
}

// One row of the 32-bit surface as 1-bit pixels into out (white to begin with): 0 (black) for a
// pixel darker than mid-grey, eight pixels a byte, the first the highest bit. A grey pixel is
// read by its value, whose top bit is set when it is white in its bit. False when a pixel of the
// row is not grey (out is then not finished): such a row goes through Qt's conversion. The
// whole row is read without a branch per pixel; it is most of a panel's drawing time otherwise.
bool MonoRowOfGreys(const QRgb* in, int width, uchar* out) {
  const int whole = width & ~7;
  int x = 0;
  quint32 colour = 0;
#if defined(__SSE2__)
  // The pixels' first four in reversed bit order: lane 0 is the highest of the four bits.
  static constexpr uchar kReversed[16] = {0x0, 0x8, 0x4, 0xc, 0x2, 0xa, 0x6, 0xe,
                                          0x1, 0x9, 0x5, 0xd, 0x3, 0xb, 0x7, 0xf};
  __m128i colours = _mm_setzero_si128();
  for (; x < whole; x += 8) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 4));
    // Blue against green and green against red, in each pixel's low 16 bits.
    colours = _mm_or_si128(colours, _mm_xor_si128(first, _mm_srli_epi32(first, 8)));
    colours = _mm_or_si128(colours, _mm_xor_si128(second, _mm_srli_epi32(second, 8)));
    // The blue value's top bit moved to each lane's sign bit.
    const int high = _mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(first, 24)));
    const int low = _mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(second, 24)));
    out[x >> 3] = static_cast<uchar>(kReversed[high] << 4 | kReversed[low]);
  }
  alignas(16) quint32 lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), colours);
  colour = lanes[0] | lanes[1] | lanes[2] | lanes[3];
#else
  for (; x < whole; x += 8) {
    uint bits = 0;
    for (int i = 0; i < 8; ++i) {
      const QRgb pixel = in[x + i];
      colour |= pixel ^ (pixel >> 8);
      bits |= ((pixel >> 7) & 1u) << (7 - i);
    }
    out[x >> 3] = static_cast<uchar>(bits);
  }
#endif
  for (; x < width; ++x) {
    const QRgb pixel = in[x];
    colour |= pixel ^ (pixel >> 8);
    if ((pixel & 0xff) < 128) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
  }
  return (colour & 0xffff) == 0;
}

// Whether each pixel of a run of the 32-bit surface is white (its unused top byte aside).
bool AllWhite(const QRgb* pixels, int count) {
  QRgb all = 0xffffffffu;
  int x = 0;
#if defined(__SSE2__)
  __m128i four = _mm_set1_epi32(-1);
  for (; x + 4 <= count; x += 4)
    four = _mm_and_si128(four, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)));
  alignas(16) QRgb lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), four);
  all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
  for (; x < count; ++x) all &= pixels[x];
  return (all | 0xff000000u) == 0xffffffffu;
}

// Sets a run of the 32-bit surface to the greys of 8-bit pixels.
void SetGreys(const uchar* greys, int count, QRgb* out) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= count; x += 4) {
    int four = 0;
    std::memcpy(&four, greys + x, sizeof four);
    const __m128i grey = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    const __m128i pixel = _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)), _mm_slli_epi32(grey, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(pixel, opaque));
  }
#endif
  for (; x < count; ++x) out[x] = 0xff000000u | (greys[x] * 0x010101u);
}

}  // namespace

QImage PainterCanvas::Image() {
  const QImage& image = Finished();
  if (image.format() == QImage::Format_Grayscale8) return image;
  QImage grey(image.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) GreyRow(image, y, grey.scanLine(y));
  grey.setDotsPerMeterX(image.dotsPerMeterX());
  grey.setDotsPerMeterY(image.dotsPerMeterY());
  return grey;
}

QImage PainterCanvas::ToMonochrome() { return Monochrome(false); }

QImage PainterCanvas::TakeMonochrome() { return Monochrome(true); }

QImage PainterCanvas::Monochrome(bool whiten) {
  const QImage& image = Finished();
  whiten = whiten && m_keptPixels > 0;
  if (image.format() == QImage::Format_Grayscale8) return ToMonochromeImage(image);
  QImage mono(image.size(), QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const int width = image.width();
  std::vector<uchar> rowGreys;
  for (int y = 0; y < image.height(); ++y) {
    uchar* out = mono.scanLine(y);
    std::memset(out, 0xff, mono.bytesPerLine());
    if (!MonoRowOfGreys(reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, out)) {
      // A row with a colour in it, as Qt converts it.
      rowGreys.resize(width);
      GreyRow(image, y, rowGreys.data());
      std::memset(out, 0xff, mono.bytesPerLine());
      for (int x = 0; x < width; ++x)
        if (rowGreys[x] < 128) out[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
    }
    // The row is white again while it is still in the processor's cache.
    if (whiten) WhitenPixels(t_keptSurface.pixels.get() + qsizetype(y) * width, width);
  }
  if (whiten) m_whiteAgain = true;
  mono.setDotsPerMeterX(image.dotsPerMeterX());
  mono.setDotsPerMeterY(image.dotsPerMeterY());
  return mono;
}

QTransform PainterCanvas::LogicalTransform() const {
  QPointF one = LogicalToDevice(QPointF(1.0, 1.0));
  return QTransform::fromScale(one.x(), one.y());
}

QRect PainterCanvas::ToDevice(const QRect& logical) const {
  // Each edge goes to the nearest pixel edge; the right and bottom edges stay outside.
  QPointF tl = LogicalToDevice(QPointF(logical.x(), logical.y()));
  QPointF br = LogicalToDevice(QPointF(logical.x() + logical.width(), logical.y() + logical.height()));
  int l = static_cast<int>(std::lround(tl.x())), t = static_cast<int>(std::lround(tl.y()));
  int r = static_cast<int>(std::lround(br.x())), b = static_cast<int>(std::lround(br.y()));
  return QRect(QPoint(qMin(l, r), qMin(t, b)), QSize(std::abs(r - l), std::abs(b - t)));
}

void PainterCanvas::FillRect(const QRect& rect, QColor color) {
  QRect device = ToDevice(rect);
  if (device.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.fillRect(device, color);
}

void PainterCanvas::Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) {
  if (points.size() < 2) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.setTransform(LogicalTransform());
  QPen pen(color, qMax(1, penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::StretchCopy(const QRect& source, const QRect& target) {
  QRect from = ToDevice(source).intersected(m_image.rect());
  QRect to = ToDevice(target);
  if (from.isEmpty() || to.isEmpty()) return;
  QImage strip = m_image.copy(from);
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.drawImage(to, strip);
}

void PainterCanvas::DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) {
  const QRect to = ToDevice(target);
  if (bitmap.isNull() || to.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  if (mode == StretchMode::BlackOnWhite) {
    p.drawImage(to.topLeft(), ScaleMonochrome(bitmap, to.size()));
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(to, bitmap);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool PainterCanvas::SetKeptRun(const QFont& font, QPointF origin, const QString& line, const QRect& clip) {
  // A run kept as drawn in black on white gives its pixels where the surface is white under it.
  if (m_image.format() != QImage::Format_RGB32 || TextColor() != QColor(Qt::black)) return false;
  const QTransform transform = LogicalTransform();
  const std::optional<TextRunCache::Run> run = TextRunCache::ForThisThread().Find(font, transform, origin, line);
  if (!run) return false;
  if (run->ink.isNull()) return true;
  const QPointF device = transform.map(origin);
  const QRect inked(QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))) +
                        run->offset,
                    run->ink.size());
  // Inside the surface and the clip (Qt maps a clip rectangle to pixels as mapRect does), so that
  // none of it is cut.
  if (!m_image.rect().contains(inked)) return false;
  if (!clip.isNull() && !transform.mapRect(clip).contains(inked)) return false;
  for (int y = 0; y < inked.height(); ++y)
    if (!AllWhite(reinterpret_cast<const QRgb*>(m_image.constScanLine(inked.y() + y)) + inked.x(), inked.width()))
      return false;
  m_whiteAgain = false;
  for (int y = 0; y < inked.height(); ++y)
    SetGreys(run->ink.constScanLine(y), inked.width(), reinterpret_cast<QRgb*>(m_image.scanLine(inked.y() + y)) + inked.x());
  return true;
}

void PainterCanvas::DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) {
  const QFont font = MakeQFont(Font());
  const QPointF origin(topLeft.x(), topLeft.y() + TextMetrics().ascent);
  if (SetKeptRun(font, origin, line, clip)) return;
  QPainter& p = Painter();
  p.setTransform(LogicalTransform());
  if (clip.isNull()) {
    p.setClipping(false);
  } else {
    p.setClipRect(clip);
  }
  p.setFont(font);
  p.setPen(TextColor());
  p.drawText(origin, line);
  p.setClipping(false);
}

}  // namespace platform
