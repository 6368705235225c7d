#pragma once
// Readable test output for Qt texts, and small helpers of the reference tests.
#include <QString>
#include <ostream>

#include "database/DaxLayer.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
}
