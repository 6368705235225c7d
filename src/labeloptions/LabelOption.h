#pragma once
// Every setting of one nutrition label for one country and label type: typed option values,
// selected voluntary nutrients, the nutrient lines a panel walks, nutrient comments, the
// nutrients found insignificant, per-language serving texts and the supplement facts elements.
// The country subclasses (LabelOptionUS.h, LabelOptionCanada.h) carry the rounding rules and the
// fixed label texts. Make one with CreateLabelOption; copy with CopyFrom or Clone (deep).
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "labeloptions/LabelNutrientDefinition.h"
#include "labeloptions/LabelOptionTypes.h"
#include "labeloptions/MultiLingual.h"
#include "labeloptions/OptionValues.h"
#include "labeloptions/SupplementElementArray.h"
#include "util/LabelLineInfo.h"
#include "util/LongVector.h"

class CLabelOption {
 public:
  CLabelOption();
  virtual ~CLabelOption();
  CLabelOption(const CLabelOption&) = delete;
  CLabelOption& operator=(const CLabelOption&) = delete;

  // ---- Virtual operations ------------------------------------------------------------------
  // "**" for index 1, "*" otherwise.
  virtual QString GetFootnoteMarker(int index) const;
  // The option's rows under the label's key: the values (thin rows, or the one wide row of the
  // older form), selected nutrients, languages, comments and supplement lines. 0, or 1 with the
  // reason appended to errorText.
  virtual int LoadFromDB(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  // Replaces every row of the option under the key (the older wide row goes); the steps stop at
  // the first failure, and what was written stays for the caller's transaction to decide.
  virtual int SaveToDB(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  virtual bool IsNutrientHidden(int nutrientKey) const;
  // Deep copy of every persistent part; the nutrient lines are rebuilt. True.
  virtual bool CopyFrom(const CLabelOption& other);
  virtual int GetNutrientTableIndex() const = 0;
  // A new object of the same class filled by CopyFrom; null when memory runs out.
  virtual std::unique_ptr<CLabelOption> Clone() const = 0;
  virtual void SetDefaultNutrientLines() = 0;
  virtual bool IsPercentDVEnabled(int nutrientKey) const = 0;
  virtual void SetPercentDVEnabled(int nutrientKey, bool on) = 0;
  virtual bool HasDailyValue(int nutrientKey) const = 0;
  virtual bool IsPercentDVShown(int nutrientKey) const = 0;
  // Country rounding of one nutrient value (in the unit of the nutrient list): the rounded
  // value (-1 no rule; -6 a United States vitamin or mineral below 2 % DV), the %DV (-1 none)
  // and their texts.
  virtual void RoundValue(int nutrientKey, double value, double& rounded, double& percentDV, QString& amountText,
                          QString& percentDVText) = 0;
  virtual void FormatNutrientAmount(double value, int nutrientKey, QString& amountText, QString& percentDVText,
                                    int unused = 0, const QString* replacementPercentDVText = nullptr) = 0;
  // A nutrient's label-rounded amount as a grid or a report lists it beside its other numbers:
  // RoundValue's amount text for a nutrient of the table outside the vitamins and minerals. A
  // vitamin's or mineral's amount is not rounded (its %DV is) and no panel prints it, so it, like
  // a nutrient the table lacks, shows its rounded value as a plain number with the given
  // decimals, a negative one as the no-data text.
  QString GetListedAmountText(int nutrientKey, double value, int decimals, const QString& noDataText);
  // The fat of a line of calories from fat: 17 for calories from fat (1004), and in the United
  // States 18 for calories from saturated fat (1005; Canada's line of that key counts saturated
  // and trans fat together and is drawn from their sum); -1 for any other nutrient.
  int CaloriesFatKey(int nutrientKey) const;
  // The amount a panel declares before rounding: the value, except that a line of calories from
  // fat is 0 where its fat (valueOf(CaloriesFatKey), before rounding) is declared 0 g, which
  // "Calories from Fat 5" beside "Total Fat 0g" (0.49 g) would contradict, and is never declared
  // above the calories shown (valueOf(0) rounded). The fat and the calories are asked only of such
  // a line.
  double DeclaredAmount(int nutrientKey, double value, const std::function<double(int key)>& valueOf);
  virtual void FormatSatTransFatPercentDV(double value, QString& percentDVText) = 0;
  virtual void FormatSatTransFatCalories(double value, QString& amountText, QString& percentDVText) = 0;
  virtual bool IsFootnoteInSideBox() const = 0;
  virtual QString GetNutritionFactsText(int language) const = 0;
  virtual QString GetSupplementFactsText(int language) const = 0;
  virtual QString GetServingsPerContainerCaption(int language) const = 0;
  virtual QString GetAmountPerServingText(int language, bool shortText) const = 0;
  virtual QString GetPercentDailyValueText(int language, bool shortText) const = 0;
  virtual QString GetServingSizeCaption(int language) const = 0;
  virtual QString GetPercentDVEqualsText(int language) const = 0;
  virtual QString GetAmountInText(int language) const = 0;
  virtual bool IsTitleStretched() const = 0;
  virtual void ReservedHook(int value) = 0;
  virtual QString GetAndText(int language) const = 0;
  virtual QString GetPercentDailyValuesFootnoteText(int language, bool plural, int symbolForm) const = 0;
  virtual QString GetCalorieFootnoteText(int language, bool shortForm, bool withDV) const = 0;
  virtual QString GetDVEqualsText(int language) const = 0;
  virtual QString GetNotSignificantSourceText(int language) const = 0;
  virtual QString GetNotSignificantProteinText(int language) const = 0;
  virtual bool UsesLinearPunctuation(int nutrientKey) const = 0;
  // Option 3008.
  virtual bool GetShowProteinPercentDV() const;
  // Whether a nutrient's amount counts as insignificant ("not a significant source"), tested on
  // the unrounded amount.
  virtual bool IsInsignificantWithPartner(double value, int nutrientKey, double partnerValue) = 0;
  virtual bool IsInsignificant(double value, int nutrientKey) = 0;
  virtual bool IsNutrientAllowed(int nutrientKey) const;
  virtual int GetPrimaryLanguage() const = 0;
  virtual int GetSecondaryLanguage() const = 0;
  // Options 3012/3013 (United States) or 6001/6002 (Canada); 1 for another country or `which`.
  virtual int GetLanguage(int which, int country) const;
  virtual QString FormatServingValue(double value, bool inParentheses) const = 0;
  // Option 505.
  virtual bool GetBilingual() const;
  virtual double GetNutrFactsAreaShare() const = 0;
  virtual double GetFirstColumnShare() const = 0;
  virtual int GetCountry() const = 0;
  virtual int GetLabelType() const = 0;
  // Option 3016.
  virtual bool GetHideFatDetails() const;
  // -1 normalises the stored style and gives false; 1 (simplified) gives true; else false.
  virtual bool IsStyleFormatAvailable(int styleFormat);
  virtual bool IsProteinQualityLow() const = 0;
  virtual void SetDefaultSupplementNutrients();
  virtual bool IsValid() const;

  // ---- Storage steps (each 0, or 1 with the reason appended to errorText) ----------------------
  // The values of each display rule set from LabelOptionSelected; a set exists afterwards only
  // when the label has rows for it.
  int LoadFromDB_Thin(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  // The values of the one wide LabelOption row, stored over the values held.
  int LoadFromDB_Fat(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int LoadNutrientOption(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int LoadLanguages(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int LoadNutrientComment(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int LoadSupplementArray(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  // The two class rows (country 513, label type 514) and one row per value.
  int SaveToDBThin(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int SaveVoluntaryNutrient(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int SaveLanguages(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int SaveNutrientComment(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
  int SaveSupplementArray(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);

  // ---- Option values -----------------------------------------------------------------------
  // Stores a raw value under (rule key, key), making the set (with its defaults) and the value
  // when missing. True when a new value was added, false when one was updated or none could be
  // made.
  bool SetOptionValue(int ruleKey, int key, int dataType, const OptionRawValue& raw);
  // False, raw untouched, when the set or the value is missing.
  bool GetOptionValue(int ruleKey, int key, OptionRawValue& raw) const;

  int GetEnumOption(int key) const;
  void SetEnumOption(int key, int value);
  int GetRoundingOption(int key) const;
  void SetRoundingOption(int key, int value);
  double GetDoubleOption(int key) const;
  void SetDoubleOption(int key, double value);
  bool GetBooleanOption(int key) const;
  void SetBooleanOption(int key, bool value);
  int GetIntegerOption(int key) const;
  void SetIntegerOption(int key, int value);
  // Cut to 200 characters.
  QString GetStringOption(int key) const;
  void SetStringOption(int key, const QString& text);

  const CSelectedOptionAll& GetSelectedOptions() const { return *m_SelectedOptions; }
  CSelectedOptionAll& GetSelectedOptions() { return *m_SelectedOptions; }

  // ---- Languages and layout ----------------------------------------------------------------
  void SetLanguage(int language, int which, int country);
  void SetLanguageOption(int language, int which, bool canada);
  void SetLabelFormat(int elementType, int styleFormat);
  int GetLabelElementType() const;
  void SetLabelElementType(int elementType);
  int GetStyleFormat();
  void SetStyleFormat(int styleFormat);
  double GetSpacingWidth() const;
  void SetSpacingWidth(double inches);
  double GetWrapTextPercent() const;
  void SetWrapTextPercent(double share);
  double GetFirstColPercent() const;
  void SetFirstColPercent(double share);
  void SetNutrFactsAreaPercent(double share);
  bool GetProgramCalculatesLabelSize() const { return GetBooleanOption(506); }
  void SetProgramCalculatesLabelSize(bool on) { SetBooleanOption(506, on); }

  bool GetCalcPercentDVFromRaw() const { return GetBooleanOption(500); }
  void SetCalcPercentDVFromRaw(bool on) { SetBooleanOption(500, on); }
  bool GetHideGramWeight() const { return GetBooleanOption(501); }
  void SetHideGramWeight(bool on) { SetBooleanOption(501, on); }
  bool GetUseAbbreviations() const { return GetBooleanOption(502); }
  void SetUseAbbreviations(bool on) { SetBooleanOption(502, on); }
  bool GetHideServingsPerContainer() const { return GetBooleanOption(503); }
  void SetHideServingsPerContainer(bool on) { SetBooleanOption(503, on); }
  bool GetVitMinPercentInColumn() const { return GetBooleanOption(504); }
  void SetVitMinPercentInColumn(bool on) { SetBooleanOption(504, on); }
  void SetBilingual(bool on) { SetBooleanOption(505, on); }
  bool GetIncludeRecipeNameAllergenStmt() const { return GetBooleanOption(517); }
  void SetIncludeRecipeNameAllergenStmt(bool on) { SetBooleanOption(517, on); }
  bool GetIncludeRecipeNameAdditionalAllergenStmt() const { return GetBooleanOption(518); }
  void SetIncludeRecipeNameAdditionalAllergenStmt(bool on) { SetBooleanOption(518, on); }
  // Option 516 holds the negation.
  bool GetShowStandardFootnote() const { return !GetBooleanOption(516); }
  void SetShowStandardFootnote(bool on) { SetBooleanOption(516, !on); }
  bool GetHideVitsACCalciumIron() const { return GetBooleanOption(3002); }
  void SetHideVitsACCalciumIron(bool on) { SetBooleanOption(3002, on); }
  bool GetHideInsignificantFootnote() const { return GetBooleanOption(3004); }
  void SetHideInsignificantFootnote(bool on) { SetBooleanOption(3004, on); }
  bool GetHide449Footnote() const { return GetBooleanOption(3006); }
  void SetHide449Footnote(bool on) { SetBooleanOption(3006, on); }
  bool GetNoBoldingLinear() const { return GetBooleanOption(3007); }
  void SetNoBoldingLinear(bool on) { SetBooleanOption(3007, on); }
  void SetShowProteinPercentDV(bool on) { SetBooleanOption(3008, on); }
  bool GetPutAmtPerServInCol() const { return GetBooleanOption(3009); }
  void SetPutAmtPerServInCol(bool on) { SetBooleanOption(3009, on); }
  // True only while 3009 is set as well.
  bool GetPutAmtPerServOverCol() const { return GetBooleanOption(3010) && GetBooleanOption(3009); }
  void SetPutAmtPerServOverCol(bool on) { SetBooleanOption(3010, on); }
  bool GetHideTransFat() const { return GetBooleanOption(3014); }
  void SetHideTransFat(bool on) { SetBooleanOption(3014, on); }
  bool GetShowProteinQualityFootnote() const { return GetBooleanOption(3015); }
  void SetShowProteinQualityFootnote(bool on) { SetBooleanOption(3015, on); }
  void SetHideFatDetails(bool on) { SetBooleanOption(3016, on); }
  bool GetOlderFullFormFootnote() const { return GetBooleanOption(3019); }
  void SetOlderFullFormFootnote(bool on) { SetBooleanOption(3019, on); }
  bool GetShowPercentCholesterol() const { return GetBooleanOption(6000); }
  void SetShowPercentCholesterol(bool on) { SetBooleanOption(6000, on); }
  bool GetOverrideAndRoundToZero() const { return GetBooleanOption(6003); }
  void SetOverrideAndRoundToZero(bool on) { SetBooleanOption(6003, on); }
  double GetProteinPDCAA() const { return GetDoubleOption(3000); }
  void SetProteinPDCAA(double score) { SetDoubleOption(3000, score); }
  double GetProteinPER() const { return GetDoubleOption(3001); }
  void SetProteinPER(double ratio) { SetDoubleOption(3001, ratio); }
  // Option 3011: 1 for values outside 1-3.
  int GetFootnoteOrientation() const;
  void SetFootnoteOrientation(int value);
  void SetFootnoteOrientationValue(int value) { SetIntegerOption(3011, value); }
  // Option 3017 clamped to 0-4.
  int GetSupplementAmountPrecision() const;
  bool ShowsProteinQualityFootnote() const;

  // ---- Run-time flags of one panel generation ---------------------------------------------
  bool GetSpecialPercentDVUsed() const { return m_SpecialPercentDVUsed; }
  void SetSpecialPercentDVUsed(bool on) { m_SpecialPercentDVUsed = on; }
  bool GetSpecialPercentDVUsedTwice() const { return m_SpecialPercentDVUsedTwice; }
  void SetSpecialPercentDVUsedTwice(bool on) { m_SpecialPercentDVUsedTwice = on; }
  bool GetTitleMode() const { return m_TitleMode; }
  void SetTitleMode(bool on) { m_TitleMode = on; }
  bool HasCalorieDietFootnote() const { return m_HasCalorieDietFootnote; }
  void UpdateCalorieDietFootnote();
  void MarkSecondaryFootnoteUsed() { m_SecondaryFootnoteUsed = true; }
  // Each panel build starts without the marker, so that only a panel using it gets the footnote.
  void ClearSecondaryFootnoteUsed() { m_SecondaryFootnoteUsed = false; }
  bool IsSecondaryFootnoteUsed() const { return m_SecondaryFootnoteUsed; }
  // Option 1023 + 1 while the calorie-diet footnote is needed, else 0.
  int GetCalorieDietFootnoteMarker() const;

  // ---- Texts that do not depend on the country -------------------------------------------
  // "Contains ", "Contient ", "Contiene "; empty for another language.
  static QString GetContainsText(int language);
  // "DV", "VQ", "VD"; "Undefined Abbreviated DV" for another language.
  static QString GetAbbreviatedDVText(int language);
  static QString GetContributesAdditionalText(int language);
  // Empty unless the display rules describe option 1024 and its current choice.
  QString GetDailyValueNotEstablishedText(int language) const;
  // The text of the first label language, then " / " and the second's for a bilingual label.
  QString GetNutritionFactsLine() const;
  QString GetSupplementFactsLine() const;
  QString GetAmountPerServingLine(bool shortText) const;
  QString GetPercentDailyValueLine(bool shortText) const;
  QString GetNotSignificantProteinLine() const;
  // "Not a significant source of" and the running texts of the insignificant nutrients that
  // are not core nutrients; empty when none is listed.
  QString GetInsignificantFootnoteLine(int language) const;

  // ---- Per-language texts ------------------------------------------------------------------
  void SetServingSizeText(const QString& text, int language) { m_Languages.SetServingSize(text, language); }
  QString GetServingSizeText(int language) const { return m_Languages.GetServingSize(language); }
  void SetServingsPerContainerText(const QString& text, int language) {
    m_Languages.SetServingsPerContainer(text, language);
  }
  QString GetServingsPerContainerText(int language) const { return m_Languages.GetServingsPerContainer(language); }
  void SetAlternateHeading(const QString& text, int language) { m_Languages.SetAlternateHeading(text, language); }
  QString GetAlternateHeading(int language) const { return m_Languages.GetAlternateHeading(language); }
  const CMultiLingual& GetLanguages() const { return m_Languages; }
  CMultiLingual& GetLanguages() { return m_Languages; }

  // ---- Nutrient definitions ----------------------------------------------------------------
  // The table of an index 0-3, null otherwise.
  static const CLabelNutrientDefinition* GetNutrientTable(int index);
  CLabelNutrientDefinition GetNutrientDefinitionAt(int index) const;
  CLabelNutrientDefinition GetNutrientRow(int index) const { return GetNutrientDefinitionAt(index); }
  // The terminating row when the key has none.
  CLabelNutrientDefinition FindNutrientDefinition(int nutrientKey) const;
  bool IsNutrientDefined(int nutrientKey) const;
  double GetDailyValue(int nutrientKey) const;
  int GetNutrientIndentLevel(int nutrientKey) const;
  bool IsMandatoryNutrient(int nutrientKey) const;
  bool IsVoluntaryNutrient(int nutrientKey) const;
  bool IsVitaminMineralNutrient(int nutrientKey) const;
  bool IsCaloriesBlockNutrient(int nutrientKey) const;
  bool IsSimplifiedFormatNutrient(int nutrientKey) const;
  bool IsTopLevelNutrient(int nutrientKey) const;

  // ---- Nutrient lines ----------------------------------------------------------------------
  void AddNutrientLine(std::unique_ptr<LabelLineInfo> line);
  void DeleteNutrientLines();
  int GetNutrientLineCount() const { return static_cast<int>(m_NutrientLines.size()); }
  bool GetNutrientLineAt(int index, LabelLineInfo& line) const;
  bool GetNutrientLine(int nutrientKey, LabelLineInfo& line) const;
  LabelLineInfo* FindNutrientLine(int nutrientKey);
  int GetNutrientLineOrder(int nutrientKey) const;
  void ResetNutrientLineWalk() { m_NutrientLineIndex = 0; }
  bool GetNextNutrientLine(LabelLineInfo& line);
  bool GetNextNutrientLineWithFlags(LabelLineInfo& line, std::uint32_t flags);

  // ---- Selected, insignificant nutrients and comments -------------------------------------
  // True when the list changed (the lines are then rebuilt).
  bool SetNutrientSelected(int nutrientKey, bool on);
  bool IsNutrientSelected(int nutrientKey) const { return m_SelectedNutrients.Contains(nutrientKey); }
  void GetSelectedNutrients(CLongVector& keys) const { keys.Assign(m_SelectedNutrients); }
  void ClearInsignificantNutrients() { m_InsignificantNutrients.Clear(); }
  void AddInsignificantNutrient(int nutrientKey) { m_InsignificantNutrients.AddUnique(nutrientKey); }
  int GetInsignificantNutrientCount() const { return m_InsignificantNutrients.GetCount(); }
  int GetInsignificantNutrient(int index) const { return m_InsignificantNutrients.GetAt(index); }
  bool IsInsignificantNutrient(int nutrientKey) const { return m_InsignificantNutrients.Contains(nutrientKey); }
  // A key that has a comment keeps it.
  void SetNutrientComment(int nutrientKey, const QString& text);
  bool GetNutrientComment(int nutrientKey, QString& text) const;
  void RemoveNutrientComment(int nutrientKey) { m_NutrientComments.erase(nutrientKey); }
  const std::map<int, QString>& GetNutrientComments() const { return m_NutrientComments; }

  // ---- Supplement elements -----------------------------------------------------------------
  CSupplementNutrientArray& GetSupplementArray() { return m_SupplementArray; }
  const CSupplementNutrientArray& GetSupplementArray() const { return m_SupplementArray; }
  void AddSupplementElement(std::unique_ptr<CSupplementElement> element) { m_SupplementArray.Add(std::move(element)); }
  void ClearSupplementElements() { m_SupplementArray.RemoveAll(); }
  CSupplementElement* GetSupplementElement(int index) const { return m_SupplementArray.GetAt(index); }
  int GetSupplementElementCount() const { return m_SupplementArray.GetCount(); }
  bool HasSupplementElement(int identifierKey) const;

 protected:
  // The definition row of the key in this option's table (the terminator when absent).
  const CLabelNutrientDefinition& FindRow(int nutrientKey) const;
  const CLabelNutrientDefinition* Table() const;
  // The base walk: one line per mandatory or selected row, filled by FillNutrientLine.
  void BuildNutrientLinesFromTable();
  // Fills a new line from a definition row: key, flags, unit, indent, weight, comment, and the
  // texts by SetNutrientLineTexts.
  void FillNutrientLine(LabelLineInfo& line, const CLabelNutrientDefinition& row);
  // The language texts of a new line, by the country's display choices.
  virtual void SetNutrientLineTexts(LabelLineInfo& line, const CLabelNutrientDefinition& row) = 0;

 private:
  CLongVector m_SelectedNutrients;
  CMultiLingual m_Languages;
  bool m_SpecialPercentDVUsedTwice = false;
  bool m_SpecialPercentDVUsed = false;
  bool m_TitleMode = true;
  bool m_HasCalorieDietFootnote = false;
  bool m_SecondaryFootnoteUsed = false;
  int m_NutrientLineIndex = 0;
  std::vector<std::unique_ptr<LabelLineInfo>> m_NutrientLines;
  std::map<int, QString> m_NutrientComments;
  CLongVector m_InsignificantNutrients;
  std::unique_ptr<CSelectedOptionAll> m_SelectedOptions;
  CSupplementNutrientArray m_SupplementArray;
};

// A new option of the class for the country and label type (United States adult for anything
// unknown); null when memory runs out.
std::unique_ptr<CLabelOption> CreateLabelOption(int country, int labelType);

// The label type of a label family code of the older StyleFormat column (3 -> 6, 4 -> 5,
// 5 -> 7, 16 -> 8, 17 -> 9, 18 -> 10, 19 -> 11); false, labelType untouched, for another code.
bool LabelTypeFromStyleFormat(int styleFormat, int& labelType);
bool IsUSSupplementLabel(int country, int labelType);
bool IsChildLabelType(int labelType);
// The option keys only supplement panels use.
bool IsSupplementOptionKey(int key);

// A fresh United States option of the label type, or of the current option's label type when 0
// is given; null when there is no current option (the item keeps none). The item that holds
// the option swaps it in.
std::unique_ptr<CLabelOption> ResetLabelOption(const CLabelOption* current, int labelType);
// Whether the option's nutrient table holds the key.
bool IsNutrientInLabelOption(const CLabelOption& option, int nutrientKey);
