#pragma once
// The open print previews of a document's views. A document closes them before it updates its
// views, so that no preview shows data that has changed:
//   CPreviewViewsList previews;
//   previews.Collect(document);
//   previews.CloseAll();
#include <vector>

class CTARQDocument;
class IDocumentView;

class CPreviewViewsList {
 public:
  CPreviewViewsList() = default;
  CPreviewViewsList(const CPreviewViewsList&) = delete;
  CPreviewViewsList& operator=(const CPreviewViewsList&) = delete;
  virtual ~CPreviewViewsList() = default;

  // Keeps the document's views whose preview is open, in the document's order.
  void Collect(const CTARQDocument& document);
  int Count() const { return static_cast<int>(m_views.size()); }
  // Ends each kept view's preview, in order.
  void CloseAll();

 private:
  std::vector<IDocumentView*> m_views;
};
