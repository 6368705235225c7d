#pragma once
// Text leaves: one text, possibly several lines separated by line feeds (nothing wraps), and
// the panel title, drawn stretched over the whole width of its element.
#include <optional>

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

 private:
  // The text's last measure and what it was made of: a panel's layout measures a column's texts
  // again each time an element joins it.
  struct Measured {
    platform::CanvasFont font;
    QString text;
    uint32_t flags = 0;
    ElementRect rect;
  };
  std::optional<Measured> m_measured;
};

class CCenteredNutritionFacts : public CText {
 public:
  using CText::CText;
  void Draw(platform::Canvas& dc, int x, int y) override;
};

}  // namespace nutritionpanel
