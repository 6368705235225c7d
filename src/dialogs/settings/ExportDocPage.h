#pragma once
// "Export Options": the first page of the export edit sheet. The export file and error log,
// the document type and export operation and, for label-rounded recipe analyses, where and how
// the nutrition facts panel images are written. Every change goes into the document at once.
#include "dialogs/settings/DocOptionsPage.h"
#include "dialogs/settings/ExportDocController.h"

class CVardolinDoc;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

class CExportDocPage : public CDocOptionsPage {
  Q_OBJECT
 public:
  CExportDocPage(CVardolinDoc* document, bool wizardMode);

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;

  // Asks for the panel image folder; an empty answer cancels (tests put their own here).
  std::function<QString(const QString& title)> AskFolder;

  const settingsdialogs::ExportDocController& Controller() const { return m_controller; }
  QRadioButton* OperationRadio(int index) const;
  QGroupBox* PanelGroup() const { return m_panel; }
  QLineEdit* PanelFolderEdit() const { return m_folder; }
  QComboBox* FileTypeBox() const { return m_fileType; }
  QComboBox* SuffixBox() const { return m_suffix; }

 private:
  void OnOperationChanged();
  // Puts the document's values and the controller's operation controls into the widgets.
  void ShowMembers();

  settingsdialogs::ExportDocController m_controller;
  QGroupBox* m_operations = nullptr;
  QButtonGroup* m_radios = nullptr;
  QGroupBox* m_panel = nullptr;
  QLineEdit* m_folder = nullptr;
  QComboBox* m_fileType = nullptr;
  QComboBox* m_suffix = nullptr;
  bool m_showing = false;
};
