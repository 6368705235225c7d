#pragma once
// CTARQFormView: a view laid out as a form, with the dialog handler's accelerators and F1 help
// by its form id. When its print preview ends, its document is told so that the close request
// that ends the preview leaves the document open.
#include <QWidget>

#include "windowbase/TARQDialogHandler.h"

class CTARQDocument;

class CTARQFormView : public QWidget, public CTARQDialogHandler {
  Q_OBJECT
 public:
  // The form's id is also its help and accelerator id (no banner).
  explicit CTARQFormView(int formId, QWidget* parent = nullptr);
  CTARQFormView();

  int GetFormId() const { return m_formId; }
  // The document the form shows (none here).
  virtual CTARQDocument* GetFormDocument() const { return nullptr; }
  // The print preview of the view ended.
  virtual void OnEndPrintPreview();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_formId;
  bool m_handlerReady = false;
};
