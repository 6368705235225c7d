// The units of many items of Ingredient Create (see ImportOperations.h).
#include "importexport/ImportUnit.h"

#include <memory>
#include <utility>

#include "database/PersistItemLookup.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/SaveRun.h"
#include "importexport/VardolinDoc.h"
#include "util/AsciiText.h"

namespace {
// A unit ends after this many items, or once its rows hold as many values as a run gathers
// before writing them (kGatheredValues): a failed unit makes its items again one by one.
constexpr size_t kUnitItems = 100;
}  // namespace

bool CImportOperations::UnitHolds(int keyField, const QString& keyText) const {
  if (!OpenUnit || OpenUnit->Items.empty()) return false;
  const Unit& unit = *OpenUnit;
  switch (keyField) {
    case KeyFieldPrimaryKey: {
      // The number as the lookup reads its text (LookupText, then a whole number of the trimmed
      // text): a text that is no key here, such as "+12", still finds item 12 there.
      bool number = false;
      const int key = LookupText(keyField, keyText).trimmed().toInt(&number);
      return number && unit.Keys.contains(key);
    }
    case KeyFieldUserCode:
    case KeyFieldName: {
      if (unit.Beyond || !util::IsPlainAscii(keyText)) return true;
      const QSet<QString>& held = keyField == KeyFieldName ? unit.Names : unit.Codes;
      return held.contains(CPersist::FoldedItemText(keyText)) ||
             held.contains(CPersist::FoldedItemText(Unquote(keyText)));
    }
    case -1:
      return false;  // looked up nowhere
    default:
      return true;  // the maker's code, or a key the unit does not keep
  }
}

void CImportOperations::NoteUnitItem(const CBaseFoodInterface& item) {
  Unit& unit = *OpenUnit;
  unit.Keys.insert(item.GetKey());
  const QString name = item.GetName();
  const QString code = item.GetUserCode();
  if (!util::IsPlainAscii(name) || !util::IsPlainAscii(code)) unit.Beyond = true;
  unit.Names.insert(CPersist::FoldedItemText(name));
  if (const QString folded = CPersist::FoldedItemText(code); !folded.isEmpty()) {
    unit.Codes.insert(folded);
    // As older databases store it.
    unit.Codes.insert(CPersist::FoldedItemText(code.left(CBaseFood::kOldUserCodeLength)));
  }
}

void CImportOperations::BeginUnit() {
  // What lone items gathered is written first: a failed unit drops all it holds.
  if (Gathered->PendingValues() > 0) Gathered->Flush();
  auto unit = std::make_unique<Unit>();
  unit->Level = Conn->TransactionLevel();
  unit->Errors = Conn->Errors();
  unit->Failures = daxLayer::FailureCount(*Conn);
  Conn->BeginTrans();
  unit->Off.emplace(Conn);
  unit->Ahead.emplace(Conn);
  unit->Mark = Gathered->Here();
  OpenUnit = std::move(unit);
}

void CImportOperations::DropUnit() {
  Unit& unit = *OpenUnit;
  try {
    Conn->FinishStatementsAhead();
  } catch (const daxLayer::CAPIException&) {
  }
  unit.Ahead.reset();
  unit.Off.reset();
  try {
    while (Conn->TransactionLevel() > unit.Level) Conn->RollbackTrans();
  } catch (const daxLayer::CAPIException&) {
  }
  Conn->Errors() = unit.Errors;
  Gathered->DropSince(unit.Mark);
  for (const QString& code : unit.CreatedCodes) CreatedUserCodes.remove(code);
  OpenUnit.reset();
}

int CImportOperations::RedoUnit() {
  const std::vector<ImportItem> items = std::move(OpenUnit->Items);
  DropUnit();
  // The unit may have failed on a row that a run beside this one committed after the codes were
  // looked up ahead: its items look theirs up afresh.
  UnusedCodesAhead.clear();
  for (const ImportItem& item : items)
    if (const int result = CreateIngredient(item); result != kItemDone) return result;
  return kItemDone;
}

int CImportOperations::EndUnit() {
  if (!OpenUnit) return kItemDone;
  Unit& unit = *OpenUnit;
  bool kept = false;
  try {
    Gathered->Flush();
    Conn->FinishStatementsAhead();
    if (daxLayer::FailureCount(*Conn) == unit.Failures) {
      unit.Ahead.reset();
      unit.Off.reset();
      Conn->CommitTrans();
      kept = true;
    }
  } catch (const daxLayer::CAPIException&) {
  }
  if (!kept) return RedoUnit();
  const std::vector<Unit::Held> events = std::move(unit.Events);
  OpenUnit.reset();
  for (const Unit::Held& held : events) {
    if (!held.step)
      Log(held.text, held.error);
    else if (Step(held.text, held.withText))
      return 4;
  }
  return kItemDone;
}

int CImportOperations::CreateInUnit(const ImportItem& item) {
  QString keyText;
  const int keyField = item.GetKeyText(keyText, Qualifier);
  // An item whose lookup could find one of the unit's rows waits for them to be written.
  if (UnitHolds(keyField, keyText))
    if (const int ended = EndUnit(); ended != kItemDone) return ended;
  if (!OpenUnit) BeginUnit();
  Unit& unit = *OpenUnit;
  unit.Items.push_back(item);
  const size_t held = unit.Events.size();
  int result = kUnitBreak;
  bool failed = false;
  try {
    result = CreateIngredient(item);
  } catch (const daxLayer::CAPIException&) {
    failed = true;
  }
  if (!failed && result == kUnitBreak) {
    // Made outside the unit, once the unit is written: nothing of the item is kept.
    unit.Items.pop_back();
    unit.Events.resize(held);
    if (const int ended = EndUnit(); ended != kItemDone) return ended;
    return CreateIngredient(item);
  }
  if (failed || result != kItemDone || daxLayer::FailureCount(*Conn) != unit.Failures) return RedoUnit();
  if (unit.Items.size() >= kUnitItems || Gathered->PendingValues() >= kGatheredValues) return EndUnit();
  return kItemDone;
}
