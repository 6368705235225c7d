#pragma once
// The interface of every food-like object: ingredients, recipes and the other foodlists,
// persons, menu plans, labels and the items of lists. Identity, names and codes, amounts and
// measures, nutrient values, weights and costs, statements, label option, audit trail and
// barcode, loading, saving and validity. CBaseFood holds the data; a list item answers for the
// object it stands for.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "food/ItemFactory.h"
#include "food/SaveMode.h"
#include "platform/SystemTime.h"
#include "util/LongVector.h"
#include "util/MeasureInfo.h"
#include "util/ObjectKey.h"
#include "util/Quantity.h"

class QTextStream;
class CAuditHandler;
class CBarcodeData;
class CBaseFoodMeasure;
class CBaseFoodProperty;
class CBaseFoodPropertyList;
class CBasicNutrientList;
class CCost;
class CFoodlist;
class CIngredientStatementInfo;
struct CImportFieldSettings;
class CIProgressDisplay;
class CLabelOption;
class CLabelPageLayoutList;
class CNutrientFormatOption;
class CQuantityMeasure;

// Which name GetName answers: the name, the common name falling back to the name, the common
// name.
enum NameKind : int { NameKindName = 0, NameKindCommonOrName = 1, NameKindCommon = 2 };

class CBaseFoodInterface {
 public:
  CBaseFoodInterface() = default;
  CBaseFoodInterface(const CBaseFoodInterface&) = delete;
  CBaseFoodInterface& operator=(const CBaseFoodInterface&) = delete;
  virtual ~CBaseFoodInterface() = default;

  // ---- Values for an amount ----------------------------------------------------------------
  // Grams of the request's amount; -1.0 when it cannot be weighed.
  virtual double GetWeight(CNutrientFormatOption& option) const = 0;
  virtual double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const = 0;
  virtual double GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const = 0;
  virtual double GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const = 0;
  virtual void Recalculate() = 0;

  // ---- Copies ------------------------------------------------------------------------------
  // A new object of the same type and key holding a deep copy of this one; null on failure.
  virtual std::unique_ptr<CBaseFoodInterface> Clone() const;
  virtual bool Copy(const CBaseFoodInterface& source) = 0;
  virtual int GetObjectType() const = 0;

  // ---- Database ----------------------------------------------------------------------------
  // 0 on success; the failure's text goes into errorText.
  virtual int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                         CIProgressDisplay* progress) = 0;
  // Loads the object again in place, for its current amount.
  virtual int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress);
  // Saves the item (0 on success; the failure's text goes into errorText): alone, or in the mode of
  // the run around it (basefood::SaveMode), which every override hands on to the saves it makes.
  virtual int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText,
                       const basefood::SaveMode& mode = {}) = 0;
  // Sets one field from the text of an import row: true when the field was taken (or is one
  // the object accepts and ignores), false for a key that is no field of the object or a text
  // it refuses. Problems go into errorText.
  virtual bool SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                                QString& errorText) = 0;

  virtual void ScaleToAmount(const CQuantityMeasure& amount) = 0;
  virtual void Scale(double factor) = 0;
  // The value for 1.0 of the default measure with the net yield and the yield adjustments
  // applied, from the source mode's values; stored (and other, when given) tell where it came
  // from.
  virtual double GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other = nullptr) const = 0;
  virtual int GetDefaultMeasureKey() const = 0;
  virtual bool HasMeasure(int measureKey) const = 0;

  // ---- Amount ------------------------------------------------------------------------------
  virtual CQuantityMeasure GetAmount() const = 0;
  // Stores a valid amount; false (nothing changed) for one that is not.
  virtual bool SetAmount(const CQuantityMeasure& amount) = 0;
  virtual CMeasureInfo GetAmountMeasure() const = 0;
  virtual CQuantity GetAmountQuantity() const = 0;
  virtual void SetAmountText(const QString& quantityText) = 0;
  virtual void SetAmountQuantity(double quantity) = 0;
  virtual int GetAmountMeasureKey() const = 0;
  virtual void SetAmountMeasureKey(int measureKey) = 0;

  virtual bool Initialize() = 0;
  virtual void SetUserAddedDefaults() = 0;
  virtual void Dump(QTextStream& out) const = 0;

  // ---- Identity ----------------------------------------------------------------------------
  virtual ObjectKey GetObjectKey() const = 0;
  virtual void SetObjectKey(const ObjectKey& key) = 0;
  virtual void SetKey(int key) = 0;
  virtual int GetKey() const = 0;
  virtual void SetYieldKey(int yieldKey) = 0;
  virtual int GetYieldKey() const = 0;
  virtual void SetKeyType(int type) = 0;
  virtual int GetKeyType() const = 0;

  // Dates are kept in universal time; local asks for the local time.
  virtual void GetCreateDate(SYSTEMTIME& date, bool local) const = 0;
  virtual void SetCreateDate(const SYSTEMTIME& date) = 0;
  virtual void GetModifyDate(SYSTEMTIME& date, bool local) const = 0;
  virtual void SetModifyDate(const SYSTEMTIME& date) = 0;

  // ---- Names -------------------------------------------------------------------------------
  // Trimmed; an unknown kind gives an empty text.
  virtual QString GetName(int kind) const = 0;
  QString GetName() const { return GetName(NameKindName); }
  virtual void SetName(const QString& name) = 0;
  virtual QString GetCommonName() const = 0;
  virtual void SetCommonName(const QString& name) = 0;

  // ---- Properties and measures ---------------------------------------------------------------
  virtual bool IsMeasureAllowed(const CMeasureInfo& measure) const = 0;
  virtual CBaseFoodPropertyList* GetPropertyList() const = 0;
  virtual void SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) = 0;
  // Takes the property (true), or copies it into the property of the same yield (false; the
  // caller keeps it).
  virtual bool AddProperty(std::unique_ptr<CBaseFoodProperty>& property) = 0;
  virtual int GetPropertyCount() const = 0;
  virtual CBaseFoodProperty* GetProperty(int yieldKey) const = 0;
  virtual CBaseFoodProperty* GetPropertyAt(int index) const = 0;
  // The property of the object's own yield key.
  virtual CBaseFoodProperty* GetCurrentProperty() const = 0;
  virtual void RemovePropertyAt(int index) = 0;
  virtual bool RemoveProperty(int yieldKey) = 0;
  virtual bool AddMeasure(const CBaseFoodMeasure& measure) = 0;
  virtual bool FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const = 0;
  virtual bool FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const = 0;
  virtual double GetCookedYieldPercent() const = 0;

  // ---- Stored nutrient values ----------------------------------------------------------------
  virtual bool SetNutrientValue(int nutrientKey, double value) = 0;
  virtual bool RemoveNutrientValue(int nutrientKey) = 0;
  virtual bool HasNutrientList() const = 0;
  virtual bool SetWeight(double grams) = 0;
  virtual int GetNutrientCount() const = 0;

  virtual bool IsLoaded() const = 0;
  virtual bool HasYieldAdjustment() const = 0;
  // Writes the reasons into the object's error text.
  virtual bool IsValid() = 0;
  virtual bool IsNutrientListValid() const = 0;
  virtual bool IsFoodlist() const = 0;
  virtual CFoodlist* AsFoodlist() = 0;
  virtual bool HasNestedFoodlists() const = 0;

  // ---- Codes, notes, costs -------------------------------------------------------------------
  virtual int GetTarqCode() const = 0;
  virtual void SetTarqCode(int code) = 0;
  virtual int GetUSDACode() const = 0;
  virtual void SetUSDACode(int code) = 0;
  virtual QString GetUserCode() const = 0;
  virtual void SetUserCode(const QString& code) = 0;
  virtual QString GetMemo() const = 0;
  virtual void SetMemo(const QString& memo) = 0;
  virtual void SetCost(const CCost& cost) = 0;
  virtual CCost GetCost(int yieldKey) const = 0;
  virtual CCost GetCost() const = 0;
  virtual bool HasCost() const = 0;
  virtual double GetYieldCostValue(int yieldKey) const = 0;
  virtual double GetCostValue() const = 0;

  // ---- Groups --------------------------------------------------------------------------------
  virtual void SetGroups(const CLongVector& groups) = 0;
  virtual CLongVector GetGroups() const = 0;
  virtual int GetGroupCount() const = 0;
  virtual int GetGroupAt(int index) const = 0;
  virtual void ClearGroups() = 0;
  virtual void SetGroupMembership(int groupKey, bool member) = 0;
  virtual bool IsGroupMember(int groupKey) const = 0;
  // The other items whose rows this item's save writes (a recipe's lines whose allergens were
  // changed in it), whose holds the save must respect.
  virtual std::vector<std::pair<int, int>> OtherItemsItsSaveWrites() const { return {}; }  // (key, object type)
  // After the transaction of a save committed: what the save wrote of other items is stored.
  virtual void NoteOthersStored() {}

  virtual void SetNutrientRefNum(int refNum) = 0;
  virtual int GetNutrientRefNum() const = 0;
  virtual void SetProductKey(int key) = 0;
  virtual int GetProductKey() const = 0;
  virtual QString GetProductName() const = 0;
  virtual void SetSupplierKey(int key) = 0;
  virtual int GetSupplierKey() const = 0;
  virtual QString GetSupplierName() const = 0;
  virtual CBasicNutrientList* GetNutrientList() const = 0;

  virtual double GetAverageNutrientValue(int nutrientKey, int sourceMode) const = 0;
  // Key 1 to 1,999,999 and a maker's code of at least 1.
  virtual bool IsTarqItem() const = 0;

  // ---- Statements ----------------------------------------------------------------------------
  virtual int GetIngredientStatementStyle() const = 0;
  virtual void SetIngredientStatementStyle(int style) = 0;
  virtual int GetIngStmtKey() const = 0;
  virtual CIngredientStatementInfo GetIngredientStatementInfo() const = 0;
  virtual void SetIngredientStatementInfo(const CIngredientStatementInfo& info) = 0;
  virtual QString GetIngredientStatementName(bool fallback, int language) const = 0;
  virtual QString GetIngredientStatementText(int language, bool upper) const = 0;
  virtual QString GetAllergenStatementText(int language, bool upper) const = 0;
  virtual QString GetClaimsText() const = 0;
  virtual bool GetUseStaticIngrStmt() const = 0;
  virtual void SetUseStaticIngrStmt(bool useStatic) = 0;
  virtual void ClearIngredientStatement() = 0;

  // ---- Label option and page layouts -----------------------------------------------------------
  virtual CLabelOption* GetLabelOption() const = 0;
  virtual bool HasLabelOption() const = 0;
  // Takes the option (null removes it).
  virtual void SetLabelOption(std::unique_ptr<CLabelOption> option) = 0;
  virtual CLabelPageLayoutList* GetPageLayouts() const = 0;
  virtual void SetPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) = 0;
  virtual bool HasPageLayouts() const = 0;

  // ---- Glycemic values ----------------------------------------------------------------------
  virtual double GetGlycemicIndex(int format, bool& stored) const = 0;
  virtual double GetGlycemicCarbohydrate(int format, bool& stored) const = 0;
  virtual void SetGlycemicIndex(double value) = 0;
  virtual double GetGlycemicLoad() const = 0;

  virtual int GetOwnerId() const = 0;
  virtual void SetOwnerId(int ownerId) = 0;
  // Group membership as the user sees it: the allergen groups 401 to 408 are stored inverted.
  virtual bool IsInGroup(int groupKey) const = 0;
  // Whether an ingredient of the food belongs to the group: the food's own membership, except
  // for a recipe, where one of its items (at any depth) must belong to it. A recipe marked with an
  // allergen group that none of its ingredients holds may have it only by contact.
  virtual bool IngredientIsInGroup(int groupKey) const { return IsInGroup(groupKey); }
  // Whether the food holds the group and none of the others (the groups of its food sources) by
  // one of its parts: its own membership, or for a recipe one of its items at any depth. An
  // allergen that a part holds without its source cannot be named by its source.
  virtual bool HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const {
    if (!IsInGroup(groupKey)) return false;
    for (const int other : others)
      if (IsInGroup(other)) return false;
    return true;
  }
  virtual void SetGroup(int groupKey, bool member) = 0;

  virtual CAuditHandler& GetAuditHandler() = 0;
  virtual void SetBarcodeData(const CBarcodeData& barcode) = 0;
  virtual CBarcodeData GetBarcodeData() const = 0;
  virtual bool CheckYieldAdjustments() = 0;

  // The factory of objects of this object's kind.
  CBaseFoodInterfaceFactory& GetFactory() const { return Factory; }

 private:
  mutable CBaseFoodInterfaceFactory Factory;
};
