#pragma once
// "New Vardolin Document": whether the new settings document is an export (0, the first
// choice and preselected) or an import (1).
#include "windowbase/TARQDialog.h"

class QRadioButton;

class CFileNewDialog : public CTARQDialog {
  Q_OBJECT
 public:
  explicit CFileNewDialog(QWidget* parent = nullptr);
  int NewDocumentChoice = 0;

  QRadioButton* ExportButton() const { return m_export; }
  QRadioButton* ImportButton() const { return m_import; }

  void accept() override;

 private:
  QRadioButton *m_export, *m_import;
};
