#pragma once
// The drawing surface that nutrition facts panels and label pages are laid out and drawn on.
//
// Everything is given in logical units, integers as on the window kit's device contexts. A
// mapping (window and viewport extents) turns logical units into device pixels; in the text
// mapping one logical unit is one pixel. Text is measured at its logical size, whatever the
// device: a layout made on one canvas (the screen's metrics) draws the same on another (a
// 720 pixels-per-inch bitmap).
//
// Text follows the window kit's rules rather than Qt's paragraph layout: a line is as high as
// the font's ascent plus descent (no leading), a text breaks only at its line ends (CR LF, LF
// or CR), vertical centring and bottom alignment apply to single-line drawing only, tabs
// expand to stops every eight average character widths, "&" marks a prefix character unless
// DT_NOPREFIX is given, glyphs are not kerned, and an opaque background fills each line's box.
//
// Backends: PainterCanvas (QPainter on a QImage), MetricsCanvas (measures, draws nothing) and
// RecordingCanvas (measures and records what is drawn, for tests).
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFont;
class QFontMetricsF;

namespace platform {

// Text-drawing flags, with the values of the window kit's text drawing.
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// A font by face, character height in logical units and weight (400 normal, 700 bold).
struct CanvasFont {
  QString face = QStringLiteral("Arial");
  int height = 200;  // the em height, as a negative height of the window kit's font record
  int weight = 400;

  // A font of the given size in points at 20 logical units per point.
  static CanvasFont FromPoints(const QString& face, int points, int weight) { return {face, 20 * points, weight}; }
  bool operator==(const CanvasFont&) const = default;
};

// The metrics of the selected font, in logical units.
struct CanvasTextMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent: the height of one line
  int averageCharWidth = 0;
};

// The mapping from logical units to device pixels: in the text mapping one unit is one pixel;
// in the anisotropic mapping device = logical × viewport / window, per direction.
struct CanvasMapping {
  bool anisotropic = false;
  QSize window{1, 1};
  QSize viewport{1, 1};
  bool operator==(const CanvasMapping&) const = default;
};

// The font family that stands for a face name: "Arial" is drawn with Liberation Sans, which
// has the same advance widths; other faces are asked for by name.
QString ResolveFontFamily(const QString& face);

// A Qt font for a canvas font (no kerning, no antialiasing, the pixel size in logical units).
// The text without its prefix marks: "&&" is one ampersand, a single "&" goes.
QString StripPrefix(const QString& text);
QFont MakeQFont(const CanvasFont& font);

class Canvas {
 public:
  Canvas(int pixelsPerInchX, int pixelsPerInchY);
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The device's pixels per inch.
  int PixelsPerInchX() const { return m_ppiX; }
  int PixelsPerInchY() const { return m_ppiY; }

  // The mapping; backends follow it when they draw.
  const CanvasMapping& Mapping() const { return m_mapping; }
  virtual void SetMapping(const CanvasMapping& mapping) { m_mapping = mapping; }
  // Device pixels to logical units and back (real numbers, no rounding).
  QPointF DeviceToLogical(QPointF device) const;
  QPointF LogicalToDevice(QPointF logical) const;

  // The selected font, and the background drawn behind text (opaque white by default).
  const CanvasFont& Font() const { return m_font; }
  void SelectFont(const CanvasFont& font) {
    m_font = font;
    m_measures = nullptr;
  }
  QColor BackgroundColor() const { return m_background; }
  void SetBackgroundColor(QColor color) { m_background = color; }
  bool BackgroundOpaque() const { return m_opaque; }
  void SetBackgroundOpaque(bool opaque) { m_opaque = opaque; }
  // The colour text is drawn in (black by default).
  QColor TextColor() const { return m_textColor; }
  void SetTextColor(QColor color) { m_textColor = color; }
  // The colours the device shows: 2 for a monochrome one; kTrueColor for one without a palette.
  static constexpr int kTrueColor = -1;
  int ColorCount() const { return m_colorCount; }
  void SetColorCount(int count) { m_colorCount = count; }
  // Whether the device shows colours other than black and white (a count of at least 3).
  bool IsColorDevice() const { return m_colorCount == kTrueColor || m_colorCount >= 3; }

  CanvasTextMetrics TextMetrics() const;
  // The size of a text drawn as one line in the selected font; line ends and tabs count as
  // ordinary characters.
  QSize TextExtent(const QString& text) const;

  // Draws a text into a rectangle with the flags (DT_...), or with DT_CALCRECT only measures:
  // the rectangle keeps its left and top and gets the width of the widest line and the height
  // of all lines. Returns the height of the text. An empty text measures 0 × 0.
  int DrawText(const QString& text, QRect& rect, uint32_t flags);

  // A rectangle filled with a colour (right and bottom edges excluded).
  virtual void FillRect(const QRect& rect, QColor color) = 0;
  // One connected line through the points, with a pen of the width (round ends and joins).
  virtual void Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) = 0;
  // Copies what was drawn in the source rectangle onto the target rectangle, stretched.
  virtual void StretchCopy(const QRect& source, const QRect& target) = 0;
  // Draws a whole bitmap stretched onto the target rectangle. Halftone smooths; black on white
  // keeps a pixel black when any pixel it covers is black, so thin rules survive a shrink.
  enum class StretchMode { Halftone, BlackOnWhite };
  virtual void DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) = 0;

 protected:
  // One line of text with its top-left corner at the point, clipped to the clip rectangle
  // unless that is null; the background has been filled already.
  virtual void DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) = 0;

 private:
  struct LaidLine {
    QString text;
    int width = 0;
  };
  // The metrics of a font, with the advances of the texts measured in it so far: a panel's
  // layout measures the same texts again and again, and each measure shapes the text anew.
  struct FontMeasures {
    explicit FontMeasures(const QFont& font) : metrics(font) {}
    QFontMetricsF metrics;
    QHash<QString, qreal> advances;
    std::optional<CanvasTextMetrics> text;  // TextMetrics, once read
  };
  FontMeasures& Measures() const;
  const QFontMetricsF& Metrics() const { return Measures().metrics; }
  // The advance of a text in the selected font.
  qreal Advance(const QString& text) const;
  std::vector<LaidLine> LayOut(const QString& text, uint32_t flags) const;
  int LineWidth(const QString& line, bool expandTabs) const;

  int m_ppiX;
  int m_ppiY;
  CanvasMapping m_mapping;
  CanvasFont m_font;
  QColor m_background = Qt::white;
  QColor m_textColor = Qt::black;
  int m_colorCount = kTrueColor;
  bool m_opaque = true;
  mutable FontMeasures* m_measures = nullptr;  // of the selected font, once looked up
};

// Selects a font for a scope and selects the previous one again after.
class ScopedCanvasFont {
 public:
  ScopedCanvasFont(Canvas& canvas, const CanvasFont& font) : m_canvas(canvas), m_previous(canvas.Font()) {
    canvas.SelectFont(font);
  }
  ~ScopedCanvasFont() { m_canvas.SelectFont(m_previous); }
  ScopedCanvasFont(const ScopedCanvasFont&) = delete;
  ScopedCanvasFont& operator=(const ScopedCanvasFont&) = delete;

 private:
  Canvas& m_canvas;
  CanvasFont m_previous;
};

}  // namespace platform
