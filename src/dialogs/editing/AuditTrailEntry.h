#pragma once
// The audit trail as the editors show it, without widgets: the rows of the Audits page, and the
// entry that the New Audit Entry dialog prepares before a save.
#include <QString>
#include <vector>

#include "platform/SystemTime.h"

class CAuditHandler;
class CBaseFoodInterface;

namespace editing {

struct AuditRow {
  QString time;
  QString owner;
  QString comment;
};

// One row per entry, in the order of the trail; none while audits are off.
std::vector<AuditRow> AuditRows(const CAuditHandler& audits);

struct AuditEntryDraft {
  QString header;   // who saves and when
  QString comment;  // the comment of an earlier save that did not reach the database
};

// Prepares the entry of a save by owner at now. An entry left by a save that failed is taken
// out of the item's trail and its comment offered again, so that the coming save adds it once.
AuditEntryDraft PrepareAuditEntry(CBaseFoodInterface& item, const QString& owner, const SYSTEMTIME& now);

}  // namespace editing
