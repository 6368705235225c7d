#pragma once
// The person editor: the person pages of the sheet options, built at once.
#include "dialogs/editing/PersonPropertySheet.h"

class CPersonFormPropertySheet : public CPersonPropertySheet {
  Q_OBJECT
 public:
  CPersonFormPropertySheet(CBaseFoodInterface* person, SheetMode mode, QWidget* parent = nullptr, int firstPage = 0);
};
