#pragma once
// The Canadian panels laid out sideways for wide, low packages: a facts column with the title,
// the serving lines and the calories, and beside it one value column (simplified) or two (full)
// that share the nutrient rows and the vitamins and minerals. A nutrient never leaves its
// sub-lines for the other column, and the shorter column is padded so that the vitamins below
// start level.
#include <vector>

#include "nutritionpanel/ca/CanadaCompositeLabel.h"
#include "util/LabelLineInfo.h"

namespace nutritionpanel {

class CCanadaTabular : public CCanadaCompositeLabel {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;

  // The drawn nutrient-block lines but kilojoules, and how many of them go into the first
  // value column.
  virtual void DistributeNutrientLines(std::vector<LabelLineInfo>& lines);
  // Full style: the vitamins and minerals alternate between the two lists.
  virtual void DistributeVitaminMineralLines() { CollectVitaminMineralLines(true); }
  void CollectVitaminMineralLines(bool alternate);
  // Below seven lines one column takes them all.
  static int SplitNutrientLines(const std::vector<LabelLineInfo>& lines);

  CElement* AddNutrientColumn(CElement* parent, int column);
  // Layout 0 one per row, 1 two per row.
  CElement* AddVitaminMineralColumn(CElement* parent, int layout, int listIndex);
  CElement* AddColumnHeaderRow(CElement* parent);
  // "* DV = Daily Value" under the facts column.
  CElement* AddDVEqualsRow(CElement* parent);
  void AddValueColumn(CElement* column, int index);

  void SetFirstColumnLineCount(int count) { m_firstColumnCount = count; }
  int GetFirstColumnLineCount() const { return m_firstColumnCount; }
  const std::vector<LabelLineInfo>& GetNutrientLines() const { return m_nutrientLines; }
  const std::vector<LabelLineInfo>& GetVitaminMineralLines(int listIndex) const { return m_vitaminLines[listIndex]; }

 protected:
  // Called after the start of a build, before the lines are distributed.
  virtual void PrepareBuild() {}

  std::vector<LabelLineInfo> m_nutrientLines;
  std::vector<LabelLineInfo> m_vitaminLines[2];
  int m_firstColumnCount = 0;
};

class CCanadaTabularFull : public CCanadaTabular {
 public:
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 2; }
};

// One value column holding every line, and the statement of nutrients that are not a
// significant source under the table.
class CCanadaTabularSimplified : public CCanadaTabular {
 public:
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 1; }
  void DistributeNutrientLines(std::vector<LabelLineInfo>& lines) override;
  void DistributeVitaminMineralLines() override { CollectVitaminMineralLines(false); }

  void AddFactsColumn(CElement* column);
  void AddValuesColumn(CElement* column);
  // The "Amount" and "% Daily Value" captions, one row per language drawn.
  CElement* AddCaptionRows(CElement* column);
  CElement* AddVitaminMineralList(CElement* column);
  CElement* AddInsignificantStatement(CElement* column, int language);

 protected:
  void PrepareBuild() override;
};

}  // namespace nutritionpanel
