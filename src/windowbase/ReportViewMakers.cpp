/*
 * Keeps a map from view class name to the two functions that build its view and its frame, and
 * builds windows from it on request. MakeWindow creates the view, gives it the document and only
 * then frames it.
 */
#include "windowbase/ReportViewMakers.h"

#include "windowbase/ChildFrame.h"
#include "windowbase/TARQView.h"

namespace windowbase {

void ReportViewMakers::Set(const QString& viewClass, ReportViewMaker maker, ReportFrameMaker frame) {
  // An empty maker erases the entry, so a stored entry has a callable view maker, and the lookups
  // below call it without testing it.
  if (maker)
    m_makers[viewClass] = {std::move(maker), std::move(frame)};
  else
    m_makers.erase(viewClass);
}

std::vector<QString> ReportViewMakers::Classes() const {
  std::vector<QString> classes;
  for (const auto& [viewClass, makers] : m_makers) classes.push_back(viewClass);
  return classes;
}

QWidget* ReportViewMakers::Make(const QString& viewClass) const {
  const auto found = m_makers.find(viewClass);
  return found == m_makers.end() ? nullptr : found->second.view();
}

CChildFrame* ReportViewMakers::MakeWindow(const QString& viewClass, CTARQDocument& document) const {
  const auto found = m_makers.find(viewClass);
  if (found == m_makers.end()) return nullptr;
  QWidget* view = found->second.view();
  if (!view) return nullptr;
  // The view knows its document before its frame builds the caption from it.
  if (auto* documentView = dynamic_cast<CTARQView*>(view)) documentView->SetViewDocument(&document);
  // The frame function may be empty; the view then goes into a plain CChildFrame.
  if (found->second.frame) return found->second.frame(view);
  auto* frame = new CChildFrame;
  frame->SetView(view);
  return frame;
}

// One registry, built at the first call and shared by every caller.
ReportViewMakers& GetReportViewMakers() {
  static ReportViewMakers makers;
  return makers;
}

}  // namespace windowbase
