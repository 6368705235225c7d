/*
 * Turns an item's audit trail into text rows, and drafts a new entry from the header and the
 * comment of an entry still waiting to be stored.
 */
#include "dialogs/editing/AuditTrailEntry.h"

#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"

namespace editing {

std::vector<AuditRow> AuditRows(const CAuditHandler& audits) {
  std::vector<AuditRow> rows;
  for (int i = 0; i < audits.GetAuditCount(); ++i) {
    const CAuditEntry entry = audits.GetAudit(i);
    rows.push_back({entry.GetDateText(), entry.GetOwnerName(), entry.GetComment()});
  }
  return rows;
}

AuditEntryDraft PrepareAuditEntry(CBaseFoodInterface& item, const QString& owner, const SYSTEMTIME& now) {
  CAuditHandler& audits = item.GetAuditHandler();
  AuditEntryDraft draft;
  draft.header = audits.FormatAuditHeader(owner, now);
  for (int i = 0; i < audits.GetAuditCount(); ++i) {
    const CAuditEntry entry = audits.GetAudit(i);
    if (entry.IsStored()) continue;
    draft.comment = entry.GetComment();
    // The comment is copied out before the removal. Removing shifts the later indexes, which does
    // no harm because the loop ends here, after the first entry that is not stored.
    audits.RemoveAudit(i);
    break;
  }
  return draft;
}

}  // namespace editing
