#pragma once
// The window of a settings document: its read-only sheet (the import or export pages) and the
// document's buttons: run, edit, save, save as and close. Opening an export selects its items
// first, so the Export Documents page lists what a run would write.
#include <QWidget>

class CVardolinDoc;
class CVardolinPropertySheet;
class QPushButton;

class CVardolinView : public QWidget {
  Q_OBJECT
 public:
  CVardolinView(CVardolinDoc& document, QWidget* parent = nullptr);

  CVardolinDoc& GetDocument() const { return m_document; }
  CVardolinPropertySheet* GetSheet() const { return m_sheet; }
  QPushButton* RunButton() const { return m_run; }
  QPushButton* EditButton() const { return m_edit; }

  // Builds the sheet for the document's kind (selecting an export's items first).
  void OnInitialUpdate();
  // Refreshes every page that has been shown and the caption.
  void OnUpdate();
  void OnEditSettings();
  // Runs the document; the page in view shows the new state after.
  void OnRunDocument();
  // "Vardolin SQL - <title>".
  QString Caption() const;

 Q_SIGNALS:
  void saveRequested();
  void saveAsRequested();
  void closeRequested();
  void captionChanged(const QString& caption);

 private:
  void EnableButtons(bool enable);

  CVardolinDoc& m_document;
  CVardolinPropertySheet* m_sheet = nullptr;
  QPushButton *m_run, *m_edit, *m_save, *m_saveAs, *m_close;
};
