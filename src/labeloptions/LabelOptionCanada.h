/*
 * Gives the Canadian answers to the questions label code asks through the CLabelOption interface.
 * CLabelOptionCanada carries the behaviour shared by all three concrete labels, which add a Clone
 * and a type number of their own. Showing a %DV takes two steps: the nutrient must have a daily
 * value, and its switch must be on. Several getters return fixed values, so options stored in the
 * object do not change what they report.
 */
#pragma once
// The Canada label options: the Canadian rounding and %DV rules, the insignificance test in
// which saturated and trans fat count only together, and the English and French texts of the
// bilingual panel.
#include "labeloptions/LabelOption.h"

class CLabelOptionCanada : public CLabelOption {
 public:
  CLabelOptionCanada();

  int GetNutrientTableIndex() const override { return 3; }
  void SetDefaultNutrientLines() override;
  bool IsPercentDVEnabled(int nutrientKey) const override;
  void SetPercentDVEnabled(int nutrientKey, bool on) override;
  // Zero and negative daily values both count as having none, which keeps such a nutrient from
  // ever showing a %DV.
  bool HasDailyValue(int nutrientKey) const override { return GetDailyValue(nutrientKey) > 0; }
  // The switch alone is not enough: a nutrient that is enabled but has a daily value of 0 still
  // answers false.
  bool IsPercentDVShown(int nutrientKey) const override {
    return HasDailyValue(nutrientKey) && IsPercentDVEnabled(nutrientKey);
  }
  void RoundValue(int nutrientKey, double value, double& rounded, double& percentDV, QString& amountText,
                  QString& percentDVText) override;
  void FormatNutrientAmount(double value, int nutrientKey, QString& amountText, QString& percentDVText, int unused = 0,
                            const QString* replacementPercentDVText = nullptr) override;
  void FormatSatTransFatPercentDV(double value, QString& percentDVText) override;
  void FormatSatTransFatCalories(double value, QString& amountText, QString& percentDVText) override;
  bool IsFootnoteInSideBox() const override { return false; }
  QString GetNutritionFactsText(int language) const override;
  QString GetSupplementFactsText(int language) const override;
  QString GetServingsPerContainerCaption(int language) const override;
  QString GetAmountPerServingText(int language, bool shortText) const override;
  QString GetPercentDailyValueText(int language, bool shortText) const override;
  QString GetServingSizeCaption(int language) const override;
  QString GetPercentDVEqualsText(int language) const override;
  QString GetAmountInText(int language) const override;
  bool IsTitleStretched() const override { return false; }
  void ReservedHook(int) override {}
  QString GetAndText(int language) const override;
  QString GetPercentDailyValuesFootnoteText(int language, bool plural, int symbolForm) const override;
  QString GetCalorieFootnoteText(int language, bool shortForm, bool withDV) const override;
  QString GetDVEqualsText(int language) const override;
  QString GetNotSignificantSourceText(int language) const override;
  QString GetNotSignificantProteinText(int language) const override;
  bool UsesLinearPunctuation(int nutrientKey) const override { return nutrientKey != 0; }
  // Fixed for Canada: a value passed to SetShowProteinPercentDV during a load has no effect on
  // this answer.
  bool GetShowProteinPercentDV() const override { return false; }
  bool IsInsignificantWithPartner(double value, int nutrientKey, double partnerValue) override;
  bool IsInsignificant(double value, int nutrientKey) override;
  // Both language getters pass the same second argument and differ only in the first, 1 for
  // primary and 2 for secondary.
  int GetPrimaryLanguage() const override { return GetLanguage(1, 1); }
  int GetSecondaryLanguage() const override { return GetLanguage(2, 1); }
  QString FormatServingValue(double value, bool inParentheses) const override;
  double GetNutrFactsAreaShare() const override { return 1.0; }
  double GetFirstColumnShare() const override;
  // SaveToDBThin writes this number as option 513, so changing it changes what is stored.
  int GetCountry() const override { return 1; }
  bool IsProteinQualityLow() const override { return false; }

  // The saturated and trans fat line texts of a display choice.
  static void SetSaturatedFatTexts(int choice, LabelLineInfo& line);
  // Static, so a caller needs no label object; the result goes into the line passed in.
  static void SetTransFatTexts(int choice, LabelLineInfo& line);

 protected:
  void SetNutrientLineTexts(LabelLineInfo& line, const CLabelNutrientDefinition& row) override;
};

// The only Canadian label with a first column share of its own; the aggregate and dual labels
// inherit the one in CLabelOptionCanada.
class CLabelOptionCanadaAdult : public CLabelOptionCanada {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  double GetFirstColumnShare() const override;
  // Stored as option 514 on each save, so each label class needs to keep its number.
  int GetLabelType() const override { return 1; }
};

class CLabelOptionCanadaAggregate : public CLabelOptionCanada {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 5; }
};

// A further Canadian label needs the same two overrides as this class, plus a case in
// CreateLabelOption, where an unlisted type becomes the adult label.
class CLabelOptionCanadaDual : public CLabelOptionCanada {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 6; }
};
