#pragma once
// Composites own an ordered list of children: a row lays them side by side, a column stacks
// them, and the table, the root of a panel, lays its columns side by side.
#include <vector>

#include "nutritionpanel/Element.h"

namespace nutritionpanel {

class CCompositeElement : public CElement {
 public:
  using CElement::CElement;

  // The sum of the children's sizes along the direction, their maximum across it, grown to the
  // minimum size; children's positions and offsets do not enter it.
  void Measure(platform::Canvas& dc, ElementRect& rect) override;
  // Stores the code and offset in the child, places it after the last child, then appends it:
  // the parent's size at that moment covers only the children before it.
  CElement* AddChild(platform::Canvas& dc, std::unique_ptr<CElement> child, int code,
                     std::optional<QPoint> offset = std::nullopt) override;
  void Arrange(platform::Canvas& dc) override;
  CElement* AddNewElement(platform::Canvas& dc, int width, int height, int kind, int code,
                          std::optional<QPoint> offset = std::nullopt) override;
  void Draw(platform::Canvas& dc, int x, int y) override;
  void RemoveAll() override { m_children.clear(); }
  void Append(std::unique_ptr<CElement> child) override;
  int GetCount() const override { return static_cast<int>(m_children.size()); }
  CElement* GetAt(int index) const override;
  // Grows the rectangle to at least Width by Height.
  virtual void ApplyMinimumSize() { m_rect.GrowTo(m_format.Width, m_format.Height); }

 private:
  std::vector<std::unique_ptr<CElement>> m_children;
};

class CCompositeRow : public CCompositeElement {
 public:
  using CCompositeElement::CCompositeElement;
};

class CCompositeColumn : public CCompositeElement {
 public:
  using CCompositeElement::CCompositeElement;
  bool IsHorizontal() const override { return false; }
};

class CTable : public CCompositeElement {
 public:
  using CCompositeElement::CCompositeElement;
};

}  // namespace nutritionpanel
