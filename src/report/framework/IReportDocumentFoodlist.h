#pragma once
// Yields the list of items a foodlist report shows: the recipe's items or the person's diet
// log.
class CFoodlist;
class CTARQDocument;

class IReportDocumentFoodlist {
 public:
  virtual ~IReportDocumentFoodlist() = default;
  // The list, or null when the document is not of the kind.
  virtual CFoodlist* GetFoodlist() = 0;
};
