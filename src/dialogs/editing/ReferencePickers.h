#pragma once
// Widget helpers the information pages share: the weight-measure choice and the product and
// supplier pickers.
#include <QString>

class QComboBox;
class QWidget;

namespace editing {

// Fills the box with the weight measures by key (item data: the key) and selects the key.
void FillWeightMeasures(QComboBox& box, int keyToSelect);
// The measure key of the box's selection; -1 when none.
int SelectedMeasureKey(const QComboBox& box);

// "Select Product" / "Select Supplier": true with the chosen key and its name (empty for -1).
bool PickProduct(QWidget* parent, int& key, QString& name);
bool PickSupplier(QWidget* parent, int& key, QString& name);

}  // namespace editing
