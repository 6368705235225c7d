/*
 * Keeps the window makers in a map keyed by view class and calls them on request. Set erases
 * instead of storing an empty maker, so an entry found is callable.
 */
#include "windowbase/DocumentViews.h"

namespace windowbase {

void DocumentViews::Set(const QString& viewClass, DocumentWindowMaker maker) {
  if (maker)
    m_makers[viewClass] = std::move(maker);
  else
    m_makers.erase(viewClass);
}

CChildFrame* DocumentViews::MakeWindow(const QString& viewClass, CBaseFoodDocument& document) const {
  const auto found = m_makers.find(viewClass);
  return found == m_makers.end() ? nullptr : found->second(document);
}

DocumentViews& GetDocumentViews() {
  static DocumentViews views;
  return views;
}

}  // namespace windowbase
