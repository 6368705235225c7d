#pragma once
// One line of a foodlist: a recipe's ingredient line, a meal's food, an intake's meal, a diet
// log's intake, a label's recipe. The item stands for another business object (its food),
// whose object key it keeps and which it usually owns, and adds what belongs to the line: its
// own key, its place in the list, the amount used, a note, the ingredient statement style and
// whether it counts in totals.
//
// Most operations forward to the food. While the food is not loaded the item answers from its
// own copies of the food's key, name, common name and maker's code, so that a list still shows
// items whose foods failed to load. Items are saved by their foodlist, never by themselves.
#include <QString>
#include <memory>

#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"
#include "food/QuantityMeasure.h"

class CFoodlistItem : public CBaseFoodInterface {
 public:
  // The object key of the food the item stands for, and the food (may be null; the item
  // owns it). The item draws a new random item key.
  CFoodlistItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr);
  ~CFoodlistItem() override;

  // ---- Values ---------------------------------------------------------------------------
  // The food's weight of the caller's amount with format 6 and source mode 1; -1.0 unloaded. A
  // line weighs what it holds as used (a recipe at its cooked yield and yield adjustments),
  // whatever format its list was asked with: one weight per line.
  double GetWeight(CNutrientFormatOption& option) const override;
  // The food's value for the caller's request; its Weight (1001) is the line's weight as used.
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  double GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const override;
  double GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const override;
  void Recalculate() override;
  // The value for the item's own amount (format 6) from the source mode.
  double GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other = nullptr) const override;
  using CBaseFoodInterface::GetName;

  bool Copy(const CBaseFoodInterface& source) override;
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  // Items are saved by their foodlist: always 1.
  int SaveToDB(const daxLayer::ConnectionPtr&, QString&, const basefood::SaveMode& = {}) override { return 1; }
  bool SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                        QString& errorText) override;

  // SetAmount, then the food's ScaleToAmount: the food holds what the line holds, except a line of
  // the whole food, whose food stays what it is (MakeFoodHoldTheWholes).
  void ScaleToAmount(const CQuantityMeasure& amount) override;
  // The line holds factor times what it held, at any measure: its quantity and its food scaled.
  void Scale(double factor) override;
  // A line of q of the whole food: its food made q wholes of what the line counts as one, so
  // that the lines under it hold what the line holds (a report lists them); the line's figures
  // stay what they were.
  void MakeFoodHoldTheWholes();
  int GetDefaultMeasureKey() const override { return 0; }
  // The food's base yield (1) has a measure of the key.
  bool HasMeasure(int measureKey) const override;

  // ---- The item's own amount --------------------------------------------------------------
  CQuantityMeasure GetAmount() const override { return Amount; }
  // A valid amount replaces the item's. When the loaded food refuses the amount's measure the
  // food is deleted (the item is unloaded). True only for a loaded item whose food allows it.
  bool SetAmount(const CQuantityMeasure& amount) override;
  CMeasureInfo GetAmountMeasure() const override { return Amount.GetMeasure(); }
  CQuantity GetAmountQuantity() const override { return Amount.GetQuantityValue(); }
  void SetAmountText(const QString& quantityText) override { Amount.SetQuantityText(quantityText); }
  void SetAmountQuantity(double quantity) override { Amount.SetQuantity(quantity); }
  int GetAmountMeasureKey() const override { return Amount.GetMeasureKey(); }
  void SetAmountMeasureKey(int measureKey) override { Amount.SetMeasureKey(measureKey); }

  bool Initialize() override { return true; }
  void SetUserAddedDefaults() override {}
  void Dump(QTextStream&) const override {}

  // ---- Identity: the food's when loaded, else the item's copies ------------------------------
  ObjectKey GetObjectKey() const override;
  void SetObjectKey(const ObjectKey& key) override;
  void SetKey(int key) override;
  int GetKey() const override;
  void SetYieldKey(int yieldKey) override;
  int GetYieldKey() const override;
  void SetKeyType(int type) override;
  int GetKeyType() const override;

  // An all-zero date without food.
  void GetCreateDate(SYSTEMTIME& date, bool local) const override;
  void SetCreateDate(const SYSTEMTIME& date) override;
  void GetModifyDate(SYSTEMTIME& date, bool local) const override;
  void SetModifyDate(const SYSTEMTIME&) override {}

  QString GetName(int kind) const override;
  void SetName(const QString& name) override;
  QString GetCommonName() const override;
  void SetCommonName(const QString& name) override;

  // ---- Forwarded to the food (false, 0, empty or null without one) --------------------------
  bool IsMeasureAllowed(const CMeasureInfo& measure) const override;
  CBaseFoodPropertyList* GetPropertyList() const override;
  void SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) override;
  bool AddProperty(std::unique_ptr<CBaseFoodProperty>&) override { return false; }
  int GetPropertyCount() const override;
  CBaseFoodProperty* GetProperty(int yieldKey) const override;
  CBaseFoodProperty* GetPropertyAt(int index) const override;
  CBaseFoodProperty* GetCurrentProperty() const override;
  void RemovePropertyAt(int) override {}
  bool RemoveProperty(int) override { return false; }
  bool AddMeasure(const CBaseFoodMeasure& measure) override;
  bool FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const override;
  bool FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const override;
  double GetCookedYieldPercent() const override;

  bool SetNutrientValue(int nutrientKey, double value) override;
  bool RemoveNutrientValue(int nutrientKey) override;
  bool HasNutrientList() const override;
  bool SetWeight(double grams) override;
  int GetNutrientCount() const override;

  bool IsLoaded() const override { return Food != nullptr; }
  bool HasYieldAdjustment() const override;
  // A valid amount, a loaded food of the item's food key and of a type the item may stand for,
  // and an item key above 0.
  bool IsValid() override;
  bool IsNutrientListValid() const override;
  bool IsFoodlist() const override;
  CFoodlist* AsFoodlist() override { return GetFoodlist(); }
  bool HasNestedFoodlists() const override { return false; }

  // The food's code when loaded; SetTarqCode changes only the item's copy.
  int GetTarqCode() const override;
  void SetTarqCode(int code) override { ItemTarqCode = code; }
  int GetUSDACode() const override;
  void SetUSDACode(int) override {}
  QString GetUserCode() const override;
  void SetUserCode(const QString&) override {}
  QString GetMemo() const override;
  void SetMemo(const QString&) override {}
  void SetCost(const CCost&) override {}
  // The food's cost of the item's yield (a cleared cost without food).
  CCost GetCost(int yieldKey) const override;
  CCost GetCost() const override;
  bool HasCost() const override;
  // The price of the item's own amount in the yield (a recipe's own cost of the amount, any other
  // food's grams at its price per gram); -1.0 when it cannot be computed.
  double GetYieldCostValue(int yieldKey) const override;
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

  // The value of the foodlist the item stands for; -1.0 otherwise.
  double GetAverageNutrientValue(int nutrientKey, int sourceMode) const override;
  bool IsTarqItem() const override;

  // ---- Statements -----------------------------------------------------------------------------
  int GetIngredientStatementStyle() const override { return IngredientStatementStyle; }
  void SetIngredientStatementStyle(int style) override { IngredientStatementStyle = style; }
  int GetIngStmtKey() const override;
  // Without food: a record whose English alternate name says that none is available.
  CIngredientStatementInfo GetIngredientStatementInfo() const override;
  void SetIngredientStatementInfo(const CIngredientStatementInfo& info) override;
  // Without food: the display name.
  QString GetIngredientStatementName(bool fallback, int language) const override;
  QString GetIngredientStatementText(int language, bool upper) const override;
  QString GetAllergenStatementText(int language, bool upper) const override;
  // Items carry no claims: "NO DATA:  ".
  QString GetClaimsText() const override;
  bool GetUseStaticIngrStmt() const override;
  void SetUseStaticIngrStmt(bool useStatic) override;
  void ClearIngredientStatement() override;

  CLabelOption* GetLabelOption() const override;
  bool HasLabelOption() const override;
  void SetLabelOption(std::unique_ptr<CLabelOption> option) override;
  CLabelPageLayoutList* GetPageLayouts() const override { return nullptr; }
  void SetPageLayouts(std::unique_ptr<CLabelPageLayoutList>) override {}
  bool HasPageLayouts() const override;

  double GetGlycemicIndex(int format, bool& stored) const override;
  double GetGlycemicCarbohydrate(int format, bool& stored) const override;
  void SetGlycemicIndex(double value) override;
  double GetGlycemicLoad() const override;

  int GetOwnerId() const override { return 1; }
  void SetOwnerId(int) override {}
  bool IsInGroup(int groupKey) const override;
  bool IngredientIsInGroup(int groupKey) const override;
  bool HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const override;
  void SetGroup(int groupKey, bool member) override;

  // The food's audit handler; the item's own without food.
  CAuditHandler& GetAuditHandler() override;
  void SetBarcodeData(const CBarcodeData& barcode) override;
  CBarcodeData GetBarcodeData() const override;
  bool CheckYieldAdjustments() override;

  // ---- Operations of list items ----------------------------------------------------------------
  // The item's weight for a request; here GetWeight of the same request.
  virtual double GetItemWeight(CNutrientFormatOption& option) const { return GetWeight(option); }
  // A copy of the item with new item keys; the caller owns it.
  virtual std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const = 0;
  virtual QString GetNote() const { return Note; }
  virtual void SetNote(const QString& note) { Note = note; }
  // The diet of a person ties meals, intakes and diet logs together through these; plain list
  // items have none.
  virtual void SetMealKeyType(int) {}
  virtual int GetMealKeyType() const { return 0; }
  virtual void SetMealKey(int) {}
  virtual int GetMealKey() const { return -1; }
  virtual void SetIntakeKey(int) {}
  virtual int GetIntakeKey() const { return -1; }

  // Group and statement rows of the food; without food they fail with "Database error for: ".
  int LoadIngredientStatementInfo(const daxLayer::ConnectionPtr& conn, int statementKey, QString& errorText);
  int LoadGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey);
  int SaveGroups(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey);
  int SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText);

  int GetFoodlistKey() const { return FoodlistKey; }
  void SetFoodlistKey(int key) { FoodlistKey = key; }
  int GetItemKey() const { return ItemKey; }
  void SetItemKey(int key) { ItemKey = key; }
  int GetDisplayOrder() const { return DisplayOrder; }
  void SetDisplayOrder(int order) { DisplayOrder = order; }
  bool GetIncludeInAnalysis() const { return IncludeInAnalysis; }
  void SetIncludeInAnalysis(bool include) { IncludeInAnalysis = include; }
  // Clear for items that only borrow their food.
  void SetOwnsFood(bool owns) { OwnsFood = owns; }
  bool GetOwnsFood() const { return OwnsFood; }
  CBaseFoodInterface* GetFood() const { return Food; }
  // The food when it is a loaded foodlist.
  CFoodlist* GetFoodlist() const;
  // Replaces the food; the previous one is deleted when the item owns its food.
  void SetFood(std::unique_ptr<CBaseFoodInterface> food);
  // Hands a food the item does not own (clears the owns-food flag).
  void BorrowFood(CBaseFoodInterface* food);
  // Deletes the food (when owned) and unloads the item.
  void DeleteFood();
  // The name, " (yield name)" for a yield other than 1, and "NO DATA:  " in front when the
  // nutrient list is not valid.
  QString GetDisplayName(bool flag = false) const;
  // The line holds none of its food: an amount of nothing (0 g, 0 servings, none of the whole, 0
  // of any measure), or a list that holds nothing (CFoodlist::HoldsNothing: a sub-recipe whose
  // lines all hold none and that states no values of its own). Any other amount holds some of its
  // food, also where its weight is not known or its measure is stored as weighing nothing (a
  // pinch, a piece of butter): the food is an ingredient of the list, in its statements, its
  // allergens and its groups, and a report lists its lines at what they hold. The one rule of
  // every reader of what a line holds.
  bool HoldsNoneOfItsFood() const;
  // The line's amount is an amount of nothing (0 of its measure): the lines under it hold none
  // of theirs, and a report lists them at 0 (HoldNothing).
  bool IsAmountOfNothing() const { return Amount.GetQuantity() == 0.0; }
  // GetItemWeight of the item's own amount with the format bits and source mode 1.
  double GetItemWeightForFormat(int format) const;
  // What a line of the item's list counts of its weight in the item: the item's weight as used
  // over what its list's lines weigh as used (a sub-recipe's cooked yield and yield adjustments, an
  // amount other than the one its lines were made for; 0 for an item that weighs nothing); 1 for
  // an item of no list, of lines that weigh nothing, or of a weight not known.
  double GetLinesShare() const;

 protected:
  // Copies the line's own fields (not the food, not the common name).
  void CopyLineFields(const CFoodlistItem& other);
  // The amount as the food answers it. A quantity of the whole food counts the whole the line
  // counts as one, which the food holds WholesInFood times (1 as the food was given to the line;
  // Scale and MakeFoodHoldTheWholes change it with the food): the food is asked for that share
  // of its own whole. Any other amount is the food's as it stands.
  CQuantityMeasure FoodAmount(const CQuantityMeasure& amount) const;
  // The share of the food as it stands that the line's own amount holds: 1, but for a line of
  // the whole food whose food holds another number of wholes.
  double WholeShareOfFood() const;

 private:
  void ReleaseFood();

  int FoodlistKey = -1;
  QString Name = QStringLiteral("Item Undefined");
  QString CommonName;
  ObjectKey FoodKey;
  int ItemKey = -1;
  int ItemTarqCode = -1;
  CQuantityMeasure Amount;
  QString Note;
  int IngredientStatementStyle = 2;
  int DisplayOrder = -1;
  bool IncludeInAnalysis = true;
  CAuditHandler AuditHandler;
  bool OwnsFood = true;
  CBaseFoodInterface* Food = nullptr;
  // How many of the wholes that the line's quantity counts its food holds (FoodAmount).
  double WholesInFood = 1.0;
};
