#pragma once
// "Personal": the person's names, body data, user code and dates. Every edit stores at once
// (silently); the units switch also sets the program's unit preference.
#include <memory>
#include <vector>

#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/PersonInfoController.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class CPersonInfoPage : public CControlledPage {
  Q_OBJECT
 public:
  CPersonInfoPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption);
  ~CPersonInfoPage() override;

  // The control of an id (1485 and 1486 are the units radios, 1179, 1181 and 1184 the unit labels).
  QLineEdit* Edit(int id) const;
  QComboBox* Combo(int id) const;
  QLabel* Label(int id) const;

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;

 private:
  CPersonInfoController::Texts Read() const;
  void Fill(const CPersonInfoController::Texts& texts);
  void UpdateUnitLabels();
  void OnUnits(int units);
  void OnNameFocusLost();
  void OnUserCodeChanged();
  void Revalidate();

  bool m_readOnly;
  std::unique_ptr<CPersonInfoController> m_controller;
  QString m_previousFirst, m_previousLast, m_previousCode;
  QHBoxLayout* m_heightLine = nullptr;
  bool m_filling = false;
  // The watchers of the names' focus, which go before the page's fields do.
  std::vector<QObject*> m_focusWatchers;
};
