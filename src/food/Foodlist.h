#pragma once
// The base food made of other foods: an ordered list of items, each standing for a food with
// an amount. A recipe is a foodlist of recipe items; a person's diet log, intake day and meal
// are foodlists of intakes, meals and foods. The list owns its items, keeps them in display
// order, computes its weight, values, averages, glycemic values and cost from them unless it
// stores values of its own, and loads and saves itself as one header row and one row per item.
// Which tables and columns hold the rows, how a row maps to an item and which item class the
// list holds is the subclass's.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxRecordsetFwd.h"
#include "food/BaseFood.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"

class CFoodlist : public CBaseFood {
 public:
  CFoodlist(int key, int yieldKey, int type) : CBaseFood(key, yieldKey, type) {}
  ~CFoodlist() override;

  // ---- Computations over the items ------------------------------------------------------------
  // Grams of the request: q of measure 99 is q times the sum of every item's weight (included
  // or not) for its own amount; any other amount goes through the current property. Format bit
  // 2 applies the net yield percent.
  double GetWeight(CNutrientFormatOption& option) const override;
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  // The list's stored value (source modes 1 and 2) or the sum over the included items scaled
  // from the whole weight to the weight (modes 1 and 4); -1.0 when nothing contributed.
  double GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const override;
  using CBaseFood::GetNutrientValue;
  void Recalculate() override {}
  // The whole list's value divided by the number of included items.
  double GetAverageNutrientValue(int nutrientKey, int sourceMode) const override;
  double GetGlycemicIndex(int sourceMode, bool& stored) const override;
  double GetGlycemicCarbohydrate(int sourceMode, bool& stored) const override;
  // A value within 1 % of the stored index clears it (the computed index stands).
  void SetGlycemicIndex(double value) override;
  double GetGlycemicLoad() const override;
  // Scales the list by the weight of the amount over the whole weight; measure 99, an amount
  // that cannot be weighed and a list that already weighs the amount change nothing.
  void ScaleToAmount(const CQuantityMeasure& amount) override;
  // Every item, and every yield's count of servings (a serving of a stated weight keeps it).
  void Scale(double factor) override;

  bool Copy(const CBaseFoodInterface& source) override;
  // The header row, then the items; the amount is not used.
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  // Refreshes every item; the header row is not read again.
  int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) override;
  // The header row, then the item rows rewritten in list order.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  void Dump(QTextStream& out) const override;
  bool IsNutrientListValid() const override;
  bool IsFoodlist() const override { return true; }
  CFoodlist* AsFoodlist() override { return this; }
  // 1.0 of measure 99 without a price, whatever the yield.
  CCost GetCost(int yieldKey) const override;
  CCost GetCost() const override { return GetCost(GetYieldKey()); }
  bool HasCost() const override;
  // The cost that prices the list: kind 1 the yield's price when it has one (here always the
  // one without a price).
  virtual CCost GetCostOfKind(int, int yieldKey) const { return GetCost(yieldKey); }
  double GetYieldCostValue(int yieldKey) const override;
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }

  // ---- What a list adds ------------------------------------------------------------------------
  // Grams lost by a yield adjustment of the type from the weight (0 here; recipes compute it).
  virtual double ComputeYieldLoss(int adjustmentType, double weight, double& loss);
  virtual QString GetTableName() const = 0;
  virtual QString GetKeyColumnName() const = 0;
  virtual QString GetItemTableName() const = 0;
  virtual QString GetItemKeyColumnName() const = 0;
  virtual QString GetItemParentKeyColumnName() const = 0;
  virtual QString GetChildTableName() const = 0;
  virtual QString GetChildKeyColumnName() const = 0;
  virtual QString GetItemSelectSQL() const = 0;
  virtual void ReadHeaderFields(const daxLayer::RecordsetPtr& rs) = 0;
  virtual void WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const = 0;
  // The compare profile's value of a nutrient; -1.0 without one.
  virtual double GetCompareValue(int nutrientKey, int* flags) const;
  virtual double GetCompareValue(int nutrientKey) const;
  virtual QString GetCompareName() const { return QStringLiteral("No Compare"); }
  virtual void ReadItemFields(const daxLayer::RecordsetPtr&, CFoodlistItem&) {}
  virtual void WriteItemFields(const daxLayer::RecordsetPtr&, const CFoodlistItem&) const {}
  virtual int NewKey(const daxLayer::ConnectionPtr& conn);
  // Reads the item rows and loads their foods: 0, 4 when cancelled, or the failing item's
  // status; the items loaded before a failure stay.
  virtual int LoadItems(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress);
  virtual int RemoveFoodlistItems(const daxLayer::ConnectionPtr& conn, QString& errorText);
  virtual std::unique_ptr<CFoodlistItem> CreateNewItem() = 0;
  virtual std::unique_ptr<CFoodlistItem> AllocItem(const ObjectKey& key) = 0;
  // Mode 0 appends, 1 inserts before the index (appends for an index outside the list), 2
  // replaces the item of the same item key. False (nothing added) when the item's food is a
  // list that holds this one; a null or invalid item is ignored (true). The list takes the
  // item when it is added; otherwise it stays with the caller.
  virtual bool AddItem(std::unique_ptr<CFoodlistItem>& item, int mode = 0, int index = -1);
  virtual int GetServingSizeType() const { return 0; }
  virtual double GetServings(int) const { return 1.0; }
  virtual double GetWeightOfOneServing(int) const { return -1.0; }
  virtual double GetServingWeightInMeasure(int, int) const { return -1.0; }
  // GetWeight of 1.0 of measure 99 with the format bits and source mode 1.
  virtual double GetWholeWeight(int format) const;
  virtual int GetDisplayMode() const { return DisplayMode; }
  virtual double GetYieldLossFraction() const { return 0.0; }
  // The share of its items' weight that the list's yields keep, for the format bits: its net
  // yield (its cooked yield with its refuse) for bit 2, times what its yield adjustments leave (a
  // recipe's loss fraction) for bit 4; 1 for neither. The whole list weighs its items' weight
  // times this, and a served weight over it is the raw weight it was made from.
  double GetKeptShare(int format) const;
  virtual CFoodlistItemFactory& GetItemFactory() = 0;

  // ---- Items ---------------------------------------------------------------------------------
  int GetItemCount() const { return static_cast<int>(Items.size()); }
  // Null outside the list.
  CFoodlistItem* GetItem(int index) const;
  int GetIncludedItemCount() const;
  bool HasLoadedItem() const;
  // The list holds nothing: none of its lines holds any of its food
  // (CFoodlistItem::HoldsNoneOfItsFood), and it states no values of its own.
  virtual bool HoldsNothing() const;
  // From the start index, the first loaded item whose food has the key; with nested set, the
  // lists among the items are searched in place (the index then holds the position within the
  // nested list).
  CFoodlistItem* FindItemByFoodKey(int key, int& index, bool nested) const;
  int FindItemsByFoodKey(int key, std::vector<CFoodlistItem*>& found, bool firstOnly) const;
  CFoodlistItem* FindItemByItemKey(int itemKey, int& index, bool nested) const;
  CFoodlistItem* FindItemByMealKeyType(int mealKeyType, int& index, bool nested) const;
  // The index, or -1 outside the list.
  int RemoveItemAt(int index);
  int RemoveItemByItemKey(int itemKey, bool nested);
  // New random item keys, also inside nested lists other than recipes.
  void AssignNewItemKeys();
  // The other list is this one, or one of the loaded lists among the items holds it.
  bool ContainsFoodlist(const CFoodlist& other) const;
  // The latest create date of the loaded items; now when none is loaded.
  SYSTEMTIME GetLatestItemCreateDate() const;
  void SetDisplayMode(int mode) { DisplayMode = mode; }
  void SetNestedDisplayMode(int mode, bool recursive);
  // Shares of energy from protein, carbohydrate, fat and alcohol, adding up to 100.
  void GetCalorieSourcePercents(double& protein, double& carbohydrate, double& fat, double& alcohol) const;
  // The fat share split by fat kinds 18 to 21, and the rest.
  void GetFatCalorieSourcePercents(double& saturated, double& monounsaturated, double& polyunsaturated, double& trans,
                                   double& other) const;
  int SaveItems(const daxLayer::ConnectionPtr& conn, QString& errorText);
  void SortByMealType(bool ascending);
  void SortByCreateDate(bool ascending);
  void SortByNutrientValue(int nutrientKey, bool ascending);
  void SortByDisplayOrder(bool ascending);

 protected:
  // The sum of the items' weights of their own amounts with the format bits (each item, included
  // or not, applies its own yields), before the list's own cooked yield.
  double ItemsWeight(int format) const;
  // The list's own weight and value rules, whatever a subclass does with GetWeight.
  double ListWeight(CNutrientFormatOption& option) const;
  double ListNutrientValue(int nutrientKey, CNutrientFormatOption& option) const;
  double ListWholeWeight(int format) const;
  double ListCostValue() const;
  // The list weighs the amount already: ScaleToAmount leaves it as it is, since a factor a
  // rounding away from 1 would only blur its items' amounts.
  static bool WeighsTheAmount(double whole, double grams);
  void DeleteAllItems() { Items.clear(); }

 private:
  void Renumber();
  template <class Comparator>
  void SortWith(Comparator comparator);

  std::vector<std::unique_ptr<CFoodlistItem>> Items;
  int DisplayMode = 0;
};
