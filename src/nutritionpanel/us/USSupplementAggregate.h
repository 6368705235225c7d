#pragma once
// The supplement facts panel of several products side by side: a row of product names, a heading
// per product, and for every element row a value column per product, each after a gap of one
// margin; blend ingredients get a row with a value column per product.
#include "nutritionpanel/us/USSupplement.h"

namespace nutritionpanel {

class CUSSupplementAggregate : public CUSSupplement {
 public:
  void AddBodyRows(CElement* body) override;
  double GetDefaultFirstColPercent() const override { return 0.4; }
  double GetDefaultSpacingWidth() const override { return 3.5; }
  double GetDefaultBilingualSpacingWidth() const override { return 4.0; }
  // The base's size for two products, and a column more for each further one.
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  // Amounts never follow the names.
  void AppendAmountToName(const CSupplementElement& /*element*/, QString& /*name*/) override {}
  bool GetMarkMissingDV() const override { return false; }
  void AddElementValues(CElement* parent, CElement* row, CSupplementElement& element, const QString& description,
                        bool inOtherSection, bool drawRule, bool afterBar) override;
  void AddValueCells(CElement* productColumn, CSupplementElement& element, int productIndex,
                     bool inOtherSection) override;
  void AddSectionBar(CElement* parent) override;
  void BeginElementRow(CElement* parent, int indentLevel, bool drawRule, bool afterBar, CElement*& row,
                       CElement*& nameCell) override;
  void AddClosingBar(CElement* parent, bool inOtherSection) override;

  void AddProductNameRow(CElement* parent);
  void AddProductNameCell(CElement* column, int productIndex);
  void AddAggregateHeadingRow(CElement* parent);
  void AddProductHeading(CElement* row, int language, int valueColumnWidth, int productIndex);
  // A full-width row of bars: one under the names and one over each product's column.
  void AddColumnBars(CElement* parent, double thicknessPixels);
  void AddProductBlendItemRows(CElement* parent, CSupplementBlend& blend, int productValueWidth);

 private:
  int ProductCount() const;
  bool SolidBars() const;
};

}  // namespace nutritionpanel
