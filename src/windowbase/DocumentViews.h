#pragma once
// The windows of the item documents, by the view class a document template names: for each a
// maker of a window of that view on a document (the frame with the view inside, the view
// attached to the document). The window program's composition root registers one maker per
// view, one line each; a template whose view has no maker cannot open, so its family's
// documents wait for their window.
//
//   views.Set(docview::kLabelReportView, &windowbase::MakeDocumentWindow<CLabelReportView>);
#include <QString>
#include <functional>
#include <map>

#include "windowbase/ChildFrame.h"

class CBaseFoodDocument;

namespace windowbase {

using DocumentWindowMaker = std::function<CChildFrame*(CBaseFoodDocument& document)>;

class DocumentViews {
 public:
  // Registers the maker of the view class; an empty maker takes it away.
  void Set(const QString& viewClass, DocumentWindowMaker maker);
  bool Has(const QString& viewClass) const { return m_makers.count(viewClass) != 0; }
  // A new window of the view class on the document, not yet shown; null without a maker.
  CChildFrame* MakeWindow(const QString& viewClass, CBaseFoodDocument& document) const;

 private:
  std::map<QString, DocumentWindowMaker> m_makers;
};

// The program's one registry.
DocumentViews& GetDocumentViews();

// The maker of a view that needs nothing but its document: the view, attached to the
// document, inside a new frame of the class.
template <class View, class Frame = CChildFrame>
CChildFrame* MakeDocumentWindow(CBaseFoodDocument& document) {
  auto* view = new View;
  view->SetViewDocument(&document);
  auto* frame = new Frame;
  frame->SetView(view);
  return frame;
}

}  // namespace windowbase
