#pragma once
// CDocPropertySheetView: the form view that shows a document's property sheet with four buttons:
// Print, Save As, Save and Close. Save is enabled only while the document has unsaved changes
// and may be saved. Derived views put their sheet into SheetArea() and fill PrintDocument. The
// frame opens large enough to show every page of the sheet whole (the stored placement when that
// is larger).
#include <optional>

#include "windowbase/TARQFormView.h"
#include "windowbase/TARQView.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The enabled state of the view's buttons (the Close button is never touched).
struct SheetViewButtons {
  bool print = false;
  bool saveAs = false;
  bool save = false;
};

class CDocPropertySheetView : public CTARQFormView, public CTARQView {
  Q_OBJECT
 public:
  CDocPropertySheetView(int formId, const QString& captionFormat, QWidget* parent = nullptr);

  // The states EnableButtons gives: none without a document; Print and Save As take the flag;
  // Save only with the flag, unsaved changes and a document that is not read-only.
  static std::optional<SheetViewButtons> ButtonStates(bool enable, const CTARQDocument* document);
  void EnableButtons(bool enable);

  virtual CTARQDocument* GetSheetDocument() const { return GetViewDocument(); }
  CTARQDocument* GetFormDocument() const override { return GetViewDocument(); }
  // After the Save button saved; nothing here.
  virtual void OnDocumentSaved() {}
  // Prints the document; nothing here.
  virtual void PrintDocument() {}

  void OnPrintButton();
  void OnSaveAsButton();
  void OnSaveButton();
  // Closes the view's frame.
  virtual void OnCloseButton();

  QWidget* SheetArea() const { return m_sheetArea; }
  QPushButton* PrintButton() const { return m_print; }
  QPushButton* SaveAsButton() const { return m_saveAs; }
  QPushButton* SaveButton() const { return m_save; }
  QPushButton* CloseButton() const { return m_close; }
  // The row of the buttons, for a view that adds or orders its own.
  QHBoxLayout* ButtonRow() const { return m_buttonRow; }

  // CTARQView
  QString GetExportText(QChar) override { return QString(); }
  void RefreshView(int hint) override { OnUpdate(hint); }
  void OnInitialUpdate() override;

 protected:
  // Refreshes the sheet after the document changed; nothing here.
  virtual void OnUpdate(int hint) {}
  void ClosePrintPreview() override { OnEndPrintPreview(); }
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* m_sheetArea;
  QPushButton* m_print;
  QPushButton* m_saveAs;
  QPushButton* m_save;
  QPushButton* m_close;
  QHBoxLayout* m_buttonRow;
};
