/*
 * Walks a document's views in their order, stops at the first that matches class and caption, and
 * then runs the one action asked for on it. The view comes back whatever the action achieved, so a
 * non-null result says that a view was found, not that its window closed or printed.
 */
#include "windowbase/ReportViewLookup.h"

#include "app/TARQDocument.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/TARQView.h"

namespace windowbase {

namespace {

bool IsOfClass(CTARQView& view, const QString& viewClass) {
  // The section name is compared first; the Qt class chain is tried only when it differs.
  // inherits() also accepts base classes, so a base class name finds a derived view.
  if (view.GetPlacementSection() == viewClass) return true;
  const auto* object = dynamic_cast<const QObject*>(&view);
  return object && object->inherits(viewClass.toLatin1().constData());
}

}  // namespace

CTARQView* FindReportView(const CTARQDocument& document, const QString& viewClass, ReportViewAction action,
                          const QString& caption, QString* text) {
  CTARQView* found = nullptr;
  for (IDocumentView* candidate : document.GetViews()) {
    auto* view = dynamic_cast<CTARQView*>(candidate);
    if (view && IsOfClass(*view, viewClass) && (caption.isEmpty() || view->GetCaption() == caption)) {
      found = view;
      break;
    }
  }
  if (!found) return nullptr;
  // A view without a frame is its own window, provided it is a widget.
  QWidget* window = found->GetFrameWnd() ? found->GetFrameWnd() : dynamic_cast<QWidget*>(found);
  switch (action) {
    case ReportViewAction::Find:
      break;
    case ReportViewAction::Activate:
      // Asked for again, the open window comes in front with the keyboard, a maximised one
      // staying so and a minimised one coming back at its size.
      if (auto* frame = qobject_cast<CChildFrame*>(found->GetFrameWnd())) frame->BringForward();
      break;
    case ReportViewAction::Close:
      if (window) window->close();
      break;
    case ReportViewAction::Print:
      found->Commands().OnCommand(kCommandFilePrint);
      break;
    case ReportViewAction::Text:
      if (text) found->AppendExportText(*text);
      break;
  }
  return found;
}

}  // namespace windowbase
