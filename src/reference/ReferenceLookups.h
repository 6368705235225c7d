#pragma once
// The process-wide reference lists (besides the measures and nutrients of ReferenceLists.h):
// products, suppliers, yields, genders, activity levels, activities, nutrient categories,
// HACCP points, fat blends, field information, claim nutrients and claims, application texts,
// and the base-food and allergen group trees. The loaders of ReferenceLoaders.h fill them;
// the lookups below hand out copies and never fail: an absent key or position gives the
// record's default (products and suppliers fall back to the record of key 0 first).
// Everything runs on the user-interface thread.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "reference/ActivityInfo.h"
#include "reference/ApplicationText.h"
#include "reference/ClaimGroups.h"
#include "reference/FatBlend.h"
#include "reference/FieldInfo.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ProductInfo.h"
#include "reference/ReferenceRecords.h"

class CLongVector;

using CBaseFoodGroupTree = std::vector<std::unique_ptr<CBaseFoodGroupInfo>>;
using CHACCPTree = std::vector<CHACCPInfo>;

// --- Products and suppliers ---------------------------------------------------------------
int GetProductCount();
// The product of the key; for an absent key the product of key 0, and when that is absent
// too, the default record (key -1).
CProductInfo GetProductInfo(int key);
CProductInfo GetProductInfoAt(int index);
// The first product whose name equals the trimmed text without regard to case; otherwise
// (and for an empty text) GetProductInfo(0).
CProductInfo GetProductInfoByName(const QString& name);
// The product of the name; when there is none, a new product of that name saved with a new
// random key (the list is not changed: reload it). GetProductInfo(0) when the save fails.
CProductInfo FindOrAddProduct(const daxLayer::ConnectionPtr& conn, const QString& name, QString& errorText);
void AddProductInfo(const CProductInfo& product);

int GetSupplierCount();
CSupplierInfo GetSupplierInfo(int key);
CSupplierInfo GetSupplierInfoAt(int index);
CSupplierInfo GetSupplierInfoByName(const QString& name);
CSupplierInfo FindOrAddSupplier(const daxLayer::ConnectionPtr& conn, const QString& name, QString& errorText);
void AddSupplierInfo(const CSupplierInfo& supplier);

// --- Small lists: the record of the key, or the default record ----------------------------
int GetYieldCount();
CYieldInfo GetYieldInfo(int key);
CYieldInfo GetYieldInfoAt(int index);
// Whether the key is that of a yield of the program (UYieldInfo): the range of every yield key a
// file gives, an item's yield or a line's.
bool IsYieldKey(int key);

int GetGenderCount();
CGenderInfo GetGenderInfo(int key);
CGenderInfo GetGenderInfoAt(int index);

int GetActivityLevelCount();
CActivityLevelInfo GetActivityLevelInfo(int key);
CActivityLevelInfo GetActivityLevelInfoAt(int index);

int GetActivityCount();
// Searches the top-level activities and the direct children of each, in order.
CActivityInfo GetActivityInfo(int key);
CActivityInfo GetActivityInfoAt(int index);

int GetNutrientCategoryCount();
CNutrientCategoryInfo GetNutrientCategoryInfo(int key);
CNutrientCategoryInfo GetNutrientCategoryInfoAt(int index);
// Adds a category as the loader does (kept in key order; a key present already stays), for
// tests that fill the list by hand.
void AddNutrientCategoryInfo(const CNutrientCategoryInfo& category);
void ClearNutrientCategoryInfoList();

// --- HACCP points -------------------------------------------------------------------------
int GetHACCPCount();
// The top-level point of the key; for an absent key a record of key -1 named "Unknown".
CHACCPInfo GetHACCPInfo(int key);
CHACCPInfo GetHACCPInfoAt(int index);
void AddHACCPInfo(const CHACCPInfo& point);
CHACCPTree& GetHACCPTree();
// Depth-first search, descending into headings; the match is copied out.
bool FindHACCPInTree(int key, const CHACCPTree& tree, CHACCPInfo& out);

// --- Fat blends ---------------------------------------------------------------------------
int GetFatBlendCount();
CFatBlend GetFatBlend(int key);
CFatBlend GetFatBlendAt(int index);
void AddFatBlend(const CFatBlend& blend);
// Removes the first blend of the key; false when none has it.
bool RemoveFatBlend(int key);
// Removes the blend of the record's key, if any, and appends the record.
void ReplaceFatBlend(const CFatBlend& blend);

// --- Field information (UFieldInfo) -------------------------------------------------------
int GetFieldInfoCount();
// The field of the key; the Undefined record (0, "Undefined", -1, -1) when absent.
CVDFieldInfo FindFieldInfo(int key);
CVDFieldInfo GetFieldInfoAt(int index);

// --- Claims -------------------------------------------------------------------------------
CClaimNutrientInfo GetClaimNutrientInfo(int nutrientKey);
// The claim's wording; for an absent key the key followed by " Claim ID not found.  Database
// error?".
QString GetClaimText(int claimKey);
int GetClaimNutrientCount();
int GetClaimCount();

// --- Application texts --------------------------------------------------------------------
CApplicationTextList& GetApplicationTextList();

// --- Group trees --------------------------------------------------------------------------
CBaseFoodGroupTree& GetBaseFoodGroupTree();
CBaseFoodGroupTree& GetAllergenGroupTree();
int GetBaseFoodGroupCount();
int GetAllergenGroupCount();
// The top-level group of the key, or null.
CBaseFoodGroupInfo* FindRootBaseFoodGroup(int key);
CBaseFoodGroupInfo* FindRootAllergenGroup(int key);
// Depth-first search in list order, descending into headings only; null when absent.
CBaseFoodGroupInfo* LookupGroupInTree(const CBaseFoodGroupTree& tree, int key);
CBaseFoodGroupInfo* LookupAllergenGroupInTree(const CBaseFoodGroupTree& tree, int key);
bool FindGroupInTree(int key, const CBaseFoodGroupTree& tree, CBaseFoodGroupInfo*& out);
// Appends the groups below the top-level allergen group of the key (descending through
// headings; headings themselves are not appended).
void CollectAllergenGroups(std::vector<CBaseFoodGroupInfo*>& out, int key);
// The trees take ownership; a null group is ignored.
void AddBaseFoodGroup(std::unique_ptr<CBaseFoodGroupInfo> group);
void AddAllergenGroup(std::unique_ptr<CBaseFoodGroupInfo> group);
// Deletes every group; with the flag the remembered load arguments are forgotten as well.
void ClearBaseFoodGroupTree(bool alsoRememberedLists);
void ClearAllergenGroupTree();

// --- Other --------------------------------------------------------------------------------
// The keys 510 to 526 of the MyPlate food groups that the nutrient list holds, in order.
void GetMyPlateNutrientKeys(CLongVector& out);
