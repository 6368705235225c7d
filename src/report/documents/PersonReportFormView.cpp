/*
 * Builds the form at the head of the person window and keeps its widgets in step with the window's
 * controller. Tab clicks, buttons and search keys come in here; the controller holds the current
 * tab, the header texts and the caption, and ShowState copies them onto the widgets. Commands go
 * on to the report view, held in a QPointer that is tested before use because the view can be
 * unset or gone. Whatever changes the controller has to call ShowState afterwards, or the widgets
 * keep showing the old state.
 */
#include "report/documents/PersonReportFormView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/PersonDoc.h"
#include "person/ExerciseList.h"
#include "person/Person.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportView.h"
#include "report/framework/FoodlistDocumentFKeysFormView.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/ItemEditCommands.h"
#include "windowbase/WaitCursor.h"

namespace reportdocuments {

namespace {

// The numbers of diet days and exercise-log entries, which Edit Person may change.
void CountLogs(const CPerson* person, int& days, int& entries) {
  // Without a person both counts are 0, so a comparison of before and after sees no change.
  days = person ? person->GetDietLogItemCount() : 0;
  entries = person ? person->GetExerciseLogItemCount() : 0;
}

}  // namespace

CPersonReportFormView::CPersonReportFormView(QWidget* parent)
    : CDocumentFormView(FormDefaultButton::AfterEdit::EditNotDefault, parent) {
  // The object name is the form id as text, "13121".
  setObjectName(QString::number(kFormId));
  MakeSearchField();
  MakeSearchButton();
  MakeMoreButton();
  MakeEditButton(tr("Edi&t Person..."));
  m_tabs = new QTabBar(this);
  m_tabs->setObjectName(QStringLiteral("1293"));
  m_tabs->setExpanding(false);
  m_tabs->setDrawBase(false);
  for (const char* name : {"Diet", "Exercises", "Clinical"}) m_tabs->addTab(QLatin1String(name));

  m_info = new QGroupBox(QLatin1String(kInfoTitle), this);
  m_gender = MakeFormText(1175, m_info);
  m_age = MakeFormText(1173, m_info);
  m_height = MakeFormText(1177, m_info);
  m_weight = MakeFormText(1168, m_info);
  m_activity = MakeFormText(1115, m_info);
  m_bmi = MakeFormText(1116, m_info);
  // The box is measured below before ShowState fills these labels, so the least width of 110
  // reserves room for the texts in advance.
  for (QLabel* value : {m_gender, m_age, m_height, m_weight, m_activity, m_bmi}) value->setMinimumWidth(110);
  m_infoGrid = new QGridLayout(m_info);
  m_infoGrid->setHorizontalSpacing(8);
  m_infoGrid->setVerticalSpacing(2);
  const struct {
    const char* caption;
    QLabel* value;
  } lines[] = {{"Gender:", m_gender},           {"Age:", m_age}, {"Height:", m_height}, {"Weight:", m_weight},
               {"Activity Level:", m_activity}, {"BMI:", m_bmi}};
  // The order of the pairs is the reading order in the box, since PlaceInfoLines computes each
  // line's cell from its position in this list.
  for (const auto& line : lines) m_infoLines.emplace_back(new QLabel(QLatin1String(line.caption), m_info), line.value);
  // The lines are laid out two to a row only to measure the box for resizeEvent, then put back to
  // one to a row, the arrangement the form starts with.
  PlaceInfoLines(2);
  m_twoPerRowWidth = m_info->sizeHint().width();
  PlaceInfoLines(1);
  // The least width is that of one line to a row; the form puts two to a row where it has the
  // room for them (resizeEvent).
  m_info->setMinimumWidth(m_info->sizeHint().width());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_searchButton);
  buttons->addWidget(m_more);
  buttons->addStretch(1);
  buttons->addWidget(m_edit);
  auto* left = new QVBoxLayout;
  m_left = left;
  left->addWidget(m_searchLabel);
  left->addWidget(m_search);
  left->addLayout(buttons);
  // The stretch pushes the tabs down, and the bottom margin of 0 below lets them sit on the form's
  // lower edge.
  left->addStretch(1);
  left->addWidget(m_tabs);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 0);
  layout->addLayout(left);
  layout->addWidget(m_info, 0, Qt::AlignTop);
  layout->addStretch(1);
  // What a tab hides keeps its place: the buttons and the tabs stay where they are.
  for (QWidget* hidden :
       {static_cast<QWidget*>(m_searchLabel), static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_more)}) {
    // sizePolicy() returns a copy, so the changed policy must be set back on the widget to take
    // effect.
    QSizePolicy policy = hidden->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hidden->setSizePolicy(policy);
  }

  // Connected only after the tabs were added: QTabBar emits currentChanged when its first tab goes
  // in, which would run SelectTab on a form still half built.
  connect(m_tabs, &QTabBar::currentChanged, this,
          [this](int index) { SelectTab(PersonWindowController::TabOfIndex(index)); });
  FinishForm();
}

CPersonReportFormView::~CPersonReportFormView() = default;

// Moves the existing labels to new cells without making new ones. Each line takes two grid
// columns, caption and value. With two to a row, the line at index 3 (Weight) goes to row 3 / 2 =
// 1 and column (3 % 2) * 2 = 2, its value to column 3; with one to a row it goes to row 3, columns
// 0 and 1.
void CPersonReportFormView::PlaceInfoLines(int perRow) {
  // resizeEvent asks on every resize, so an unchanged arrangement returns at once. The count
  // starts at 0, which lets the constructor's first call through.
  if (perRow == m_infoPerRow) return;
  m_infoPerRow = perRow;
  // All labels leave the grid before any is placed again, so no cell holds a label of the old
  // arrangement beside one of the new.
  for (const auto& [caption, value] : m_infoLines) {
    m_infoGrid->removeWidget(caption);
    m_infoGrid->removeWidget(value);
  }
  int index = 0;
  for (const auto& [caption, value] : m_infoLines) {
    const int row = index / perRow;
    const int column = (index % perRow) * 2;
    m_infoGrid->addWidget(caption, row, column);
    m_infoGrid->addWidget(value, row, column + 1);
    ++index;
  }
  m_infoGrid->invalidate();
}

void CPersonReportFormView::resizeEvent(QResizeEvent* event) {
  // Two lines to a row need the left column's width, the box's at two to a row, and the room
  // between and around them.
  const QMargins margins = layout()->contentsMargins();
  // A layout may report a negative spacing when the style decides it, hence the floor of 0.
  const int need = margins.left() + m_left->sizeHint().width() + std::max(0, layout()->spacing()) + m_twoPerRowWidth +
                   margins.right();
  PlaceInfoLines(width() >= need ? 2 : 1);
  CDocumentFormView::resizeEvent(event);
}

// RefreshHeader returns early without a person or document, and the caption is set after it, so
// ShowState runs once more here to put the caption on the pane in either case.
void CPersonReportFormView::OnInitialUpdate() {
  RefreshHeader();
  const CPerson* person = m_view ? m_view->GetPerson() : nullptr;
  m_controller.SetInitialCaption(person ? person->GetName() : QString());
  ShowState();
}

// Reads the unit system anew at each call, so a changed preference shows at the next refresh.
// Without a person or a document the last texts stay as they are.
void CPersonReportFormView::RefreshHeader() {
  const CPerson* person = m_view ? m_view->GetPerson() : nullptr;
  const CTARQDocument* document = m_view ? m_view->GetViewDocument() : nullptr;
  if (!person || !document) return;
  const int unit = util::Preferences().GetStandardOfMeasure();
  m_controller.RefreshHeader(ReadPersonHeader(person->GetProfile(), unit), document->GetItemName());
  ShowState();
}

void CPersonReportFormView::ShowState() {
  const PersonHeaderTexts& header = m_controller.GetHeader();
  m_gender->setText(header.gender);
  m_age->setText(header.age);
  m_height->setText(header.height);
  m_weight->setText(header.weight);
  m_activity->setText(header.activityLevel);
  m_bmi->setText(header.bmi);
  const PersonTabLayout layout = PersonWindowController::GetTabLayout(m_controller.GetTab());
  m_searchLabel->setVisible(layout.searchFieldVisible);
  m_search->setVisible(layout.searchFieldVisible);
  m_more->setVisible(layout.moreVisible);
  // The button keeps its mnemonic on every tab.
  m_searchButton->setText(QLatin1Char('&') + layout.searchButtonText);
  ShowDefaultButton();
  // The caption belongs to the pane that holds the form, so it is set on the parent widget; a form
  // without a parent skips it.
  if (auto* pane = qobject_cast<QWidget*>(parent())) pane->setWindowTitle(m_controller.GetPaneCaption());
}

// Serves both a click on a tab and a call from code. The controller learns the tab first because
// ShowState reads it from there. The casts rely on PersonTab's values following the order in which
// the constructor adds the tabs.
void CPersonReportFormView::SelectTab(PersonTab tab) {
  windowbase::WaitCursor wait;
  m_controller.SetTab(tab);
  if (m_tabs->currentIndex() != static_cast<int>(tab)) {
    // After a click the bar already shows the tab and this block is skipped. When code chose the
    // tab, the blocker keeps setCurrentIndex from emitting currentChanged and entering SelectTab a
    // second time.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(static_cast<int>(tab));
  }
  const PersonTabLayout layout = PersonWindowController::GetTabLayout(tab);
  if (m_view) m_view->SetCurrentSection(layout.section);
  if (util::Preferences().GetShowFunctionKeysLegend() && m_view)
    if (CPersonReportChildFrame* frame = m_view->GetPersonFrame())
      if (CFoodlistDocumentFKeysFormView* keys = frame->GetFKeysView()) keys->GetEdit()->setPlainText(layout.legend);
  ShowState();
}

void CPersonReportFormView::RunCommand(int id) {
  if (m_view) m_view->RunWindowCommand(id);
}

void CPersonReportFormView::OnSearch() {
  switch (m_controller.GetTab()) {
    case PersonTab::Diet:
      RunCommand(CFoodlistDocumentReportView::CommandNameCode);
      // The field is emptied after the command has run, so its text is still there while the
      // command works.
      ResetSearchField();
      break;
    case PersonTab::Exercises:
      RunCommand(CPersonReportChildFrame::kCommandAddItem);
      break;
    case PersonTab::Clinical:
      RunCommand(CPersonReportChildFrame::kCommandAddItem);
      break;
  }
}

void CPersonReportFormView::RunSearchCommand(int command) {
  // On a tab where the search keys are off, the command is dropped without a message.
  if (m_controller.SearchKeysActive()) CDocumentFormView::RunSearchCommand(command);
}

// Counts the days and log entries before and after the edit and lets the controller decide from
// the two pairs whether the grid must be rebuilt; 3 days before and 4 after, for example, reach it
// as they are. The header is read again whatever the edit did.
void CPersonReportFormView::OnEditPerson() {
  int daysBefore = 0, entriesBefore = 0;
  CountLogs(m_view ? m_view->GetPerson() : nullptr, daysBefore, entriesBefore);
  if (m_view)
    windowbase::RunEditItem(windowbase::kCommandEditPerson, m_view,
                            dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()));
  RefreshHeader();
  int daysAfter = 0, entriesAfter = 0;
  CountLogs(m_view ? m_view->GetPerson() : nullptr, daysAfter, entriesAfter);
  // The view is tested again because the QPointer turns null if the view was destroyed during the
  // edit.
  if (m_view && m_controller.RebuildAfterEdit(daysBefore, daysAfter, entriesBefore, entriesAfter))
    m_view->RefreshCurrentSection();
  OnEditDone();
  ShowState();
}

}  // namespace reportdocuments
