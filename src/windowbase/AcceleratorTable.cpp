/*
 * Keeps one map for the whole program, built on first use, so registering works even during static
 * initialization; looking up an unknown id adds no entry.
 */
#include "windowbase/AcceleratorTable.h"

#include <map>

namespace windowbase {

namespace {
std::map<int, QList<Accelerator>>& Tables() {
  static std::map<int, QList<Accelerator>> tables;
  return tables;
}
}  // namespace

void RegisterAccelerators(int tableId, const QList<Accelerator>& table) { Tables()[tableId] = table; }

QList<Accelerator> FindAccelerators(int tableId) {
  const auto it = Tables().find(tableId);
  return it == Tables().end() ? QList<Accelerator>() : it->second;
}

}  // namespace windowbase
