#pragma once
// A text word-wrapped to the format's Width: the footnotes of a panel.
#include "nutritionpanel/TextElement.h"

namespace nutritionpanel {

class CParagraph : public CText {
 public:
  using CText::CText;
  void Measure(platform::Canvas& dc, ElementRect& rect) override;
  void Draw(platform::Canvas& dc, int x, int y) override;

  // The text broken with line feeds at blanks so that each line fits Width where it can; a word
  // wider than Width keeps a line of its own. Leaves the result's rectangle in the element.
  QString WrapText(platform::Canvas& dc, const QString& text);

 private:
  // WrapText without the kept result.
  QString WrapLines(platform::Canvas& dc, const QString& text, uint32_t flags);
  // The last text wrapped and what its lines depend on: the layout measures a column's
  // paragraphs again each time an element joins it, and each is drawn after.
  struct Wrapped {
    platform::CanvasFont font;
    uint32_t flags = 0;
    int width = 0;
    QString text, lines;
    ElementRect rect;
  };
  std::optional<Wrapped> m_wrapped;
};

}  // namespace nutritionpanel
