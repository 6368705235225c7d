#pragma once
// The Notes page of the three item sheets: the item's memo, stored at every keystroke (up to
// 8000 characters). A read-only page shows it in a disabled edit.
#include "windowbase/TARQPropertyPage.h"

class CBaseFoodInterface;
class QLabel;
class QPlainTextEdit;

class CBaseFoodNotesPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kMaxNotes = 8000;

  CBaseFoodNotesPage(CBaseFoodInterface& item, bool readOnly, bool wizard, int templateId, int bitmap);

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  QPlainTextEdit* NotesEdit() const { return m_notes; }

 private:
  void OnNotesChanged();

  CBaseFoodInterface& m_item;
  bool m_readOnly;
  bool m_loading = false;
  QString m_previous;
  QLabel* m_explanation = nullptr;
  QPlainTextEdit* m_notes;
};
