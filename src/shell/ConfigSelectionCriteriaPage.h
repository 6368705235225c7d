#pragma once
// "Selection Criteria": the export's record selection settings, every control disabled. They
// are changed on the selection page of the export edit sheet.
#include "shell/SelectionSummary.h"
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CConfigSelectionCriteriaPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  explicit CConfigSelectionCriteriaPage(CVardolinDoc& document);

  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;
  void OnInitDialog() override;

 private:
  CVardolinDoc& m_document;
  SelectionSummary m_summary;
  QRadioButton *m_all, *m_byKeyFile, *m_byCriteria, *m_matchAll, *m_matchAny;
  QLineEdit *m_keyFile, *m_name, *m_creationFrom, *m_creationTo, *m_modifiedFrom, *m_modifiedTo, *m_groups;
  QCheckBox *m_useName, *m_useCreation, *m_useModified, *m_useGroups, *m_includeEmpty;
};
