/*
 * Holds the lookups of a search result row and the list that collects such rows. The list keeps a
 * vector for the order and a set of item keys beside it, and the two have to change together: a
 * key left in the set would block its item from being added again.
 */
#include "food/ProxyBaseFood.h"

#include <algorithm>

CYieldInfo CProxyBaseFood::GetYieldAt(int index) const {
  if (index < 0 || index >= GetYieldCount()) return CYieldInfo();
  return Yields[static_cast<size_t>(index)];
}

CNutrientSearchCriterion CProxyBaseFood::GetNutrientValueAt(int index) const {
  if (index < 0 || index >= GetNutrientValueCount()) return CNutrientSearchCriterion();
  return NutrientValues[static_cast<size_t>(index)];
}

bool CProxyBaseFood::FindNutrientValue(CNutrientSearchCriterion& out, int nutrientKey) const {
  for (const CNutrientSearchCriterion& v : NutrientValues)
    if (v.GetKey() == nutrientKey) {
      out = v;
      return true;
    }
  return false;
}

QString CProxyBaseFood::GetDisplayName() const {
  return SelectedYieldIndex < 0 ? Name : GetYieldAt(SelectedYieldIndex).GetName();
}

bool CProxyBaseFood::IsTarqItem() const { return GetKey() > 0 && GetKey() < 2000000 && TarqCode > 0; }

void CProxyBaseFood::Clear() {
  UserCode.clear();
  Name.clear();
  Key.Reset();
  Yields.clear();
  NutrientValues.clear();
}

bool CProxyBaseFoodList::AddUnique(const CProxyBaseFood& row) {
  // The insert reports whether the key was new, so the first row of a key wins and later ones are
  // dropped.
  if (Keys.insert(row.GetKey()).second) Rows.push_back(row);
  return true;
}

bool CProxyBaseFoodList::AddAllUnique(const CProxyBaseFoodList& other) {
  // A list already holds its own keys, so adding it to itself has nothing to do.
  if (&other == this) return true;
  for (const CProxyBaseFood& row : other.Rows) AddUnique(row);
  return true;
}

bool CProxyBaseFoodList::GetAt(int index, CProxyBaseFood& out) const {
  if (index < 0 || index >= GetCount()) {
    out.Clear();
    return false;
  }
  out = Rows[static_cast<size_t>(index)];
  return true;
}

void CProxyBaseFoodList::Clear() {
  Rows.clear();
  Keys.clear();
}

void CProxyBaseFoodList::SortByObjectType() {
  // The comparison is strict, as the sort requires, and the stable sort leaves rows of equal type
  // in the order they had.
  std::stable_sort(Rows.begin(), Rows.end(), [](const CProxyBaseFood& a, const CProxyBaseFood& b) {
    return a.GetObjectType() > b.GetObjectType();
  });
}
