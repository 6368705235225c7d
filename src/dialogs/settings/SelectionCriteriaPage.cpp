#include "dialogs/settings/SelectionCriteriaPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "controls/SelectGroupsDialog.h"
#include "dialogs/settings/DocOptionsPage.h"
#include "dialogs/settings/SelectionCriteriaRules.h"
#include "food/ProxyBaseFood.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "platform/SystemTime.h"
#include "shell/SelectedDocsDialog.h"
#include "shell/SelectionCriteriaLayout.h"
#include "shell/SelectionSummary.h"
#include "windowbase/BrowseFileDialog.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

// The program's "Select Groups " dialog, modal and without a parent.
bool RunSelectGroupsDialog(int groupType, const CLongVector& initial, CLongVector& chosen) {
  CSelectGroupsDialog dialog(groupType, initial);
  if (dialog.exec() != QDialog::Accepted) return false;
  chosen = dialog.GetSelectedKeys();
  return true;
}

CSelectionCriteriaPage::GroupChooser& Chooser() {
  static CSelectionCriteriaPage::GroupChooser chooser = RunSelectGroupsDialog;
  return chooser;
}

CSelectionCriteriaPage::GroupNamer& Namer() {
  static CSelectionCriteriaPage::GroupNamer namer;
  return namer;
}

// The names of the groups, joined by ", ".
QString GroupNamesOf(const CVardolinDoc& document) {
  if (Namer()) return Namer()(document.GetSelectedGroups());
  SelectionSummary summary;
  summary.RefreshFrom(document);
  return summary.groups;
}

// A message style of the document (a message box's icon bits) as the prompt's icon.
platform::PromptIcon IconOfStyle(int style) {
  switch (style & 0xF0) {
    case 0x10:
      return platform::PromptIcon::Error;
    case 0x20:
      return platform::PromptIcon::Question;
    case 0x30:
      return platform::PromptIcon::Warning;
    case 0x40:
      return platform::PromptIcon::Information;
    default:
      return platform::PromptIcon::None;
  }
}

}  // namespace

QDate PickerDateOf(const SYSTEMTIME& date) {
  const QDate day(date.wYear, date.wMonth, date.wDay);
  return day.isValid() ? day : QDate::currentDate();
}

SYSTEMTIME SystemDateOf(const QDate& date) {
  SYSTEMTIME time;
  time.wYear = static_cast<uint16_t>(date.year());
  time.wMonth = static_cast<uint16_t>(date.month());
  time.wDay = static_cast<uint16_t>(date.day());
  time.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
  return time;
}

void CSelectionCriteriaPage::SetGroupChooser(GroupChooser chooser) {
  Chooser() = chooser ? std::move(chooser) : GroupChooser(RunSelectGroupsDialog);
}

void CSelectionCriteriaPage::SetGroupNamer(GroupNamer namer) { Namer() = std::move(namer); }

CSelectionCriteriaPage::CSelectionCriteriaPage(CVardolinDoc* document, QWidget* parent)
    : CSelectionCriteriaPage(document, false, parent) {}

CSelectionCriteriaPage::CSelectionCriteriaPage(CVardolinDoc* document, bool wizardMode, QWidget* parent)
    : CTARQPropertyPage(1333, 0, wizardMode, QStringLiteral("Selection Criteria")), m_document(document) {
  setParent(parent);
  const auto named = [](QWidget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
  };
  m_method = new QButtonGroup(this);
  m_all = new QRadioButton(QStringLiteral("Select all Records"), this);
  m_byKeyFile = new QRadioButton(QStringLiteral("Select by Key File"), this);
  m_byCriteria = new QRadioButton(QStringLiteral("Select by Multiple Criteria"), this);
  named(m_all, 1059);
  named(m_byKeyFile, 1060);
  named(m_byCriteria, 1061);
  m_method->addButton(m_all, 0);
  m_method->addButton(m_byKeyFile, 1);
  m_method->addButton(m_byCriteria, 2);
  m_keyFile = new QLineEdit(this);
  named(m_keyFile, 1009);
  m_keyFile->setEnabled(false);  // filled by Browse... only
  m_browse = new QPushButton(QStringLiteral("Browse..."), this);
  named(m_browse, 1515);
  m_useName = new QCheckBox(QStringLiteral("Name:"), this);
  named(m_useName, 1033);
  m_name = new QLineEdit(this);
  named(m_name, 1006);
  m_useCreation = new QCheckBox(QStringLiteral("Creation Date:"), this);
  named(m_useCreation, 1031);
  m_useModified = new QCheckBox(QStringLiteral("Modified Date:"), this);
  named(m_useModified, 1034);
  const auto picker = [this, &named](int id) {
    auto* edit = new QDateEdit(this);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    named(edit, id);
    return edit;
  };
  m_creationFrom = picker(1005);
  m_creationTo = picker(1003);
  m_modifiedFrom = picker(1403);
  m_modifiedTo = picker(1004);
  m_useGroups = new QCheckBox(QStringLiteral("Groups:"), this);
  named(m_useGroups, 1032);
  m_groups = new QLineEdit(this);
  named(m_groups, 1007);
  m_groups->setReadOnly(true);
  m_selectGroups = new QPushButton(QStringLiteral("Select..."), this);
  named(m_selectGroups, 1008);
  auto* matchGroup = new QButtonGroup(this);
  m_matchAll = new QRadioButton(QStringLiteral("Include ALL groups (AND)"), this);
  m_matchAny = new QRadioButton(QStringLiteral("Include ANY group (OR)"), this);
  named(m_matchAll, 2025);
  named(m_matchAny, 2026);
  matchGroup->addButton(m_matchAll, 0);
  matchGroup->addButton(m_matchAny, 1);
  m_includeEmpty = new QCheckBox(QStringLiteral("Include Empty Rows"), this);
  named(m_includeEmpty, 1072);
  m_includeEmpty->setChecked(true);
  m_test = new QPushButton(QStringLiteral("Test..."), this);
  named(m_test, 1510);

  SelectionCriteriaControls controls{m_all,          m_byKeyFile,   m_byCriteria,   m_keyFile,    m_useName,
                                     m_name,         m_useCreation, m_creationFrom, m_creationTo, m_useModified,
                                     m_modifiedFrom, m_modifiedTo,  m_useGroups,    m_groups,     m_matchAll,
                                     m_matchAny,     m_includeEmpty};
  controls.browse = m_browse;
  controls.selectGroups = m_selectGroups;
  controls.test = m_test;
  LayOutSelectionCriteria(this, controls);

  connect(m_method, &QButtonGroup::idClicked, this, [this] { OnSelectionMethod(); });
  connect(m_browse, &QPushButton::clicked, this, &CSelectionCriteriaPage::OnBrowseKeyFile);
  connect(m_selectGroups, &QPushButton::clicked, this, &CSelectionCriteriaPage::OnSelectGroups);
  connect(m_test, &QPushButton::clicked, this, &CSelectionCriteriaPage::OnTest);
  connect(m_keyFile, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_document->SetKeyFile(text);
    PageChanged();
  });
  connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_document->SetNameCriterion(text);
    PageChanged();
  });
  for (QDateEdit* edit : {m_creationFrom, m_creationTo, m_modifiedFrom, m_modifiedTo})
    connect(edit, &QDateEdit::dateChanged, this, [this, edit] { StoreDate(edit); });
  const struct {
    QCheckBox* box;
    void (CVardolinDoc::*store)(int);
  } checks[] = {{m_useName, &CVardolinDoc::SetUseNameCriterion},
                {m_useCreation, &CVardolinDoc::SetUseCreationDates},
                {m_useModified, &CVardolinDoc::SetUseModifiedDates},
                {m_useGroups, &CVardolinDoc::SetUseGroups},
                {m_includeEmpty, &CVardolinDoc::SetIncludeEmptyRows}};
  for (const auto& check : checks) {
    connect(check.box, &QCheckBox::clicked, this, [this, box = check.box, store = check.store] {
      (m_document->*store)(box->isChecked() ? 1 : 0);
      PageChanged();
    });
  }
  connect(matchGroup, &QButtonGroup::idClicked, this, [this](int id) {
    m_document->SetGroupsMatchAny(id);
    PageChanged();
  });
}

QWidget* CSelectionCriteriaPage::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CSelectionCriteriaPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  Load();
  SetInitialized(true);
}

int CSelectionCriteriaPage::RefreshFromData() {
  Load();
  return 1;
}

void CSelectionCriteriaPage::Load() {
  m_loading = true;
  const int method = m_document->GetSelectionMethod();
  if (QAbstractButton* button = m_method->button(method)) {
    button->setChecked(true);
  } else {
    // A method the page does not offer checks none of the three.
    m_method->setExclusive(false);
    for (QAbstractButton* each : m_method->buttons()) each->setChecked(false);
    m_method->setExclusive(true);
  }
  m_keyFile->setText(m_document->GetKeyFile());
  m_useName->setChecked(m_document->GetUseNameCriterion() != 0);
  m_name->setText(m_document->GetNameCriterion());
  m_useCreation->setChecked(m_document->GetUseCreationDates() != 0);
  m_creationFrom->setDate(PickerDateOf(m_document->GetCreationFrom()));
  m_creationTo->setDate(PickerDateOf(m_document->GetCreationTo()));
  m_useModified->setChecked(m_document->GetUseModifiedDates() != 0);
  m_modifiedFrom->setDate(PickerDateOf(m_document->GetModifiedFrom()));
  m_modifiedTo->setDate(PickerDateOf(m_document->GetModifiedTo()));
  m_useGroups->setChecked(m_document->GetUseGroups() != 0);
  m_groups->setText(GroupNamesOf(*m_document));
  (m_document->GetGroupsMatchAny() != 0 ? m_matchAny : m_matchAll)->setChecked(true);
  m_includeEmpty->setChecked(m_document->GetIncludeEmptyRows() != 0);
  m_loading = false;
  EnableControls();
}

int CSelectionCriteriaPage::SelectionMethod() const {
  const int id = m_method->checkedId();
  return id >= 0 ? id : m_document->GetSelectionMethod();
}

void CSelectionCriteriaPage::EnableControls() {
  const SelectionCriteriaEnabling enabling = SelectionCriteriaRules::EnablingFor(SelectionMethod());
  m_browse->setEnabled(enabling.Browse);
  for (QWidget* control : std::initializer_list<QWidget*>{m_useName, m_useCreation, m_useModified, m_useGroups, m_name,
                                                          m_creationFrom, m_creationTo, m_modifiedFrom, m_modifiedTo,
                                                          m_selectGroups, m_groups, m_matchAll, m_matchAny})
    control->setEnabled(enabling.Criteria);
  m_includeEmpty->setEnabled(enabling.IncludeEmptyRows);
}

void CSelectionCriteriaPage::OnSelectionMethod() {
  m_document->SetSelectionMethod(SelectionMethod());
  EnableControls();
  UpdateFinish();
}

void CSelectionCriteriaPage::PageChanged() {
  SetModified();
  UpdateFinish();
}

void CSelectionCriteriaPage::UpdateFinish() {
  // A wizard's Finish, greyed by a failed check, comes back as soon as the page is right again.
  CTARQPropertySheet* sheet = GetSheet();
  if (!IsInitialized() || m_loading || !sheet || !sheet->IsWizard()) return;
  sheet->SetFinishEnabled(SelectionCriteriaRules::Check(CurrentValues()).Valid);
  sheet->UpdateWizardButtons();
}

SelectionCriteriaValues CSelectionCriteriaPage::CurrentValues() const {
  SelectionCriteriaValues values;
  values.SelectionMethod = SelectionMethod();
  values.KeyFile = m_keyFile->text();
  values.UseName = m_useName->isChecked();
  values.Name = m_name->text();
  values.UseCreationDates = m_useCreation->isChecked();
  values.UseModifiedDates = m_useModified->isChecked();
  values.UseGroups = m_useGroups->isChecked();
  values.GroupNames = m_groups->text();
  return values;
}

void CSelectionCriteriaPage::SetKeyFile(const QString& path) {
  m_loading = true;
  m_keyFile->setText(path);
  m_loading = false;
  m_document->SetKeyFile(path);
  UpdateFinish();
}

void CSelectionCriteriaPage::OnBrowseKeyFile() {
  CBrowseFileDialog dialog(true, QStringLiteral("txt"), QString(), CDocOptionsPage::TextFileFilter(), this);
  dialog.setWindowTitle(QStringLiteral("Select Key File"));
  if (dialog.exec() != QDialog::Accepted) return;
  SetKeyFile(dialog.GetPathName());
}

void CSelectionCriteriaPage::StoreDate(QDateEdit* picker) {
  if (m_loading) return;
  const SYSTEMTIME date = SystemDateOf(picker->date());
  if (picker == m_creationFrom)
    m_document->SetCreationFrom(date);
  else if (picker == m_creationTo)
    m_document->SetCreationTo(date);
  else if (picker == m_modifiedFrom)
    m_document->SetModifiedFrom(date);
  else
    m_document->SetModifiedTo(date);
  PageChanged();
}

void CSelectionCriteriaPage::OnSelectGroups() {
  if (!Chooser()) return;
  CLongVector chosen;
  const int groupType = SelectionCriteriaRules::GroupTypeFor(m_document->GetOperation());
  if (!Chooser()(groupType, m_document->GetSelectedGroups(), chosen)) return;
  m_document->SetSelectedGroups(chosen);
  m_groups->setText(GroupNamesOf(*m_document));
  PageChanged();
}

void CSelectionCriteriaPage::OnTest() {
  CProxyBaseFoodList items;
  if (!m_document->SelectExportItems(items)) {
    platform::ShowMessage(m_document->GetLastMessage(), IconOfStyle(m_document->GetLastMessageStyle()));
    return;
  }
  CSelectedDocsDialog dialog(items, this);
  dialog.exec();
}

void CSelectionCriteriaPage::OnOK() { SetModified(); }

bool CSelectionCriteriaPage::ValidateData(PageValidationInfo& info) {
  if (!IsInitialized()) return true;
  CTARQPropertySheet* sheet = GetSheet();
  const bool wizard = sheet && sheet->IsWizard();
  if (wizard) sheet->SetFinishEnabled(false);
  const SelectionCriteriaCheck check = SelectionCriteriaRules::Check(CurrentValues());
  if (!check.Message.isEmpty()) info.Set(Control(check.ControlId), check.Message, platform::PromptIcon::Warning);
  if (check.Valid && wizard) sheet->SetFinishEnabled(true);
  return check.Valid;
}
