#include <utility>

#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/DataAccess.h"
#include "util/GroupKeys.h"
#include "util/LongVector.h"

namespace {

// Reads the allergen tree afresh. A read that fails keeps the tree as it was read before: an
// emptied or half-read tree would make statements that leave allergens out, and look right.
bool ReadAllergenTreeKeepingOld(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  CBaseFoodGroupTree kept;
  std::swap(kept, GetAllergenGroupTree());
  CLongVector groupTypes;
  groupTypes.Add(kAllergenGroupType);
  if (LoadPrimaryAllergenGroup(conn, groupTypes, errorText)) return true;
  GetAllergenGroupTree() = std::move(kept);
  return false;
}

}  // namespace

int ReloadAllergenGroups() {
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
  if (!conn) return 0;
  QString errorText;
  return ReadAllergenTreeKeepingOld(conn, errorText) ? 1 : 0;
}

bool ReloadListsOthersChange(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return LoadProductList(conn, errorText) && LoadSupplierList(conn, errorText) &&
         ReadAllergenTreeKeepingOld(conn, errorText);
}
