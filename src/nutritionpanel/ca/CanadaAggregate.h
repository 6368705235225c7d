#pragma once
// The Canadian panel of several products side by side: a names column and one value column per
// product, all sharing the same rows. Every row of the body holds the names column and, per
// product, a margin and the product's column; within the nutrient rows each name and value
// cell is one small line high and the rules between them are alike on both sides, so the
// columns stay level. The panel shows no kilojoules.
#include "nutritionpanel/ca/CanadaCompositeLabel.h"

namespace nutritionpanel {

class CCanadaAggregate : public CCanadaCompositeLabel {
 public:
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;

  // Value cell mode bits: no amount, no percent, the combined saturated and trans percent;
  // kAmountAndPercent sets none of them.
  static constexpr int kAmountAndPercent = 8;
  static constexpr int kNoAmount = 1;
  static constexpr int kNoPercent = 2;
  static constexpr int kCombinedPercent = 4;

  // Rows of the body.
  CElement* AddTitleRow(CElement* body);
  void AddProductHeadingRow(CElement* body);
  void AddServingSizeRow(CElement* body);
  void AddServingsPerContainerRow(CElement* body);
  void AddColumnHeaderRow(CElement* body);
  void AddNutrientRows(CElement* body);
  CElement* AddDVFootnote(CElement* body);

  // Cells of the columns.
  void AddProductHeadingCell(CElement* column, int product);
  void AddProductServingSizeCell(CElement* column, int product);
  void AddProductServingsCell(CElement* column, int product);
  void AddValueColumnHeader(CElement* column);
  void AddNameColumnRows(CElement* column);
  void AddValueColumnRows(CElement* column, int product);
  CElement* AddNameRow(CElement* column, const LabelLineInfo& line);
  CElement* AddValueCell(CElement* column, const LabelLineInfo& line, int product, int mode);
  void AddSaturatedTransNameRows(CElement* column);
  void AddSaturatedTransValueCells(CElement* column, int product);
  labeloptions::BilingualText FormatProductServingSizeLine(int product) const;

 private:
  // The walk of the nutrient rows: product -1 fills the names column, any other the product's
  // values.
  void AddLineColumnRows(CElement* column, int product);
};

class CCanadaAggregateMultiProduct : public CCanadaAggregate {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void AddBodyRows(CElement* body) override;
};

}  // namespace nutritionpanel
