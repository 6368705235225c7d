#pragma once
// The Canadian panels set as running text for small packages: the title, the serving lines and
// the calories, then every drawn nutrient as its name, its amount and its percent in
// parentheses, separated by commas with a full stop after the last. Each entry flows whole
// into the rows; a bilingual label gets the whole block once per language, one below the other.
#include "nutritionpanel/ca/CanadaCompositeLabel.h"

namespace nutritionpanel {

class CCanadaLinear : public CCanadaCompositeLabel {
 public:
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  // The block of the primary language; when bilingual, an empty row and the block of the
  // secondary language.
  void AddBodyRows(CElement* body) override;

  // Adds the element to the current row after a blank, or starts a new row when it does not
  // fit; answers the row that now holds it.
  CElement* FlowIntoRow(CElement* column, CElement* row, std::unique_ptr<CElement> element, int code, int& usedWidth);
  // Name, amount and percent of the line in one entry that never breaks; saturated fat ends
  // with " +" and leaves its percent to the trans entry that follows, which carries the
  // combined one.
  void FillNutrientEntry(CElement* entry, const LabelLineInfo& line, int language, const QString& punctuation);
  CElement* AddNutrientEntry(CElement* column, CElement* row, const LabelLineInfo& line, int language,
                             const QString& punctuation, int& usedWidth);
  // Every drawn nutrient line but calories and kilojoules; the last one drawn ends with the
  // full stop.
  CElement* AddNutrientEntries(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddTitleEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddServingSizeEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddServingsPerContainerEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddCaloriesEntry(CElement* column, CElement* row, int language, int& usedWidth);
  // "% = % Daily Value" at the right edge of the row.
  CElement* AddPercentDVEqualsEntry(CElement* column, CElement* row, int language, int& usedWidth);

 protected:
  // The column of one language's block with its first row holding the title, the serving
  // lines and the calories; answers the column and the current row.
  CElement* AddLanguageBlockStart(CElement* body, int language, CElement*& row, int& usedWidth);
  // A new row for the entries that follow.
  CElement* StartRow(CElement* column, int& usedWidth);
  virtual void AddLanguageBlock(CElement* body, int language) = 0;
  // Called after the start of a build, before the columns are added.
  virtual void PrepareBuild() {}
};

class CCanadaLinearFull : public CCanadaLinear {
 protected:
  void AddLanguageBlock(CElement* body, int language) override;
};

// "% = %" follows the calories, and the statement of nutrients that are not a significant
// source closes each block.
class CCanadaLinearSimplified : public CCanadaLinear {
 protected:
  void AddLanguageBlock(CElement* body, int language) override;
  void PrepareBuild() override;
};

}  // namespace nutritionpanel
