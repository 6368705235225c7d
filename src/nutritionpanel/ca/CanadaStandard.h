#pragma once
// The vertical Canadian panel: title, serving lines, the calories block with kilojoules, the
// nutrient rows with the saturated and trans pair under one percent, vitamins and minerals two
// to a row, and a footnote with the reference table in each language. The full panel may put
// its footnote in a side column; the simplified panel ends with the statement of nutrients that
// are not a significant source.
#include "nutritionpanel/ca/CanadaCompositeLabel.h"

namespace nutritionpanel {

class CCanadaStandard : public CCanadaCompositeLabel {
 public:
  CElement* AddTitleRow(CElement* parent);
  // The "Amount" and percent-daily-value captions, one row per language drawn.
  CElement* AddAmountHeaderRows(platform::Canvas& dc, CElement* parent, bool withMarker);
  bool HasAtMostOneCaloriesLine() const;
  void AddNutrientRows(CElement* parent);
  CElement* AddSatTransCaloriesRow(platform::Canvas& dc, CElement* parent, int width,
                                   const platform::PrintPageMetrics& metrics);

 protected:
  // The three columns: a margin, the body of the width filled by AddBodyRows, a margin.
  void BuildColumns(int bodyWidth);
  // Title down to the percent caption; the simplified panel shows no marker.
  void AddTopRows(CElement* body, bool markers);
};

class CCanadaStandardFull : public CCanadaStandard {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;
  // 5 (footnote with the reference table) when the standard footnote is shown, else none.
  int GetFootnoteFlags() const;
};

class CCanadaStandardSimplified : public CCanadaStandard {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;
};

}  // namespace nutritionpanel
