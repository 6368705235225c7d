#pragma once
// CExportUserItemsDlg: the export variant of the import instructions: which of the user's own
// items are exported, by type, and optionally only those in chosen groups (all of them, or any
// one). The caller copies the search criteria after OK. The decisions are CExportUserItems'.
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"
#include "xml/ExportUserItems.h"

class QLineEdit;

class CExportUserItemsDlg : public CXMLImportInstructionsDlg {
  Q_OBJECT
 public:
  // Persons and labels are offered as the application offers them.
  explicit CExportUserItemsDlg(QWidget* parent = nullptr);
  CExportUserItemsDlg(bool hasPersons, bool hasLabels, QWidget* parent = nullptr);

  int GetTypeFlags() const { return Export().GetTypeFlags(); }
  const SearchCriteria& GetSearchCriteria() const { return Export().GetSearchCriteria(); }
  CExportUserItems& Export() { return static_cast<CExportUserItems&>(Logic); }
  const CExportUserItems& Export() const { return static_cast<const CExportUserItems&>(Logic); }

  // Runs the group selection for the chosen types; a test replaces it. Answers whether the
  // user chose (the keys are then in the out list).
  using GroupChooser =
      std::function<bool(QWidget* parent, int typeMask, const CLongVector& selected, CLongVector& chosen)>;
  void SetGroupChooser(GroupChooser chooser) { m_chooser = std::move(chooser); }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  void OnSelectGroups();
  void OnClearGroups();
  void UpdateGroupsDisplay();

  QLineEdit* m_groups;
  QRadioButton* m_allGroups;
  QRadioButton* m_anyGroup;
  GroupChooser m_chooser;
};
