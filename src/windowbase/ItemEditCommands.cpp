#include "windowbase/ItemEditCommands.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQView.h"

namespace windowbase {

namespace {

constexpr int kPersonDocument = 3, kRecipeDocument = 2;

}  // namespace

bool IsItemCommandBlocked(const CTARQView* activeView) { return activeView && activeView->IsInPrintPreview(); }

bool IsEditItemEnabled(int command, const CTARQView* activeView, const CBaseFoodDocument* document) {
  if (IsItemCommandBlocked(activeView) || !GetItemDialogs().EditItem) return false;
  if (!document || !document->GetBaseFood()) return false;
  // Each command edits its own kind of item only: the other kind's editor would open on a
  // document that does not hold it.
  switch (command) {
    case kCommandEditPerson:
      return document->GetDocumentType() == kPersonDocument;
    case kCommandEditRecipe:
      return document->GetDocumentType() == kRecipeDocument;
    default:
      return false;
  }
}

bool RunEditItem(int command, const CTARQView* activeView, CBaseFoodDocument* document) {
  if (!IsEditItemEnabled(command, activeView, document)) return false;
  return GetItemDialogs().EditItem(*document, -1);
}

}  // namespace windowbase
