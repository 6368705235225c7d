#pragma once
// Lists only the items of one kind that may be deleted; several rows can be chosen, and Delete
// (or the Delete key) deletes them after a confirmation. It stays open until Close, searching
// again after each run so that deleted items disappear.
#include "dialogs/maintenance/SelectDocumentDlg.h"

class CDeleteDocumentDlg : public CSelectDocumentDlg {
 public:
  CDeleteDocumentDlg(const QString& caption, int typeMask, const QString& searchText, QWidget* parent = nullptr)
      : CSelectDocumentDlg(caption, CSelectItemPresenter::Kind::Delete, typeMask, searchText, parent) {}
};
