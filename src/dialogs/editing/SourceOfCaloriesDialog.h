#pragma once
// Dialog 316 "Source of Calories": a person's split of calories as whole percentages and the
// choice to calculate protein from the body weight. After OK the caller takes the values.
#include <QDialog>
#include <QHash>

#include "dialogs/editing/SourceOfCaloriesController.h"

class CPerson;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CSourceOfCaloriesDialog : public QDialog {
  Q_OBJECT
 public:
  CSourceOfCaloriesDialog(const CPerson& person, bool readOnly, QWidget* parent = nullptr);

  const CSourceOfCaloriesController& Controller() const { return m_controller; }
  QLineEdit* Edit(int controlId) const { return m_edits.value(controlId); }
  QCheckBox* ProteinByWeightBox() const { return m_byWeight; }
  QPushButton* SetAsDefaultButton() const { return m_setDefault; }
  QPushButton* RestoreDefaultButton() const { return m_restore; }

  void accept() override;

 private:
  CSourceOfCaloriesController::Values Read() const;
  void Show(const CSourceOfCaloriesController::Values& values);
  void OnSetAsDefault();
  void OnRestoreDefault();

  CSourceOfCaloriesController m_controller;
  QHash<int, QLineEdit*> m_edits;
  QCheckBox* m_byWeight = nullptr;
  QPushButton* m_setDefault = nullptr;
  QPushButton* m_restore = nullptr;
};
