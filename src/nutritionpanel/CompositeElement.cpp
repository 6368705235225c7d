/*
 * Holds child elements in an ordered, owning list and sizes, places and draws them as one element.
 * A child is placed against the child before it and against this parent, so the order of the list
 * decides the layout. Arrange repeats the placing that AddChild did, using the codes stored in the
 * children.
 */
#include "nutritionpanel/CompositeElement.h"

namespace nutritionpanel {

void CCompositeElement::Measure(platform::Canvas& dc, ElementRect& rect) {
  ElementRect r;
  const bool horizontal = IsHorizontal();
  for (const auto& child : m_children) {
    ElementRect c;
    child->Measure(dc, c);
    if (horizontal) {
      r.right += c.Width();
      r.GrowTo(0, c.Height());
    } else {
      r.bottom += c.Height();
      r.GrowTo(c.Width(), 0);
    }
  }
  // ApplyMinimumSize grows m_rect and not the argument, so the sum is stored first and copied out
  // last. Children 100 and 200 wide in a row with Width 400 measure 400.
  m_rect = r;
  ApplyMinimumSize();
  rect = m_rect;
}

CElement* CCompositeElement::AddChild(platform::Canvas& dc, std::unique_ptr<CElement> child, int code,
                                      std::optional<QPoint> offset) {
  if (!child) return nullptr;
  child->SetPositionCode(code);
  child->SetOffset(offset.value_or(QPoint(0, 0)));
  CElement* previous = m_children.empty() ? nullptr : m_children.back().get();
  child->Place(dc, previous, this, code);
  CElement* added = child.get();
  Append(std::move(child));
  return added;
}

void CCompositeElement::Arrange(platform::Canvas& dc) {
  CElement* previous = nullptr;
  for (const auto& child : m_children) {
    child->Arrange(dc);
    // The child arranges its own children first, so this placing sees it with its inner layout
    // done.
    child->Place(dc, previous, this, child->GetPositionCode());
    previous = child.get();
  }
}

CElement* CCompositeElement::AddNewElement(platform::Canvas& dc, int width, int height, int kind, int code,
                                           std::optional<QPoint> offset) {
  ElementFormat format;
  format.Width = width;
  format.Height = height;
  std::unique_ptr<CElement> element = CreateElement(format, kind);
  if (!element) return nullptr;
  return AddChild(dc, std::move(element), code, offset);
}

void CCompositeElement::Draw(platform::Canvas& dc, int x, int y) {
  const QPoint origin = QPoint(x, y) + m_format.Position;
  for (const auto& child : m_children) child->Draw(dc, origin.x(), origin.y());
}

void CCompositeElement::Append(std::unique_ptr<CElement> child) {
  if (child) m_children.push_back(std::move(child));
}

CElement* CCompositeElement::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_children[static_cast<size_t>(index)].get();
}

}  // namespace nutritionpanel
