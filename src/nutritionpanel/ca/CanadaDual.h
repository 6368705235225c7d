#pragma once
// The Canadian panel of a dual label: a column of nutrient names and one value column for each
// product, the food as packaged and as prepared. The amounts beside the names are those of the
// packaged food, which a note under the panel names; a second note marked with a dagger says
// what the prepared food adds. Saturated and trans fat share one percent per product.
#include "nutritionpanel/ca/CanadaCompositeLabel.h"

namespace nutritionpanel {

class CCanadaDual : public CCanadaCompositeLabel {};

class CCanadaDualPrepared : public CCanadaDual {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;

  CElement* AddTitleRow(CElement* parent);
  CElement* AddDualHeadingRow(CElement* parent, int language);
  CElement* AddDualCaloriesRows(CElement* parent);
  CElement* AddDualCaloriesRow(CElement* parent, int nutrientKey);
  CElement* AddDualNutrientBlockRows(CElement* parent);
  CElement* AddDualSaturatedTransRows(CElement* parent, const LabelLineInfo& line);
  CElement* AddDualNutrientRow(CElement* parent, const LabelLineInfo& line, bool bold);
  // The last row added, or none.
  CElement* AddDualVitaminMineralRows(CElement* parent);
  CElement* AddDualLineNameCell(CElement* parent, const LabelLineInfo& line, bool withAmount);
  void AddDualPercentDVValues(CElement* row, const LabelLineInfo& line, bool bold, QPoint offset);
  CElement* AddAmountInFootnote(CElement* parent);
  // None when the prepared food adds nothing.
  CElement* AddContributionFootnote(CElement* parent);
};

}  // namespace nutritionpanel
