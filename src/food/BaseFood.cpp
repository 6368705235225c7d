/*
 * Carries the in-memory side of a stored item: construction, copying, dates, names, group
 * membership, statements and the validity test. A new item has neither a property list nor a
 * nutrient list; Initialize or Copy supplies both, and IsValid reports an item that lacks either.
 * Setters store what they are given with few corrections, so ranges, lengths and the agreement of
 * key and code are tested in IsValid, which also trims the name. Whether an item is the maker's
 * follows from its key and TARQ code together, and the owner id depends on that, so those two are
 * set before the owner.
 */
#include "food/BaseFood.h"

#include "food/AllergenStatement.h"
#include "food/NutrientFormatOption.h"
#include "labeloptions/LabelOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/DateText.h"

namespace {

// Dates before 1900 are kept as 12 December 1900 with their time of day.
SYSTEMTIME From1900(SYSTEMTIME date) {
  if (date.wYear < 1900) {
    date.wYear = 1900;
    date.wMonth = 12;
    date.wDay = 12;
  }
  return date;
}

// The eight allergen groups of 2004, whose stored membership is the inverse of the user's.
bool IsStoredAsFreeOf(int groupKey) { return groupKey >= 401 && groupKey <= 408; }

// Stores an owned object in place of the held one; handing in the held object again keeps it.
template <class T>
void Keep(std::unique_ptr<T>& held, std::unique_ptr<T> incoming) {
  // Both pointers may own the same object when a caller wraps the pointer it got from a getter.
  // Moving it in would then delete the object and keep a dangling pointer, so the second ownership
  // is given up instead.
  if (incoming.get() == held.get())
    (void)incoming.release();
  else
    held = std::move(incoming);
}

}  // namespace

CBaseFood::CBaseFood(int key, int yieldKey, int type) : Key(key, yieldKey, type) {
  IngredientStatement.Clear();
  AllergenStatement.Clear();
  // The clock is read once so that both dates start out equal.
  const SYSTEMTIME now = platform::NowUtc();
  SetCreateDate(now);
  SetModifyDate(now);
}

// Defined in this file, where LabelOption.h is included, because a unique_ptr needs the complete
// type to delete what it holds.
CBaseFood::~CBaseFood() = default;

// ---- Values for an amount ------------------------------------------------------------------

double CBaseFood::GetWeight(CNutrientFormatOption&) const { return -1.0; }
// The value requests answer -1.0, meaning no value, and leave the option untouched until a
// subclass overrides them.
double CBaseFood::GetNutrientValue(int, CNutrientFormatOption&) const { return -1.0; }
double CBaseFood::GetNutrientValueForWeight(int, double, CNutrientFormatOption&) const { return -1.0; }
double CBaseFood::GetNutrientDensity(int, CNutrientFormatOption&) const { return -1.0; }
double CBaseFood::GetAverageNutrientValue(int, int) const { return -1.0; }

// The measure key comes from a virtual call, so a subclass with another default measure changes
// the amount asked for here.
CNutrientFormatOption CBaseFood::DefaultValueRequest(int sourceMode) const {
  return CNutrientFormatOption(1.0, GetDefaultMeasureKey(), CNutrientFormatOption::kApplyBoth, sourceMode);
}

double CBaseFood::GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other) const {
  CNutrientFormatOption option = DefaultValueRequest(sourceMode);
  // This call reaches the subclass's calculation, which reports through the option; the two flags
  // below can therefore be read only after it.
  const double value = GetNutrientValue(nutrientKey, option);
  stored = option.IsStoredValue();
  if (other) *other = option.HasMissingValues();
  return value;
}

// ---- Copies --------------------------------------------------------------------------------

bool CBaseFood::Copy(const CBaseFoodInterface& sourceItem) {
  const auto* source = dynamic_cast<const CBaseFood*>(&sourceItem);
  // Copying an item onto itself succeeds without touching anything; a source that is no CBaseFood
  // gives a null pointer and so false.
  if (!source || source == this) return source == this;
  // The two lists first: when either cannot be copied nothing else changes.
  std::unique_ptr<CBaseFoodPropertyList> properties =
      source->PropertyList ? source->PropertyList->Clone() : std::make_unique<CBaseFoodPropertyList>();
  auto nutrients = std::make_unique<CNutrientList>();
  if (!properties || !nutrients->CreateStorage()) return false;
  // A source without a nutrient list still leaves this item with an empty one, not with none.
  if (source->NutrientList && !nutrients->CopyFrom(*source->NutrientList)) return false;
  PropertyList = std::move(properties);
  NutrientList = std::move(nutrients);

  // An option or layout list that the source lacks is dropped here too.
  LabelOption = source->LabelOption ? source->LabelOption->Clone() : nullptr;
  PageLayouts.reset(source->PageLayouts ? source->PageLayouts->Clone() : nullptr);
  Groups = source->Groups;
  AsRead = source->AsRead;
  // Unlike the option and the layouts, an audit list that the source lacks leaves this item's own
  // in place.
  if (const CAuditList* audits = source->AuditHandler.GetAuditList()) AuditHandler.CopyAuditListFrom(*audits);
  Barcode = source->Barcode;

  Key = source->Key;
  TarqCode = source->TarqCode;
  USDACode = source->USDACode;
  ProductKey = source->ProductKey;
  SupplierKey = source->SupplierKey;
  Name = source->GetName(NameKindName);
  CommonName = source->CommonName;
  NutrientRefNum = source->NutrientRefNum;
  UserCode = source->UserCode;
  Memo = source->GetMemo();
  // The dates are assigned directly, not through the setters, so a create date later than the
  // modify date is copied as it stands.
  CreateDate = source->CreateDate;
  ModifyDate = source->ModifyDate;
  Amount = source->Amount;
  IngredientStatementStyle = source->IngredientStatementStyle;
  IngredientStatement = source->IngredientStatement;
  AllergenStatement = source->AllergenStatement;
  GlycemicIndex = source->GlycemicIndex;
  ShareOfWhole = source->ShareOfWhole;
  OwnerId = source->OwnerId;
  Imported = source->Imported;
  return true;
}

std::unique_ptr<CBaseFoodInterface> CBaseFoodInterface::Clone() const {
  ObjectKey key = GetObjectKey();
  // The factory picks the class from the object type, and the virtual Copy then fills it; if Copy
  // fails, the new object is destroyed and the caller gets null.
  std::unique_ptr<CBaseFoodInterface> copy = Factory.Alloc(GetObjectType(), key);
  if (!copy || !copy->Copy(*this)) return nullptr;
  return copy;
}

int CBaseFoodInterface::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  // The amount is held in a local copy, so the load may overwrite the item's own amount while it
  // still uses this one.
  const CQuantityMeasure amount = GetAmount();
  return LoadFromDB(amount, conn, errorText, progress);
}

// ---- Initialisation --------------------------------------------------------------------------

bool CBaseFood::Initialize() {
  LabelOption.reset();
  PageLayouts.reset();
  try {
    auto properties = std::make_unique<CBaseFoodPropertyList>();
    auto property = std::make_unique<CBaseFoodProperty>();
    property->SetYieldKey(1);
    if (!properties->AddOrReplace(property)) return false;
    auto nutrients = std::make_unique<CNutrientList>();
    if (!nutrients->CreateStorage()) return false;
    PropertyList = std::move(properties);
    NutrientList = std::move(nutrients);
    return true;
  } catch (...) {
    // An exception becomes a plain false, and both lists go together so that the item is not left
    // with just one.
    PropertyList.reset();
    NutrientList.reset();
    return false;
  }
}

void CBaseFood::SetUserAddedDefaults() {
  TarqCode = 0;
  USDACode = 0;
  // Takes the key as it is now: a later SetKey does not carry over to the reference number, so the
  // key must be set first.
  NutrientRefNum = GetKey();
}

// ---- Dates ---------------------------------------------------------------------------------

void CBaseFood::GetCreateDate(SYSTEMTIME& date, bool local) const {
  date = local ? UTCToLocalTime(CreateDate) : CreateDate;
}

void CBaseFood::SetCreateDate(const SYSTEMTIME& date) {
  CreateDate = From1900(date);
  // Compares the corrected date, not the one passed in. With a modify date of 1 May 2019, a create
  // date of 3 June 2020 moves both to 3 June 2020.
  if (CompareSystemDates(CreateDate, ModifyDate) > 0) SetModifyDate(CreateDate);
}

void CBaseFood::GetModifyDate(SYSTEMTIME& date, bool local) const {
  date = local ? UTCToLocalTime(ModifyDate) : ModifyDate;
}

// An earlier date than the create date is accepted here, so to restore a stored pair set the
// create date first and this one after it.
void CBaseFood::SetModifyDate(const SYSTEMTIME& date) { ModifyDate = From1900(date); }

// ---- Names and codes -------------------------------------------------------------------------

QString CBaseFood::NameOfKind(const QString& name, const QString& commonName, int kind) {
  switch (kind) {
    case NameKindName:
      return name.trimmed();
    case NameKindCommonOrName:
      // The common name is tested before trimming, so one made of blanks alone is still chosen and
      // gives an empty result.
      return (commonName.isEmpty() ? name : commonName).trimmed();
    case NameKindCommon:
      return commonName.trimmed();
    default:
      return QString();
  }
}

// Both conditions count: key 1,999,999 with code 5 is a maker's item, while the same key with code
// 0 or -1, or key 2,000,000 with code 5, is not.
bool CBaseFood::IsTarqItem() const { return GetKey() >= 1 && GetKey() < kFirstUserKey && GetTarqCode() >= 1; }

int CBaseFood::GetOwnerId() const {
  // The correction is written back to the mutable field, so an owner set before the item got its
  // maker's key and code is lost at the first read.
  if (IsTarqItem()) OwnerId = 0;
  return OwnerId;
}

void CBaseFood::SetOwnerId(int ownerId) { OwnerId = (ownerId < 0 || IsTarqItem()) ? 0 : ownerId; }

QString CBaseFood::GetProductName() const {
  return ProductKey <= 0 ? QString() : GetProductInfo(ProductKey).GetProductName();
}

QString CBaseFood::GetSupplierName() const {
  return SupplierKey <= 0 ? QString() : GetSupplierInfo(SupplierKey).GetSupplierName();
}

// ---- Groups ----------------------------------------------------------------------------------

void CBaseFood::SetGroupMembership(int groupKey, bool member) {
  // AddUnique adds no second entry, but SetGroups can bring in a list with duplicates, so removal
  // repeats until none is left.
  if (member)
    Groups.AddUnique(groupKey);
  else
    while (Groups.Remove(groupKey)) {}
}

// For the eight allergen groups of 2004 a stored membership (a BaseFoodGroup row, a group path
// of an item file) says that the item is free of the allergen: an item nobody has gone through
// yet, with no such rows, counts as containing all eight until the user clears them. Stored files
// and databases rely on that sense, so only these two functions translate it. Sesame, a major
// allergen added later, is stored as it reads: the items of before hold no row of it.
bool CBaseFood::IsInGroup(int groupKey) const {
  return IsStoredAsFreeOf(groupKey) ? !IsGroupMember(groupKey) : IsGroupMember(groupKey);
}

void CBaseFood::SetGroup(int groupKey, bool member) {
  // SetGroup(403, true) removes 403 from the stored groups and SetGroup(403, false) adds it; key
  // 409 is stored as given.
  SetGroupMembership(groupKey, IsStoredAsFreeOf(groupKey) ? !member : member);
}

// ---- Statements ------------------------------------------------------------------------------

QString CBaseFood::BuildAllergenStatement(int language, bool heading, bool upper) const {
  const int country = LabelOption ? LabelOption->GetCountry() : 0;
  // The text is generated from the item at each call; the stored statement that
  // GetAllergenStatementText returns is neither read nor changed here.
  return CAllergenStatement(*this).GetContainsText(language, heading, upper, country);
}

QString CBaseFood::GetIngredientStatementName(bool fallback, int language) const {
  QString name;
  if (GetIngStmtKey() > 0) name = IngredientStatement.GetAltName(language);
  if (fallback && name.isEmpty()) name = GetName(NameKindCommonOrName);
  // Reached when the common name consists of blanks only, which the call above trims to nothing.
  if (fallback && name.isEmpty()) name = GetName(NameKindName);
  return name;
}

// ---- Owned objects -----------------------------------------------------------------------------

void CBaseFood::SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) { Keep(PropertyList, std::move(list)); }

// A null option drops the held one. Replacing it deletes the old object, so pointers taken earlier
// from GetLabelOption become invalid.
void CBaseFood::SetLabelOption(std::unique_ptr<CLabelOption> option) { Keep(LabelOption, std::move(option)); }

void CBaseFood::SetPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) { Keep(PageLayouts, std::move(layouts)); }

// ---- Validity --------------------------------------------------------------------------------

bool CBaseFood::IsValid() {
  bool valid = true;
  // Reasons are appended to whatever the error text already holds, and testing goes on after a
  // failure so that one call collects them.
  auto fail = [&](const char* message) {
    ErrorText += QLatin1String(message);
    valid = false;
  };
  const int key = GetKey();
  if (!Key.IsValid()) fail(" Object key is invalid.");
  if (TarqCode < -1) fail(" TARQ code is less than 0.");
  // This test and the next tie the code to the key range: key 2,000,001 with code 7 fails here,
  // key 1,500,000 with code 0 fails below. Key 2,000,000 itself falls under neither.
  if (key > kFirstUserKey && TarqCode > 0) fail(" User added item with an TARQ Code.");
  if (key >= 1 && key < kFirstUserKey && TarqCode <= 0) fail(" TARQ item without an TARQ Code.");
  if (USDACode < -1) fail(" USDA code is less than -1.");
  if (ProductKey < -1) fail(" Product key is less than -1.");
  if (SupplierKey < -1) fail(" Supplier key is less than -1.");
  if (!IngredientStatement.IsEmpty() && !IngredientStatement.IsValid()) fail(" Ingredient Statement is invalid.");
  if (!AllergenStatement.IsEmpty() && !AllergenStatement.IsValid()) fail(" Allergen Statement is invalid.");
  // Trims the stored field itself, so the name that is kept is the one whose length is measured
  // below.
  Name = Name.trimmed();
  if (GetName(NameKindName).isEmpty()) fail(" Name is empty.");
  if (GetName(NameKindName).size() > kMaxNameLength) {
    // Assigned, not appended: reasons found so far are dropped, while later ones still follow this
    // text.
    ErrorText = QStringLiteral("Name exceeds database limit of 60 characters.");
    valid = false;
  }
  if (NutrientRefNum < 0 && key > kFirstUserKey) fail(" Nutrient reference number is less than 0.");
  if (!PropertyList) fail(" No property list.");
  if (!NutrientList) fail(" No nutrient list.");
  if (PageLayouts) {
    bool layoutsValid = true;
    // Once one layout fails, the rest are not tested, and a single message stands for the whole
    // list.
    for (int i = 0; i < PageLayouts->GetCount(); ++i) layoutsValid = layoutsValid && PageLayouts->GetAt(i)->IsValid();
    if (!layoutsValid) fail(" Page layout list is invalid.");
  }
  if (NutrientList && !NutrientList->IsValid()) fail(" Nutrient list is invalid.");
  if (UserCode.size() > kMaxUserCodeLength) fail(" User code string length is greater than 40");
  if (Memo.size() > kMaxMemoLength) fail(" Notes string length is greater than 8000.");
  // Only adds text and leaves the result alone, so callers must go by the return value, not by
  // whether the error text is empty.
  if (CompareSystemDates(CreateDate, ModifyDate) > 0)
    ErrorText += QStringLiteral(" Modify date older than than creation date");
  if (LabelOption && !LabelOption->IsValid()) fail(" LabelOption is invalid");
  return valid;
}
