#pragma once
// What a clipboard handler asks of the report handler of the document whose grid copies or
// pastes: the selected rows, the making of new lines, the list the report shows, the drag
// bookkeeping and the update of the document's views. The editable foodlist grid implements it;
// tests use a fake.
#include <memory>

#include "util/ObjectKey.h"

class CFoodlist;
class CFoodlistItem;
class CPerson;
class CQuantityMeasure;

namespace clipboard {

class IClipboardReportHandler {
 public:
  virtual ~IClipboardReportHandler() = default;

  // The number of selected rows of the grid.
  virtual int GetSelectedCount() const = 0;
  // The line of the index-th selected row (nested lists included); null when there is none.
  virtual CFoodlistItem* GetSelectedItem(int index) const = 0;
  // A new line for the food of the key with the amount, owned by the caller until it is added;
  // null when the food cannot be loaded, when the user may not read it, or when it is a recipe
  // that would then hold itself (the handler says so to the user). The food named by pasted
  // text is only ever loaded through here.
  virtual std::unique_ptr<CFoodlistItem> CreateItem(const ObjectKey& key, const CQuantityMeasure& amount,
                                                    int flags) = 0;
  // While a drag that started in this document runs: the item keys of lines dropped meanwhile.
  virtual bool IsRecordingDrops() const = 0;
  virtual void RecordDroppedItem(int itemKey) = 0;
  // The list that the report shows: the recipe, or the person's diet log.
  virtual CFoodlist* GetFoodlist() const = 0;
  // The person of a person document; null for other documents.
  virtual CPerson* GetPerson() const { return nullptr; }
  // Has the document update its views (no sending view).
  virtual void UpdateViews(int hint) = 0;
};

}  // namespace clipboard
