#pragma once
// One field (column) of an import or export file: key, description, data type and class type.
// Keys below 10,000 and above 2,000,000 are nutrient keys; 20,000, 30,000 and 40,000 added to
// a nutrient key give its label value, label percent daily value and recommended amount;
// 10,000 to 19,999 are the general fields of UFieldInfo.
#include <QString>

// The general fields that the import and the export treat apart from the others.
namespace fieldKeys {
// An item's product and supplier: by key, or by name (the import looks the name up, adding a
// name the list lacks, and sets the key).
constexpr int ProductKey = 10010;
constexpr int ProductName = 10011;
constexpr int SupplierKey = 10015;
constexpr int SupplierName = 10016;
// The path of the nutrition facts panel image that a label-rounded analysis writes for its line.
constexpr int PanelImageFile = 13004;
}  // namespace fieldKeys

class CVDFieldInfo {
 public:
  // Key -1, data type -1, class type -1, empty description.
  CVDFieldInfo() = default;
  CVDFieldInfo(int key, const QString& description, int dataType, int classType)
      : FieldKey(key), FieldDataType(dataType), FieldDesc(description), FieldClassType(classType) {}
  virtual ~CVDFieldInfo() = default;
  CVDFieldInfo(const CVDFieldInfo&) = default;
  CVDFieldInfo& operator=(const CVDFieldInfo&) = default;

  // The record answered for a key that no list holds: key 0, "Undefined", -1, -1.
  static CVDFieldInfo Undefined() { return CVDFieldInfo(0, QStringLiteral("Undefined"), -1, -1); }

  int GetFieldKey() const { return FieldKey; }
  int GetFieldDataType() const { return FieldDataType; }
  int GetFieldClassType() const { return FieldClassType; }
  QString GetFieldDesc() const { return FieldDesc; }
  void SetFieldDesc(const QString& description) { FieldDesc = description; }
  void Set(int key, const QString& description, int dataType, int classType) {
    FieldKey = key;
    FieldDesc = description;
    FieldDataType = dataType;
    FieldClassType = classType;
  }

  // The nutrient key of a nutrient field (plain, label value, label %DV or recommendation);
  // false and -1 for any other field.
  bool GetNutrientKey(int& nutrientKey) const;
  bool GetLabelValueNutrientKey(int& nutrientKey) const { return InRange(20000, nutrientKey); }
  bool GetLabelDVNutrientKey(int& nutrientKey) const { return InRange(30000, nutrientKey); }
  bool GetRecommendationNutrientKey(int& nutrientKey) const { return InRange(40000, nutrientKey); }
  // A nutrient that a user created.
  bool IsUserNutrientField() const { return FieldKey > 2000000; }

 private:
  bool InRange(int base, int& nutrientKey) const;

  int FieldKey = -1;
  int FieldDataType = -1;
  QString FieldDesc;
  int FieldClassType = -1;
};
