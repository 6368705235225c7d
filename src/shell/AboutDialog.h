#pragma once
// "About Vardolin SQL": the program's version (three parts, "?.?" when it cannot be read) and
// its notices.
#include "windowbase/TARQDialog.h"

class QLabel;

class CVDAboutDlg : public CTARQDialog {
  Q_OBJECT
 public:
  explicit CVDAboutDlg(QWidget* parent = nullptr);
  QLabel* VersionLabel() const { return m_version; }

 protected:
  void OnInitDialog() override;

 private:
  QLabel* m_version;
};
