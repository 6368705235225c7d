#pragma once
// A solid black bar Width long and Height thick: the rules of a panel.
#include "nutritionpanel/Element.h"

namespace nutritionpanel {

class CLine : public CElement {
 public:
  using CElement::CElement;
  void Measure(platform::Canvas& dc, ElementRect& rect) override;
  void Draw(platform::Canvas& dc, int x, int y) override;
};

}  // namespace nutritionpanel
