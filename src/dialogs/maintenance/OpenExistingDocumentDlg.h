#pragma once
// The document dialog without New: only a stored item can be chosen.
#include "dialogs/maintenance/SelectDocumentDlg.h"

class COpenExistingDocumentDlg : public CSelectDocumentDlg {
 public:
  COpenExistingDocumentDlg(const QString& caption, int typeMask, const QString& searchText, QWidget* parent = nullptr)
      : CSelectDocumentDlg(caption, CSelectItemPresenter::Kind::OpenExisting, typeMask, searchText, parent) {}
};
