#pragma once
// The element tree of a nutrition facts panel: rectangular elements laid out and drawn in panel
// units (1440 per inch at zoom 1; font heights 20 per point). Composites stack or line up their
// children; leaves draw one text, one wrapped paragraph, one stretched title or one black bar.
// A generator builds the tree once, placing each new element relative to its parent and to the
// sibling added just before it; the panel then measures the root and draws it.
//
// Nothing is cached: measuring a composite measures all of its descendants.
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Canvas.h"

namespace nutritionpanel {

// A rectangle by its edges; after measuring, left and top are 0, so it is the element's size.
struct ElementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Grows the rectangle to at least the width and the height.
  void GrowTo(int width, int height) {
    if (Width() < width) right = left + width;
    if (Height() < height) bottom = top + height;
  }
  QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
  bool operator==(const ElementRect&) const = default;
};

// The format record every element carries, copied into the element when it is created.
struct ElementFormat {
  int32_t TextFlags = 0;  // platform::DT_... flags for drawing the text
  int32_t Weight = 400;
  int32_t PointSize = 10;
  QString Text;
  int32_t PositionCode = 0;  // how the element was placed in its parent
  QPoint Position;           // top-left relative to the parent's origin, set by placement
  int32_t Width = 0;         // minimum width (a line's length, a paragraph's wrap width)
  int32_t Height = 0;        // minimum height (a line's thickness)
  QPoint Offset;             // added after placement (an indent)
};

// The kinds of CreateElement.
enum ElementKind {
  kCenteredNutritionFacts = 0,
  kText = 1,
  kLine = 2,
  kCompositeRow = 3,
  kCompositeColumn = 4,
  kTable = 5,
  kParagraph = 6,
};

class CElement {
 public:
  explicit CElement(const ElementFormat& format) : m_format(format) {}
  virtual ~CElement() = default;
  CElement(const CElement&) = delete;
  CElement& operator=(const CElement&) = delete;

  virtual bool IsHorizontal() const { return true; }
  // Computes the element's size into its rectangle and the out rectangle.
  virtual void Measure(platform::Canvas& dc, ElementRect& rect) = 0;
  // Adds a child placed by the code (leaves drop it) and returns it.
  virtual CElement* AddChild(platform::Canvas& dc, std::unique_ptr<CElement> child, int code,
                             std::optional<QPoint> offset = std::nullopt);
  // Sets Position from the code, the previous sibling (or none) and the parent (or none).
  virtual void Place(platform::Canvas& dc, CElement* previous, CElement* parent, int code);
  // Places every descendant again with the final sizes (composites).
  virtual void Arrange(platform::Canvas& dc) {}
  // Adds an empty element of the kind and minimum size (composites); none for a leaf or a kind
  // that does not exist.
  virtual CElement* AddNewElement(platform::Canvas& dc, int width, int height, int kind, int code,
                                  std::optional<QPoint> offset = std::nullopt) {
    return nullptr;
  }
  virtual ElementRect GetRect() const { return m_rect; }
  virtual void SetRect(const ElementRect& rect) { m_rect = rect; }
  // Draws the element; (x, y) is the drawing origin of its parent.
  virtual void Draw(platform::Canvas& dc, int x, int y) {}
  virtual bool ReservedQuery() const { return false; }
  virtual void RemoveAll() {}
  virtual void Append(std::unique_ptr<CElement> child) {}
  virtual int GetCount() const { return -1; }
  virtual CElement* GetAt(int index) const { return nullptr; }

  // The rectangle moved by (x, y) and by Position.
  ElementRect GetPlacedRect(int x, int y) const;
  int GetFormatWidth() const { return m_format.Width; }
  int GetFormatHeight() const { return m_format.Height; }
  QSize GetSize(platform::Canvas& dc);
  int GetMeasuredWidth(platform::Canvas& dc) { return GetSize(dc).width(); }
  int GetMeasuredHeight(platform::Canvas& dc) { return GetSize(dc).height(); }

  QPoint GetPosition() const { return m_format.Position; }
  void SetPosition(QPoint position) { m_format.Position = position; }
  QPoint GetOffset() const { return m_format.Offset; }
  void SetOffset(QPoint offset) { m_format.Offset = offset; }
  int GetPositionCode() const { return m_format.PositionCode; }
  void SetPositionCode(int code) { m_format.PositionCode = code; }
  const ElementFormat& Format() const { return m_format; }

 protected:
  // The element font: Arial at the format's size and weight.
  platform::CanvasFont ElementFont() const;

  ElementFormat m_format;
  ElementRect m_rect;
};

// A new element of the kind with a copy of the format; none for any other kind.
std::unique_ptr<CElement> CreateElement(const ElementFormat& format, int kind);

}  // namespace nutritionpanel
