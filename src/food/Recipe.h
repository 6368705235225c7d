#pragma once
// The stored food made of other foods: a foodlist of recipe items standing for ingredients and
// other recipes, with recipe data of its own: yield adjustments, a profile to compare against,
// static or generated statements, HACCP selections, claim settings and the texts of the recipe
// card. It answers weights, servings, values and costs for any amount, taking its servings, its
// cooked yield and its yield adjustments into account.
//
// Rows: the base food's, one row of Recipe, the RecipeItem rows, the RecipeYieldAdjustment rows,
// the HACCP selection, the allergen statements (RecipeAllergenStatement) and the keywords.
#include <QString>
#include <memory>

#include "food/AllergenStatement.h"
#include "food/CompareProfile.h"
#include "food/Foodlist.h"
#include "food/ItemFactory.h"
#include "food/NutrientContentClaims.h"
#include "food/YieldAdjustment.h"
#include "reference/HACCPInfo.h"

class CRecipe : public CFoodlist {
 public:
  // Serving size types.
  static constexpr int kNoServing = 0;      // no serving measure
  static constexpr int kServingCount = 1;   // the serving measure counts servings
  static constexpr int kServingWeight = 2;  // one serving weighs the serving measure's grams

  CRecipe(int key, int yieldKey, int type);
  ~CRecipe() override;

  // ---- Computations ----------------------------------------------------------------------------
  double GetWeight(CNutrientFormatOption& option) const override;
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  using CFoodlist::GetNutrientValue;
  double GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const override;
  // The value of 100 g of the recipe as it is served, with the request's source mode: the value
  // of an amount of 100 g, which equals one serving's value x 100 / the serving's weight
  // (GetWeightOfOneServing) whatever the cooked yield and the yield adjustments. An amount by
  // weight holds what the served recipe holds whatever the format asks (GetNutrientValue). The
  // request's amount is replaced, and its flags are the answer's.
  double GetNutrientValuePer100g(int nutrientKey, CNutrientFormatOption& option) const;
  // The value computed from the items even when the recipe stores its own.
  double GetComputedNutrientValue(int nutrientKey, CNutrientFormatOption& option);
  // Stores an amount a user entered for a weight of the recipe as the recipe's own value (per
  // 100 g); an amount within the tolerance of the computed one removes the stored value.
  bool SetStoredNutrientValue(int nutrientKey, double computed, double entered, double weight, double tolerancePercent,
                              bool clearAdjustment);
  // Recomputes the loss fractions, then every item.
  void Recalculate() override;
  // The serving of the recipe's yield (FindMeasure): the count of servings it makes or the
  // weight of one. Every serving figure of a yield reads that yield's own serving.
  int GetServingSizeType() const override;
  double GetNumberOfServings(const CNutrientFormatOption& option) const;
  double GetServings(int format) const override;
  double GetWeightOfOneServing(int format) const override;
  double GetServingWeightInMeasure(int format, int measureKey) const override;
  // The weight one serving states, as the Recipe page and the analysis export's Serving Size show
  // it: the grams of a serving of a stated weight (a recipe of nothing states its serving all the
  // same, though it weighs 0 in every amount), else the weight of one serving with the format bits.
  double GetServingSizeWeight(int format) const;
  // The raw weight of one serving; 0.0 when it cannot be computed. (An amount by weight is
  // served grams: one serving as an amount by weight is GetWeightOfOneServing(6).)
  double GetServingWeight() const;
  double GetYieldLossFraction() const override { return YieldFactors.GetTotalLoss(1001); }
  // The weight the recipe's net yield (its cooked yield with its refuse) takes from the whole
  // recipe: its items' weight with the format bits less that weight at the net yield; 0 at a
  // net yield of 100 %, below 0 for a yield above 100 %. Its yield adjustments are not in it.
  double GetNetYieldLoss(int format) const;
  // Scales the recipe to the amount: by the amount's weight over the whole weight, both as
  // served; an amount that cannot be weighed (or measure 99) leaves the recipe unchanged, and so
  // does an amount it weighs already. A count of servings at its yield becomes that count.
  void ScaleToAmount(const CQuantityMeasure& amount) override;
  // The items, then stated yield adjustment amounts.
  void Scale(double factor) override;
  // Kind 2 a copy of the yield's cost; kind 1 that cost when it has one, else as kind 4; kind
  // 4 one serving without a price.
  CCost GetCostOfKind(int kind, int yieldKey) const override;
  double GetCostForAmount(CNutrientFormatOption& option) const;
  double GetCostPerServing() const;

  // ---- The base food's operations a recipe answers itself ---------------------------------------
  bool Copy(const CBaseFoodInterface& source) override;
  int GetObjectType() const override { return ObjRecipe; }
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  bool SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                        QString& errorText) override;
  int GetDefaultMeasureKey() const override { return 31; }
  // A valid property without a serving measure gets one serving (no gram weight) first.
  bool AddProperty(std::unique_ptr<CBaseFoodProperty>& property) override;
  bool HasYieldAdjustment() const override { return YieldAdjustment.HasAny(); }
  bool IsValid() override;
  bool HasNestedFoodlists() const override { return false; }
  // The stored statement when it is static, else one generated from the items (entries under
  // 2 % of the weight are not gathered).
  QString GetIngredientStatementText(int language, bool upper) const override;
  // As above; with lessThanTwoPercent a generated statement gathers the entries under 2 % of
  // the recipe's weight behind "Contains less than 2% of".
  QString GetIngredientStatementText(int language, bool upper, bool lessThanTwoPercent) const;
  QString GetAllergenStatementText(int language, bool upper) const override;
  // The "Contains" and the "May also contain" statement of the language, each the stored part
  // where it is static and otherwise made from the allergens, each upper-cased when asked.
  AllergenStatementTexts GetAllergenStatements(int language, bool upperContains, bool upperMayContain) const;
  bool GetUseStaticIngrStmt() const override { return UseStaticIngrStmt; }
  void SetUseStaticIngrStmt(bool useStatic) override { UseStaticIngrStmt = useStatic; }
  // The recipe's own groups, or any item's food's, at any depth. A line of none of its food
  // (CFoodlistItem::HoldsNoneOfItsFood) holds none of its groups; a pinch holds them (the allergen
  // statements read these).
  bool IsInGroup(int groupKey) const override;
  // Any item's food's ingredients, at any depth, lines of none of their food left out; the
  // recipe's own groups do not count.
  bool IngredientIsInGroup(int groupKey) const override;
  bool HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const override;
  void SetGroup(int groupKey, bool member) override { SetGroup(groupKey, member, false); }
  void SetGroup(int groupKey, bool member, bool selfOnly);
  int SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) override;
  std::vector<std::pair<int, int>> OtherItemsItsSaveWrites() const override;
  void NoteOthersStored() override;
  bool CheckYieldAdjustments() override;
  double ComputeYieldLoss(int adjustmentType, double weight, double& loss) override;

  // ---- The foodlist's rows ---------------------------------------------------------------------
  QString GetTableName() const override { return QStringLiteral("Recipe"); }
  QString GetKeyColumnName() const override { return QStringLiteral("RecipeKey"); }
  QString GetItemTableName() const override { return QStringLiteral("RecipeItem"); }
  QString GetItemKeyColumnName() const override { return QStringLiteral("RecipeItemKey"); }
  QString GetItemParentKeyColumnName() const override { return QStringLiteral("RecipeKey"); }
  QString GetChildTableName() const override { return QStringLiteral("RecipeItem"); }
  QString GetChildKeyColumnName() const override { return QStringLiteral("RecipeItemKey"); }
  // The item rows of the recipe (one bound key) in display order.
  QString GetItemSelectSQL() const override;
  void ReadHeaderFields(const daxLayer::RecordsetPtr& rs) override;
  void WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const override;
  void ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) override;
  void WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const override;
  std::unique_ptr<CFoodlistItem> CreateNewItem() override;
  std::unique_ptr<CFoodlistItem> AllocItem(const ObjectKey& key) override;
  CFoodlistItemFactory& GetItemFactory() override { return ItemFactory; }

  // ---- Compare profile -------------------------------------------------------------------------
  double GetCompareValue(int nutrientKey, int* flags) const override;
  double GetCompareValue(int nutrientKey) const override;
  QString GetCompareName() const override { return Compare->GetName(); }
  ObjectKey GetCompareObjectKey() const { return Compare->GetObjectKey(); }
  void SetCompareKind(int kind) { Compare->SetKind(kind); }
  // True for a standard profile or a person.
  bool GetCompareKind(int& kind) const;
  void SetComparePerson(std::unique_ptr<CBaseFoodInterface> person) { Compare->SetPerson(std::move(person)); }
  void SetCompareStandardProfile(const ObjectKey& key) { Compare->SetStandardProfile(key); }
  CBaseFoodInterface* GetCompareProfile() const { return Compare->GetPerson(); }
  const ICompareProfile& GetCompare() const { return *Compare; }

  // ---- Yield adjustments -----------------------------------------------------------------------
  // Fills the given yield's class, value and measure from the recipe's adjustment of its type.
  void GetYieldAdjustment(CYield& yield) const;
  // 0; 3 when the recipe stores its own value of the adjusted nutrient (23 or 17) and the
  // change is not confirmed (confirmed removes the stored value); else SetYield's answer.
  int SetYieldAdjustment(int type, int adjustmentClass, double value, int measure, bool confirmed);
  bool HasYieldAdjustmentOfType(int type) const { return YieldAdjustment.HasYield(type); }
  bool IsTargetPercentage(int type) const;
  bool IsAdjustedNutrient(int key) const;
  void ClearYieldAdjustments();
  CYieldAdjustment GetYieldAdjustmentCopy() const { return YieldAdjustment; }
  double GetMoistureLoss(int key) const { return YieldFactors.GetMoistureLoss(key); }
  double GetFatLoss(int key) const { return YieldFactors.GetFatLoss(key); }
  double GetProcessingLoss(int key) const { return YieldFactors.GetProcessingLoss(key); }
  double GetTotalLoss(int key) const { return YieldFactors.GetTotalLoss(key); }
  // True when the adjustment of the type fits the recipe; otherwise the reason.
  bool CheckYieldAdjustment(int type, QString& errorText) const;

  // ---- Texts, flags and stored values -----------------------------------------------------------
  QString GetPreparationTime() const { return PreparationTime; }
  void SetPreparationTime(const QString& text) { PreparationTime = text; }
  QString GetCookTime() const { return CookTime; }
  void SetCookTime(const QString& text) { CookTime = text; }
  QString GetCookTemperature() const { return CookTemperature; }
  void SetCookTemperature(const QString& text) { CookTemperature = text; }
  QString GetCookMethod() const { return CookMethod; }
  void SetCookMethod(const QString& text) { CookMethod = text; }
  QString GetPanSize() const { return PanSize; }
  void SetPanSize(const QString& text) { PanSize = text; }
  QString GetPreparationInstructions() const { return PreparationInstructions; }
  void SetPreparationInstructions(const QString& text) { PreparationInstructions = text; }
  bool GetUseStaticAllergenStmt() const { return UseStaticAllergenStmt; }
  void SetUseStaticAllergenStmt(bool useStatic) { UseStaticAllergenStmt = useStatic; }
  bool GetUseStaticAdditionalAllergenStmt() const { return UseStaticAdditionalAllergenStmt; }
  void SetUseStaticAdditionalAllergenStmt(bool useStatic) { UseStaticAdditionalAllergenStmt = useStatic; }
  void SetAllergenStatementInfo(const CAllergenStatementInfo& info) { GetAllergenStatementInfo() = info; }
  using CBaseFood::GetAllergenStatementInfo;
  int GetHACCPHeadingLevel() const { return SelectedHACCPs.GetHeadingLevel(); }
  void SetHACCPHeadingLevel(int level) { SelectedHACCPs.SetHeadingLevel(level); }
  CSelectedHACCPsList& GetSelectedHACCPs() { return SelectedHACCPs; }
  const CSelectedHACCPsList& GetSelectedHACCPs() const { return SelectedHACCPs; }

  // ---- Nutrient content claims -------------------------------------------------------------------
  CNutrientContentClaims& GetNutrientContentClaims() { return Claims; }
  const CNutrientContentClaims& GetNutrientContentClaims() const { return Claims; }
  bool GetHasSpecialProcessing() const { return Claims.GetHasSpecialProcessing(); }
  void SetHasSpecialProcessing(bool special) { Claims.SetHasSpecialProcessing(special); }
  int GetReferenceAmtRecipeKey() const { return Claims.GetReferenceRecipeKey(); }
  void SetReferenceAmtRecipeKey(int key) { Claims.SetReferenceRecipeKey(key); }
  // The claim the recipe's values qualify the nutrient for, with its test flags.
  int GetClaimId(int nutrientKey, ClaimFlags& flags) const { return Claims.GetClaimId(*this, nutrientKey, flags); }
  bool IsClaimAllowed(int nutrientKey) const { return Claims.IsClaimAllowed(*this, nutrientKey); }
  void RecomputeClaims() { Claims.RecomputeClaims(*this); }
  QString GetDisclosureStatement() const { return CNutrientContentClaims::GetDisclosureStatement(*this); }
  // Why the recipe's label takes no claim; empty when it takes them.
  QString GetClaimsRefusal() const { return CNutrientContentClaims::GetClaimsRefusal(*this); }
  // One line per shown claim that the recipe still meets.
  QString GetClaimsText() const override { return Claims.GetClaimsText(*this); }
  // The claims as a report or an export gives them: the lines of GetClaimsText, or, on a label
  // that takes no claim, the reason.
  QString GetClaimsTextOrRefusal() const {
    const QString refusal = GetClaimsRefusal();
    return refusal.isEmpty() ? GetClaimsText() : refusal;
  }

  // The recipe stores a value of its own (per 100 g) of a nutrient other than its weight and cost:
  // an import gave it, and its items need not hold it.
  bool StatesValuesOfItsOwn() const;
  // No line holds any of its food, and the recipe states no values of its own.
  bool HoldsNothing() const override;
  bool HasStoredValue(int key) const;
  double GetStoredValue(int key) const;
  bool RemoveStoredValue(int key);
  bool PutStoredValue(int key, double amount);
  void ScaleStoredValues(double factor);
  // Rewrites every ingredient line's amount as the quantity formatter shows it (a sub-recipe's
  // line keeps its amount).
  void NormalizeItemQuantityTexts();

 private:
  // The whole recipe's weight with the format bits: its items' weight times the kept share.
  double ServedWholeWeight(int format) const;
  // None of the items weighs anything (a line whose food is not loaded weighs what is not known)
  // and the recipe states no values of its own.
  bool IsRecipeOfNothing() const;

  CYieldAdjustment YieldAdjustment;
  CYieldFactors YieldFactors;
  CRecipeItemFactory ItemFactory;
  std::unique_ptr<ICompareProfile> Compare;
  bool UseStaticIngrStmt = false;
  bool UseStaticAllergenStmt = false;
  bool UseStaticAdditionalAllergenStmt = false;
  CSelectedHACCPsList SelectedHACCPs;
  CNutrientContentClaims Claims;
  QString PreparationTime;
  QString CookTime;
  QString CookTemperature;
  QString CookMethod;
  QString PanSize;
  QString PreparationInstructions;
};

// The ingredient statement text of any item; a recipe's gathers the entries under 2 % of its
// weight when lessThanTwoPercent is set (the "IngredientStmtLessThan2Pct" choice).
QString IngredientStatementTextOf(const CBaseFoodInterface& item, int language, bool upper, bool lessThanTwoPercent);
