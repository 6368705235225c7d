#pragma once
// The United States aggregate panel: the label's products side by side, one value column each,
// sharing one column of nutrient names. The panel is built in bands across the body; each band
// holds the name column and, per product, a gap and the product's column, and every cell of a
// line is one small line high so that the columns stay level.
#include "labeloptions/BilingualText.h"
#include "nutritionpanel/us/USCompositeLabel.h"

namespace nutritionpanel {

class CUSAggregate : public CUSCompositeLabel {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;

  void AddTitleBand(CElement* body);
  void AddProductTitleCell(CElement* column, int product);
  void AddServingSizeBand(CElement* body);
  void AddProductServingSizeCell(CElement* column, int product);
  labeloptions::BilingualText GetProductServingSizeText(int product) const {
    return FormatProductServingSizeLine(product, false);
  }
  void AddServingsPerContainerBand(CElement* body);
  void AddProductServingsPerContainerCell(CElement* column, int product);
  void AddAmountPerServingBand(CElement* body);
  void AddProductBarCell(CElement* column);
  void AddCaloriesBand(CElement* body);
  void AddCaloriesNames(CElement* column);
  void AddCaloriesValues(CElement* column, int product);
  void AddPercentDVBand(CElement* body);
  void AddProductPercentDVHeading(CElement* column);
  void AddNutrientBlockBand(CElement* body);
  void AddNutrientBlockNames(CElement* column);
  void AddNutrientBlockValues(CElement* column, int product);
  CElement* AddLineNameCell(CElement* column, const LabelLineInfo& line);
  // Bit 1 of hide leaves out the amount, bit 2 the percent daily value.
  CElement* AddLineValueCell(CElement* column, const LabelLineInfo& line, int product, int hide);
  void AddFootnoteBand(CElement* body);
  void AddProductVitaminsMinerals(CElement* column, int product);
  CElement* AddProductVitaminMineralCell(CElement* column, const LabelLineInfo& line, int product);
  // 5 with the reference table, 3 short.
  int GetFootnoteFlags() const;

 private:
  // Walks the lines of the block (0x100 calories, 0x200 nutrient block); names or the values
  // of a product (-1 for names); thin rules between.
  void AddBlockCells(CElement* column, std::uint32_t block, int product);
};

}  // namespace nutritionpanel
