#pragma once
// Small helpers of the reference records' persistence: how the database refused a row, the
// registration of the stored procedures that the reference lists run, and the loading of one
// level of a tree (groups, HACCP points) from its tree procedure.
#include <QString>
#include <functional>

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

// The fields that every row of a tree procedure carries.
struct TreeRow {
  int key = -1;
  bool heading = false;
  QString name;
  short type = -1;
};

// A tree procedure: its name and parameters, and the key and type columns of its rows.
struct TreeProcedure {
  const char* name;         // "spRET_Group_Tree"
  const char* parentParam;  // the parent's key, "@intGROUP"
  const char* typeParam;    // the tree's type, "@intGroupType"
  const char* keyColumn;    // "GroupKey"
  const char* typeColumn;   // "GroupType"
};

// Takes one row of a tree level (the recordset stands at the row, for further columns): 0, or
// a failure code with its text in rowError.
using AddTreeRow = std::function<int(const TreeRow& row, const daxLayer::RecordsetPtr& rs, QString& rowError)>;

// Runs the tree procedure for the nodes of the type directly below the parent and hands each
// row to addRow. A failure code of addRow ends the walk: its text is appended to the error
// text and the code returned. 0 when every row was taken; 1 when the database failed (its
// text, or "Unknown error. ", appended).
int LoadTreeLevel(const daxLayer::ConnectionPtr& conn, const TreeProcedure& procedure, int parentKey, int type,
                  QString& errorText, const AddTreeRow& addRow);

}  // namespace refpersist
