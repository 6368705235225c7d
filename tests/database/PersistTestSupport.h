#pragma once
// Small helpers for the persistence tests: statements with bound values and row counts.
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/Persist.h"
#include "support/DbTest.h"

namespace persisttest {

inline void Exec(const daxLayer::ConnectionPtr& c, const QString& sql, const QVariantList& values = {}) {
  daxLayer::ExecuteSQLnoResults(c, sql, values);
}

inline int Count(const daxLayer::ConnectionPtr& c, const QString& table, const QString& where = QString(),
                 const QVariantList& values = {}) {
  auto rs = daxLayer::ExecuteSQLwithResults(c,
                                            QStringLiteral("SELECT COUNT(*) AS n FROM ") + table +
                                                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                            values);
  return rs->Value(0).toInt();
}

inline void AddBaseFood(const daxLayer::ConnectionPtr& c, int key, const QString& name, int type, int refNum = -1) {
  Exec(c,
       QStringLiteral(
           "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, NutrientRefNum) VALUES (?, ?, ?, ?, ?)"),
       {key, name, type, 0, refNum == -1 ? key : refNum});
}

// A key list for the loads that add keys once (AddUnique).
struct KeyList {
  QVector<int> keys;
  bool AddUnique(int k) {
    if (keys.contains(k)) return false;
    keys << k;
    return true;
  }
};

// Every persistence test needs the procedures.
class PersistTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    CPersist::RegisterPersistProcedures();
  }
};

}  // namespace persisttest
