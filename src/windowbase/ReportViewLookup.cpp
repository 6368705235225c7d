#include "windowbase/ReportViewLookup.h"

#include <QWidget>

#include "app/TARQDocument.h"
#include "windowbase/TARQView.h"

namespace windowbase {

CTARQView* FindViewOfClass(const CTARQDocument& document, const QString& viewClass) {
  for (IDocumentView* candidate : document.GetViews()) {
    auto* view = dynamic_cast<CTARQView*>(candidate);
    if (view && view->GetPlacementSection() == viewClass) return view;
  }
  return nullptr;
}

bool CloseReportView(const CTARQDocument& document, const QString& viewClass) {
  CTARQView* view = FindViewOfClass(document, viewClass);
  if (!view) return false;
  QWidget* frame = view->GetFrameWnd() ? view->GetFrameWnd() : dynamic_cast<QWidget*>(view);
  if (frame) frame->close();
  return true;
}

}  // namespace windowbase
