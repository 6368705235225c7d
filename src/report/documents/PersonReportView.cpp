#include "report/documents/PersonReportView.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QStackedWidget>

#include "app/TARQDocument.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "person/ExerciseList.h"
#include "person/Person.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportControl.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonRowCommands.h"
#include "report/documents/RecipeWindowController.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportSectionList.h"
#include "settings/ItemLoading.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/WaitCursor.h"
#include "windowbase/WindowState.h"

namespace reportdocuments {

namespace {

constexpr int kTabSections[] = {kDietSection, kExercisesSection, kClinicalSection};

// The first selected row's key (its first cell's item data), -1 without a selection.
int FirstSelectedKey(const reportframework::ReportModel& model) {
  const std::vector<reportframework::ReportRecord*> selected = model.GetSelectedRecords();
  if (selected.empty()) return -1;
  const reportframework::ReportRecordItem* item = selected.front()->GetItem(0);
  return item ? static_cast<int>(item->GetItemData()) : -1;
}

// The exercise-log entry of the item key, days and their activities alike; null for none.
CExerciseListItem* FindExerciseEntry(const CPerson& person, int itemKey) {
  const CExerciseLog* log = person.GetExerciseLog();
  int index = -1;
  return log && itemKey > 0 ? log->FindItemByItemKey(itemKey, index, true) : nullptr;
}

}  // namespace

CPersonReportView::CPersonReportView(reportframework::FoodlistEditServices services, QWidget* parent)
    : CFoodlistDocumentReportView(2, parent), m_handler(this, std::move(services)) {
  SetCaptionFormat(QString::fromLatin1(kCaptionFormat));
  m_stack = new QStackedWidget(this);
  setCentralWidget(m_stack);
  // F1 in the window: the person window's page.
  Commands().On(windowbase::kCommandHelp, [] { windowbase::OpenHelpTopic(CPersonReportFormView::kFormId); });
}

// The grids are the sections': the handler (a member) deletes them with its sections, before
// the widget base would delete them as children of the stack.
CPersonReportView::~CPersonReportView() = default;

CPersonReportChildFrame* CPersonReportView::GetPersonFrame() const {
  return dynamic_cast<CPersonReportChildFrame*>(GetReportFrame());
}

void CPersonReportView::SetFormView(CPersonReportFormView* form) { m_form = form; }

CPersonReportFormView* CPersonReportView::GetFormView() const { return m_form.data(); }

QWidget* CPersonReportView::GetDocumentReportFormView() { return m_form.data(); }

QString CPersonReportView::GetSearchText() { return m_form ? m_form->GetSearchText() : QString(); }

PersonTab CPersonReportView::GetTab() const {
  switch (m_currentSection) {
    case kExercisesSection:
      return PersonTab::Exercises;
    case kClinicalSection:
      return PersonTab::Clinical;
    default:
      return PersonTab::Diet;
  }
}

CReportControl* CPersonReportView::GetSectionGrid(int id) const {
  auto* section = dynamic_cast<CReportControlSection*>(
      const_cast<CPersonReportHandler&>(m_handler).GetReportSectionList().FindSection(id));
  return section ? dynamic_cast<CReportControl*>(section->GetReportControl()) : nullptr;
}

void CPersonReportView::OnInitialUpdate() {
  CTARQDocument* document = GetViewDocument();
  m_handler.AttachView(document);
  CReportSectionList& sections = m_handler.GetReportSectionList();
  for (const int id : kTabSections) {
    auto* section = dynamic_cast<CReportControlSection*>(sections.FindSection(id));
    auto* grid = section ? dynamic_cast<CPersonReportControl*>(section->GetReportControl()) : nullptr;
    if (!grid) continue;
    grid->SetView(this);
    if (CReportControlHandler* own = section->GetReportControlHandler()) own->AttachReportControl(grid, document);
    m_stack->addWidget(grid);
    if (id == kDietSection) {
      // Each grid told the handler it was its grid; the clipboard's rows are the diet's.
      m_handler.SetGrid(&grid->GetModel());
      connect(grid->header(), &QHeaderView::sectionClicked, this, [this, grid](int column) {
        const reportframework::ReportColumn* clicked = grid->GetModel().GetColumn(column);
        if (clicked && clicked->GetItemIndex() == 0) ToggleAllDays();
      });
      // The box changes inside the grid's own click handling: the day and the views (which
      // fill the grid again) change once that is over.
      grid->GetModel().SetItemEditedHandler([this](reportframework::ReportRecordItem& item, int) {
        if (!item.HasCheckBox()) return;
        const int key = static_cast<int>(item.GetItemData());
        const bool include = item.IsChecked();
        QMetaObject::invokeMethod(
            this, [this, key, include] { SetDayIncluded(key, include); }, Qt::QueuedConnection);
      });
    }
  }
  sections.SetView(this);
  SetCurrentSection(kDietSection);
  m_handler.SetDialogParent(window());
  CFoodlistDocumentReportView::OnInitialUpdate();
  if (m_form) m_form->OnInitialUpdate();
}

void CPersonReportView::SetCurrentSection(int id, bool show) {
  CReportControl* grid = GetSectionGrid(id);
  if (!grid) return;
  windowbase::WaitCursor wait;
  m_currentSection = id;
  SelectReportControl(grid);
  m_handler.GetReportSectionList().SetRefreshingId(id);
  if (show) m_stack->setCurrentWidget(grid);
}

void CPersonReportView::RefreshCurrentSection() {
  m_handler.Refresh(m_currentSection == kDietSection        ? 1
                    : m_currentSection == kExercisesSection ? kExercisesHint
                                                            : kClinicalHint);
}

void CPersonReportView::OnFrameActivated() {
  CFoodlistDocumentReportView::OnFrameActivated();
  if (m_form && GetTab() != PersonTab::Clinical) m_form->FocusSearchField();
}

void CPersonReportView::SetupReportControl() {
  CReportControl* current = GetReportControl();
  for (const int id : kTabSections) {
    CReportControl* grid = GetSectionGrid(id);
    if (!grid) continue;
    SelectReportControl(grid);
    CFoodlistDocumentReportView::SetupReportControl();
    grid->header()->setStretchLastSection(false);
    grid->GetModel().SetAutoColumnSizing(false);
    grid->GetModel().SetHeaderVisible(true);
    grid->header()->show();
    grid->SetSelectionEnabled(true);
    grid->SetMultipleSelection(true);
  }
  // The check box and the item name of the Diet grid stay in view.
  GetLayoutFlags().freezeColumnsCount = 2;
  if (CReportControl* diet = GetSectionGrid(kDietSection)) diet->SetFreezeColumnsCount(2);
  SelectReportControl(current);
}

void CPersonReportView::OnUpdate(int hint) {
  CFoodlistDocumentReportView::OnUpdate(hint);
  if (m_form) m_form->RefreshHeader();
  if (CPersonReportChildFrame* frame = GetPersonFrame())
    if (CFoodlistDocumentNotesFormView* notes = frame->GetNotesView()) notes->RefreshNotes();
  const CPreferences& prefs = util::Preferences();
  const bool showDays = prefs.GetShowPersonDays() == 1;
  const bool showMeals = prefs.GetShowPersonMeals() == 1;
  if (CPerson* person = GetPerson()) {
    person->SetShowIntakeDays(showDays);
    person->SetShowMeals(showMeals);
  }
  m_handler.SetShowFlags(showDays, showMeals);
  m_handler.Refresh(hint);
  ApplyPanePreferences();
}

void CPersonReportView::ApplyPanePreferences() {
  if (CPersonReportChildFrame* frame = GetPersonFrame())
    ApplyDocumentPanePreferences(*frame, PersonWindowController::kNotesPaneHeight,
                                 PersonWindowController::kFKeysPaneHeight);
}

void CPersonReportView::ShowPrintPreview() {
  if (RefusePreviewWithoutSections()) {
    windowbase::WindowState().ShowReportPreferences(kSectionsPage);
    return;
  }
  CFoodlistDocumentReportView::ShowPrintPreview();
}

void CPersonReportView::OnGridRowDoubleClicked(const reportframework::ReportRecord&) { ModifyRow(); }

bool CPersonReportView::RunWindowCommand(int id) { return RunDocumentWindowCommand(*this, GetPersonFrame(), id); }

// ---- The row operations -----------------------------------------------------------------------

int CPersonReportView::SelectedRowKey() const {
  const CReportControl* grid = GetReportControl();
  return grid ? FirstSelectedKey(grid->GetModel()) : -1;
}

void CPersonReportView::SelectRow(int key) {
  CReportControl* grid = GetReportControl();
  if (grid && key > 0) m_handler.SelectRowByKey(grid->GetModel(), key);
}

void CPersonReportView::DocumentChanged(int hint) {
  CTARQDocument* document = GetViewDocument();
  if (!document) return;
  document->SetModifiedFlag(true);
  document->UpdateAllViews(nullptr, hint);
}

void CPersonReportView::ResetSearchField() {
  if (m_form) m_form->ResetSearchField();
}

void CPersonReportView::AddRow(const QString& searchText) {
  CReportControl* grid = GetReportControl();
  CPerson* person = GetPerson();
  if (!grid || !person) return;
  switch (GetTab()) {
    case PersonTab::Diet:
      m_handler.AddItem(grid->GetModel(), searchText);
      break;
    case PersonTab::Exercises: {
      // A new entry goes into the day of the selected row (the day itself, or the activity's).
      int parentDay = -1;
      if (const CExerciseListItem* entry = FindExerciseEntry(*person, SelectedRowKey())) {
        if (entry->GetObjectKey().GetType() == ObjExerciseDay)
          parentDay = entry->GetItemKey();
        else if (const CExerciseListItem* day = person->GetExerciseLog()->FindEntryContainingItem(entry))
          parentDay = day->GetItemKey();
      }
      const int key = AddExercise(*person, searchText, parentDay, [](const ObjectKey& activity) {
        CExerciseDayItemFactory factory;
        std::unique_ptr<CExerciseListItem> entry;
        util::ItemLoading().CreateExerciseListItem(-1, activity, false, factory, entry);
        return entry;
      });
      if (key == -1) return;
      DocumentChanged(kExercisesHint);
      grid->GetModel().ExpandAll(true);
      SelectRow(key);
      break;
    }
    case PersonTab::Clinical: {
      const int key = AddClinicalEntry(*person);
      if (key == -1) return;
      DocumentChanged(kClinicalHint);
      SelectRow(key);
      break;
    }
  }
}

void CPersonReportView::ModifyRow() {
  CReportControl* grid = GetReportControl();
  CPerson* person = GetPerson();
  if (!grid || !person) return;
  switch (GetTab()) {
    case PersonTab::Diet:
      m_handler.ModifySelected(grid->GetModel());
      break;
    case PersonTab::Exercises: {
      const int key = SelectedRowKey();
      if (!ModifyExerciseRow(*person, key)) return;
      DocumentChanged(kExercisesHint);
      SelectRow(key);
      break;
    }
    case PersonTab::Clinical: {
      const int key = ModifyClinicalEntry(*person, SelectedRowKey());
      if (key == -1) return;
      DocumentChanged(kClinicalHint);
      SelectRow(key);
      break;
    }
  }
}

void CPersonReportView::DeleteRows() {
  CReportControl* grid = GetReportControl();
  CPerson* person = GetPerson();
  if (!grid || !person) return;
  switch (GetTab()) {
    case PersonTab::Diet:
      m_handler.DeleteSelected(grid->GetModel(), true);
      break;
    case PersonTab::Exercises:
      if (DeleteExerciseRow(*person, SelectedRowKey())) DocumentChanged(kExercisesHint);
      break;
    case PersonTab::Clinical:
      if (DeleteClinicalEntry(*person, SelectedRowKey())) DocumentChanged(kClinicalHint);
      break;
  }
  ResetSearchField();
}

void CPersonReportView::AddDay() {
  CPerson* person = GetPerson();
  if (!person) return;
  int key = -1;
  int hint = 1;
  switch (GetTab()) {
    case PersonTab::Diet:
      if (const CFoodlistItem* day = person->AddNewIntakeDay()) key = day->GetItemKey();
      break;
    case PersonTab::Exercises:
      if (const CExerciseListItem* day = person->AddNewExerciseDay()) key = day->GetItemKey();
      hint = kExercisesHint;
      break;
    case PersonTab::Clinical:
      return;
  }
  if (key == -1) return;
  DocumentChanged(hint);
  SelectRow(key);
}

PersonCommandFacts CPersonReportView::GetCommandFacts() {
  PersonCommandFacts facts;
  CReportControl* grid = GetReportControl();
  CPerson* person = GetPerson();
  if (!grid || !person) return facts;
  facts.inPrintPreview = IsInPrintPreview();
  facts.showPersonDays = util::Preferences().GetShowPersonDays() == 1;
  facts.dietDayCount = person->GetDietLogItemCount();
  facts.exerciseEntryCount = person->GetExerciseLogItemCount();
  reportframework::ReportModel& model = grid->GetModel();
  facts.rowCount = model.GetRecordCount();
  switch (GetTab()) {
    case PersonTab::Diet: {
      const CFoodlistItem* item = m_handler.GetSelectedItem(model, 0);
      facts.itemSelected = item != nullptr;
      facts.selectedType = item ? item->GetObjectKey().GetType() : -1;
      facts.itemLoaded = item && item->IsLoaded();
      facts.modifyAccepted = m_handler.CanModify(model);
      facts.deletableRows = m_handler.GetSelectedCount(model);
      facts.previewAvailable = m_handler.CanPreview(model);
      facts.openAvailable = m_handler.CanOpen(model);
      break;
    }
    case PersonTab::Exercises: {
      const CExerciseListItem* entry = FindExerciseEntry(*person, FirstSelectedKey(model));
      facts.itemSelected = entry != nullptr;
      facts.selectedType = entry ? entry->GetObjectKey().GetType() : -1;
      facts.deletableRows = entry ? 1 : 0;
      break;
    }
    case PersonTab::Clinical:
      facts.itemSelected = FirstSelectedKey(model) > 0;
      facts.deletableRows = facts.itemSelected ? 1 : 0;
      break;
  }
  return facts;
}

// ---- Days in the analysis -----------------------------------------------------------------------

void CPersonReportView::SetDayIncluded(int itemKey, bool include) {
  CFoodlistItem* day = m_handler.FindDietDay(itemKey);
  if (!day || day->GetIncludeInAnalysis() == include) return;
  day->SetIncludeInAnalysis(include);
  DocumentChanged(0);
}

void CPersonReportView::ToggleAllDays() {
  if (m_handler.IncludeAllDays(!m_handler.AreAllDaysIncluded())) DocumentChanged(0);
}

// ---- Layouts --------------------------------------------------------------------------------------

QString CPersonReportView::LayoutElementName(int sectionId) {
  QString name = QStringLiteral("CPersonReportView_");
  switch (sectionId) {
    case kDietSection:
      return name + QStringLiteral("Diet");
    case kExercisesSection:
      return name + QStringLiteral("Exercises");
    case kClinicalSection:
      return name + QStringLiteral("Clinical");
    default:
      return name;
  }
}

void CPersonReportView::SaveLayout() {
  std::vector<reportframework::ReportLayoutSection> layouts;
  CReportSectionList& sections = m_handler.GetReportSectionList();
  for (int i = 0; i < sections.GetSectionCount(); ++i) {
    const int id = sections.GetSectionAt(i)->GetId();
    if (id < kDietSection || id > kClinicalSection) continue;
    if (CReportControl* grid = GetSectionGrid(id))
      layouts.push_back({LayoutElementName(id), &grid->GetModel(), GetLayoutFlags()});
  }
  QString why;
  if (!layouts.empty() && !reportframework::SaveReportLayouts(reportframework::ReportLayoutFilePath(), layouts, &why))
    reportframework::ShowReportLayoutSaveFailure(why);
}

void CPersonReportView::LoadLayout() {
  std::vector<reportframework::ReportLayoutTarget> targets;
  CReportSectionList& sections = m_handler.GetReportSectionList();
  for (int i = 0; i < sections.GetSectionCount(); ++i) {
    const int id = sections.GetSectionAt(i)->GetId();
    CReportControl* grid = GetSectionGrid(id);
    // A section of another id has no element: the load stops there.
    if (id < kDietSection || id > kClinicalSection || !grid) break;
    targets.push_back({LayoutElementName(id), &grid->GetModel(), nullptr});
  }
  reportframework::LoadReportLayouts(reportframework::ReportLayoutFilePath(), targets);
}

}  // namespace reportdocuments
