#pragma once
// Products and suppliers: small reference tables that an ingredient points into by key.
// Both records behave alike; a negative key means the record is not stored yet.
#include <QString>

#include "database/DaxConnectionFwd.h"

class CProductInfo {
 public:
  CProductInfo() = default;
  CProductInfo(int key, const QString& name) : ProductKey(key), ProductName(name) {}

  int GetProductKey() const { return ProductKey; }
  void SetProductKey(int key) { ProductKey = key; }
  QString GetProductName() const { return ProductName; }
  void SetProductName(const QString& name) { ProductName = name; }

  bool IsValid() const { return ProductKey >= 0 && !ProductName.isEmpty(); }

  // Writes the record to ProductCode: a record with a negative key gets a new random key
  // (kept in the record even when the write then fails); a record whose key has no row is
  // added under its key. 0 saved, 1 failed, 2 the database refused the row (a duplicate key or
  // name). The error text is emptied first.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int ProductKey = -1;
  QString ProductName;
};

class CSupplierInfo {
 public:
  CSupplierInfo() = default;
  CSupplierInfo(int key, const QString& name) : SupplierKey(key), SupplierName(name) {}

  int GetSupplierKey() const { return SupplierKey; }
  void SetSupplierKey(int key) { SupplierKey = key; }
  QString GetSupplierName() const { return SupplierName; }
  void SetSupplierName(const QString& name) { SupplierName = name; }

  bool IsValid() const { return SupplierKey >= 0 && !SupplierName.isEmpty(); }

  // As CProductInfo::SaveToDB, on table Supplier.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int SupplierKey = -1;
  QString SupplierName;
};
