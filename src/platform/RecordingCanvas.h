#pragma once
// A canvas that measures like the others and records what is drawn on it, in logical units,
// so that tests can read a layout without looking at pixels.
#include <QStringList>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

struct CanvasRecord {
  enum class Kind { Text, Fill, Polyline, Stretch, Bitmap };
  Kind kind = Kind::Text;
  QRect rect;    // Text: the line's box; Fill: the rectangle; Stretch, Bitmap: the target
  QRect source;  // Stretch: the source; Bitmap: the bitmap's pixels
  QString text;  // Text: the line
  CanvasFont font;
  QColor color;
  std::vector<QPoint> points;
  int penWidth = 0;
  Canvas::StretchMode stretchMode = Canvas::StretchMode::Halftone;  // Bitmap
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int pixelsPerInch = 96) : Canvas(pixelsPerInch, pixelsPerInch) {}

  const std::vector<CanvasRecord>& Records() const { return m_records; }
  void Clear() { m_records.clear(); }
  // The text lines drawn, in order.
  QStringList Texts() const;
  // The records of one kind, in order.
  std::vector<CanvasRecord> OfKind(CanvasRecord::Kind kind) const;

  void FillRect(const QRect& rect, QColor color) override;
  void Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) override;
  void StretchCopy(const QRect& source, const QRect& target) override;
  void DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) override;

 protected:
  void DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) override;

 private:
  std::vector<CanvasRecord> m_records;
};

}  // namespace platform
