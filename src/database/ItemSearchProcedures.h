#pragma once
// The item search procedures of the procedure registry (rules in docs/SEARCH.md). They are
// registered with the other persistence procedures (CPersist::RegisterPersistProcedures).
#include <QString>
#include <QVariantList>

#include "database/DaxRecordsetFwd.h"

namespace CPersist {

// A statement with its bound values in the order of their placeholders.
struct SearchStatement {
  QString sql;
  QVariantList values;
};

// The statement that the item search procedure named by the command would run for the
// command's parameters, without running it: for query plans in benchmarks and tests. Empty for
// a name that is no item search procedure; a malformed parameter raises as the procedure does.
SearchStatement ItemSearchStatement(daxLayer::CCommand& cmd);

}  // namespace CPersist
