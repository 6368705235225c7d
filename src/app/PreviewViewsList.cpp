/*
 * Remembers which views of a document have a print preview open, then closes them. The views are
 * not owned and must outlive the step from Collect to CloseAll.
 */
#include "app/PreviewViewsList.h"

#include "app/TARQDocument.h"

void CPreviewViewsList::Collect(const CTARQDocument& document) {
  m_views.clear();
  for (IDocumentView* view : document.GetViews())
    if (view && view->IsPreviewOpen()) m_views.push_back(view);
}

void CPreviewViewsList::CloseAll() {
  // Works on a copy with the member already emptied, so a call back into this list while a preview
  // closes cannot upset the loop.
  const std::vector<IDocumentView*> views = m_views;
  m_views.clear();
  for (IDocumentView* view : views) view->ClosePreview();
}
