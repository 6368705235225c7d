#pragma once
// CISShared (434 "Ingredient Statement Shared"): the other items that use a statement about to
// be changed. Ends with 1000 (update all), 1001 (update one) or Cancel.
#include "util/LongVector.h"
#include "windowbase/TARQDialog.h"

class QTreeWidget;

class CISShared : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 434, kList = 1156, kUpdateAll = 1934, kUpdateOne = 1339;
  static constexpr int kResultUpdateAll = 1000, kResultUpdateOne = 1001;

  CISShared(const CLongVector& itemKeys, QWidget* parent = nullptr);

  QTreeWidget* List() const { return m_list; }

 protected:
  void OnInitDialog() override;

 private:
  CLongVector m_itemKeys;
  QTreeWidget* m_list;
};
