#pragma once
// Which of New, Edit and Remove the HACCP, Groups and Allergens pages offer for the selected
// tree entry, and the records their New commands start from. The states are hints: on
// PostgreSQL the server's grants decide what a login may write.
#include <QString>

class CBaseFoodGroupInfo;
class CGroupSecurity;
class CHACCPInfo;

struct CMaintenanceButtons {
  bool New = false;
  bool Edit = false;
  bool Remove = false;
  bool operator==(const CMaintenanceButtons&) const = default;
};

namespace maintenance {

// New inside folders other than the top one (key 0); Edit and Remove on user entries only.
CMaintenanceButtons TreeButtons(int key, bool isFolder);
// The HACCP page: the key looked up in the process-wide HACCP tree.
CMaintenanceButtons HACCPButtons(int key);
// The Allergens page: the key looked up in the process-wide allergen tree.
CMaintenanceButtons AllergenButtons(int key);
// The Groups page: the key looked up in the process-wide group tree; with security on, a group
// of a secured type (2 or 4) whose level for the login is not full access offers nothing.
// `permissionsRead` false (the login's permissions could not be read) counts as no access.
CMaintenanceButtons GroupButtons(int key, const CGroupSecurity& security, bool permissionsRead = true);

// The record a New command saves: the dialog's name and kind below the selected entry, of the
// parent's type. Without the parent in the process-wide tree a HACCP record keeps type 0, a
// group the dialog's type 1 and an allergen type 5.
CHACCPInfo NewHACCPRecord(const QString& name, bool isFolder, int parentKey);
void SetUpNewGroup(CBaseFoodGroupInfo& group, const QString& name, bool isFolder, int parentKey);
void SetUpNewAllergen(CBaseFoodGroupInfo& group, const QString& name, bool isFolder, int parentKey);

}  // namespace maintenance
