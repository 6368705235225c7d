#pragma once
// The stored label (object type 18): a base food whose products are label items, each wrapping
// a recipe, with its label option and page (held by the base food part) and per product the
// amount, display order, two flags and the serving texts of up to three languages (tables
// LabelItem and LabelItemLanguage).
#include "food/BaseFood.h"
#include "label/LabelInterface.h"

class CLabel : public CBaseFood, public CLabelInterface {
 public:
  CLabel(int key, int yieldKey, int type);
  ~CLabel() override;

  // ---- CLabelInterface ----
  CBaseFoodInterface* GetBaseFood() override { return this; }
  CLabelInterface* CloneLabel() const override;
  CLabelOption* GetLabelOption() const override { return CBaseFood::GetLabelOption(); }
  void SetLabelOption(std::unique_ptr<CLabelOption> option) override { CBaseFood::SetLabelOption(std::move(option)); }
  QString GetLabelName() const override { return GetName(NameKindName); }
  void SetLabelName(const QString& name) override { SetName(name); }
  bool IsStoredLabel() const override { return true; }
  bool IsLabelProxy() const override { return false; }
  CLabelPageLayoutList* GetPageLayoutList() const override { return GetPageLayouts(); }
  CAuditHandler& GetAuditHandler() override { return CBaseFood::GetAuditHandler(); }
  void SetBarcodeData(const CBarcodeData& barcode) override { CBaseFood::SetBarcodeData(barcode); }
  CBarcodeData GetBarcodeData() const override { return CBaseFood::GetBarcodeData(); }

  // ---- CBaseFoodInterface ----
  std::unique_ptr<CBaseFoodInterface> Clone() const override;
  bool Copy(const CBaseFoodInterface& source) override;
  int GetObjectType() const override { return ObjLabel; }
  // The base food rows, option and page, then the items (status of LoadLabelItems).
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  // Reloads every item at its serving gram weight; 1 when any failed.
  int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) override;
  // All or nothing in one transaction: every item is checked before a stored row is touched.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  void ScaleToAmount(const CQuantityMeasure&) override {}
  void Scale(double) override {}
  double GetNutrientValue(int, int, bool& stored, bool* = nullptr) const override {
    stored = false;
    return -1.0;
  }
  using CBaseFood::GetNutrientValue;
  using CLabelInterface::GetNutrientValue;
  double GetGlycemicLoad() const override { return -1.0; }
  void Dump(QTextStream&) const override {}
  // "Label has no items. " and the base food's reasons.
  bool IsValid() override;
  bool IsNutrientListValid() const override { return true; }
  bool IsLoaded() const override { return true; }
  bool IsFoodlist() const override { return false; }
  CFoodlist* AsFoodlist() override { return nullptr; }
  bool HasNestedFoodlists() const override { return false; }
  bool HasCost() const override { return false; }
  double GetYieldCostValue(int) const override { return 0.0; }
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }
  bool GetUseStaticIngrStmt() const override { return false; }
  void SetUseStaticIngrStmt(bool) override {}
  void ClearIngredientStatement() override {}

  // ---- Items ----
  // Replaces the items by the stored ones: 0; 4 when a product's recipe is gone (the items
  // before it stay); another status of the last row that failed. A row that does not become an
  // item marks the label incomplete.
  int LoadLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress);
  int RemoveLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText, int unused = 0);
  // The item's serving gram weight as the option writes it; empty when hidden or no item.
  QString FormatItemServingWeight(int itemIndex, bool inParentheses) const;
  // True after a load that left out a stored product: such a label refuses to save, so that a
  // save never deletes the product that could not be read.
  bool IsIncomplete() const { return m_incomplete; }

 private:
  // Every item can be written: keys, a loaded food of a known type; reasons appended.
  bool CheckItemsBeforeSave(QString& errorText) const;
  // Gives items whose key is not theirs alone (0, repeated, or another label's) a new key.
  void MakeItemKeysUnique(const daxLayer::ConnectionPtr& conn);

  bool m_incomplete = false;
};
