#pragma once
// The stored food that is not made of other foods: its nutrient values are stored for the weight
// that the list's key 1001 carries (the nutrient basis), and every other amount is reached
// through its measures.
#include "food/BaseFood.h"

class CIngredient : public CBaseFood {
 public:
  CIngredient(int key, int yieldKey, int type) : CBaseFood(key, yieldKey, type) {}

  // Grams of the request: q of measure 99 is q times the nutrient basis; any other amount goes
  // through the current property's measures, times the net yield percent with format bit 2.
  double GetWeight(CNutrientFormatOption& option) const override;
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  // The stored value scaled from the basis to the weight; cost, glycemic index and load are
  // answered from the item.
  double GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const override;
  double GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const override;
  using CBaseFood::GetNutrientValue;

  bool Copy(const CBaseFoodInterface& source) override { return CBaseFood::Copy(source); }
  int GetObjectType() const override { return ObjIngredient; }
  // The base food's load, then the values scaled to the amount. 0, or 1.
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  // A valid amount becomes the item's, and the nutrient values describe it.
  void ScaleToAmount(const CQuantityMeasure& amount) override;
  void Scale(double factor) override;
  void Dump(QTextStream& out) const override;
  bool IsLoaded() const override;
  // The base food's checks, then a nutrient weight and a name (each message replaces the
  // error text).
  bool IsValid() override;
  bool IsNutrientListValid() const override;
  bool HasNestedFoodlists() const override { return false; }
  bool IsFoodlist() const override { return false; }
  CFoodlist* AsFoodlist() override { return nullptr; }
  bool HasCost() const override;
  // The price that holds at the yield: the yield's own, else that of the ingredient as bought
  // (yield 1), whose yield priceYield names; an empty price where neither has one.
  CCost GetPriceAt(int yieldKey, int& priceYield) const;
  // The price per gram as bought at the yield (GetPriceAt); -1.0 where it cannot be told.
  double GetPricePerGramAt(int yieldKey) const;
  // The price of the nutrient basis in the yield; -1.0 without one.
  double GetYieldCostValue(int yieldKey) const override;
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  // An ingredient's statement is always its stored text.
  bool GetUseStaticIngrStmt() const override { return true; }
  void SetUseStaticIngrStmt(bool) override {}
  // Ingredients have no label option.
  int LoadLabelOption(const daxLayer::ConnectionPtr&, QString&) override { return 0; }
  int SaveLabelOption(const daxLayer::ConnectionPtr&, QString&) override { return 0; }
};
