/*
 * Each drawing call appends one CanvasRecord to m_records and paints nothing, so the list keeps
 * call order across kinds. Fields that a kind does not set keep their defaults. Texts and OfKind
 * return copies, which later drawing or Clear leaves unchanged.
 */
#include "platform/RecordingCanvas.h"

namespace platform {

QStringList RecordingCanvas::Texts() const {
  QStringList texts;
  for (const CanvasRecord& r : m_records) {
    if (r.kind == CanvasRecord::Kind::Text) texts << r.text;
  }
  return texts;
}

std::vector<CanvasRecord> RecordingCanvas::OfKind(CanvasRecord::Kind kind) const {
  std::vector<CanvasRecord> out;
  for (const CanvasRecord& r : m_records) {
    if (r.kind == kind) out.push_back(r);
  }
  return out;
}

void RecordingCanvas::FillRect(const QRect& rect, QColor color) {
  CanvasRecord r;
  r.kind = CanvasRecord::Kind::Fill;
  r.rect = rect;
  r.color = color;
  m_records.push_back(std::move(r));
}

void RecordingCanvas::Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) {
  CanvasRecord r;
  r.kind = CanvasRecord::Kind::Polyline;
  r.points = points;
  r.penWidth = penWidth;
  r.color = color;
  m_records.push_back(std::move(r));
}

void RecordingCanvas::StretchCopy(const QRect& source, const QRect& target) {
  CanvasRecord r;
  r.kind = CanvasRecord::Kind::Stretch;
  r.source = source;
  r.rect = target;
  m_records.push_back(std::move(r));
}

void RecordingCanvas::DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) {
  CanvasRecord r;
  r.kind = CanvasRecord::Kind::Bitmap;
  // Only the bounds are kept, not the pixels: a 40 by 30 bitmap gives (0, 0, 40, 30).
  r.source = bitmap.rect();
  r.rect = target;
  r.stretchMode = mode;
  m_records.push_back(std::move(r));
}

void RecordingCanvas::DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) {
  CanvasRecord r;
  r.kind = CanvasRecord::Kind::Text;
  r.text = line;
  // Font and colour are taken at the time of the call, so changing them later does not alter this
  // record.
  r.font = Font();
  r.color = TextColor();
  r.rect = QRect(topLeft, QSize(TextExtent(line).width(), TextMetrics().height));
  m_records.push_back(std::move(r));
}

}  // namespace platform
