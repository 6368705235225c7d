#include "windowbase/ReportViewMakers.h"

namespace windowbase {

void ReportViewMakers::Set(const QString& viewClass, ReportViewMaker maker) {
  if (maker)
    m_makers[viewClass] = std::move(maker);
  else
    m_makers.erase(viewClass);
}

QWidget* ReportViewMakers::Make(const QString& viewClass) const {
  const auto found = m_makers.find(viewClass);
  return found == m_makers.end() ? nullptr : found->second();
}

ReportViewMakers& GetReportViewMakers() {
  static ReportViewMakers makers;
  return makers;
}

}  // namespace windowbase
