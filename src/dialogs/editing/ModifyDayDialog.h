#pragma once
// CModifyDayDialog (1607 "Modify Day"): the date and name of a diet-log or exercise day; the
// name follows the date when it holds it (app/ModifyDayPresenter.h).
#include "app/ModifyDayPresenter.h"
#include "windowbase/TARQDialog.h"

class QDateEdit;
class QLineEdit;

class CModifyDayDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1607, kBannerId = 330;

  CModifyDayDialog(const QString& name, const SYSTEMTIME& date, QWidget* parent = nullptr);

  QString GetName() const { return m_presenter.GetName(); }
  SYSTEMTIME GetDate() const { return m_presenter.GetDate(); }
  QLineEdit* NameEdit() const { return m_name; }
  QDateEdit* DateEdit() const { return m_date; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  CModifyDayPresenter m_presenter;
  QDateEdit* m_date;
  QLineEdit* m_name;
};
