#pragma once
// Readable test output for Qt texts, and small helpers of the reference tests.
#include <QString>
#include <initializer_list>
#include <ostream>

#include "database/DaxLayer.h"
#include "util/LongVector.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
}

inline CLongVector Keys(std::initializer_list<int> keys) {
  CLongVector v;
  for (int k : keys) v.Add(k);
  return v;
}
