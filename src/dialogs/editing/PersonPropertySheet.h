#pragma once
// The sheet of a person without pages of its own (the person preview adds its read-only pages):
// no Apply button, the person's colour, values shown for one serving.
#include "dialogs/editing/BaseFoodPropertySheet.h"

class CPersonPropertySheet : public CBaseFoodPropertySheet {
  Q_OBJECT
 public:
  CPersonPropertySheet(CBaseFoodInterface* person, const QString& caption, SheetMode mode, QWidget* parent = nullptr,
                       int firstPage = 0);

  // Built as the new-person wizard.
  bool IsNewItem() const { return m_newItem; }
  QColor GetSheetColor() const override { return QColor(2, 68, 126); }
  void GetDefaultAmount(CQuantityMeasure& amount) const override;

 private:
  bool m_newItem;
};
