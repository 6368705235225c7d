/*
 * Writes the rows of a recipe report: a document row with name, servings and weight, a label row
 * with texts in one or two languages, and a detail row per recipe item. The three writers work
 * independently on the exporter's recipe and share no state. Label texts are fetched from the
 * exporter by field number, with the language turned into a number first, while the allergen text
 * is composed here from the recipe itself.
 */
#include "importexport/RecipeReportDataXfer.h"

#include "food/AllergenStatement.h"
#include "food/ItemCaptions.h"
#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportDetailsRow.h"
#include "labeloptions/LabelOption.h"
#include "reference/ReferenceLists.h"

namespace {

// Requires a CExportRecipeAnalysis with a recipe: another exporter makes the cast throw
// std::bad_cast, and the pointer is not tested.
CRecipe& RecipeOf(CExportBaseFoodAnalysis& exporter) {
  return *dynamic_cast<CExportRecipeAnalysis&>(exporter).GetRecipe();
}

int NameKindOf(const CExportBaseFoodAnalysis& exporter) {
  return exporter.GetUserValue() != 0 ? NameKindCommonOrName : NameKindName;
}

constexpr int kEmptyField = 10090;

// The field of a label text in a language (1 English, 2 French, 3 Spanish); the empty field for
// any other language.
int LanguageField(int english, int language) {
  switch (language) {
    case 1:
      return english;
    case 2:
      // Translations normally follow the English field, French then Spanish: 11020 leads to 11021
      // and 11022. For 10075 the two are the other way round, with Spanish at 10076 and French at
      // 10077.
      return english == 10075 ? 10077 : english + 1;
    case 3:
      return english == 10075 ? 10076 : english + 2;
    default:
      return kEmptyField;
  }
}

QString FieldTextOf(CExportBaseFoodAnalysis& exporter, int fieldKey) {
  QString text;
  CVDFieldInfo info;
  exporter.FieldText(fieldKey, text, info);
  return text;
}

}  // namespace

void CRecipeReportDataXfer::WriteDocumentRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                             CExportBaseFoodAnalysis& exporter) {
  CRecipe& recipe = RecipeOf(exporter);
  const CApplicationDisplayOption& format = exporter.GetOptions()->GetDisplayOption();
  // The weight keeps its zeros and the servings are cut, as Recipe Info shows them ("Weight:
  // 976.30 g"), in the options' decimal separator.
  const CApplicationDisplayOption weightFormat = CaptionDisplayOption(false, format.GetDecimalSeparator());
  // The braces fill the record by position, so name, servings and weight must keep the order in
  // which its fields are declared.
  CPersist::InsertReportRow(
      conn, keys,
      CPersist::ReportDocumentRecipeRecord{recipe.GetName(NameKindOf(exporter)), FormatServingsText(recipe, format),
                                           FormatWeightText(recipe, weightFormat)});
}

QString CRecipeReportDataXfer::LabelAllergenText(const CRecipe& recipe) {
  const CLabelOption* option = recipe.GetLabelOption();
  const int language = option ? option->GetPrimaryLanguage() : 1;
  // 0 stands for no second language; real languages start at 1. WriteLabelRow works out both
  // languages the same way, and the two must stay in step or one label would mix languages.
  const int second = option && option->GetBilingual() ? option->GetSecondaryLanguage() : 0;
  // Never the "|" that stands between the two in an export's field.
  const auto statements = [&recipe](int lang) {
    const AllergenStatementTexts texts = ShownAllergenStatements(recipe, lang);
    return texts.mayContain.isEmpty() ? texts.contains : texts.contains + QStringLiteral("\r\n") + texts.mayContain;
  };
  QString text = statements(language);
  if (second != 0) {
    const QString other = statements(second);
    // A blank line parts the two languages, and it is added only if the second has something to
    // say.
    if (!other.isEmpty()) text += QStringLiteral("\r\n\r\n") + other;
  }
  return text;
}

void CRecipeReportDataXfer::WriteLabelRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                          CExportBaseFoodAnalysis& exporter) {
  CRecipe& recipe = RecipeOf(exporter);
  const CLabelOption* option = recipe.GetLabelOption();
  const int language = option ? option->GetPrimaryLanguage() : 1;
  const int second = option && option->GetBilingual() ? option->GetSecondaryLanguage() : 0;
  auto text = [&](int english) {
    // With English first and French second, text(10075) reads field 10075, then 10077, and joins
    // them with a blank line.
    QString out = FieldTextOf(exporter, LanguageField(english, language));
    if (second != 0) {
      const QString other = FieldTextOf(exporter, LanguageField(english, second));
      if (!other.isEmpty()) out += QStringLiteral("\r\n\r\n") + other;
    }
    return out;
  };
  // Field 10080 is read directly, without a language step, so it appears once even on a bilingual
  // label.
  CPersist::InsertReportRow(
      conn, keys,
      CPersist::ReportLabelRecord{FieldTextOf(exporter, 10080), text(10075), LabelAllergenText(recipe), text(11020)});
}

void CRecipeReportDataXfer::WriteDetails(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                         CExportBaseFoodAnalysis& exporter) {
  CRecipe& recipe = RecipeOf(exporter);
  const ExportFormatOptions* options = exporter.GetOptions();
  const CLongVector* fieldKeys = options->GetFieldKeys();
  const bool commonName = exporter.GetUserValue() != 0;
  for (int i = 0; i < recipe.GetItemCount(); ++i) {
    CFoodlistItem* item = recipe.GetItem(i);
    if (!item) continue;
    CExportRecipeItem writer(item, options);
    // A new row for each item, so no cells or labels carry over from the one before.
    ReportDetailsRow row(keys);
    row.SetItem(recipe.GetName(NameKindOf(exporter)));
    row.SetComponent(item->GetDisplayName(commonName));
    row.SetRowType(1);
    row.SetRowOrder(item->GetDisplayOrder());
    for (int k = 0; fieldKeys && k < fieldKeys->GetCount(); ++k) {
      const int key = fieldKeys->GetAt(k);
      QString text;
      CVDFieldInfo info;
      if (!writer.FieldText(key, text, info)) {
        // A field the writer cannot give still takes up a blank cell. If the second of three were
        // skipped instead, the third value would land in the second column.
        row.AddCell(ReportCell(QString(), info.GetFieldDataType()));
        continue;
      }
      // The measure column shows the unit's abbreviation in place of the writer's text, as in the
      // person report.
      if (key == kItemMeasureField) text = GetMeasureInfo(item->GetAmountMeasureKey()).GetAbbreviation();
      row.AddCell(ReportCell(text, info.GetFieldDataType()));
    }
    row.Write(conn);
  }
}
