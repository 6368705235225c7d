#pragma once
// The vertical United States panels for children under four. The nutrient block shows amounts
// only, flush right; percent daily values are given for protein, vitamins and minerals alone,
// under their own header, and there is no footnote. The one-column panel serves the toddlers
// and infants labels; the combined panel gives a percent column for each of the two ages.
#include "nutritionpanel/us/USStandard.h"

namespace nutritionpanel {

class CUSStandardChild : public CUSStandard {
 public:
  bool HasSimplifiedStyle() const override { return false; }
  void AddAmountAndDailyValue(platform::Canvas& dc, CElement* row, const LabelLineInfo& line, const QString& amount,
                              const QString& percent, int widthLeft) override;
  // Protein first (its statement, its own row, or the first place of a paired row), then the
  // vitamins and minerals.
  CElement* AddVitaminMineralRows(platform::Canvas& dc, CElement* parent, const QString& specialPercent,
                                  const platform::PrintPageMetrics& metrics, CElement* rowToContinue) override;

 protected:
  // Title down to the nutrient block and its closing rule; width is the serving lines' width.
  void AddChildHeadRows(CElement* body, int width);
};

class CUSStandardChildFull : public CUSStandardChild {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void AddBodyRows(CElement* body) override;
};

class CUSStandardChildCombined : public CUSStandardChild {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;

  int GetFactsWidth() const { return GetFactsAreaInnerWidth(); }
  int GetNameColumnWidth() const;
  int GetValueColumnWidth() const { return (GetFactsWidth() - GetNameColumnWidth()) / 2; }
  // "% Daily Value" in the language over the two age columns.
  CElement* AddColumnHeaderRow(CElement* body, int language);
  // The percent of the line for children 1 to 4, then for infants, at the row's right edge.
  // Leaves the option on the infants table.
  CElement* AddValueCells(CElement* row, const LabelLineInfo& line, bool bold, QPoint offset);
  // Protein (when its percent is shown), then every vitamin and mineral; the last row or none.
  CElement* AddVitaminMineralTableRows(CElement* body);
};

}  // namespace nutritionpanel
