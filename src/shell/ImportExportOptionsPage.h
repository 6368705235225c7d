#pragma once
// The first page of a settings document's view: a read-only summary of the import or export
// settings. They are changed in the edit sheets only.
#include "shell/OptionsSummary.h"
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

class CImportExportOptionsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  explicit CImportExportOptionsPage(CVardolinDoc& document);

  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;
  void OnInitDialog() override;

  const OptionsSummary& Summary() const { return m_summary; }

 private:
  CVardolinDoc& m_document;
  OptionsSummary m_summary;
  QLabel *m_type, *m_operationLabel, *m_operation, *m_fileLabel, *m_file, *m_separator, *m_qualifier;
  QListWidget* m_fields;
  QCheckBox* m_headings;
  QGroupBox* m_writeMode;
  QRadioButton *m_overwrite, *m_append;
};
