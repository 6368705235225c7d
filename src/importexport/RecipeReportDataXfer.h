#pragma once
// The document rows of a recipe report: the recipe's name with its servings and weight
// captions, its label's texts, and one detail row per item of the recipe.
#include "importexport/DocReportDataXfer.h"

class CRecipe;

class CRecipeReportDataXfer : public CDocReportDataXfer {
 public:
  // The allergen statements of the recipe's label as the report prints them: in the label's
  // language "Contains ..." and, on the next line, "May also contain ..." when there is one, as
  // every route shows them (ShownAllergenStatements); a bilingual label's second language after
  // "\r\n\r\n".
  static QString LabelAllergenText(const CRecipe& recipe);
  // Notes (field 10080) and the ingredient statement, allergen statement and claims of the
  // label's language; a bilingual label adds the second language's text after "\r\n\r\n" when
  // it is not empty.
  void WriteLabelRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     CExportBaseFoodAnalysis& exporter) override;
  void WriteDocumentRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                        CExportBaseFoodAnalysis& exporter) override;
  int GetDocumentType() const override { return CPersist::kRecipeDocument; }

 protected:
  // One row per item, in the recipe's order: a cell per key of the options' list, an empty one
  // where the item has no text for the key, so that cell n always shows key n.
  void WriteDetails(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                    CExportBaseFoodAnalysis& exporter) override;
};
