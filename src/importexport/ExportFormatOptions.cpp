/*
 * Builds the options an export formats its values with, and turns numbers and texts into the form
 * written to a line. The default builder calls the one that reads decimal places and no-data text
 * from the preferences; that one and the builder taking decimals from its caller both end in
 * CreateExportFormatOptions, which adds the ingredient statement settings, feature flags and
 * display option. The finished object then serves NumberText and QuoteText, which share its
 * decimals, no-data text, qualifier and line break setting.
 */
#include "importexport/ExportFormatOptions.h"

#include <algorithm>

#include "food/ItemCaptions.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DialogHelpers.h"
#include "util/NumberText.h"
#include "util/QualifiedText.h"

ExportFormatOptions::ExportFormatOptions(int decimalPlaces, const QString& noDataText, const CLongVector* fieldKeys,
                                         const ExportPanelImage& panel, bool ingredientStmtLessThan2Pct,
                                         bool ingredientStmtForceUpperCase, int featureFlags,
                                         const CApplicationDisplayOption& displayOption, bool removeLineBreaks,
                                         const QString& qualifierText, const QString& separatorText)
    : CNutrientFormatOption(1.0, kServingMeasure, kFormat, kSourceMode),
      SeparatorText(separatorText),
      QualifierText(qualifierText),
      DecimalPlaces(decimalPlaces),
      NoDataText(noDataText),
      DisplayOption(displayOption),
      FeatureFlags(featureFlags),
      RemoveLineBreaks(removeLineBreaks),
      Panel(panel),
      IngredientStmtForceUpperCase(ingredientStmtForceUpperCase),
      IngredientStmtLessThan2Pct(ingredientStmtLessThan2Pct) {
  // A null list is allowed and leaves FieldKeys as its own construction made it.
  if (fieldKeys) FieldKeys = *fieldKeys;
}

CApplicationDisplayOption ExportDisplayOption() {
  // The texts go into files, whose numbers are written in the C locale whatever the user's.
  return CaptionDisplayOption(true, QLatin1Char('.'));
}

std::unique_ptr<ExportFormatOptions> CreateExportFormatOptions(QChar delimiter, QChar qualifier, bool removeLineBreaks,
                                                               int decimalPlaces, const QString& noDataText,
                                                               const CLongVector* fieldKeys,
                                                               const ExportPanelImage& panel) {
  const CPreferences& prefs = util::Preferences();
  // A null character means no qualifier. It has to become an empty string here: QString(QChar())
  // would hold one U+0000 character, and QuoteText, which tests for empty, would wrap each text in
  // it.
  const QString qualifierText = qualifier.isNull() ? QString() : QString(qualifier);
  // Both ingredient statement preferences count as on only when they equal 1; another value reads
  // as off.
  return std::make_unique<ExportFormatOptions>(
      decimalPlaces, noDataText, fieldKeys, panel, prefs.GetIngredientStmtLessThan2Pct() == 1,
      prefs.GetIngredientStmtForceUpperCase() == 1, util::Product().GetFeatureFlags(), ExportDisplayOption(),
      removeLineBreaks, qualifierText, QString(delimiter));
}

std::unique_ptr<ExportFormatOptions> CreateExportFormatOptionsWithNoData(QChar delimiter, QChar qualifier,
                                                                         bool removeLineBreaks,
                                                                         const CLongVector* fieldKeys,
                                                                         const ExportPanelImage& panel) {
  const CPreferences& prefs = util::Preferences();
  return CreateExportFormatOptions(delimiter, qualifier, removeLineBreaks, prefs.GetNumberOfDecimals(),
                                   prefs.GetNoDataString(), fieldKeys, panel);
}

std::unique_ptr<ExportFormatOptions> CreateDefaultExportFormatOptions(const CLongVector* fieldKeys,
                                                                      const QString& panelFolder,
                                                                      const QString& panelFileType) {
  // The false keeps line breaks inside fields, so one item may take several lines of the file.
  return CreateExportFormatOptionsWithNoData(GetDelimiterChar(0), GetQualifierChar(6), false, fieldKeys,
                                             ExportPanelImage{panelFolder, 0, panelFileType});
}

std::unique_ptr<ExportFormatOptions> BuildExportFormatOptions(QChar separator, QChar qualifier, bool removeLineBreaks,
                                                              int decimalPlaces, const ExportPanelImage& panel) {
  return CreateExportFormatOptions(separator, qualifier, removeLineBreaks, decimalPlaces, QString(), nullptr, panel);
}

QString ReplaceLineBreaks(const QString& text) {
  // Most texts have no break: they stay shared (a loop over the characters for writing copies
  // the text first).
  const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
  const auto first = std::find_if(text.cbegin(), text.cend(), isBreak);
  if (first == text.cend()) return text;
  // The position found belongs to the buffer of text, while begin() gives out a buffer of its own,
  // so it is carried over as an offset. Each break character becomes one space and the length
  // stays: "a", CR, LF, "b" gives "a", two spaces, "b".
  QString out = text;
  for (auto c = out.begin() + (first - text.cbegin()); c != out.end(); ++c)
    if (isBreak(*c)) *c = QLatin1Char(' ');
  return out;
}

QString ExportFormatOptions::NumberText(double value) const {
  QString text;
  FormatNumber(text, value, DecimalPlaces, NoDataText);
  return text;
}

QString ExportFormatOptions::QuoteText(const QString& text) const {
  QString out;
  if (QualifierText.isEmpty()) {
    out = text;
  } else {
    const QString& q = QualifierText;
    // Room for a one-character qualifier at both ends; doubled ones inside make the string grow
    // further.
    out.reserve(text.size() + 2);
    out += q;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(q); at >= 0; at = text.indexOf(q, at + q.size())) {
      out += QStringView(text).mid(from, at - from);
      out += q;  // the qualifier inside is doubled
      // Points at the qualifier found, not past it, so the next piece copied brings the original
      // along after the extra one. With the qualifier " the text a"b adds a and ", then "b from
      // position 1, which gives "a""b" with the outer pair.
      from = at;
    }
    out += QStringView(text).mid(from);
    out += q;
  }
  // Runs with or without a qualifier, so unqualified texts lose their breaks too.
  return RemoveLineBreaks ? ReplaceLineBreaks(out) : out;
}

// Takes the same qualifier QuoteText writes; breaks that QuoteText made spaces do not come back.
QString ExportFormatOptions::UnquoteText(const QString& text) const { return util::UnqualifyText(text, QualifierText); }
