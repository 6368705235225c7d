/*
 * Keeps the installed frame's pointer in a function-local static, one slot that setter and getter
 * share.
 */
#include "app/ItemDocumentFrame.h"

namespace {
IItemDocumentFrame*& InstalledFrame() {
  static IItemDocumentFrame* frame = nullptr;
  return frame;
}
}  // namespace

IItemDocumentFrame* ItemDocumentFrame() { return InstalledFrame(); }

void SetItemDocumentFrame(IItemDocumentFrame* frame) { InstalledFrame() = frame; }
