#pragma once
// The selection criteria page apart from its window: what its controls show, read from the
// document, and where each change of the user goes in the document, with the calendar dates of
// the pickers converted to and from the document's dates. The page shows and forwards.
#include <QDate>
#include <QString>

#include "dialogs/settings/SelectionCriteriaRules.h"
#include "platform/Prompt.h"

class CLongVector;
class CVardolinDoc;
struct SYSTEMTIME;

// What the page's controls show.
struct SelectionCriteriaForm {
  int SelectionMethod = 0;  // -1 when the document holds a method the page does not offer
  QString KeyFile;
  bool UseName = false;
  QString Name;
  bool UseCreationDates = false;
  QDate CreationFrom, CreationTo;
  bool UseModifiedDates = false;
  QDate ModifiedFrom, ModifiedTo;
  bool UseGroups = false;
  QString GroupNames;
  bool GroupsMatchAny = false;
  bool IncludeEmptyRows = true;
};

// The check boxes that store a flag of the document.
enum class SelectionCriteriaFlag { UseName, UseCreationDates, UseModifiedDates, UseGroups, IncludeEmptyRows };
// The four date pickers.
enum class SelectionCriteriaDate { CreationFrom, CreationTo, ModifiedFrom, ModifiedTo };

class SelectionCriteriaController {
 public:
  explicit SelectionCriteriaController(CVardolinDoc& document) : m_document(document) {}

  // The document's criteria as the controls show them; groupNames is the text beside "Groups:".
  SelectionCriteriaForm Load(const QString& groupNames) const;

  void StoreSelectionMethod(int method);
  void StoreKeyFile(const QString& path);
  void StoreName(const QString& name);
  void StoreFlag(SelectionCriteriaFlag flag, bool checked);
  void StoreDate(SelectionCriteriaDate which, const QDate& date);
  void StoreGroupsMatchAny(bool any);
  // The groups chosen in the groups dialog.
  void StoreGroups(const CLongVector& groupKeys);
  // The item types the groups dialog offers for the document's operation.
  int GroupType() const;

  // A wizard's Finish: on while the page's values pass the check.
  static bool FinishEnabled(const SelectionCriteriaValues& values) {
    return SelectionCriteriaRules::Check(values).Valid;
  }

 private:
  CVardolinDoc& m_document;
};

// A message style of the document (a message box's icon bits) as the prompt's icon.
platform::PromptIcon PromptIconOfMessageStyle(int style);

// A document date for a picker: the date itself, or today when it is no calendar date.
QDate PickerDateOf(const SYSTEMTIME& date);
// A picker's date as a document date (midnight, with its day of the week).
SYSTEMTIME SystemDateOf(const QDate& date);
