#pragma once
// CXMLImportInstructionsDlg: which items of an interchange file (or a text file of recipes) are
// imported, and what happens to an imported item that matches a database item. The decisions
// are CXMLImportInstructions'; the dialog shows its members and forwards the clicks.
#include <memory>

#include "windowbase/TARQDialog.h"
#include "xml/ImportInstructions.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CXMLImportInstructionsDlg : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 313;

  // Persons and labels are offered as the application offers them.
  explicit CXMLImportInstructionsDlg(bool textFile, QWidget* parent = nullptr);
  CXMLImportInstructionsDlg(bool textFile, bool hasPersons, bool hasLabels, QWidget* parent = nullptr);

  void SetChoices(int selection, int matchMode) { Logic.SetChoices(selection, matchMode); }
  void GetChoices(int& selection, int& matchMode) const { Logic.GetChoices(selection, matchMode); }
  void SetFilePath(const QString& path) { Logic.SetFilePath(path); }
  // The check values and queries after OK.
  const CXMLImportInstructions& GetInstructions() const { return Logic; }

 public Q_SLOTS:
  void accept() override;

 protected:
  // The export variant brings its own logic.
  CXMLImportInstructionsDlg(std::unique_ptr<CXMLImportInstructions> logic, QWidget* parent);
  void OnInitDialog() override;
  // The members from the controls, and the controls from the members.
  void ReadControls();
  void ShowMembers();

 private:
  void OnSelectionChanged();
  void OnTypeChecked();

  std::unique_ptr<CXMLImportInstructions> m_logic;

 protected:
  CXMLImportInstructions& Logic;

 private:
  QRadioButton* m_allItems;
  QRadioButton* m_byType;
  QCheckBox* m_recipes;
  QCheckBox* m_ingredients;
  QCheckBox* m_labels;
  QCheckBox* m_persons;
  QCheckBox* m_headings;
  QRadioButton* m_modes[4];
  QPushButton* m_ok;
};
