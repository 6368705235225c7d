#pragma once
// Picks an item of one kind (1 person, 2 recipe, 4 ingredient, 8 label) to open or use; New
// offers a new item of the kind instead. Ingredient lists are not searched on opening.
#include "dialogs/maintenance/SelectBaseFoodDialog.h"

class CSelectDocumentDlg : public CSelectBaseFoodDialog {
 public:
  CSelectDocumentDlg(const QString& caption, int typeMask, const QString& searchText, QWidget* parent = nullptr)
      : CSelectDocumentDlg(caption, CSelectItemPresenter::Kind::Document, typeMask, searchText, parent) {}

 protected:
  CSelectDocumentDlg(const QString& caption, CSelectItemPresenter::Kind kind, int typeMask, const QString& searchText,
                     QWidget* parent)
      : CSelectBaseFoodDialog(caption, kind, typeMask, searchText, SearchCriteria(), parent) {}
};
