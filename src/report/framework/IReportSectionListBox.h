#pragma once
// The print dialog's check list of report sections, as its filling sees it.
#include <QString>

namespace reportframework {

class IReportSectionListBox {
 public:
  virtual ~IReportSectionListBox() = default;
  // Appends an item and answers its index.
  virtual int AddItem(const QString& text) = 0;
  virtual void SetItemData(int index, int data) = 0;
  virtual void SetCheck(int index, bool checked) = 0;
};

}  // namespace reportframework
