#pragma once
// CEditAllergenDescriptionDialog: "Edit Description" (521): one language's description of an
// allergen; an empty description is refused.
#include "windowbase/TARQDialog.h"

class QLineEdit;

class CEditAllergenDescriptionDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 521, kDescriptionId = 1239, kPromptId = 2134;
  CEditAllergenDescriptionDialog(const QString& languageName, const QString& description, QWidget* parent = nullptr);

  QString GetDescription() const;
  QLineEdit* DescriptionEdit() const { return m_description; }
  void OnInitDialog() override;
  void accept() override;

 private:
  QLineEdit* m_description;
};
