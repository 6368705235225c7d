/*
 * Counts the rows a query returns and builds key vectors in the order given, so that tests can
 * compare results in one expression.
 */
#pragma once
// Small helpers of the reference tests.
#include <QString>
#include <initializer_list>

#include "database/DaxLayer.h"
#include "support/PrintQString.h"
#include "util/LongVector.h"

inline int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
}

inline CLongVector Keys(std::initializer_list<int> keys) {
  CLongVector v;
  for (int k : keys) v.Add(k);
  return v;
}
