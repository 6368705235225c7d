#pragma once
// The "Notes:" pane beside a foodlist document's report view: one edit box with the item's
// notes. Every change is stored in the item at once and marks the document modified.
#include <QString>
#include <QWidget>

class CFoodlistDocumentReportView;
class QPlainTextEdit;

class CFoodlistDocumentNotesFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMargin = 10;
  static constexpr int kMinimumHeight = 64;

  explicit CFoodlistDocumentNotesFormView(QWidget* parent = nullptr);
  ~CFoodlistDocumentNotesFormView() override;

  // The report view whose document the notes belong to (not owned).
  void SetReportView(CFoodlistDocumentReportView* view) { m_reportView = view; }
  // Shows the item's notes, when the view's handler has a document.
  void OnInitialUpdate();
  void RefreshNotes();
  QPlainTextEdit* GetEdit() const { return m_edit; }
  const QString& GetNotesText() const { return m_notesText; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnEditChange();
  void ShowNotes(const QString& text);

  CFoodlistDocumentReportView* m_reportView = nullptr;
  QPlainTextEdit* m_edit;
  QString m_notesText;
  bool m_showing = false;
};
