/*
 * Measures and lays out text in logical units and leaves the painting to the backends. DrawText
 * splits a text into lines through LayOut, places each one, fills its background and passes it to
 * the virtual DrawTextLine. Widths come from Advance and heights from TextMetrics, and both rest
 * on Measures, which keeps one set of measures per font. SelectFont drops the canvas's pointer to
 * that set, so the next measurement looks up the new font.
 */
#include "platform/Canvas.h"

#include <map>
#include <memory>
#include <tuple>

#include <QFont>
#include <QFontMetricsF>
#include <QtMath>

namespace platform {

QString ResolveFontFamily(const QString& face) {
  if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  return face;
}

// A pixel size must be above 0, so a height of 0 or less becomes 1. A weight of 0 or less means
// normal, 400, and one above 1000 is cut to 1000. Without hinting and kerning, advances do not
// depend on the device's pixel grid or on neighbouring glyphs.
QFont MakeQFont(const CanvasFont& font) {
  QFont f(ResolveFontFamily(font.face));
  f.setPixelSize(qMax(1, font.height));
  f.setWeight(static_cast<QFont::Weight>(qBound(1, font.weight <= 0 ? 400 : font.weight, 1000)));
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return f;
}

Canvas::Canvas(int pixelsPerInchX, int pixelsPerInchY) : m_ppiX(pixelsPerInchX), m_ppiY(pixelsPerInchY) {}

Canvas::~Canvas() = default;

// With a window of 1440 and a viewport of 96, device 48 is logical 48 × 1440 / 96 = 720. A
// viewport extent of 0 gives 0 instead of a division by zero.
QPointF Canvas::DeviceToLogical(QPointF device) const {
  if (!m_mapping.anisotropic) return device;
  const QSize& w = m_mapping.window;
  const QSize& v = m_mapping.viewport;
  return {v.width() ? device.x() * w.width() / v.width() : 0.0,
          v.height() ? device.y() * w.height() / v.height() : 0.0};
}

QPointF Canvas::LogicalToDevice(QPointF logical) const {
  if (!m_mapping.anisotropic) return logical;
  const QSize& w = m_mapping.window;
  const QSize& v = m_mapping.viewport;
  return {w.width() ? logical.x() * v.width() / w.width() : 0.0,
          w.height() ? logical.y() * v.height() / w.height() : 0.0};
}

// The canvas keeps a plain pointer into the cache. That works because entries are never removed
// and each sits in its own allocation, but the cache belongs to the thread that asked, so the
// pointer is good only while that thread lives.
Canvas::FontMeasures& Canvas::Measures() const {
  if (m_measures) return *m_measures;
  // A font's measures are the font's alone, whatever canvas asks: the canvases of one thread share
  // them, so that each panel of an export (laid out on a canvas of its own) measures only texts
  // that no panel before it measured.
  thread_local std::map<std::tuple<int, int, QString>, std::unique_ptr<FontMeasures>> measured;
  std::unique_ptr<FontMeasures>& measures = measured[{m_font.height, m_font.weight, m_font.face}];
  if (!measures) measures = std::make_unique<FontMeasures>(MakeQFont(m_font));
  m_measures = measures.get();
  return *m_measures;
}

qreal Canvas::Advance(const QString& text) const {
  // A long-lived canvas measuring ever new texts forgets them now and then.
  constexpr qsizetype kRememberedTexts = 4096;
  FontMeasures& measures = Measures();
  auto it = measures.advances.constFind(text);
  if (it != measures.advances.constEnd()) return *it;
  // The limit counts per font, and all advances of that font go at once. That costs only new
  // measuring, since Advance returns values and not references.
  if (measures.advances.size() >= kRememberedTexts) measures.advances.clear();
  const qreal advance = measures.metrics.horizontalAdvance(text);
  measures.advances.insert(text, advance);
  return advance;
}

namespace {
// Advances are real numbers; a line is as wide as the whole units that cover it.
int CoverUnits(qreal width) { return width <= 0 ? 0 : qCeil(width - 1e-4); }

}  // namespace

// A doubled mark is consumed as a pair, and a lone one is dropped even at the end: "A && B &C"
// becomes "A & B C".
QString StripPrefix(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

CanvasTextMetrics Canvas::TextMetrics() const {
  // The font's own measures, read once: the average character width is the font file's.
  FontMeasures& measures = Measures();
  if (!measures.text) {
    const QFontMetricsF& fm = measures.metrics;
    CanvasTextMetrics m;
    // Ascent and descent are rounded up separately, so the line can be a unit higher than their
    // rounded sum: 18.1 and 4.2 give 19 + 5 = 24, not 23.
    m.ascent = CoverUnits(fm.ascent());
    m.descent = CoverUnits(fm.descent());
    m.height = m.ascent + m.descent;
    m.averageCharWidth = qRound(fm.averageCharWidth());
    measures.text = m;
  }
  return *measures.text;
}

// An empty text still has the height of a line here, whereas DrawText measures it as 0 × 0. An
// advance of 12.3 gives width 13.
QSize Canvas::TextExtent(const QString& text) const {
  if (text.isEmpty()) return {0, TextMetrics().height};
  return {CoverUnits(Advance(text)), TextMetrics().height};
}

int Canvas::LineWidth(const QString& line, bool expandTabs) const {
  if (!expandTabs || !line.contains(QLatin1Char('\t'))) return CoverUnits(Advance(line));
  // At least 1, because the width is divided by it below.
  const int stop = qMax(1, 8 * TextMetrics().averageCharWidth);
  int x = 0;
  const QStringList pieces = line.split(QLatin1Char('\t'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    x += CoverUnits(Advance(pieces[i]));
    // A tab moves on even from an exact stop: with stops every 80 units, 35 goes to 80 and 80 goes
    // to 160. DrawText repeats this arithmetic when it places the pieces, so the two must change
    // together.
    if (i + 1 < pieces.size()) x = (x / stop + 1) * stop;
  }
  return x;
}

// With DT_SINGLELINE line ends stay in the text. Otherwise "a", CR LF, CR LF, "b" gives three
// lines, the middle one empty, and a text ending in a break gives no extra line.
std::vector<Canvas::LaidLine> Canvas::LayOut(const QString& text, uint32_t flags) const {
  std::vector<LaidLine> lines;
  if (text.isEmpty()) return lines;
  std::vector<QString> pieces;
  if (flags & DT_SINGLELINE) {
    pieces.push_back(text);
  } else {
    // CR LF, LF and CR each end a line; a break at the very end starts no further line.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
      pieces.push_back(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
    if (start < text.size()) pieces.push_back(text.mid(start));
  }
  const bool expandTabs = flags & DT_EXPANDTABS;
  for (QString& piece : pieces) {
    // Stripped before measuring, so that the width is that of the text as drawn.
    if (!(flags & DT_NOPREFIX)) piece = StripPrefix(piece);
    lines.push_back({piece, LineWidth(piece, expandTabs)});
  }
  return lines;
}

int Canvas::DrawText(const QString& text, QRect& rect, uint32_t flags) {
  const std::vector<LaidLine> lines = LayOut(text, flags);
  const int lineHeight = lines.empty() ? 0 : TextMetrics().height;
  int width = 0;
  for (const LaidLine& line : lines) width = qMax(width, line.width);
  const int total = lineHeight * static_cast<int>(lines.size());
  // Returns before any painting; this is the one path that changes the caller's rectangle.
  if (flags & DT_CALCRECT) {
    rect.setWidth(width);
    rect.setHeight(total);
    return total;
  }
  // Computed from the width because QRect::right() is one less than the excluded edge needed here.
  const int left = rect.x(), right = rect.x() + rect.width();
  int y = rect.y();
  if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER)) {
    // Each half is truncated by itself: a height of 25 and a line of 10 give 12 - 5 = 7. A line
    // higher than the rectangle starts above it. Centring wins when DT_BOTTOM is set too.
    y = rect.y() + rect.height() / 2 - lineHeight / 2;
  } else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM)) {
    y = rect.y() + rect.height() - lineHeight;
  }
  // A null rectangle tells both the fill below and DrawTextLine not to clip.
  const QRect clip = (flags & DT_NOCLIP) ? QRect() : rect;
  for (const LaidLine& line : lines) {
    int x = left;
    if (flags & DT_CENTER) {
      x = (left + right - line.width) / 2;
    } else if (flags & DT_RIGHT) {
      x = right - line.width;
    }
    // Filled before the glyphs, which it would otherwise cover. The box spans the measured line,
    // tab gaps included, not the whole rectangle.
    if (m_opaque && line.width > 0) {
      QRect box(x, y, line.width, lineHeight);
      if (!clip.isNull()) box = box.intersected(clip);
      if (!box.isEmpty()) FillRect(box, m_background);
    }
    if ((flags & DT_EXPANDTABS) && line.text.contains(QLatin1Char('\t'))) {
      // Each piece starts at its tab stop.
      const int stop = qMax(1, 8 * TextMetrics().averageCharWidth);
      int at = 0;
      const QStringList pieces = line.text.split(QLatin1Char('\t'));
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isEmpty()) DrawTextLine(QPoint(x + at, y), pieces[i], clip);
        at += CoverUnits(Advance(pieces[i]));
        if (i + 1 < pieces.size()) at = (at / stop + 1) * stop;
      }
    } else if (!line.text.isEmpty()) {
      DrawTextLine(QPoint(x, y), line.text, clip);
    }
    y += lineHeight;
  }
  return total;
}

}  // namespace platform
