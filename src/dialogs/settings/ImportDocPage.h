#pragma once
// "Import Options": the first page of the import edit sheet. The import file and error log,
// the document type with Update or Create, and what happens to an imported item that matches
// one of the database. Every change goes into the document at once.
#include "dialogs/settings/DocOptionsPage.h"
#include "dialogs/settings/ImportDocController.h"

class CVardolinDoc;
class QButtonGroup;
class QRadioButton;

class CImportDocPage : public CDocOptionsPage {
  Q_OBJECT
 public:
  CImportDocPage(CVardolinDoc* document, bool wizardMode);

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;

  const settingsdialogs::ImportDocController& Controller() const { return m_controller; }
  // 0 Update, 1 Create.
  QRadioButton* OperationRadio(int index) const;
  QRadioButton* MatchRadio(int action) const;

 private:
  void OnOperationChanged();
  void ShowMembers();

  settingsdialogs::ImportDocController m_controller;
  QButtonGroup* m_operations = nullptr;
  QButtonGroup* m_match = nullptr;
  bool m_showing = false;
};
