#pragma once
// The format options of one exported or imported item: which amount the values refer to (one
// serving, with the cooked yield and the recipe's yield loss applied, stored values first),
// how numbers are written, which characters separate and qualify the fields, where nutrition
// facts panel images go, and the display and statement settings of the user.
#include <QChar>
#include <QString>
#include <memory>
#include <optional>

#include "food/NutrientFormatOption.h"
#include "util/LongVector.h"

// Where an export writes the nutrition facts panel images of label-rounded recipes.
struct ExportPanelImage {
  QString folder;
  int nameSuffix = 0;  // 0 none, 1 the recipe's user code, 2 its primary key
  QString fileType;    // ".bmp", ".gif", ".tif" or ".png"
};

class ExportFormatOptions : public CNutrientFormatOption {
 public:
  // One serving (measure 31), yield percent and yield loss applied, stored values first.
  static constexpr int kServingMeasure = CQuantityMeasure::kServingKey;
  static constexpr int kFormat = CNutrientFormatOption::kApplyBoth;
  static constexpr int kSourceMode = CNutrientFormatOption::kStoredElseComputed;

  // fieldKeys: the fields of a report data transfer; none (null) in export and import runs.
  ExportFormatOptions(int decimalPlaces, const QString& noDataText, const CLongVector* fieldKeys,
                      const ExportPanelImage& panel, bool ingredientStmtLessThan2Pct, bool ingredientStmtForceUpperCase,
                      int featureFlags, const CApplicationDisplayOption& displayOption, bool removeLineBreaks,
                      const QString& qualifierText, const QString& separatorText);
  ExportFormatOptions(const ExportFormatOptions&) = default;
  ExportFormatOptions& operator=(const ExportFormatOptions&) = default;
  ~ExportFormatOptions() override = default;

  // One character, put between fields.
  QString GetSeparatorText() const { return SeparatorText; }
  // One character, or empty when fields are not qualified.
  QString GetQualifierText() const { return QualifierText; }
  int GetDecimalPlaces() const { return DecimalPlaces; }
  void SetDecimalPlaces(int places) { DecimalPlaces = places; }
  // What a number without a value is written as.
  QString GetNoDataText() const { return NoDataText; }
  // Whether a text written with these options holds a value: neither empty nor the no-data text.
  bool IsValueText(const QString& text) const { return !text.isEmpty() && text != NoDataText; }
  // The fields of a report data transfer; null when the record carries none.
  const CLongVector* GetFieldKeys() const { return FieldKeys ? &*FieldKeys : nullptr; }
  const CApplicationDisplayOption& GetDisplayOption() const { return DisplayOption; }
  int GetFeatureFlags() const { return FeatureFlags; }
  // True when the mask and the feature flags share a bit.
  bool HasFeatureFlag(int mask) const { return (FeatureFlags & mask) != 0; }
  bool GetRemoveLineBreaks() const { return RemoveLineBreaks; }
  const ExportPanelImage& GetPanelImage() const { return Panel; }
  QString GetPanelFolder() const { return Panel.folder; }
  int GetPanelNameSuffix() const { return Panel.nameSuffix; }
  QString GetPanelFileType() const { return Panel.fileType; }
  bool GetIngredientStmtForceUpperCase() const { return IngredientStmtForceUpperCase; }
  bool GetIngredientStmtLessThan2Pct() const { return IngredientStmtLessThan2Pct; }

  // The text as a field of the delimited file: unchanged without a qualifier, else between two
  // qualifiers with every qualifier inside doubled; then, when line breaks are removed, every
  // CR and LF becomes a blank (also without a qualifier).
  QString QuoteText(const QString& text) const;
  // The qualifiers taken off a field by the rule of every import text (util::UnqualifyText):
  // what QuoteText wrote comes back, and "" is the empty text.
  QString UnquoteText(const QString& text) const;
  // A value with the options' decimal places; a missing (negative) one gives the no-data text.
  QString NumberText(double value) const;

 private:
  QString SeparatorText;
  QString QualifierText;
  int DecimalPlaces;
  QString NoDataText;
  std::optional<CLongVector> FieldKeys;
  CApplicationDisplayOption DisplayOption;
  int FeatureFlags;
  bool RemoveLineBreaks;
  ExportPanelImage Panel;
  bool IngredientStmtForceUpperCase;
  bool IngredientStmtLessThan2Pct;
};

// The text with every carriage return and every line feed replaced by a blank.
QString ReplaceLineBreaks(const QString& text);

// The user's display settings as exports write them: the preferences' NumberOfDecimals,
// trailing zeros cut, the DisplayMeasure (and whether it is metric), StandardOfMeasure and
// the two allergen-statement upper-case switches. Files always take '.' as the decimal point.
CApplicationDisplayOption ExportDisplayOption();

// A new record for the delimiter and qualifier characters (character 0: fields are not
// qualified), the remove-line-breaks flag, the decimal places, the no-data text, the field keys
// (or none) and the panel images; the statement switches and the display settings come from
// the preferences, the feature flags from the application.
std::unique_ptr<ExportFormatOptions> CreateExportFormatOptions(QChar delimiter, QChar qualifier, bool removeLineBreaks,
                                                               int decimalPlaces, const QString& noDataText,
                                                               const CLongVector* fieldKeys = nullptr,
                                                               const ExportPanelImage& panel = {});
// The same with the NumberOfDecimals preference as the decimal places and the NoDataString
// preference as the no-data text.
std::unique_ptr<ExportFormatOptions> CreateExportFormatOptionsWithNoData(QChar delimiter, QChar qualifier,
                                                                         bool removeLineBreaks,
                                                                         const CLongVector* fieldKeys = nullptr,
                                                                         const ExportPanelImage& panel = {});
// The record of one item of an import or export run: the separator and qualifier characters
// (character 0: none), the remove-line-breaks flag, the document's decimal places and panel
// images; no no-data text and no field keys.
std::unique_ptr<ExportFormatOptions> BuildExportFormatOptions(QChar separator, QChar qualifier, bool removeLineBreaks,
                                                              int decimalPlaces, const ExportPanelImage& panel);
// Tab-delimited, qualified by '"', line breaks kept: the record of a report data transfer.
std::unique_ptr<ExportFormatOptions> CreateDefaultExportFormatOptions(const CLongVector* fieldKeys,
                                                                      const QString& panelFolder = QString(),
                                                                      const QString& panelFileType = QString());
