/*
 * Runs both groups through the same steps. Entries are built before a selection text is loaded,
 * because loading fills the lists with pointers to them.
 */
#include "report/framework/ReportsGroups.h"

namespace reportframework {

void CReportsGroups::Initialize() {
  m_original.Build();
  m_qorn.Build();
  CReportsDocObj* doc = m_original.GetDocObject();
  m_original.LoadSelection(doc ? doc->GetOriginalListText() : QString());
  m_qorn.LoadSelection(doc ? doc->GetQornListText() : QString());
}

void CReportsGroups::CopyFrom(const CReportsGroups& other) {
  m_original.CopyFrom(other.m_original);
  m_qorn.CopyFrom(other.m_qorn);
}

}  // namespace reportframework
