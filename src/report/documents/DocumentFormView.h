#pragma once
// The form at the top of a recipe or person window, as far as the two share it: the search
// field with its "Search For:" label, the Search, More and Edit buttons, the keys while the
// form has the focus, and the default-button rule (FormDefaultButton) that decides which
// button Enter presses. The recipe and person forms lay the widgets out and add what is their
// own (the Recipe Info box; the tabs and the Person Info box).
//
// Keys while the form has the focus: Enter presses the default button, Insert inserts an item,
// Ctrl+C copies, F2 previews, F12 opens the selected item, F3 to F8 and F11 search, F9 appends
// a scaled recipe.
#include <QWidget>

#include "report/documents/FormDefaultButton.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace reportdocuments {

class CDocumentFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kSearchLabel = "Search For:";
  // The search field's width where the form has room.
  static constexpr int kSearchFieldWidth = 280;

  QString GetSearchText() const;
  // Empties the search field and gives it the focus.
  void ResetSearchField();
  void FocusSearchField();

  // The buttons' actions.
  virtual void OnSearch() = 0;
  void OnMore();
  // Enter: the default button's action.
  void OnEnter();
  // A search of the view (F3 to F8, F11), then the search field emptied.
  virtual void RunSearchCommand(int command);

  QLabel* SearchLabel() const { return m_searchLabel; }
  QLineEdit* SearchField() const { return m_search; }
  QPushButton* SearchButton() const { return m_searchButton; }
  QPushButton* MoreButton() const { return m_more; }
  const FormDefaultButton& GetDefaultButton() const { return m_defaultButton; }

 protected:
  CDocumentFormView(FormDefaultButton::AfterEdit afterEdit, QWidget* parent);

  // The shared widgets, each made when the form's constructor asks, so that the focus passes
  // them in the form's own order.
  void MakeSearchField();
  void MakeSearchButton();
  void MakeMoreButton();
  void MakeEditButton(const QString& text);
  // Once the form is laid out: its keys, the search field's signals, the first state.
  void FinishForm();

  // The Edit button's action (Edit Recipe, Edit Person).
  virtual void OnEdit() = 0;
  // Runs a command of the window (the view's, else the frame's) when it is enabled.
  virtual void RunCommand(int id) = 0;
  // What the form shows, from its controller and the rule.
  virtual void ShowState() = 0;
  // The rule's default button onto the Search and Edit buttons.
  void ShowDefaultButton();
  // Edit ran: the rule hears it.
  void OnEditDone() { m_defaultButton.OnEdited(); }

  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* m_searchLabel = nullptr;
  QLineEdit* m_search = nullptr;
  QPushButton* m_searchButton = nullptr;
  QPushButton* m_more = nullptr;
  QPushButton* m_edit = nullptr;

 private:
  FormDefaultButton m_defaultButton;
};

}  // namespace reportdocuments
