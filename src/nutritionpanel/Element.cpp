/*
 * Supplies the behaviour panel elements share: a factory that turns a kind number into an element,
 * size queries that go through the virtual Measure, and the arithmetic that positions an element.
 * Place measures the parent, the previous sibling and the element itself when it is called, so a
 * position fits only the sizes known at that moment. The result is stored in the format's
 * Position, which GetPlacedRect later adds to a drawing origin.
 */
#include "nutritionpanel/Element.h"

#include "nutritionpanel/CompositeElement.h"
#include "nutritionpanel/Line.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/Paragraph.h"
#include "nutritionpanel/TextElement.h"

namespace nutritionpanel {

// The parameter owns the child, so a dropped child is destroyed with the call and the caller must
// not keep a pointer to it.
CElement* CElement::AddChild(platform::Canvas&, std::unique_ptr<CElement>, int, std::optional<QPoint>) {
  return nullptr;
}

// Moves the stored rectangle without measuring, so the size is the one left by the last Measure or
// SetRect.
ElementRect CElement::GetPlacedRect(int x, int y) const {
  ElementRect r = m_rect;
  const int dx = x + m_format.Position.x(), dy = y + m_format.Position.y();
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

QSize CElement::GetSize(platform::Canvas& dc) {
  ElementRect r;
  Measure(dc, r);
  return {r.Width(), r.Height()};
}

platform::CanvasFont CElement::ElementFont() const {
  return platform::CanvasFont::FromPoints(nutritionpanel::kArial, m_format.PointSize, m_format.Weight);
}

// Coordinates a code does not assign stay 0. Code 11, for example, goes to the left edge directly
// below the sibling: if that one is at y 100 and 40 high, y becomes 140.
void CElement::Place(platform::Canvas& dc, CElement* previous, CElement* parent, int code) {
  ElementRect p;
  if (parent) parent->Measure(dc, p);
  ElementRect s;
  QPoint sp;
  if (previous) {
    previous->Measure(dc, s);
    sp = previous->GetPosition();
  }
  ElementRect m;
  Measure(dc, m);
  const int sw = s.Width(), sh = s.Height(), mw = m.Width(), mh = m.Height();
  int x = 0, y = 0;
  switch (code) {
    case 0:
    case 5:
      x = previous ? sp.x() + sw : p.left;
      break;
    case 1:
    case 8:
      x = previous ? sp.x() - mw : p.right - mw;
      break;
    case 2:
    case 15:
      x = p.left;
      y = p.bottom - mh;
      break;
    case 3:
    case 14:
      x = p.right - mw;
      y = p.bottom - mh;
      break;
    // Centring halves the spare width: 300 wide in a parent of 1000 gives x 350.
    case 4:
    case 18:
      x = p.left + (p.Width() - mw) / 2;
      break;
    case 7:
      x = previous ? sp.x() + sw : p.left;
      y = previous ? sp.y() + sh - mh : 0;
      break;
    case 9:
      x = previous ? sp.x() - mw : p.right - mw;
      y = previous ? p.bottom - mh : 0;
      break;
    case 10:
      x = previous ? sp.x() - mw : p.right - mw;
      y = previous ? sp.y() + sh - mh : 0;
      break;
    case 11:
      y = previous ? sp.y() + sh : 0;
      break;
    case 12:
      y = previous ? sp.y() - mh : p.bottom - mh;
      break;
    case 13:
      y = p.bottom - mh;
      break;
    case 16:
      x = p.left;
      break;
    case 17:
      x = p.right - mw;
      break;
    case 19:
      y = p.top + (p.Height() - mh) / 2;
      break;
    case 20:
      x = p.right - mw;
      y = p.top + (p.Height() - mh) / 2;
      break;
    default:  // 6 and codes above 20 keep the current position
      x = m_format.Position.x();
      y = m_format.Position.y();
      break;
  }
  m_format.Position = QPoint(x, y) + m_format.Offset;
}

std::unique_ptr<CElement> CreateElement(const ElementFormat& format, int kind) {
  switch (kind) {
    case kCenteredNutritionFacts:
      return std::make_unique<CCenteredNutritionFacts>(format);
    case kText:
      return std::make_unique<CText>(format);
    case kLine:
      return std::make_unique<CLine>(format);
    case kCompositeRow:
      return std::make_unique<CCompositeRow>(format);
    case kCompositeColumn:
      return std::make_unique<CCompositeColumn>(format);
    case kTable:
      return std::make_unique<CTable>(format);
    case kParagraph:
      return std::make_unique<CParagraph>(format);
    default:
      return nullptr;
  }
}

}  // namespace nutritionpanel
