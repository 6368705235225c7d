#pragma once
// The Open Person, Open Recipe, Open Ingredient and Open Label commands' dialog.
#include "dialogs/maintenance/SelectDocumentDlg.h"

class COpenDocumentDlg : public CSelectDocumentDlg {
 public:
  using CSelectDocumentDlg::CSelectDocumentDlg;
};
