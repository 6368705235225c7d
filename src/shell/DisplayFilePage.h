#pragma once
// "Error Log File": the run's error log as text, read again each time the page is shown, so a
// run's new lines appear without any other action.
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class QPlainTextEdit;

class CDisplayFilePage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CDisplayFilePage(CVardolinDoc& document, const QString& caption);

  // Reads the document's error log (an empty one is created when there is none) and shows it.
  void LoadFile();
  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;
  void OnInitDialog() override;
  bool OnSetActive() override;

  QPlainTextEdit* TextControl() const { return m_edit; }

 private:
  CVardolinDoc& m_document;
  QPlainTextEdit* m_edit;
  // A log that cannot be read is told once (the first showing creates and activates the page),
  // again only after it could be read or a run refreshed the page.
  bool m_failureTold = false;
};
