/*
 * Joins two interfaces in one object: the food side answers as if the proxy were the food, and the
 * label side gives access to the products. GetBaseFood leads from the label side to the food side
 * of the same object, and GetFood leads on to the real food. Most methods without a body here
 * forward to that food, a few short ones are derived from those, and the rest give a fixed answer
 * or ignore what they are given. An ignored setter gives no sign, so a caller that must change
 * such a value has to go to the food through GetFood.
 */
#pragma once
// A recipe or ingredient seen as a one-product label (object type 19), so that the panel, the
// views, the reports and the export of label-rounded analyses can show its nutrition facts
// without a stored label. It is never stored: its load does nothing and its save refuses. Its
// one product is a label item proxy for the food, 1.0 of measure 31 (one serving); its option,
// name and page are the food's. The proxy never owns the food.
#include "food/AuditTrail.h"
#include "food/BarcodeData.h"
#include "food/BaseFoodInterface.h"
#include "label/LabelInterface.h"

class CLabelProxy : public CBaseFoodInterface, public CLabelInterface {
 public:
  // With a food, the food becomes the first product.
  CLabelProxy(const ObjectKey& key, CBaseFoodInterface* food = nullptr);
  ~CLabelProxy() override;

  // The first product's food (null while the proxy has none).
  CBaseFoodInterface* GetFood() const;
  // Label field 13000: the serving gram weight text; empty without a product or when the
  // product hides its gram weight.
  QString FormatServingWeight(bool inParentheses) const;

  // ---- CLabelInterface ----
  CBaseFoodInterface* GetBaseFood() override { return this; }
  // Returns a bare pointer that the caller must delete; Clone makes the same copy but keeps it in
  // a unique_ptr.
  CLabelInterface* CloneLabel() const override;
  CLabelOption* GetLabelOption() const override;
  void SetLabelOption(std::unique_ptr<CLabelOption> option) override;
  // The label has no name of its own, so SetLabelName renames the food.
  QString GetLabelName() const override { return GetName(NameKindName); }
  void SetLabelName(const QString& name) override { SetName(name); }
  bool IsStoredLabel() const override { return false; }
  bool IsLabelProxy() const override { return true; }
  // The same layouts as GetPageLayouts under the label side's name; null without a food.
  CLabelPageLayoutList* GetPageLayoutList() const override { return GetPageLayouts(); }
  CAuditHandler& GetAuditHandler() override;
  void SetBarcodeData(const CBarcodeData& barcode) override;
  CBarcodeData GetBarcodeData() const override;

  // ---- CBaseFoodInterface: the proxy's own answers ----
  double GetWeight(CNutrientFormatOption&) const override { return -1.0; }
  // The overloads that take a format option give -1.0 with or without a food and leave the option
  // alone. A real value comes from the overload with a source mode, which forwards.
  double GetNutrientValue(int, CNutrientFormatOption&) const override { return -1.0; }
  double GetNutrientValueForWeight(int, double, CNutrientFormatOption&) const override { return -1.0; }
  double GetNutrientDensity(int, CNutrientFormatOption&) const override { return -1.0; }
  // The proxy stores no computed values, so there is nothing to refresh. The food is not
  // recalculated by this call either.
  void Recalculate() override {}
  std::unique_ptr<CBaseFoodInterface> Clone() const override;
  bool Copy(const CBaseFoodInterface& source) override;
  // The proxy's own type. GetKeyType instead reads the type inside the food's key, so the two need
  // not agree.
  int GetObjectType() const override { return ObjLabelProxy; }
  // Reports success without touching its arguments; loading does not give an empty proxy a food.
  int LoadFromDB(const CQuantityMeasure&, const daxLayer::ConnectionPtr&, QString&, CIProgressDisplay*) override {
    return 0;
  }
  // Leaves the error text unwritten, so the return value is all the caller has to go by.
  int SaveToDB(const daxLayer::ConnectionPtr&, QString&, const basefood::SaveMode& = {}) override { return 1; }
  // 13003 chooses the country (a standard label); the serving texts are the recipe's to take;
  // other fields from 10000 to 29999 go to the food.
  bool SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                        QString& errorText) override;
  // Scaling reaches the food, while SetAmount and the amount setters below change nothing. Through
  // the proxy an amount can thus be scaled but not set outright.
  void ScaleToAmount(const CQuantityMeasure& amount) override;
  void Scale(double factor) override;
  // A declaration here hides the overloads of this name in both base classes; the using line that
  // follows makes those of the label interface callable on a proxy again.
  double GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other = nullptr) const override;
  using CLabelInterface::GetNutrientValue;
  // Always 0, whatever the food, whereas GetAmountMeasureKey asks the food.
  int GetDefaultMeasureKey() const override { return 0; }
  bool HasMeasure(int measureKey) const override;
  CQuantityMeasure GetAmount() const override;
  // False tells the caller that the amount was not taken. The void amount setters below drop their
  // value without a sign.
  bool SetAmount(const CQuantityMeasure&) override { return false; }
  CMeasureInfo GetAmountMeasure() const override;
  CQuantity GetAmountQuantity() const override;
  void SetAmountText(const QString&) override {}
  void SetAmountQuantity(double) override {}
  int GetAmountMeasureKey() const override;
  void SetAmountMeasureKey(int) override {}
  // Clone calls this before Copy; there is nothing to set up, so it cannot fail.
  bool Initialize() override { return true; }
  void SetUserAddedDefaults() override {}
  void Dump(QTextStream&) const override {}

  ObjectKey GetObjectKey() const override;
  // The key setters are empty because the key getters read the food's key: a key kept here would
  // never be reported.
  void SetObjectKey(const ObjectKey&) override {}
  void SetKey(int) override {}
  int GetKey() const override;
  void SetYieldKey(int) override {}
  // Read from GetObjectKey, so without a food it is the yield key of a default ObjectKey.
  int GetYieldKey() const override { return GetObjectKey().GetYieldKey(); }
  void SetKeyType(int) override {}
  int GetKeyType() const override { return GetObjectKey().GetType(); }
  void GetCreateDate(SYSTEMTIME& date, bool local) const override;
  void SetCreateDate(const SYSTEMTIME& date) override;
  void GetModifyDate(SYSTEMTIME& date, bool local) const override;
  // Unlike SetCreateDate this is not passed on, so the food keeps its modify date.
  void SetModifyDate(const SYSTEMTIME&) override {}

  // The food's name, whatever kind is asked.
  QString GetName(int kind) const override;
  using CBaseFoodInterface::GetName;
  void SetName(const QString& name) override;
  QString GetCommonName() const override;
  void SetCommonName(const QString& name) override;

  bool IsMeasureAllowed(const CMeasureInfo& measure) const override;
  CBaseFoodPropertyList* GetPropertyList() const override;
  // The list is taken by value, so the caller has given it up even when there is no food to
  // receive it.
  void SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) override;
  // The pointer comes by reference and is left alone, so after the refusal the caller still owns
  // the property.
  bool AddProperty(std::unique_ptr<CBaseFoodProperty>&) override { return false; }
  int GetPropertyCount() const override;
  CBaseFoodProperty* GetProperty(int yieldKey) const override;
  CBaseFoodProperty* GetPropertyAt(int index) const override;
  CBaseFoodProperty* GetCurrentProperty() const override;
  void RemovePropertyAt(int index) override;
  bool RemoveProperty(int yieldKey) override;
  bool AddMeasure(const CBaseFoodMeasure& measure) override;
  bool FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const override;
  bool FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const override;
  double GetCookedYieldPercent() const override;

  bool SetNutrientValue(int nutrientKey, double value) override;
  bool RemoveNutrientValue(int nutrientKey) override;
  bool HasNutrientList() const override;
  bool SetWeight(double grams) override;
  int GetNutrientCount() const override;

  // True even without a food, so it does not prove that there is anything to read; IsValid is
  // false in that case.
  bool IsLoaded() const override { return true; }
  bool HasYieldAdjustment() const override;
  bool IsValid() override;
  bool IsNutrientListValid() const override;
  bool IsFoodlist() const override;
  CFoodlist* AsFoodlist() override;
  // False even when the food is a foodlist. IsFoodlist and AsFoodlist do ask the food.
  bool HasNestedFoodlists() const override { return false; }

  int GetTarqCode() const override;
  // The codes, the memo and the cost are read from the food but cannot be written through the
  // proxy.
  void SetTarqCode(int) override {}
  int GetUSDACode() const override;
  void SetUSDACode(int) override {}
  QString GetUserCode() const override;
  void SetUserCode(const QString&) override {}
  QString GetMemo() const override;
  void SetMemo(const QString&) override {}
  void SetCost(const CCost&) override {}
  CCost GetCost(int yieldKey) const override;
  CCost GetCost() const override;
  bool HasCost() const override;
  double GetYieldCostValue(int yieldKey) const override;
  // Two forwarded calls: the food's key names the yield, then the food gives that yield's cost.
  // Without a food the result is -1.0, whatever yield key the default ObjectKey holds.
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }

  void SetGroups(const CLongVector& groups) override;
  CLongVector GetGroups() const override;
  int GetGroupCount() const override;
  int GetGroupAt(int index) const override;
  void ClearGroups() override;
  void SetGroupMembership(int groupKey, bool member) override;
  bool IsGroupMember(int groupKey) const override;

  void SetNutrientRefNum(int) override {}
  int GetNutrientRefNum() const override { return -1; }
  void SetProductKey(int) override {}
  int GetProductKey() const override;
  QString GetProductName() const override;
  void SetSupplierKey(int) override {}
  int GetSupplierKey() const override;
  QString GetSupplierName() const override;
  CBasicNutrientList* GetNutrientList() const override;

  double GetAverageNutrientValue(int nutrientKey, int sourceMode) const override;
  bool IsTarqItem() const override;

  int GetIngredientStatementStyle() const override;
  void SetIngredientStatementStyle(int) override {}
  int GetIngStmtKey() const override;
  CIngredientStatementInfo GetIngredientStatementInfo() const override;
  void SetIngredientStatementInfo(const CIngredientStatementInfo&) override {}
  QString GetIngredientStatementName(bool fallback, int language) const override;
  QString GetIngredientStatementText(int language, bool upper) const override;
  QString GetAllergenStatementText(int language, bool upper) const override;
  QString GetClaimsText() const override;
  // The static statement flag and the clearing do not reach the food: after
  // ClearIngredientStatement the statement texts are still the food's.
  bool GetUseStaticIngrStmt() const override { return false; }
  void SetUseStaticIngrStmt(bool) override {}
  void ClearIngredientStatement() override {}

  bool HasLabelOption() const override;
  CLabelPageLayoutList* GetPageLayouts() const override;
  void SetPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) override;
  bool HasPageLayouts() const override;

  double GetGlycemicIndex(int format, bool& stored) const override;
  double GetGlycemicCarbohydrate(int format, bool& stored) const override;
  void SetGlycemicIndex(double value) override;
  double GetGlycemicLoad() const override;

  // Answers 1 whoever owns the food, and SetOwnerId does not change that.
  int GetOwnerId() const override { return 1; }
  void SetOwnerId(int) override {}
  bool IsInGroup(int groupKey) const override;
  bool IngredientIsInGroup(int groupKey) const override;
  bool HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const override;
  void SetGroup(int groupKey, bool member) override;
  bool CheckYieldAdjustments() override;

 private:
  // Stand in while the proxy has no food.
  CAuditHandler m_ownAudit;
};
