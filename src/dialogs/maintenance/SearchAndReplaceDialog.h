#pragma once
// "Search and Replace": the item to replace and its replacement, each found with "Search..."
// (Enter in its edit; F6 by user code), where to replace (Recipe, Person, Both), and OK. The
// logic is CSearchAndReplacePresenter's.
#include "dialogs/maintenance/SearchAndReplacePresenter.h"
#include "windowbase/TARQDialog.h"

class QComboBox;
class QLineEdit;

class CSearchAndReplaceDialog : public CTARQDialog {
  Q_OBJECT
 public:
  explicit CSearchAndReplaceDialog(QWidget* parent = nullptr);

  CSearchAndReplacePresenter& Presenter() { return m_presenter; }
  void OnChoose(bool replacement, bool userCode);

 protected:
  void accept() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CSearchAndReplacePresenter m_presenter;
  QLineEdit* m_original;
  QLineEdit* m_replacement;
  QComboBox* m_replaceIn;
};
