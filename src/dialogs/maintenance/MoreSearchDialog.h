#pragma once
// "More Search Options": the field to search by, the groups the items must belong to and the
// search-within box. Search (result 1) leaves the criteria and text for the caller.
#include "dialogs/maintenance/MoreSearchPresenter.h"
#include "windowbase/TARQDialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class CMoreSearchDialog : public CTARQDialog {
  Q_OBJECT
 public:
  CMoreSearchDialog(const QString& text, int typeMask, QWidget* parent, int firstType);

  const SearchCriteria& GetSearchCriteria() const { return m_presenter.GetCriteria(); }
  QString GetSearchText() const { return m_presenter.GetText(); }
  CMoreSearchPresenter& Presenter() { return m_presenter; }

 protected:
  void accept() override;

 private:
  void ShowPresenter();

  CMoreSearchPresenter m_presenter;
  QLineEdit* m_text;
  QButtonGroup* m_searchBy;
  QPlainTextEdit* m_groups;
  QCheckBox* m_within;
  QButtonGroup* m_rule;
};
