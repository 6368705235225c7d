#pragma once
// The form at the top of a person window: the search field with Search and More, Edit Person,
// the tabs Diet, Exercises and Clinical, and the "Person Info" box with the person's vital data.
// What it shows, which button Enter presses and what each tab shows come from the window's
// controller (PersonWindowController); the commands go to the report view beside it.
//
// Keys while the form has the focus: Enter presses the default button, Insert inserts an item,
// Ctrl+C copies, F2 previews, F12 opens the selected item, F3 to F8 and F11 search (on the
// Diet tab), F9 appends a scaled recipe.
#include <QPointer>
#include <QWidget>

#include "report/documents/PersonWindowController.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace reportdocuments {

class CPersonReportView;

class CPersonReportFormView : public QWidget {
  Q_OBJECT
 public:
  // The form's template: its help topic too (F1 in the window).
  static constexpr int kFormId = 13121;
  static constexpr const char* kSearchLabel = "Search For:";
  static constexpr const char* kInfoTitle = "Person Info";

  explicit CPersonReportFormView(QWidget* parent = nullptr);
  ~CPersonReportFormView() override;

  // The report view beside the form (not owned).
  void SetReportView(CPersonReportView* view) { m_view = view; }
  CPersonReportView* GetReportView() const { return m_view; }
  PersonWindowController& GetController() { return m_controller; }

  // The first refresh; the pane caption becomes "Name: " and the person's name.
  void OnInitialUpdate();
  // The person's vital data from the view's document, in the user's unit system.
  void RefreshHeader();
  QString GetPaneCaption() const { return m_controller.GetPaneCaption(); }

  QString GetSearchText() const;
  // Empties the search field and gives it the focus.
  void ResetSearchField();
  void FocusSearchField();

  // The tab shown: the form shows what the tab needs, the view its grid.
  void SelectTab(PersonTab tab);
  PersonTab GetTab() const { return m_controller.GetTab(); }

  // The buttons' actions.
  void OnSearch();
  void OnMore();
  void OnEditPerson();
  // Enter: the default button's action.
  void OnEnter();
  // A search of the view (F3 to F8, F11) on the Diet tab, then the search field emptied.
  void RunSearchCommand(int command);

  QLineEdit* SearchField() const { return m_search; }
  QLabel* SearchLabel() const { return m_searchLabel; }
  QPushButton* SearchButton() const { return m_searchButton; }
  QPushButton* MoreButton() const { return m_more; }
  QPushButton* EditPersonButton() const { return m_edit; }
  QTabBar* Tabs() const { return m_tabs; }
  QGroupBox* InfoBox() const { return m_info; }
  QLabel* GenderLabel() const { return m_gender; }
  QLabel* AgeLabel() const { return m_age; }
  QLabel* HeightLabel() const { return m_height; }
  QLabel* WeightLabel() const { return m_weight; }
  QLabel* ActivityLabel() const { return m_activity; }
  QLabel* BmiLabel() const { return m_bmi; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddKeys();
  // The controller's texts, tab layout and default button onto the widgets.
  void ShowState();
  // Runs a command of the window (the view's, else the frame's) when it is enabled.
  void RunCommand(int id);

  QPointer<CPersonReportView> m_view;
  PersonWindowController m_controller;
  QLabel* m_searchLabel;
  QLineEdit* m_search;
  QPushButton* m_searchButton;
  QPushButton* m_more;
  QPushButton* m_edit;
  QTabBar* m_tabs;
  QGroupBox* m_info;
  QLabel* m_gender;
  QLabel* m_age;
  QLabel* m_height;
  QLabel* m_weight;
  QLabel* m_activity;
  QLabel* m_bmi;
};

}  // namespace reportdocuments
