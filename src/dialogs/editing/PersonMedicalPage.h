#pragma once
// "Medical": the names of the person's physicians, the allergies and the dietary restrictions,
// free texts of at most 500 characters each, stored into the person as they are typed.
#include "windowbase/TARQPropertyPage.h"

class QPlainTextEdit;

class CPersonMedicalPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CPersonMedicalPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption);

  static constexpr int kMaximumLength = 500;
  QPlainTextEdit* PhysiciansEdit() const { return m_edits[0]; }
  QPlainTextEdit* AllergiesEdit() const { return m_edits[1]; }
  QPlainTextEdit* RestrictionsEdit() const { return m_edits[2]; }

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;

 private:
  void OnTextChanged(QPlainTextEdit* edit);

  bool m_readOnly;
  QPlainTextEdit* m_edits[3] = {};
};
