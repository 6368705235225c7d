#pragma once
// The window of a settings document: its read-only sheet (the import or export pages) and the
// document's buttons: run and edit of its own, save, save as and close of the sheet view base
// (print stays hidden). The caption "Vardolin SQL - <name>" and the frame's placement come from
// the view base; closing the view asks the document. Opening an export selects its items first,
// so the Export Documents page lists what a run would write.
#include "windowbase/DocPropertySheetView.h"

class CVardolinDoc;
class CVardolinPropertySheet;
class QPushButton;

class CVardolinView : public CDocPropertySheetView {
  Q_OBJECT
 public:
  CVardolinView(CVardolinDoc& document, QWidget* parent = nullptr);
  ~CVardolinView() override;

  CVardolinDoc& GetDocument() const { return m_document; }
  CVardolinPropertySheet* GetSheet() const { return m_sheet; }
  QPushButton* RunButton() const { return m_run; }
  QPushButton* EditButton() const { return m_edit; }

  // Builds the sheet for the document's kind (selecting an export's items first), then places
  // the frame where it was last left.
  void OnInitialUpdate() override;
  // Refreshes every page that has been shown and the caption.
  void OnUpdate(int hint = 0) override;
  void OnEditSettings();
  // Runs the document; the page in view shows the new state after.
  void OnRunDocument();
  // "Vardolin SQL - <name>", with " *" while the document has unsaved changes.
  QString Caption() const;
  // The base's, then the main window is told to update its controls.
  void OnFrameActivated() override;

 Q_SIGNALS:
  // Save and Save As go through the application, which keeps the recent-file list.
  void saveRequested();
  void saveAsRequested();
  // The view's frame became the active document window.
  void frameActivated();

 private:
  CVardolinDoc& m_document;
  CVardolinPropertySheet* m_sheet = nullptr;
  QPushButton* m_run;
  QPushButton* m_edit;
};
