#pragma once

#include "windowbase/TARQPropertySheet.h"

namespace editingtest {

// The sheet's first page of the given class, or null.
template <class Page>
Page* PageOf(CTARQPropertySheet& sheet) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (auto* page = qobject_cast<Page*>(sheet.GetPage(i))) return page;
  return nullptr;
}

}  // namespace editingtest
