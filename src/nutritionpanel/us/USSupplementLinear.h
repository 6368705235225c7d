#pragma once
// The supplement facts panel as running text: the title, the serving lines, "Amount Per
// Serving:" and every supplement element as name, description and amount (a blend with its
// ingredients), separated by commas with a full stop after the last, then the short footnote.
#include "nutritionpanel/us/USLinear.h"

class CSupplementElement;

namespace nutritionpanel {

class CUSSupplementLinear : public CUSLinear {
 public:
  void AddBodyRows(CElement* body) override;

  // The whole run of one language in a row of its own.
  void AddLinearBody(CElement* parent, int language);
  CElement* AddLinearTitle(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddLinearElements(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddLinearElement(CElement* column, CElement* row, CSupplementElement& element, int language,
                             const QString& separator, int& usedWidth);
  CElement* AddLinearFootnote(CElement* column, CElement* row, int language, int& usedWidth);

 protected:
  void AddLanguageBlock(CElement* body, int language) override { AddLinearBody(body, language); }
};

}  // namespace nutritionpanel
