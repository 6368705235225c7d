#pragma once
// The United States dual panel: one column of nutrient names and one value column for each of
// the two products, the food as packaged and as prepared. The amounts in the names are those of
// the first product, and the footnote says so.
#include "nutritionpanel/us/USCompositeLabel.h"

namespace nutritionpanel {

class CUSDual : public CUSCompositeLabel {};

class CUSDualPrepared : public CUSDual {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;

  CElement* AddDualHeadingRow(CElement* parent, int language);
  void AddDualCaloriesRows(CElement* parent);
  CElement* AddDualCaloriesRow(CElement* parent, int nutrientKey);
  void AddDualNutrientBlockRows(CElement* parent);
  // The last row added, or none.
  CElement* AddDualVitaminMineralRows(CElement* parent);
  CElement* AddDualNutrientRow(CElement* parent, const LabelLineInfo& line, bool withAmount);
  CElement* AddDualLineNameCell(CElement* parent, const LabelLineInfo& line, bool withAmount);
  void AddDualPercentDVValues(CElement* row, const LabelLineInfo& line, bool bold);
  CElement* AddAmountInFootnote(CElement* parent);
  // 5 with the reference table, 3 short.
  int GetFootnoteFlags() const;
};

}  // namespace nutritionpanel
