#pragma once
// CModifyClinicalItemDialog (1606 "Modify Clinical Item"): a clinical tracking entry on three
// tabs, Weight/BP/Meds, Glucose/Protein/Anemia and Other Metabolites
// (app/ClinicalItemPresenter.h). A tab left for another is written into the entry; OK writes
// every tab shown.
#include <map>

#include "app/ClinicalItemPresenter.h"
#include "windowbase/TARQDialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class CModifyClinicalItemDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1606, kBannerId = 321;

  // unit and decimals below 0 take the preferences.
  explicit CModifyClinicalItemDialog(CPersonTrackingItem& entry, QWidget* parent = nullptr, int unit = -1,
                                     int decimals = -1);

  QTabWidget* Tabs() const { return m_tabs; }
  QLineEdit* WeightEdit() const { return m_weight; }
  QLabel* WeightUnit() const { return m_weightUnit; }
  QLineEdit* LabEdit(int lab) const;

 public Q_SLOTS:
  void accept() override;

 private:
  QWidget* BuildWeightPage();
  QWidget* BuildLabPage(int page);
  void ShowPage(int page);
  QLineEdit* NumberField(std::function<QString()> get, std::function<void(const QString&)> set);

  CClinicalItemPresenter m_presenter;
  QTabWidget* m_tabs;
  int m_current = -1;
  QDateEdit* m_date = nullptr;
  QLineEdit* m_weight = nullptr;
  QLabel* m_weightUnit = nullptr;
  QLineEdit* m_systolic = nullptr;
  QLineEdit* m_diastolic = nullptr;
  QPlainTextEdit* m_medications = nullptr;
  QPlainTextEdit* m_notes = nullptr;
  std::map<int, QLineEdit*> m_labs;
};
