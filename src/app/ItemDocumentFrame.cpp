#include "app/ItemDocumentFrame.h"

namespace {
IItemDocumentFrame*& Installed() {
  static IItemDocumentFrame* frame = nullptr;
  return frame;
}
}  // namespace

IItemDocumentFrame* ItemDocumentFrame() { return Installed(); }

void SetItemDocumentFrame(IItemDocumentFrame* frame) { Installed() = frame; }
