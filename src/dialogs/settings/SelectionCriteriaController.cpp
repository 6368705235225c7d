/*
 * Carries the selection criteria between the document and a plain form. Load reads them all at
 * once, while a Store method writes one changed setting straight to the document, so there is no
 * separate save step. The document's flags are numbers and its dates SYSTEMTIME values; the
 * conversions to bool and QDate are made here.
 */
#include "dialogs/settings/SelectionCriteriaController.h"

#include "importexport/VardolinDoc.h"
#include "platform/SystemTime.h"

// A date that QDate finds invalid, such as one of all zeros or 31 February, is shown as today.
// Load does not write that day back, so the document keeps its own value until StoreDate is
// called.
QDate PickerDateOf(const SYSTEMTIME& date) {
  const QDate day(date.wYear, date.wMonth, date.wDay);
  return day.isValid() ? day : QDate::currentDate();
}

SYSTEMTIME SystemDateOf(const QDate& date) {
  SYSTEMTIME time;
  time.wYear = static_cast<uint16_t>(date.year());
  time.wMonth = static_cast<uint16_t>(date.month());
  time.wDay = static_cast<uint16_t>(date.day());
  // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6. The remainder
  // turns 7 into 0 and leaves the other days alone.
  time.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
  return time;
}

// The caller supplies the text for the groups, as the document is given group keys and not names.
SelectionCriteriaForm SelectionCriteriaController::Load(const QString& groupNames) const {
  SelectionCriteriaForm form;
  const int method = m_document.GetSelectionMethod();
  // A stored method outside 0 to 2, such as 3, becomes -1, so the form sees a single value for no
  // valid choice.
  form.SelectionMethod = method >= 0 && method <= 2 ? method : -1;
  form.KeyFile = m_document.GetKeyFile();
  form.UseName = m_document.GetUseNameCriterion() != 0;
  form.Name = m_document.GetNameCriterion();
  form.UseCreationDates = m_document.GetUseCreationDates() != 0;
  form.CreationFrom = PickerDateOf(m_document.GetCreationFrom());
  form.CreationTo = PickerDateOf(m_document.GetCreationTo());
  form.UseModifiedDates = m_document.GetUseModifiedDates() != 0;
  form.ModifiedFrom = PickerDateOf(m_document.GetModifiedFrom());
  form.ModifiedTo = PickerDateOf(m_document.GetModifiedTo());
  form.UseGroups = m_document.GetUseGroups() != 0;
  form.GroupNames = groupNames;
  form.GroupsMatchAny = m_document.GetGroupsMatchAny() != 0;
  form.IncludeEmptyRows = m_document.GetIncludeEmptyRows() != 0;
  return form;
}

void SelectionCriteriaController::StoreSelectionMethod(int method) { m_document.SetSelectionMethod(method); }

void SelectionCriteriaController::StoreKeyFile(const QString& path) { m_document.SetKeyFile(path); }

void SelectionCriteriaController::StoreName(const QString& name) { m_document.SetNameCriterion(name); }

void SelectionCriteriaController::StoreFlag(SelectionCriteriaFlag flag, bool checked) {
  const int value = checked ? 1 : 0;
  switch (flag) {
    case SelectionCriteriaFlag::UseName:
      m_document.SetUseNameCriterion(value);
      break;
    case SelectionCriteriaFlag::UseCreationDates:
      m_document.SetUseCreationDates(value);
      break;
    case SelectionCriteriaFlag::UseModifiedDates:
      m_document.SetUseModifiedDates(value);
      break;
    case SelectionCriteriaFlag::UseGroups:
      m_document.SetUseGroups(value);
      break;
    case SelectionCriteriaFlag::IncludeEmptyRows:
      m_document.SetIncludeEmptyRows(value);
      break;
  }
}

void SelectionCriteriaController::StoreDate(SelectionCriteriaDate which, const QDate& date) {
  // Only the day goes into the document; the time fields are left as a new SYSTEMTIME has them.
  const SYSTEMTIME day = SystemDateOf(date);
  switch (which) {
    case SelectionCriteriaDate::CreationFrom:
      m_document.SetCreationFrom(day);
      break;
    case SelectionCriteriaDate::CreationTo:
      m_document.SetCreationTo(day);
      break;
    case SelectionCriteriaDate::ModifiedFrom:
      m_document.SetModifiedFrom(day);
      break;
    case SelectionCriteriaDate::ModifiedTo:
      m_document.SetModifiedTo(day);
      break;
  }
}

void SelectionCriteriaController::StoreGroupsMatchAny(bool any) { m_document.SetGroupsMatchAny(any ? 1 : 0); }

void SelectionCriteriaController::StoreGroups(const CLongVector& groupKeys) { m_document.SetSelectedGroups(groupKeys); }

int SelectionCriteriaController::GroupType() const {
  // Worked out from the document's operation at each call, so it follows a later change of
  // operation.
  return SelectionCriteriaRules::GroupTypeFor(m_document.GetOperation());
}

platform::PromptIcon PromptIconOfMessageStyle(int style) {
  // The mask keeps the icon bits of a Windows message box style and drops the buttons: 0x34, a
  // warning with Yes and No, becomes 0x30 and gives Warning. A style without an icon, such as
  // 0x04, gives None.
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
