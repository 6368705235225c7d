#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/DataAccess.h"
#include "util/GroupKeys.h"
#include "util/LongVector.h"

int ReloadAllergenGroups() {
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
  if (!conn) return 0;
  ClearAllergenGroupTree();
  CLongVector groupTypes;
  groupTypes.Add(5);
  // The callers take 0 for "no connection" and report that; a failed load leaves the groups
  // read so far in the tree.
  QString errorText;
  LoadPrimaryAllergenGroup(conn, groupTypes, errorText);
  return 1;
}

bool ReloadListsOthersChange(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  CLongVector groupTypes;
  groupTypes.Add(kAllergenGroupType);
  return LoadProductList(conn, errorText) && LoadSupplierList(conn, errorText) &&
         LoadPrimaryAllergenGroup(conn, groupTypes, errorText);
}
