/*
 * Fills a combo box with the measures that are weights and runs the product and supplier selection
 * dialogs. Each box item carries its measure key as data, by which a key is selected and later
 * read back.
 */
#include "dialogs/editing/ReferencePickers.h"

#include <QComboBox>

#include "dialogs/maintenance/SelectProductDialog.h"
#include "dialogs/maintenance/SelectSupplierDialog.h"
#include "reference/ProductInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace editing {

void FillWeightMeasures(QComboBox& box, int keyToSelect) {
  box.clear();
  for (int i = 0; i < GetMeasureCount(); ++i) {
    const CMeasureInfo measure = GetMeasureInfoAt(i);
    if (measure.IsWeightMeasure()) box.addItem(measure.GetName(), measure.GetMeasureKey());
  }
  // A key that is not in the box gives index -1, which clears the selection, and
  // SelectedMeasureKey then answers -1.
  box.setCurrentIndex(box.findData(keyToSelect));
}

int SelectedMeasureKey(const QComboBox& box) { return box.currentIndex() < 0 ? -1 : box.currentData().toInt(); }

bool PickProduct(QWidget* parent, int& key, QString& name) {
  CSelectProductDialog dialog(parent);
  // On cancel, key and name keep the caller's values.
  if (dialog.exec() != QDialog::Accepted) return false;
  key = dialog.GetSelectedKey();
  name = key == -1 ? QString() : GetProductInfo(key).GetProductName();
  return true;
}

bool PickSupplier(QWidget* parent, int& key, QString& name) {
  CSelectSupplierDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  key = dialog.GetSelectedKey();
  name = key == -1 ? QString() : GetSupplierInfo(key).GetSupplierName();
  return true;
}

}  // namespace editing
