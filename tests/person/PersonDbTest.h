#pragma once
// The database fixture of the person tests: the test measures, the database procedures and the
// person library's object types, a connection, and items loaded through the factory as the
// program loads them.
#include <memory>

#include "database/Persist.h"
#include "food/BaseFoodInterface.h"
#include "food/TestMeasures.h"
#include "person/PersonTypes.h"
#include "support/DbTest.h"

class PersonDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    testMeasures::Fill();
    CPersist::RegisterPersistProcedures();
    RegisterPersonObjectTypes();
    conn = Connect();
  }
  void TearDown() override {
    ClearMeasureInfoList();
    DbTest::TearDown();
  }

  // The stored item of the key and type, or null (the factory's text in error).
  template <class Item>
  std::unique_ptr<Item> Load(int key, int type, QString* error = nullptr) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey objectKey(key, 1, type);
    int status = -1;
    std::unique_ptr<CBaseFoodInterface> item = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
    if (error) *error = factory.GetErrorText();
    return std::unique_ptr<Item>(dynamic_cast<Item*>(item.release()));
  }

  daxLayer::ConnectionPtr conn;
};
