#pragma once
// The handler of a document report whose grid edits a foodlist: the recipe's items or the
// person's diet log.
class CFoodlist;
class CFoodlistItemFactory;
class CReportFoodlistDocumentHandler;

class IFoodlistDocumentReportHandler {
 public:
  virtual ~IFoodlistDocumentReportHandler() = default;
  virtual CFoodlist* GetFoodlist() = 0;
  virtual CReportFoodlistDocumentHandler* GetFoodlistDocumentHandler() = 0;
  // Makes new items of that list.
  virtual CFoodlistItemFactory* GetItemFactory() = 0;
};
