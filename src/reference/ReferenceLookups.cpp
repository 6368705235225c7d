/*
 * Keeps the reference lists in one process-wide store and answers lookups by key, name or position
 * from it, mostly as copies. Key searches run from the front of a list and stop at the first
 * match, so among duplicate keys the earlier record wins. The loaders must have filled the store
 * first; until then a lookup finds nothing and gives its fallback. Group lookups instead return
 * bare pointers into trees that own their nodes, so these pointers die when the tree is cleared or
 * reloaded. Nothing here takes a lock, so all use has to stay on one thread.
 */
#include "reference/ReferenceLookups.h"

#include <algorithm>
#include <map>

#include "reference/ReferenceLists.h"
#include "reference/ReferenceStore.h"
#include "util/LongVector.h"

namespace refstore {

// Builds the lists on the first call and returns the same object from then on, so use during
// start-up does not depend on the initialization order of other source files.
Lists& Store() {
  static Lists lists;
  return lists;
}

}  // namespace refstore

using refstore::Store;

namespace {

// The element at a position of a vector, or the fallback outside it.
template <class T>
T At(const std::vector<T>& list, int index, const T& fallback) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // position. With three elements, positions 0 to 2 are read, while -1 and 3 give the fallback.
  if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
  return list[static_cast<size_t>(index)];
}

// The first element whose key (as the getter reads it) equals the key, or null.
template <class T, class Key>
const T* Find(const std::vector<T>& list, int key, Key keyOf) {
  // The result points into the vector itself and is good only until the list is next changed, so
  // the callers copy the record at once.
  for (const T& e : list)
    if (keyOf(e) == key) return &e;
  return nullptr;
}

template <class T, class Key>
T ByKey(const std::vector<T>& list, int key, Key keyOf, const T& fallback) {
  const T* e = Find(list, key, keyOf);
  return e ? *e : fallback;
}

// The element of the key, else the element of key 0, else the default record: the "none"
// record of key 0 stands in for an unknown key, once.
template <class T, class Key>
T ByKeyOrNone(const std::vector<T>& list, int key, Key keyOf) {
  if (const T* e = Find(list, key, keyOf)) return *e;
  // When key 0 itself was asked for and is absent, this second search misses as well and the
  // default record is returned.
  if (const T* none = Find(list, 0, keyOf)) return *none;
  return T();
}

}  // namespace

// --- Products and suppliers ---------------------------------------------------------------

int GetProductCount() { return static_cast<int>(Store().products.size()); }

CProductInfo GetProductInfo(int key) {
  return ByKeyOrNone(Store().products, key, [](const CProductInfo& p) { return p.GetProductKey(); });
}

// A position outside the list gives the default record, not the record of key 0 that an unknown
// key gives.
CProductInfo GetProductInfoAt(int index) { return At(Store().products, index, CProductInfo()); }

CProductInfo GetProductInfoByName(const QString& name) {
  const QString trimmed = name.trimmed();
  // An empty text skips the search, so a product stored without a name is not taken as a match for
  // it.
  if (!trimmed.isEmpty())
    for (const CProductInfo& p : Store().products)
      if (p.GetProductName().compare(trimmed, Qt::CaseInsensitive) == 0) return p;
  return GetProductInfo(0);
}

CProductInfo FindOrAddProduct(const daxLayer::ConnectionPtr& conn, const QString& name, QString& errorText) {
  // This is a copy, so the name and key set below do not alter the record in the list.
  CProductInfo product = GetProductInfoByName(name);
  // A miss comes back as the record of key 0 or as the default record of key -1, so a key of 1 or
  // more is what tells a real match.
  if (product.GetProductKey() >= 1) return product;
  product.SetProductName(name);
  // On a miss the copy may carry key 0 of the "none" record; -1 replaces it, so that the save is
  // not handed that record's key.
  product.SetProductKey(-1);
  // SaveToDB reports success as 0. The new product is not appended to the list, so a second call
  // with the same name before a reload does not find it and saves again.
  if (product.SaveToDB(conn, errorText) != 0) return GetProductInfo(0);
  return product;
}

void AddProductInfo(const CProductInfo& product) { Store().products.push_back(product); }

int GetSupplierCount() { return static_cast<int>(Store().suppliers.size()); }

CSupplierInfo GetSupplierInfo(int key) {
  return ByKeyOrNone(Store().suppliers, key, [](const CSupplierInfo& s) { return s.GetSupplierKey(); });
}

CSupplierInfo GetSupplierInfoAt(int index) { return At(Store().suppliers, index, CSupplierInfo()); }

CSupplierInfo GetSupplierInfoByName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (!trimmed.isEmpty())
    for (const CSupplierInfo& s : Store().suppliers)
      if (s.GetSupplierName().compare(trimmed, Qt::CaseInsensitive) == 0) return s;
  return GetSupplierInfo(0);
}

// Works as FindOrAddProduct does: a key of 1 or more is an existing supplier, anything else is
// saved as a new one under key -1, and a failed save gives the supplier of key 0.
CSupplierInfo FindOrAddSupplier(const daxLayer::ConnectionPtr& conn, const QString& name, QString& errorText) {
  CSupplierInfo supplier = GetSupplierInfoByName(name);
  if (supplier.GetSupplierKey() >= 1) return supplier;
  supplier.SetSupplierName(name);
  supplier.SetSupplierKey(-1);
  if (supplier.SaveToDB(conn, errorText) != 0) return GetSupplierInfo(0);
  return supplier;
}

void AddSupplierInfo(const CSupplierInfo& supplier) { Store().suppliers.push_back(supplier); }

// --- Small lists --------------------------------------------------------------------------

int GetYieldCount() { return static_cast<int>(Store().yields.size()); }
CYieldInfo GetYieldInfo(int key) {
  return ByKey(
      Store().yields, key, [](const CYieldInfo& y) { return y.GetKey(); }, CYieldInfo());
}
CYieldInfo GetYieldInfoAt(int index) { return At(Store().yields, index, CYieldInfo()); }
// An unknown key yields the default record, whose key then differs from the one asked for. The
// sign test keeps a negative key from matching a default record that has a negative key itself.
bool IsYieldKey(int key) { return key >= 0 && GetYieldInfo(key).GetKey() == key; }

int GetGenderCount() { return static_cast<int>(Store().genders.size()); }
CGenderInfo GetGenderInfo(int key) {
  return ByKey(
      Store().genders, key, [](const CGenderInfo& g) { return g.GetKey(); }, CGenderInfo());
}
CGenderInfo GetGenderInfoAt(int index) { return At(Store().genders, index, CGenderInfo()); }

int GetActivityLevelCount() { return static_cast<int>(Store().activityLevels.size()); }
CActivityLevelInfo GetActivityLevelInfo(int key) {
  return ByKey(
      Store().activityLevels, key, [](const CActivityLevelInfo& a) { return a.GetKey(); }, CActivityLevelInfo());
}
CActivityLevelInfo GetActivityLevelInfoAt(int index) { return At(Store().activityLevels, index, CActivityLevelInfo()); }

int GetActivityCount() { return static_cast<int>(Store().activities.size()); }
CActivityInfo GetActivityInfo(int key) {
  for (const CActivityInfo& a : Store().activities) {
    if (a.GetActivityKey() == key) return a;
    // The children of one activity are searched before the next top-level activity, so a child of
    // an earlier activity wins over a later top-level one with the same key. Anything below the
    // direct children is not looked at.
    for (const CActivityInfo& child : a.GetChildren())
      if (child.GetActivityKey() == key) return child;
  }
  return CActivityInfo();
}
CActivityInfo GetActivityInfoAt(int index) { return At(Store().activities, index, CActivityInfo()); }

int GetNutrientCategoryCount() { return static_cast<int>(Store().categories.size()); }
CNutrientCategoryInfo GetNutrientCategoryInfo(int key) {
  return ByKey(
      Store().categories, key, [](const CNutrientCategoryInfo& c) { return c.GetKey(); }, CNutrientCategoryInfo());
}
CNutrientCategoryInfo GetNutrientCategoryInfoAt(int index) {
  return At(Store().categories, index, CNutrientCategoryInfo());
}
void AddNutrientCategoryInfo(const CNutrientCategoryInfo& category) {
  auto& list = Store().categories;
  // The binary search relies on the list being sorted already, which holds as long as categories
  // are added this way. With 60001 and 60003 present, 60002 goes in before 60003, while a second
  // 60003 lands on the existing one and is dropped.
  const auto at =
      std::lower_bound(list.begin(), list.end(), category,
                       [](const CNutrientCategoryInfo& a, const CNutrientCategoryInfo& b) { return a.IsLessThan(b); });
  if (at == list.end() || at->GetKey() != category.GetKey()) list.insert(at, category);
}
void ClearNutrientCategoryInfoList() { Store().categories.clear(); }

// --- HACCP points -------------------------------------------------------------------------

int GetHACCPCount() { return static_cast<int>(Store().haccps.size()); }
// Looks at the top level only; a point below a heading needs FindHACCPInTree.
CHACCPInfo GetHACCPInfo(int key) {
  return ByKey(
      Store().haccps, key, [](const CHACCPInfo& h) { return h.GetKey(); },
      CHACCPInfo(-1, QStringLiteral("Unknown"), true, 0));
}
CHACCPInfo GetHACCPInfoAt(int index) { return At(Store().haccps, index, CHACCPInfo()); }
void AddHACCPInfo(const CHACCPInfo& point) { Store().haccps.push_back(point); }
CHACCPTree& GetHACCPTree() { return Store().haccps; }

// Tests a point before its children, and a heading's whole branch before the next point. When
// nothing matches, out keeps what the caller had in it.
bool FindHACCPInTree(int key, const CHACCPTree& tree, CHACCPInfo& out) {
  for (const CHACCPInfo& point : tree) {
    if (point.GetKey() == key) {
      out = point;
      return true;
    }
    if (point.IsHeading() && FindHACCPInTree(key, point.GetChildren(), out)) return true;
  }
  return false;
}

// --- Fat blends ---------------------------------------------------------------------------

int GetFatBlendCount() { return static_cast<int>(Store().fatBlends.size()); }
CFatBlend GetFatBlend(int key) {
  return ByKey(
      Store().fatBlends, key, [](const CFatBlend& b) { return b.GetFatBlendKey(); }, CFatBlend());
}
CFatBlend GetFatBlendAt(int index) { return At(Store().fatBlends, index, CFatBlend()); }
void AddFatBlend(const CFatBlend& blend) { Store().fatBlends.push_back(blend); }
bool RemoveFatBlend(int key) {
  auto& list = Store().fatBlends;
  auto it = std::find_if(list.begin(), list.end(), [&](const CFatBlend& b) { return b.GetFatBlendKey() == key; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
// The record goes to the end of the list even when it replaces one in the middle, so positions
// used with GetFatBlendAt shift. With blends 1, 2, 3, replacing 2 gives 1, 3, 2.
void ReplaceFatBlend(const CFatBlend& blend) {
  RemoveFatBlend(blend.GetFatBlendKey());
  AddFatBlend(blend);
}

// --- Field information --------------------------------------------------------------------

int GetFieldInfoCount() { return static_cast<int>(Store().fields.size()); }
CVDFieldInfo FindFieldInfo(int key) {
  return ByKey(
      Store().fields, key, [](const CVDFieldInfo& f) { return f.GetFieldKey(); }, CVDFieldInfo::Undefined());
}
CVDFieldInfo GetFieldInfoAt(int index) { return At(Store().fields, index, CVDFieldInfo()); }

// --- Claims -------------------------------------------------------------------------------

CClaimNutrientInfo GetClaimNutrientInfo(int nutrientKey) {
  // Searching with find leaves the map as it is; an absent key adds no empty entry that would
  // raise the count.
  const auto& map = Store().claimNutrients;
  auto it = map.find(nutrientKey);
  return it == map.end() ? CClaimNutrientInfo() : it->second;
}

QString GetClaimText(int claimKey) {
  const auto& map = Store().claims;
  auto it = map.find(claimKey);
  if (it != map.end()) return it->second;
  return QString::number(claimKey) + QStringLiteral(" Claim ID not found.  Database error?");
}

int GetClaimNutrientCount() { return static_cast<int>(Store().claimNutrients.size()); }
int GetClaimCount() { return static_cast<int>(Store().claims.size()); }

// --- Application texts --------------------------------------------------------------------

CApplicationTextList& GetApplicationTextList() { return Store().applicationTexts; }

// --- Group trees --------------------------------------------------------------------------

CBaseFoodGroupTree& GetBaseFoodGroupTree() { return Store().baseFoodGroups; }
// Hands out the live tree, so a caller's changes reach every later lookup.
CBaseFoodGroupTree& GetAllergenGroupTree() { return Store().allergenGroups; }
int GetBaseFoodGroupCount() { return static_cast<int>(Store().baseFoodGroups.size()); }
int GetAllergenGroupCount() { return static_cast<int>(Store().allergenGroups.size()); }

namespace {

// Compares top-level groups only and passes over null entries. The tree keeps ownership of the
// group returned, so the caller must not delete it.
CBaseFoodGroupInfo* FindRoot(const CBaseFoodGroupTree& tree, int key) {
  for (const auto& g : tree)
    if (g && g->GetKey() == key) return g.get();
  return nullptr;
}

// Depth first over a node's children (all of them groups), descending into headings only.
CBaseFoodGroupInfo* SearchChildren(const CTreeItemInfo& node, int key) {
  for (const auto& child : node.GetChildren()) {
    auto* group = dynamic_cast<CBaseFoodGroupInfo*>(child.get());
    // A child that is no group is skipped together with everything below it.
    if (!group) continue;
    if (group->GetKey() == key) return group;
    // Headings hold groups, and so do the major allergens named by their sources.
    if (group->GetChildCount() > 0)
      if (CBaseFoodGroupInfo* found = SearchChildren(*group, key)) return found;
  }
  return nullptr;
}

// Applies the order of SearchChildren from the roots down: with root A holding A1, followed by
// root B, the order is A, A1, B.
CBaseFoodGroupInfo* SearchTree(const CBaseFoodGroupTree& tree, int key) {
  for (const auto& g : tree) {
    if (!g) continue;
    if (g->GetKey() == key) return g.get();
    if (g->GetChildCount() > 0)
      if (CBaseFoodGroupInfo* found = SearchChildren(*g, key)) return found;
  }
  return nullptr;
}

// Appends in reading order without clearing the output. A heading holding X, which has a source
// X1, and then Y gives X, X1, Y; the heading itself is left out.
void CollectBelow(const CTreeItemInfo& node, std::vector<CBaseFoodGroupInfo*>& out) {
  for (const auto& child : node.GetChildren()) {
    auto* group = dynamic_cast<CBaseFoodGroupInfo*>(child.get());
    if (!group) continue;
    // A group that is no heading comes before the groups of its food sources, if it has any.
    if (!group->IsHeading()) out.push_back(group);
    // This stands outside the heading test, so both headings and groups with sources are descended
    // into.
    if (group->GetChildCount() > 0) CollectBelow(*group, out);
  }
}

}  // namespace

CBaseFoodGroupInfo* FindRootBaseFoodGroup(int key) { return FindRoot(Store().baseFoodGroups, key); }
CBaseFoodGroupInfo* FindRootAllergenGroup(int key) { return FindRoot(Store().allergenGroups, key); }
CBaseFoodGroupInfo* LookupGroupInTree(const CBaseFoodGroupTree& tree, int key) { return SearchTree(tree, key); }
CBaseFoodGroupInfo* LookupAllergenGroupInTree(const CBaseFoodGroupTree& tree, int key) { return SearchTree(tree, key); }
// Unlike FindHACCPInTree, a miss overwrites out, with null.
bool FindGroupInTree(int key, const CBaseFoodGroupTree& tree, CBaseFoodGroupInfo*& out) {
  out = SearchTree(tree, key);
  return out != nullptr;
}

// The matching root itself is not appended, even when it is no heading. The loop goes on after a
// match, so roots sharing the key all contribute.
void CollectAllergenGroups(std::vector<CBaseFoodGroupInfo*>& out, int key) {
  for (const auto& g : Store().allergenGroups)
    if (g && g->GetKey() == key) CollectBelow(*g, out);
}

void AddBaseFoodGroup(std::unique_ptr<CBaseFoodGroupInfo> group) {
  if (group) Store().baseFoodGroups.push_back(std::move(group));
}
void AddAllergenGroup(std::unique_ptr<CBaseFoodGroupInfo> group) {
  if (group) Store().allergenGroups.push_back(std::move(group));
}

void ClearBaseFoodGroupTree(bool alsoRememberedLists) {
  Store().baseFoodGroups.clear();
  // The remembered lists are the arguments of the last load, by which a repeated load is
  // recognised. Clearing only the groups still lets the next load read again, since the repeat is
  // skipped only while the tree holds groups.
  if (alsoRememberedLists) {
    Store().rememberedGroupTypes.Clear();
    Store().rememberedExcludedKeys.Clear();
  }
}

void ClearAllergenGroupTree() { Store().allergenGroups.clear(); }

// --- Other --------------------------------------------------------------------------------

void GetMyPlateNutrientKeys(CLongVector& out) {
  out.Clear();
  // Both ends are included, so at most 17 keys result, in ascending order; keys without a nutrient
  // record are left out. The measures and nutrients must be loaded first, or the result is empty.
  for (int key = 510; key <= 526; ++key)
    if (HasNutrientInfo(key)) out.AddUnique(key);
}
