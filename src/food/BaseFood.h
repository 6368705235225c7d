#pragma once
// The stored object behind CBaseFoodInterface: the data every food-like item of the database
// shares (identity, names and codes, dates, owner, memo, groups, per-yield properties, nutrient
// values, statements, label option and page layouts, audit trail and barcode) with their
// validation and copying. Ingredients, foodlists (recipes, diet logs, intakes, meals), persons,
// menu plans and labels derive from it; the requests that compute a weight or a value for an
// amount are theirs.
#include <QSet>
#include <QString>
#include <memory>

#include "food/AllergenStatementInfo.h"
#include "food/AuditTrail.h"
#include "food/BarcodeData.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"
#include "food/IngredientStatementInfo.h"
#include "food/QuantityMeasure.h"
#include "reference/NutrientList.h"
#include "settings/LabelPageLayout.h"

namespace daxLayer {
class CDeferredRows;
}  // namespace daxLayer

class CBaseFood : public CBaseFoodInterface {
 public:
  // Keys 1 to 1,999,999 are the maker's items; users' items have random keys above.
  static constexpr int kFirstUserKey = 2000000;
  static constexpr int kMaxNameLength = 60;
  static constexpr int kMaxUserCodeLength = 40;
  // Databases of structure version 8.0 and below hold this many characters of a user code.
  static constexpr int kOldUserCodeLength = 14;
  static constexpr int kMaxMemoLength = 8000;

  CBaseFood(int key, int yieldKey, int type);
  ~CBaseFood() override;

  // ---- Values for an amount: answered by the subclasses ----------------------------------------
  double GetWeight(CNutrientFormatOption& option) const override;
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  double GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const override;
  double GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const override;
  void Recalculate() override {}
  double GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other = nullptr) const override;
  double GetAverageNutrientValue(int nutrientKey, int sourceMode) const override;

  // Deep copy of a CBaseFood's data (false for any other source, or when a list cannot be
  // copied). The error text is not copied.
  bool Copy(const CBaseFoodInterface& source) override;

  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  bool SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                        QString& errorText) override;

  int GetDefaultMeasureKey() const override { return 99; }
  bool HasMeasure(int measureKey) const override;

  // The share of the item's own whole (as it was made or loaded) that it holds as it stands: 1,
  // until it is scaled (a line's food scaled to the line's amount, the lines of a list scaled
  // with it). A price of the whole item is the price of that whole, whatever the item holds now
  // (PricePerGram).
  double GetShareOfWhole() const { return ShareOfWhole; }
  // The item as it stands becomes its own whole (a user's resize of a recipe, which a save then
  // keeps as the recipe).
  void TakeAsWhole() { ShareOfWhole = 1.0; }

  CQuantityMeasure GetAmount() const override { return Amount; }
  bool SetAmount(const CQuantityMeasure& amount) override;
  CMeasureInfo GetAmountMeasure() const override { return Amount.GetMeasure(); }
  CQuantity GetAmountQuantity() const override { return Amount.GetQuantityValue(); }
  void SetAmountText(const QString& quantityText) override { Amount.SetQuantityText(quantityText); }
  void SetAmountQuantity(double quantity) override { Amount.SetQuantity(quantity); }
  int GetAmountMeasureKey() const override { return Amount.GetMeasureKey(); }
  void SetAmountMeasureKey(int measureKey) override { Amount.SetMeasureKey(measureKey); }

  // An empty property list with the property of yield 1, and an empty nutrient list; no label
  // option or page layouts. False (nothing kept) when that fails.
  bool Initialize() override;
  // Maker's code and USDA code 0; the nutrient values are stored under the item's own key.
  void SetUserAddedDefaults() override;

  ObjectKey GetObjectKey() const override { return Key; }
  void SetObjectKey(const ObjectKey& key) override { Key = key; }
  void SetKey(int key) override { Key.SetKey(key); }
  int GetKey() const override { return Key.GetKey(); }
  void SetYieldKey(int yieldKey) override { Key.SetYieldKey(yieldKey); }
  int GetYieldKey() const override { return Key.GetYieldKey(); }
  void SetKeyType(int type) override { Key.SetType(type); }
  int GetKeyType() const override { return Key.GetType(); }

  void GetCreateDate(SYSTEMTIME& date, bool local) const override;
  // A year before 1900 becomes 12 December 1900; a modify date before the new create date
  // moves up to it.
  void SetCreateDate(const SYSTEMTIME& date) override;
  void GetModifyDate(SYSTEMTIME& date, bool local) const override;
  void SetModifyDate(const SYSTEMTIME& date) override;

  using CBaseFoodInterface::GetName;
  QString GetName(int kind) const override { return NameOfKind(Name, CommonName, kind); }
  // The name of a kind from a name and a common name, trimmed.
  static QString NameOfKind(const QString& name, const QString& commonName, int kind);
  void SetName(const QString& name) override { Name = name; }
  QString GetCommonName() const override { return CommonName; }
  void SetCommonName(const QString& name) override { CommonName = name; }

  bool IsMeasureAllowed(const CMeasureInfo& measure) const override;
  CBaseFoodPropertyList* GetPropertyList() const override { return PropertyList.get(); }
  void SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) override;
  bool AddProperty(std::unique_ptr<CBaseFoodProperty>& property) override;
  int GetPropertyCount() const override { return PropertyList ? PropertyList->GetCount() : 0; }
  CBaseFoodProperty* GetProperty(int yieldKey) const override;
  CBaseFoodProperty* GetPropertyAt(int index) const override;
  CBaseFoodProperty* GetCurrentProperty() const override { return GetProperty(GetYieldKey()); }
  void RemovePropertyAt(int index) override;
  bool RemoveProperty(int yieldKey) override;
  bool AddMeasure(const CBaseFoodMeasure& measure) override;
  bool FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const override;
  // Every measure is the current property's. One serving (measure 31) is the current yield's own,
  // read and written there; a yield that states none takes the base yield's (yield 1).
  bool FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const override;
  // 100 for an item without a current property.
  double GetCookedYieldPercent() const override;

  // Key 129 (kilojoules) is stored under 0 in kilocalories; key 1012 sets the glycemic index.
  bool SetNutrientValue(int nutrientKey, double value) override;
  bool RemoveNutrientValue(int nutrientKey) override;
  bool HasNutrientList() const override { return NutrientList != nullptr; }
  bool SetWeight(double grams) override;
  int GetNutrientCount() const override { return NutrientList ? NutrientList->GetCount() : 0; }
  CBasicNutrientList* GetNutrientList() const override { return NutrientList.get(); }

  bool IsLoaded() const override { return true; }
  bool HasYieldAdjustment() const override { return false; }
  // Appends every reason to the error text (a name above 60 characters replaces it).
  bool IsValid() override;

  int GetTarqCode() const override { return TarqCode; }
  void SetTarqCode(int code) override { TarqCode = code; }
  int GetUSDACode() const override { return USDACode; }
  void SetUSDACode(int code) override { USDACode = code; }
  QString GetUserCode() const override { return UserCode; }
  void SetUserCode(const QString& code) override { UserCode = code; }
  QString GetMemo() const override { return Memo; }
  void SetMemo(const QString& memo) override { Memo = memo; }
  // The current property's cost; nothing without a current property.
  void SetCost(const CCost& cost) override;
  CCost GetCost(int yieldKey) const override;
  CCost GetCost() const override { return GetCost(GetYieldKey()); }

  void SetGroups(const CLongVector& groups) override { Groups = groups; }
  CLongVector GetGroups() const override { return Groups; }
  int GetGroupCount() const override { return Groups.GetCount(); }
  int GetGroupAt(int index) const override { return Groups.GetAt(index); }
  void ClearGroups() override { Groups.Clear(); }
  void SetGroupMembership(int groupKey, bool member) override;
  bool IsGroupMember(int groupKey) const override { return Groups.Contains(groupKey); }

  void SetNutrientRefNum(int refNum) override { NutrientRefNum = refNum; }
  int GetNutrientRefNum() const override { return NutrientRefNum; }
  void SetProductKey(int key) override { ProductKey = key; }
  int GetProductKey() const override { return ProductKey; }
  QString GetProductName() const override;
  void SetSupplierKey(int key) override { SupplierKey = key; }
  int GetSupplierKey() const override { return SupplierKey; }
  QString GetSupplierName() const override;

  bool IsTarqItem() const override;

  int GetIngredientStatementStyle() const override { return IngredientStatementStyle; }
  void SetIngredientStatementStyle(int style) override { IngredientStatementStyle = style; }
  int GetIngStmtKey() const override { return IngredientStatement.GetIngStmtKey(); }
  CIngredientStatementInfo GetIngredientStatementInfo() const override { return IngredientStatement; }
  void SetIngredientStatementInfo(const CIngredientStatementInfo& info) override { IngredientStatement = info; }
  // The statement's alternate name in the language; with fallback, the common name or the name
  // when there is none.
  QString GetIngredientStatementName(bool fallback, int language) const override;
  QString GetIngredientStatementText(int language, bool upper) const override {
    return IngredientStatement.GetText(language, upper);
  }
  QString GetAllergenStatementText(int language, bool upper) const override {
    return AllergenStatement.GetText(language, upper);
  }
  QString GetClaimsText() const override { return QString(); }
  void ClearIngredientStatement() override { IngredientStatement.Clear(); }
  // The generated "Contains" statement of the item in the language, for the country of its
  // label option (the United States without one).
  QString BuildAllergenStatement(int language, bool heading, bool upper) const;
  CAllergenStatementInfo& GetAllergenStatementInfo() { return AllergenStatement; }
  const CAllergenStatementInfo& GetAllergenStatementInfo() const { return AllergenStatement; }

  CLabelOption* GetLabelOption() const override { return LabelOption.get(); }
  bool HasLabelOption() const override { return LabelOption != nullptr; }
  void SetLabelOption(std::unique_ptr<CLabelOption> option) override;
  CLabelPageLayoutList* GetPageLayouts() const override { return PageLayouts.get(); }
  void SetPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) override;
  bool HasPageLayouts() const override { return PageLayouts != nullptr; }

  double GetGlycemicIndex(int format, bool& stored) const override;
  // Total carbohydrate less dietary fiber (0 when the fiber is not below it); -1.0 when either
  // is missing.
  double GetGlycemicCarbohydrate(int format, bool& stored) const override;
  void SetGlycemicIndex(double value) override { GlycemicIndex = value; }
  // Glycemic index x available carbohydrate / 100; -1.0 when either is missing.
  double GetGlycemicLoad() const override;

  // 0 for a maker's item.
  int GetOwnerId() const override;
  // A negative id, or any id of a maker's item, stores 0.
  void SetOwnerId(int ownerId) override;
  bool IsInGroup(int groupKey) const override;
  void SetGroup(int groupKey, bool member) override;

  CAuditHandler& GetAuditHandler() override { return AuditHandler; }
  const CAuditHandler& GetAuditHandler() const { return AuditHandler; }
  void SetBarcodeData(const CBarcodeData& barcode) override { Barcode = barcode; }
  CBarcodeData GetBarcodeData() const override { return Barcode; }
  bool CheckYieldAdjustments() override { return false; }

  // ---- Rows of the item -----------------------------------------------------------------------
  // A statement key below 1 changes nothing; otherwise the statement of that key is loaded.
  virtual int LoadIngredientStatementInfo(const daxLayer::ConnectionPtr& conn, int statementKey, QString& errorText);
  // The membership of one group, as stored.
  virtual int LoadGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey);
  // Recipes and labels only: the option of the stored country and label type, loaded.
  virtual int LoadLabelOption(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Drops groups that no longer exist, then rewrites the item's group rows.
  virtual int SaveGroups(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Before anything is written: every group, allergen, product, supplier and user's nutrient
  // the item names that it was not read with must exist, else removedrows::kNamesRemovedRow with
  // the line naming them; the groups it was read with that no longer exist are dropped.
  int CheckNamedRows(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Notes what the item names now as what it was read with (AsRead): after a load.
  void NoteNamedAsRead();
  virtual int SaveGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey);
  // The memberships of those groups as the item holds them, written together under one savepoint.
  int SaveGroupsOf(const daxLayer::ConnectionPtr& conn, QString& errorText, const QList<int>& groupKeys);
  // SaveGroupsOf every allergen group that exists.
  virtual int SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // The allergens whose membership differs from what the item was read with (or last saved with
  // through SaveChangedAllergens).
  QList<int> ChangedAllergens() const;
  // Writes only those memberships, for a save of another item (a recipe) that carries this one as
  // a line: what another user or run stored of its other allergens stays as they left it. A
  // removed allergen chosen meanwhile refuses (removedrows::kNamesRemovedRow).
  int SaveChangedAllergens(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // After the save that wrote them committed: the memberships are stored.
  void NoteGroupsStored() { AsRead.groups = Groups; }
  virtual int SaveLabelOption(const daxLayer::ConnectionPtr& conn, QString& errorText);

  // Rewrites the item's keyword rows from its name, supplier name and product name, in the mode
  // of the item's save just before.
  int SaveKeywords(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {});

  // ---- Not virtual --------------------------------------------------------------------------
  QString GetErrorText() const { return ErrorText; }
  // Set by the XML import on the items it brings in: their maker's data may be written.
  bool IsImported() const { return Imported; }
  void SetImported(bool imported) { Imported = imported; }
  // Imported, or not a maker's item.
  bool CanSaveItemData() const { return Imported || !IsTarqItem(); }
  // Replaces the nutrient values by the stored ones of the item's reference number (an item
  // read from a file keeps its identity and takes the database's values). 0, or 1 with the
  // failure's text appended.
  int LoadNutrientValues(const daxLayer::ConnectionPtr& conn, QString& errorText);

 protected:
  // The owner's error text, for the subclasses' validity tests.
  QString& ErrorTextRef() { return ErrorText; }
  // Scale's part of the share of the whole: the item now holds factor times what it held.
  void ScaleShareOfWhole(double factor) { ShareOfWhole *= factor; }
  // A format option for 1.0 of the default measure with net yield and yield adjustments.
  CNutrientFormatOption DefaultValueRequest(int sourceMode) const;

 private:
  // The steps of LoadFromDB and SaveToDB; each appends its own failure text and gives 0 or 1.
  int LoadMainRow(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int LoadProperties(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int LoadMeasures(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int LoadGroups(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int LoadGlycemicIndex(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int LoadPageLayouts(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveBaseFood(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveCommonName(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveUserCode(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveCosts(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveNotes(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveMeasures(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveUserNutrients(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveYields(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveGlycemicIndex(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SavePageLayouts(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Where the rows of the save under way wait: those of its child tables, and the item's own
  // (its row, its user code); null when they are written at once.
  daxLayer::CDeferredRows* ChildRowsGathering() const;
  daxLayer::CDeferredRows* ItemRowsGathering() const;

  // The save under way (SaveToDB): its mode, and whether it found the item new to the database
  // (the save drew its key, or no item row holds the key drawn before) with no child row under
  // its key (a database cleaned by hand may keep rows of a deleted item): its child tables need
  // no existence checks and no deletes then, and their rows may wait in the run.
  struct SaveUnderWay {
    basefood::SaveMode mode;
    bool fresh = false;
  };
  SaveUnderWay Saving;
  // The last save of the item found it fresh and succeeded: the keywords saved right after it
  // (SaveKeywords) may be gathered with its other rows.
  bool SavedFresh = false;

  std::unique_ptr<CBasicNutrientList> NutrientList;
  QString ErrorText;
  ObjectKey Key;
  int TarqCode = -1;
  int USDACode = -1;
  int ProductKey = -1;
  int SupplierKey = -1;
  QString Name;
  QString CommonName;
  int NutrientRefNum = -1;
  mutable int OwnerId = 0;
  bool Imported = false;
  CQuantityMeasure Amount;
  std::unique_ptr<CBaseFoodPropertyList> PropertyList;
  std::unique_ptr<CLabelPageLayoutList> PageLayouts;
  QString UserCode;
  QString Memo;
  SYSTEMTIME CreateDate{};
  SYSTEMTIME ModifyDate{};
  CLongVector Groups;
  // What the item named as LoadFromDB read it. A save refuses a group, allergen, product,
  // supplier or user's nutrient that no longer exists unless the item was read with it: then it
  // is the stored item's own (a row an older database left), which the save treats as it always
  // did (a group dropped, a key kept), as the user never chose it.
  struct NamedAsRead {
    CLongVector groups;
    int product = -1;
    int supplier = -1;
    QSet<int> userNutrients;
    // Removed groups and allergens a refused save named: the next save drops them, since the
    // user was told and a refreshed list no longer shows them to untick.
    QSet<int> removedGroupsSaid;
  };
  NamedAsRead AsRead;
  CAuditHandler AuditHandler;
  CBarcodeData Barcode;
  std::unique_ptr<CLabelOption> LabelOption;
  int IngredientStatementStyle = 2;
  CIngredientStatementInfo IngredientStatement;
  CAllergenStatementInfo AllergenStatement;
  double GlycemicIndex = -1.0;
  double ShareOfWhole = 1.0;
};

// The price per gram of the item's price (cost): the price over what its amount weighs on the
// item with the format's yields, a whole item the item's own whole (CBaseFood::GetShareOfWhole),
// not the share of it that a line's food was scaled to hold. An item that holds none of its whole
// costs nothing in any of its grams (0); -1 where the price or its grams are not known.
double PricePerGram(const CBaseFoodInterface& item, const CCost& cost, int format);
