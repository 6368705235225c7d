#include "dialogs/maintenance/ItemSelectionDialogs.h"

#include "dialogs/maintenance/HandleSubstitutionDlg.h"
#include "dialogs/maintenance/SelectRecipeOrIngredientDialog.h"
#include "windowbase/ItemDialogs.h"

namespace maintenance {

bool SelectItem(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria, ObjectKey& key) {
  CSelectRecipeOrIngredientDialog dialog(caption, text, criteria);
  if (flag == 1) dialog.SetAutoSearch(false);
  if (dialog.exec() != QDialog::Accepted || dialog.GetSelectedItemCount() < 1) return false;
  key = dialog.GetSelectedItem(0)->GetObjectKey();
  return key.IsValid();
}

void InstallItemSelectionDialogs() {
  windowbase::ItemDialogs& slots = windowbase::GetItemDialogs();
  slots.SelectItem = &SelectItem;
  slots.HandleSubstitution = [](CBaseFoodInterface* missing, CBaseFoodInterface* substitute, int objectType,
                                QWidget* parent) {
    if (!missing || !substitute) return 2;
    CHandleSubstitutionDlg dialog(*missing, *substitute, objectType, parent);
    const int result = dialog.exec();
    return result == 1 ? 1 : 2;
  };
}

}  // namespace maintenance
