#pragma once
// Small helpers of the reference records' persistence: how the database refused a row, and
// the registration of the stored procedures that the reference lists run.
#include <QString>

#include "database/DaxLayer.h"

namespace refpersist {

// How the database refused the last failed statement of the connection.
enum class Refusal {
  None,       // not a refusal of the row (a failure of the database or the statement)
  Duplicate,  // a key or a name that must be unique is taken, or a reference is broken
  Missing,    // a value that the row needs is NULL
};
Refusal LastRefusal(const daxLayer::ConnectionPtr& conn);

// Registers spRET_Group_Tree, spRET_Group, sp_GroupExists, spRET_HACCP_Tree, spRET_HACCP,
// spRET_Activity and sp_DEL_ReportTables; the first call does the work, later calls nothing.
void RegisterReferenceProcedures();

}  // namespace refpersist
