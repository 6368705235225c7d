#pragma once
// CTARQDialog: the base of every plain dialog: a QDialog with the dialog handler (F1 help and
// banner). Subclasses build their controls in the constructor and load them in OnInitDialog,
// where they may put the focus in a field; otherwise the dialog opens with the keyboard in its
// first field that takes input (InitialFocus.h), never on a button.
#include <QDialog>

#include "windowbase/TARQDialogHandler.h"

class CTARQDialog : public QDialog, public CTARQDialogHandler {
  Q_OBJECT
 public:
  explicit CTARQDialog(QWidget* parent = nullptr);
  CTARQDialog(int dialogId, int bannerBitmapId, QWidget* parent);
  CTARQDialog(int dialogId, QWidget* parent);

 protected:
  // Runs once, before the dialog is first shown. The base initialises the handler and reports
  // "Failed to initialize dialog." when that fails; the dialog then runs without its banner.
  virtual void OnInitDialog();
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_initDone = false;
};
