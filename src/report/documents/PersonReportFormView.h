#pragma once
// The form at the top of a person window: the search field with Search and More, Edit Person,
// the tabs Diet, Exercises and Clinical, and the "Person Info" box with the person's vital data.
// What it shows and what each tab shows come from the window's controller
// (PersonWindowController), the search field, the keys and the default button from the form
// base (CDocumentFormView); the search keys search on the Diet tab only. The commands go to the
// report view beside it.
#include <QPointer>
#include <utility>
#include <vector>

#include "report/documents/DocumentFormView.h"
#include "report/documents/PersonWindowController.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QTabBar;

namespace reportdocuments {

class CPersonReportView;

class CPersonReportFormView : public CDocumentFormView {
  Q_OBJECT
 public:
  // The form's template: its help topic too (F1 in the window).
  static constexpr int kFormId = 13121;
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

  // The tab shown: the form shows what the tab needs, the view its grid.
  void SelectTab(PersonTab tab);
  PersonTab GetTab() const { return m_controller.GetTab(); }

  // The buttons' actions.
  void OnSearch() override;
  void OnEditPerson();
  // A search of the view (F3 to F8, F11) on the Diet tab, then the search field emptied.
  void RunSearchCommand(int command) override;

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The person's lines in the box: two to a row where the form has the room, else one to a row,
  // so that a small screen shows each whole.
  void PlaceInfoLines(int perRow);
  void OnEdit() override { OnEditPerson(); }
  // The controller's texts, tab layout and default button onto the widgets.
  void ShowState() override;
  void RunCommand(int id) override;

  QPointer<CPersonReportView> m_view;
  PersonWindowController m_controller;
  QTabBar* m_tabs;
  QGroupBox* m_info;
  QGridLayout* m_infoGrid = nullptr;
  QLayout* m_left = nullptr;
  std::vector<std::pair<QLabel*, QLabel*>> m_infoLines;  // caption, value
  int m_infoPerRow = 0;
  int m_twoPerRowWidth = 0;  // the box's width with two lines to a row
  QLabel* m_gender;
  QLabel* m_age;
  QLabel* m_height;
  QLabel* m_weight;
  QLabel* m_activity;
  QLabel* m_bmi;
};

}  // namespace reportdocuments
