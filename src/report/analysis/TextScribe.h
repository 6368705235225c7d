#pragma once
// CTextScribe: one line of text drawn into a rectangle at the font size that fills it best, in
// half-point steps between the scribe's smallest and largest sizes, placed by its alignments.
// The graphs' titles are drawn with it.
//
// Sizes are tenths of a point. Graphs are laid out in logical units of 1/96 inch on every
// device (the window's pixels, a printed page mapped to 96 units per inch), so a size becomes
// the same font height everywhere. Text is measured on a canvas (platform::Canvas measures at
// the logical size, whatever the device) and drawn with the painter at that size.
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/Canvas.h"

class QPainter;

class CTextScribe {
 public:
  // Horizontal alignments.
  static constexpr int kAlignCentre = 1;
  static constexpr int kAlignLeft = 2;
  static constexpr int kAlignRight = 3;
  // Vertical alignments.
  static constexpr int kAlignMiddle = 16;
  static constexpr int kAlignTop = 17;
  static constexpr int kAlignBottom = 18;

  CTextScribe() = default;
  CTextScribe(const QString& face, int smallestSize, int largestSize)
      : m_smallest(smallestSize), m_largest(largestSize), m_face(face) {}

  // Store an alignment of the ranges above and answer true; any other value is refused.
  bool SetHorizontalAlignment(int alignment);
  bool SetVerticalAlignment(int alignment);
  int GetHorizontalAlignment() const { return m_horizontal; }
  int GetVerticalAlignment() const { return m_vertical; }
  int GetSmallestSize() const { return m_smallest; }
  int GetLargestSize() const { return m_largest; }

  // The size for the text in the rectangle: from 9 points up by half points while the text is
  // strictly inside (at most the largest size), then down while it is not (at least the
  // smallest size). The extent is the last one measured.
  int FitPointSize(platform::Canvas& measure, const QRect& rect, const QString& text, QSize* extent = nullptr) const;
  // Draws the text at the size, placed in the rectangle by the alignments, never left of or
  // above it.
  void DrawTextAtSize(QPainter& painter, platform::Canvas& measure, const QRect& rect, const QString& text,
                      int size) const;
  // DrawTextAtSize at FitPointSize; nothing for a rectangle without height.
  void DrawFittedText(QPainter& painter, platform::Canvas& measure, const QRect& rect, const QString& text) const;

  // The scribe's face at a size in tenths of a point, in units of 1/96 inch.
  platform::CanvasFont FontAt(int size) const;

 private:
  QSize Measure(platform::Canvas& measure, const QString& text, int size) const;

  int m_smallest = 60;
  int m_largest = 320;
  QString m_face = QStringLiteral("Arial");
  int m_vertical = kAlignMiddle;
  int m_horizontal = kAlignCentre;
};

namespace reportanalysis {

// A size in tenths of a point as the em height of a font in units of 1/96 inch.
int PointSizeToUnits(int tenthsOfPoint);
// One line of text in the font with its top-left corner at the point, in black, as the canvases
// place text (the baseline one ascent below the top).
void DrawTextLine(QPainter& painter, platform::Canvas& measure, const platform::CanvasFont& font, QPoint topLeft,
                  const QString& text);

}  // namespace reportanalysis
