/*
 * Gives the base dialog its test for a taken name: the typed name is checked with the supplier and
 * product keys fixed at construction.
 */
#include "dialogs/editing/BaseFoodSaveAsDialog.h"

#include "dialogs/editing/SaveAsChecks.h"

CBaseFoodSaveAsDialog::CBaseFoodSaveAsDialog(const QString& name, int supplierKey, int productKey, QWidget* parent,
                                             editing::ItemNameCheck check)
    : CSaveAsDialog(name, parent), m_supplierKey(supplierKey), m_productKey(productKey), m_check(std::move(check)) {}

bool CBaseFoodSaveAsDialog::IsNameTaken() {
  return editing::IsItemNameTaken(m_name, m_supplierKey, m_productKey, m_check);
}
