#pragma once
// Text leaves: one text, possibly several lines separated by line feeds (nothing wraps), and
// the panel title, drawn stretched over the whole width of its element.
#include "nutritionpanel/Element.h"

namespace nutritionpanel {

class CText : public CElement {
 public:
  using CElement::CElement;
  void Measure(platform::Canvas& dc, ElementRect& rect) override;
  void Draw(platform::Canvas& dc, int x, int y) override;

 protected:
  // The text's rectangle in the element font with the flags and DT_CALCRECT.
  ElementRect MeasureText(platform::Canvas& dc, const QString& text, uint32_t flags) const;
  // Draws a text into the placed rectangle in the element font on white.
  void DrawInRect(platform::Canvas& dc, const QString& text, const ElementRect& placed, uint32_t flags) const;
};

class CCenteredNutritionFacts : public CText {
 public:
  using CText::CText;
  void Draw(platform::Canvas& dc, int x, int y) override;
};

}  // namespace nutritionpanel
