#pragma once
// The supplement facts panel of one product with two % Daily Value columns, each against the
// daily values of its own audience (adults, infants or children under four).
#include "nutritionpanel/us/USSupplement.h"

namespace nutritionpanel {

class CUSSupplementDualRecommendation : public CUSSupplement {
 public:
  double GetDefaultFirstColPercent() const override { return 0.4; }
  double GetDefaultSpacingWidth() const override { return 3.75; }
  double GetDefaultBilingualSpacingWidth() const override { return 4.0; }
  void AddPercentDVHeading(CElement* row, int language, int widthAllowance) override;
  int GetPercentDVColumnCount() const override { return 2; }
  // The second column's cell, then the first's; the option keeps the first column's table.
  QSize AddPercentDVCell(CElement* valueRow, CSupplementElement& element, int productIndex, int valueColumnWidth,
                         bool inOtherSection, int code) override;

  // The heading of the first (0) or second (1) column: the option's text for the language, or
  // the default heading of the column's audience when that is empty.
  QString GetRecommendationHeading(int which, int language) const;
};

}  // namespace nutritionpanel
