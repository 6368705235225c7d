#pragma once
// The United States label options: rounding and %DV rules, insignificance, nutrient line
// texts in English and Spanish, fixed panel texts, and the supplement facts variants.
#include "labeloptions/LabelOption.h"

class CLabelOptionUS : public CLabelOption {
 public:
  CLabelOptionUS();

  void SetDefaultNutrientLines() override;
  bool IsPercentDVEnabled(int nutrientKey) const override;
  void SetPercentDVEnabled(int nutrientKey, bool on) override;
  bool HasDailyValue(int nutrientKey) const override { return GetDailyValue(nutrientKey) > 0; }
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
  bool IsTitleStretched() const override { return true; }
  void ReservedHook(int) override {}
  QString GetAndText(int language) const override;
  QString GetPercentDailyValuesFootnoteText(int language, bool plural, int symbolForm) const override;
  QString GetCalorieFootnoteText(int language, bool shortForm, bool withDV) const override;
  QString GetDVEqualsText(int language) const override;
  QString GetNotSignificantSourceText(int language) const override;
  QString GetNotSignificantProteinText(int language) const override;
  bool UsesLinearPunctuation(int) const override { return true; }
  bool IsInsignificantWithPartner(double value, int nutrientKey, double) override {
    return IsInsignificant(value, nutrientKey);
  }
  bool IsInsignificant(double value, int nutrientKey) override;
  bool IsNutrientAllowed(int nutrientKey) const override;
  int GetPrimaryLanguage() const override { return GetLanguage(1, 0); }
  int GetSecondaryLanguage() const override { return GetLanguage(2, 0); }
  QString FormatServingValue(double value, bool inParentheses) const override;
  double GetNutrFactsAreaShare() const override;
  double GetFirstColumnShare() const override;
  int GetCountry() const override { return 0; }
  bool IsStyleFormatAvailable(int styleFormat) override;

  // The protein quality corrections applied after RoundValue (key 1 only).
  void ApplyProteinPDCAA(int nutrientKey, double value, double rounded, double& percentDV, QString& percentDVText);
  void ApplyProteinPER(int nutrientKey, double value, double rounded, double& percentDV, QString& percentDVText);
  // The process-wide marker text of the third supplement footnote.
  static void SetSecondaryFootnoteOverride(const QString& text);
  static QString GetSecondaryFootnoteOverride();

 protected:
  // The English and Spanish texts of a new line, by the display choices.
  void SetNutrientLineTexts(LabelLineInfo& line, const CLabelNutrientDefinition& row) override;
  // The country rounding without the protein correction.
  void RoundValueUS(int nutrientKey, double value, double& rounded, double& percentDV, QString& amountText,
                    QString& percentDVText);
  // Which protein correction the class applies: true PER, false PDCAAS.
  virtual bool UsesProteinPER() const { return GetNutrientTableIndex() == 2; }
  void ApplyProteinCorrection(int nutrientKey, double value, double rounded, double& percentDV, QString& percentDVText);
  bool IsStyleFormatAvailableAdult(int styleFormat);
  double ShareOption(int key) const;
};

class CLabelOptionUSAdult : public CLabelOptionUS {
 public:
  int GetNutrientTableIndex() const override { return 0; }
  std::unique_ptr<CLabelOption> Clone() const override;
  bool IsFootnoteInSideBox() const override;
  double GetFirstColumnShare() const override;
  int GetLabelType() const override { return 1; }
  bool IsProteinQualityLow() const override;
};

class CLabelOptionUSAggregate : public CLabelOptionUSAdult {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  bool IsFootnoteInSideBox() const override { return false; }
  double GetFirstColumnShare() const override { return CLabelOptionUS::GetFirstColumnShare(); }
  int GetLabelType() const override { return 5; }
};

class CLabelOptionUSDual : public CLabelOptionUSAdult {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  double GetFirstColumnShare() const override { return CLabelOptionUS::GetFirstColumnShare(); }
  int GetLabelType() const override { return 6; }
};

class CLabelOptionUSSupplement : public CLabelOptionUSAdult {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  QString GetFootnoteMarker(int index) const override;
  void SetDefaultNutrientLines() override;
  void RoundValue(int nutrientKey, double value, double& rounded, double& percentDV, QString& amountText,
                  QString& percentDVText) override;
  bool IsFootnoteInSideBox() const override { return false; }
  QString GetSupplementFactsText(int language) const override;
  QString GetPercentDailyValueText(int language, bool shortText) const override;
  bool IsTitleStretched() const override { return false; }
  int GetPrimaryLanguage() const override { return 1; }
  bool GetBilingual() const override { return false; }
  double GetFirstColumnShare() const override { return CLabelOptionUS::GetFirstColumnShare(); }
  int GetLabelType() const override { return 1; }
  void SetDefaultSupplementNutrients() override;

  // The nutrient keys of the supplement nutrient lines.
  CLongVector GetDefaultSupplementNutrientKeys() const;
  // The %DV heading of supplement panels (display choice 1024).
  QString GetSupplementPercentDVHeading() const;
};

class CLabelOptionUSSupplementStandard : public CLabelOptionUSSupplement {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 7; }
};

class CLabelOptionUSSupplementDualRecommendation : public CLabelOptionUSSupplement {
 public:
  int GetNutrientTableIndex() const override { return m_tableIndex; }
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 8; }
  void SetNutrientTableIndex(int index) { m_tableIndex = index; }

 private:
  int m_tableIndex = 0;
};

class CLabelOptionUSSupplementAggregate : public CLabelOptionUSSupplement {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 9; }
};

class CLabelOptionUSSupplementSplit : public CLabelOptionUSSupplement {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 10; }
};

class CLabelOptionUSSupplementLinear : public CLabelOptionUSSupplement {
 public:
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 11; }
};

class CLabelOptionUSChild : public CLabelOptionUS {
 public:
  bool IsNutrientHidden(int nutrientKey) const override;
  bool GetShowProteinPercentDV() const override { return true; }
  double GetFirstColumnShare() const override { return CLabelOptionUS::GetFirstColumnShare(); }
  bool IsStyleFormatAvailable(int styleFormat) override;
};

class CLabelOptionUSChildToddlers : public CLabelOptionUSChild {
 public:
  int GetNutrientTableIndex() const override { return 1; }
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 2; }
  bool IsProteinQualityLow() const override;

 protected:
  bool UsesProteinPER() const override { return false; }
};

class CLabelOptionUSChildInfants : public CLabelOptionUSChild {
 public:
  int GetNutrientTableIndex() const override { return 2; }
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 3; }
  bool GetHideFatDetails() const override { return true; }
  bool IsProteinQualityLow() const override;

 protected:
  bool UsesProteinPER() const override { return true; }
};

class CLabelOptionUSChildCombined : public CLabelOptionUSChild {
 public:
  int GetNutrientTableIndex() const override { return m_tableIndex; }
  std::unique_ptr<CLabelOption> Clone() const override;
  int GetLabelType() const override { return 4; }
  bool GetHideFatDetails() const override { return false; }
  bool IsProteinQualityLow() const override;
  void SetNutrientTableIndex(int index) { m_tableIndex = index; }

 protected:
  bool UsesProteinPER() const override { return m_tableIndex == 2; }

 private:
  int m_tableIndex = 2;
};
