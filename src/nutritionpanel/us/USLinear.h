#pragma once
// The United States panels set as running text for small packages: the title in heavy type,
// the serving lines, "Amount Per Serving:", every shown nutrient as name, amount and percent
// daily value in parentheses, separated by commas with a full stop after the last, and (not on
// the child panel) the one-sentence footnote, all flowing word by word across rows.
#include <vector>

#include "nutritionpanel/us/USCompositeLabel.h"

namespace nutritionpanel {

struct LinearWord {
  QString text;
  int weight = 400;
  int points = 7;
};

// The words of one piece of running text, in order.
class LinearWordList {
 public:
  // Cuts the trimmed text at every blank and appends each non-empty piece.
  void AddWords(const QString& text, int weight, int points);
  const std::vector<LinearWord>& Words() const { return m_words; }

 private:
  std::vector<LinearWord> m_words;
};

class CUSLinear : public CUSCompositeLabel {
 public:
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  // Whether the nutrient's entry carries its percent daily value.
  virtual bool ShowsPercentDailyValue(int nutrientKey) const { return true; }

  // Flows the words into the current row, starting new rows of the column as they fill up;
  // answers the current row after the last word.
  CElement* FlowWords(CElement* column, CElement* row, const LinearWordList& words, int& usedWidth);
  // The words of the text, all of one weight and size.
  CElement* FlowText(CElement* column, CElement* row, const QString& text, int weight, int points, int& usedWidth);
  void AppendPercentDailyValue(int nutrientKey, const QString& percent, QString& text) const;
  void FillNutrientWords(const LabelLineInfo& line, int language, const QString& trailing, LinearWordList& words) const;
  CElement* AddNutrientEntry(CElement* column, CElement* row, const LabelLineInfo& line, const QString& trailing,
                             int language, int& usedWidth);
  // Every shown nutrient line; the last one drawn ends with the full stop.
  CElement* AddNutrientEntries(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddTitleEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddServingSizeEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddServingsPerContainerEntry(CElement* column, CElement* row, int language, int& usedWidth);
  CElement* AddAmountPerServingEntry(CElement* column, CElement* row, int language, int& usedWidth);
  void AddCalorieFootnoteEntry(CElement* column, CElement* row, int& usedWidth, int language);

  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void AddBodyRows(CElement* body) override;

 protected:
  // The title, serving lines, "Amount Per Serving" and the nutrients of one language in a
  // column of their own; answers the column and the current row.
  CElement* AddLanguageBlockStart(CElement* body, int language, CElement*& row, int& usedWidth);
  virtual void AddLanguageBlock(CElement* body, int language) = 0;
  // Called after the start of a build, before the columns are added.
  virtual void PrepareBuild() {}
};

class CUSLinearAdult : public CUSLinear {};

class CUSLinearAdultFull : public CUSLinearAdult {
 protected:
  void AddLanguageBlock(CElement* body, int language) override;
};

class CUSLinearAdultSimplified : public CUSLinearAdult {
 protected:
  void AddLanguageBlock(CElement* body, int language) override;
  void PrepareBuild() override;
};

class CUSLinearChild : public CUSLinear {
 public:
  bool HasSimplifiedStyle() const override { return false; }
  // The fats, cholesterol, sodium, potassium and carbohydrates show their amounts alone.
  bool ShowsPercentDailyValue(int nutrientKey) const override;
};

class CUSLinearChildFull : public CUSLinearChild {
 protected:
  void AddLanguageBlock(CElement* body, int language) override;
};

}  // namespace nutritionpanel
