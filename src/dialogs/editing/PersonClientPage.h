#pragma once
// "Client": the person's address, phone, fax, e-mail and birth date. A change that makes a text
// longer than its field keeps is refused with the field's warning; the rest is stored as typed.
#include <memory>

#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/PersonClientController.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CPersonClientPage : public CControlledPage {
  Q_OBJECT
 public:
  CPersonClientPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption);
  ~CPersonClientPage() override;

  QComboBox* MonthBox() const { return m_month; }
  QComboBox* DayBox() const { return m_day; }
  QLineEdit* YearEdit() const { return m_year; }
  QPlainTextEdit* AddressLine2Edit() const { return m_address2; }

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;

 private:
  QString FieldText(CPersonClientController::Field field) const;
  void SetFieldText(CPersonClientController::Field field, const QString& text);
  void OnFieldChanged(CPersonClientController::Field field);
  void OnDateChanged(bool showMessage);

  bool m_readOnly;
  std::unique_ptr<CPersonClientController> m_controller;
  QString m_previous[CPersonClientController::FieldCount];
  QPlainTextEdit* m_address2 = nullptr;
  QComboBox* m_month = nullptr;
  QComboBox* m_day = nullptr;
  QLineEdit* m_year = nullptr;
};
