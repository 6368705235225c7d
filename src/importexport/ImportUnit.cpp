// The units of many items of Ingredient Create (see ImportOperations.h): the unit itself, and how
// the import makes its items there, writes it, and makes them again one by one when it fails.
#include "importexport/ImportUnit.h"

#include <memory>
#include <utility>

#include "database/PersistItemLookup.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/SaveRun.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "util/AsciiText.h"
#include "util/KeyText.h"

namespace {
// A unit ends after this many items, or once its rows hold as many values as a run gathers
// before writing them (kGatheredValues): a failed unit makes its items again one by one.
constexpr size_t kUnitItems = 100;
}  // namespace

// ---- The unit ---------------------------------------------------------------------------------

CImportUnit::CImportUnit(const daxLayer::ConnectionPtr& conn, basefood::CSaveRun& run) : Run(run), Work(conn) {
  Work.Open();
  Mark = Run.Here();
}

void CImportUnit::Note(const CBaseFoodInterface& item) {
  Keys.insert(item.GetKey());
  const QString name = item.GetName();
  const QString code = item.GetUserCode();
  if (!util::IsPlainAscii(name) || !util::IsPlainAscii(code)) Beyond = true;
  Names.insert(CPersist::FoldedItemText(name));
  if (const QString folded = CPersist::FoldedItemText(code); !folded.isEmpty()) {
    Codes.insert(folded);
    // As older databases store it.
    Codes.insert(CPersist::FoldedItemText(code.left(CBaseFood::kOldUserCodeLength)));
  }
}

bool CImportUnit::Holds(const QSet<QString>& held, const QString& text, const QString& unquoted) const {
  if (Beyond || !util::IsPlainAscii(text)) return true;
  return held.contains(CPersist::FoldedItemText(text)) || held.contains(CPersist::FoldedItemText(unquoted));
}

bool CImportUnit::Keep() {
  try {
    Run.Flush();
  } catch (const daxLayer::CAPIException&) {
    return false;
  }
  return Work.Keep();
}

void CImportUnit::Drop() {
  Work.RollBack();
  Run.DropSince(Mark);
}

// ---- The import's units ----------------------------------------------------------------------

bool CImportOperations::UnitHolds(int keyField, const QString& keyText) const {
  if (!OpenUnit || OpenUnit->Items.empty()) return false;
  switch (keyField) {
    case KeyFieldPrimaryKey: {
      // The key as the lookup reads its text (LookupText: none for a text that is no key).
      int key = 0;
      return ReadKeyText(Unquote(keyText), key) == KeyTextReading::Key && OpenUnit->HoldsKey(key);
    }
    case KeyFieldUserCode:
      return OpenUnit->HoldsCode(keyText, Unquote(keyText));
    case KeyFieldName:
      return OpenUnit->HoldsName(keyText, Unquote(keyText));
    case -1:
      return false;  // looked up nowhere
    default:
      return true;  // the maker's code, or a key the unit does not keep
  }
}

void CImportOperations::BeginUnit() {
  // What lone items gathered is written first: a failed unit drops all it holds.
  if (Gathered->PendingValues() > 0) Gathered->Flush();
  OpenUnit = std::make_unique<CImportUnit>(Conn, *Gathered);
}

void CImportOperations::DropUnit() {
  OpenUnit->Drop();
  for (const QString& code : OpenUnit->CreatedCodes) CreatedUserCodes.remove(code);
  OpenUnit.reset();
}

CImportOperations::ItemOutcome CImportOperations::RedoUnit() {
  const std::vector<ImportItem> items = std::move(OpenUnit->Items);
  DropUnit();
  // The unit may have failed on a row that a run beside this one committed after the codes were
  // looked up ahead: its items look theirs up afresh.
  UnusedCodesAhead.clear();
  for (const ImportItem& item : items)
    if (const ItemOutcome outcome = CreateIngredient(item); outcome.kind == ItemOutcome::EndsRun) return outcome;
  return {ItemOutcome::Done};
}

CImportOperations::ItemOutcome CImportOperations::EndUnit() {
  if (!OpenUnit) return {ItemOutcome::Done};
  if (!OpenUnit->Keep()) return RedoUnit();
  const std::vector<CImportUnit::Held> events = std::move(OpenUnit->Events);
  OpenUnit.reset();
  for (const CImportUnit::Held& held : events) {
    if (!held.step)
      Log(held.text, held.error);
    else if (Step(held.text, held.withText))
      return ItemOutcome::Ends(4);
  }
  return {ItemOutcome::Done};
}

CImportOperations::ItemOutcome CImportOperations::CreateInUnit(const ImportItem& item) {
  QString keyText;
  const int keyField = item.GetKeyText(keyText, Qualifier);
  // An item whose lookup could find one of the unit's rows waits for them to be written.
  if (UnitHolds(keyField, keyText))
    if (const ItemOutcome ended = EndUnit(); ended.kind == ItemOutcome::EndsRun) return ended;
  if (!OpenUnit) BeginUnit();
  CImportUnit& unit = *OpenUnit;
  unit.Items.push_back(item);
  const size_t held = unit.Events.size();
  ItemOutcome outcome{ItemOutcome::OutsideUnit};
  bool failed = false;
  try {
    outcome = CreateIngredient(item);
  } catch (const daxLayer::CAPIException&) {
    failed = true;
  }
  if (!failed && outcome.kind == ItemOutcome::OutsideUnit) {
    // Made outside the unit, once the unit is written: nothing of the item is kept.
    unit.Items.pop_back();
    unit.Events.resize(held);
    if (const ItemOutcome ended = EndUnit(); ended.kind == ItemOutcome::EndsRun) return ended;
    return CreateIngredient(item);
  }
  if (failed || outcome.kind != ItemOutcome::Done || !unit.Clean()) return RedoUnit();
  if (unit.Items.size() >= kUnitItems || Gathered->PendingValues() >= kGatheredValues) return EndUnit();
  return {ItemOutcome::Done};
}
