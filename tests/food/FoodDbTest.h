#pragma once
// The database fixture of the food tests: the test measures, the persistence procedures and a
// connection to a fresh database, on both backends.
#include "TestMeasures.h"
#include "database/Persist.h"
#include "support/DbTest.h"

class FoodDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    testMeasures::Fill();
    CPersist::RegisterPersistProcedures();
    conn = Connect();
  }
  void TearDown() override {
    ClearMeasureInfoList();
    DbTest::TearDown();
  }

  daxLayer::ConnectionPtr conn;
};
