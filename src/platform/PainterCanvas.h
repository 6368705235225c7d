#pragma once
// The canvas that draws: QPainter on a QImage of device pixels, white to begin with, without
// antialiasing, so that a panel drawn on it turns into a black-and-white bitmap unchanged.
#include <QImage>
#include <memory>

#include "platform/Canvas.h"

class QFont;
class QPainter;

namespace platform {

class PainterCanvas : public Canvas {
 public:
  // The pixels the canvas draws on. Grey: 8 bits a pixel. Drawn in one thread: Qt hands each
  // fill of an 8-bit surface with many rows (the glyphs of large text, say) to its thread pool in
  // pieces and waits for them, about two thousand hand-offs for a panel drawn at 720 pixels per
  // inch; a 32-bit surface it fills on the drawing thread alone. That surface takes four times
  // the memory, and gives the grey surface's pixels for drawings in black, white and greys (a
  // panel's): a colour may turn into another grey, as Qt itself turns a colour into different
  // greys on the grey surface depending on what it draws. The thread keeps that surface (up to
  // 64 MB), white, for its next canvas drawn in one thread: a panel's is about 18 MB.
  enum class Surface { Grey, DrawnInOneThread };

  // A white surface of the size in device pixels at the pixels per inch.
  PainterCanvas(QSize pixels, int pixelsPerInch, Surface surface = Surface::Grey);
  ~PainterCanvas() override;

  // What was drawn, 8-bit grey, with its resolution set.
  QImage Image();
  // What was drawn as a 1-bit image (index 0 black, 1 white), a pixel black where the drawing
  // is darker than mid-grey, with its resolution set.
  QImage ToMonochrome();
  // The same, for the canvas's last use: the surface is white again afterwards (drawn on after
  // it, it starts from white), cleared row by row as it is read.
  QImage TakeMonochrome();

  void FillRect(const QRect& rect, QColor color) override;
  void Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) override;
  void StretchCopy(const QRect& source, const QRect& target) override;
  void DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) override;

 protected:
  void DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) override;

 private:
  QPainter& Painter();
  // Sets the pixels of a run of text drawn before from the same fraction of a pixel
  // (TextRunCache) instead of drawing it; false when it must be drawn.
  bool SetKeptRun(const QFont& font, QPointF origin, const QString& line, const QRect& clip);
  QRect ToDevice(const QRect& logical) const;
  QTransform LogicalTransform() const;
  // The surface with every drawn pixel in it.
  const QImage& Finished();
  QImage Monochrome(bool whiten);

  QImage m_image;
  std::unique_ptr<QPainter> m_painter;
  qsizetype m_keptPixels = 0;  // the pixels used of the thread's kept surface; 0 on a surface of its own
  bool m_whiteAgain = false;   // TakeMonochrome cleared the kept surface and nothing was drawn since
};

}  // namespace platform
