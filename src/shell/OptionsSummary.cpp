/*
 * Fills a summary's texts from a settings document. RefreshFrom first picks the export or import
 * wording, then uses the document's operation number as an index into small text tables, and last
 * takes the file, fields, separator, qualifier and flags that both kinds share. The table lookups
 * go through one bounds-checked helper.
 */
#include "shell/OptionsSummary.h"

#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"

namespace {

// The document's field separator number is the index, so the order matters: 1 gives the comma text
// and 8 the pipe.
const char* const kSeparatorTexts[] = {"\t(Tab)",           " ,  (Comma)",        " ~ (Tilde)",
                                       " *  (Asterisk)",    " $ (Dollar Sign)",   " # (Pound Sign)",
                                       " ' (Single Quote)", " \" (Double Quote)", " | (Pipe)"};
// Indexed by the text delimiter number, in an order of its own: the pipe is 0 here but 8 among the
// separators, and 7 is " None".
const char* const kQualifierTexts[] = {" |   (Pipe)",    " ~ (Tilde)",        " *  (Asterisk)",     " $ (Dollar Sign)",
                                       "# (Pound Sign)", " ' (Single Quote)", " \" (Double Quote)", " None"};

// N is deduced from the table passed in, so a table can gain entries without a change to the
// check.
template <size_t N>
void TakeText(const char* const (&table)[N], int index, QString& text) {
  if (index >= 0 && static_cast<size_t>(index) < N) text = QString::fromLatin1(table[index]);
}

}  // namespace

void OptionsSummary::RefreshFrom(const CVardolinDoc& document) {
  showOperation = true;
  const int op = document.GetOperation();
  if (document.GetDocumentOperation() == DocumentExport) {
    pageTitle = QStringLiteral("Export Options");
    operationLabel = QStringLiteral("Export Operation:");
    fileLabel = QStringLiteral("Export File:");
    headingLabel = QStringLiteral("Write Field Headings to First Row");
    showWriteMode = true;
    // Both tables are read with the same operation number and must stay in step: 2 gives " Recipe"
    // with " Label Rounded Analysis".
    static const char* const types[] = {"Ingredient", " Recipe", " Recipe", " Recipe", " Person", " Person"};
    static const char* const operations[] = {"",         " Analysis", " Label Rounded Analysis", " Ingredients",
                                             " Summary", " Detail"};
    TakeText(types, op, documentType);
    // An ingredient export only hides the operation; the operation text itself keeps its earlier
    // value.
    if (op == ExportIngredient)
      showOperation = false;
    else
      TakeText(operations, op, operation);
  } else {
    pageTitle = QStringLiteral("Import Options");
    operationLabel = QStringLiteral("Import Operation:");
    fileLabel = QStringLiteral("Import File:");
    headingLabel = QStringLiteral("Ignore First Row of File");
    showWriteMode = false;
    static const char* const types[] = {" Ingredient", " Ingredient", " Recipe", " Recipe"};
    static const char* const operations[] = {" Update", " Create", " Update", " Create"};
    TakeText(types, op, documentType);
    TakeText(operations, op, operation);
  }
  fileText = QLatin1Char(' ') + document.GetImportExportFile();
  // The loop below appends, so without this a second refresh would list the fields twice.
  fields.clear();
  for (const ComboItem& item : FieldLists().FieldListBoxItems(document.GetSelectedFields(), kFieldWidth))
    fields << item.text;
  TakeText(kSeparatorTexts, document.GetFieldSeparator(), separatorText);
  TakeText(kQualifierTexts, document.GetTextDelimiter(), qualifierText);
  firstRowHeadings = document.GetFirstRowHeadings() != 0;
  writeMode = document.GetWriteMode();
}
