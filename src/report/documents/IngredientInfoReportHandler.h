#pragma once
// The lines of the ingredient report's first section in three columns: the identity (name,
// common name, gram weight of one whole item), the codes (maker's, user's, USDA) and the source
// (product, supplier, and for a user's ingredient its last modification date). Every build of
// the report builds them again.
//
//   | Apple            | TARQ Code: 9003 | Product: ...                   |
//   | Common Name: ... | User Code: APL  | Supplier: ...                  |
//   | Gram Weight: 182 | USDA Code: 9003 | Last Modified Date: 06/01/2012 |
#include "report/framework/DocumentStringListReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

namespace reportdocuments {

class CIngredientInfoReportHandler : public CDocumentStringListReportHandler {
 public:
  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // The three lists from the ingredient of the owner's document adaptor (empty without one).
  void BuildLines();
  const TextListRows& GetIdentityLines() const { return m_identity; }
  const TextListRows& GetCodeLines() const { return m_codes; }
  const TextListRows& GetSourceLines() const { return m_source; }

  // A text-list column for each list with lines, in list order.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // One record per line of the first list, a cell per column with that column's line.
  void FillRows(reportframework::IReportGrid& grid) override;

 private:
  TextListRows m_identity;
  TextListRows m_codes;
  TextListRows m_source;
};

}  // namespace reportdocuments
