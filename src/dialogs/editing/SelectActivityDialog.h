#pragma once
// CSelectActivityDialog (1590 "Select Activity"): finds reference activities by words of their
// names, lists them with their METs, prints or exports the list, and answers the activity
// chosen (app/SelectActivityPresenter.h).
#include "app/SelectActivityPresenter.h"
#include "windowbase/TARQDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CSelectActivityDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1590;

  explicit CSelectActivityDialog(const QString& searchText, QWidget* parent = nullptr,
                                 CSelectActivityPresenter::SearchFunction search = {});

  ObjectKey GetSelectedKey() const { return m_presenter.GetSelectedKey(); }
  CSelectActivityPresenter& Presenter() { return m_presenter; }
  QLineEdit* SearchEdit() const { return m_text; }
  QTreeWidget* Grid() const { return m_grid; }
  QLabel* StatusLabel() const { return m_status; }
  QPushButton* SelectButton() const { return m_select; }
  QPushButton* SearchButton() const { return m_search; }
  QPushButton* PrintButton() const { return m_print; }
  QPushButton* ExportButton() const { return m_export; }

  // Search clicked: runs the search and shows the rows.
  void OnSearch();

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RunSearch();
  void FillList();
  void UpdateButtons();
  void PrintList();

  CSelectActivityPresenter m_presenter;
  QLineEdit* m_text;
  QPushButton* m_search;
  QLabel* m_status;
  QTreeWidget* m_grid;
  QPushButton* m_select;
  QPushButton* m_cancel;
  QPushButton* m_print;
  QPushButton* m_export;
};
