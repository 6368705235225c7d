#pragma once
// The United States panels laid out sideways for wide, low packages: a first column with the
// title, serving lines and calories; beside it the nutrient block in two columns (one in the
// simplified form) under "Amount / Serving" headers; under them the vitamins and minerals two to
// a row; the footnote under the first column or in a side column. The child form shows amounts
// only and sets protein, vitamins and minerals with their percents as one running line.
#include <vector>

#include "nutritionpanel/us/USCompositeLabel.h"
#include "util/LabelLineInfo.h"

namespace nutritionpanel {

class CUSTabular : public CUSCompositeLabel {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;

  virtual bool ShowsCaloriesFromFat() const { return true; }
  // Collects the nutrient-block lines and how many of them go into the first column, never
  // separating a nutrient from the lines indented under it.
  virtual void DistributeNutrientLines(std::vector<LabelLineInfo>& lines);
  virtual void DistributeVitaminMineralLines() { SplitVitaminMineralLines(true); }
  // Alternating: lines 0 and 1 into the first list, 2 and 3 into the second, and so on.
  void SplitVitaminMineralLines(bool alternate);

  void AddCaloriesLines(platform::Canvas& dc, CElement* firstColumn);
  CElement* AddColumnHeader(CElement* column, bool showPercent);
  CElement* AddNutrientColumn(CElement* column, int index);
  void AddNutrientColumnWithHeader(CElement* column, int index, bool hidePercent);
  // Pads the shorter nutrient column so that the vitamins below start level.
  void EqualizeColumnHeights(CElement* first, CElement* second);
  CElement* AddVitaminMineralColumn(CElement* column, int listIndex);

  int GetFirstColumnLineCount() const { return m_firstColumnCount; }
  const std::vector<LabelLineInfo>& GetNutrientLines() const { return m_nutrientLines; }
  const std::vector<LabelLineInfo>& GetVitaminMineralLines(int listIndex) const { return m_vitaminLines[listIndex]; }

 protected:
  // The row across the body with the first column, the gap and the value area; the first
  // column already holds the title, serving lines and calories. Answers the nutrient row.
  struct Table {
    CElement* holder = nullptr;
    CElement* firstColumn = nullptr;
    CElement* valueArea = nullptr;
    CElement* nutrientRow = nullptr;
  };
  Table AddTable(CElement* body);
  // Called after the start of a build, before the lines are distributed.
  virtual void PrepareBuild() {}

  std::vector<LabelLineInfo> m_nutrientLines;
  std::vector<LabelLineInfo> m_vitaminLines[2];
  int m_firstColumnCount = 0;
  int m_columnHeights[2] = {0, 0};
};

class CUSTabularAdult : public CUSTabular {};

class CUSTabularAdultFull : public CUSTabularAdult {
 public:
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 2; }
};

class CUSTabularAdultSimplified : public CUSTabularAdult {
 public:
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 1; }
  void DistributeVitaminMineralLines() override { SplitVitaminMineralLines(false); }

 protected:
  void PrepareBuild() override;
};

class CUSTabularChild : public CUSTabular {
 public:
  bool HasSimplifiedStyle() const override { return false; }
  void AddAmountAndDailyValue(platform::Canvas& dc, CElement* row, const LabelLineInfo& line, const QString& amount,
                              const QString& percent, int widthLeft) override;
  bool ShowsCaloriesFromFat() const override;
};

class CUSTabularChildFull : public CUSTabularChild {
 public:
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 2; }

  // Adds the entry to the running line, after a bullet separator when asked and the row holds
  // something; an entry that does not fit starts a new row without a separator.
  CElement* FlowEntry(CElement* body, CElement* row, std::unique_ptr<CElement> entry, int code, bool separator,
                      int& usedWidth);
  void FillEntry(CElement* entry, const LabelLineInfo& line, int language, const QString& trailing);
  CElement* AddEntry(CElement* body, CElement* row, const LabelLineInfo& line, int language, int& usedWidth);
  // Protein, then every vitamin and mineral, with their percents.
  CElement* AddPercentEntries(CElement* body, CElement* row, int language, int& usedWidth);
};

}  // namespace nutritionpanel
