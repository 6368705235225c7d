#pragma once
// CSelectReferenceNameDialog: the product and supplier pickers: "<NONE>" first, then every
// product (or supplier), the users' own in blue; the first real entry is current at the start.
// "New..." asks for a name and stores a new entry at once (it stays even when the picker is
// then cancelled), reloads the list and makes the first row of that name current.
#include <functional>

#include "app/ReferenceNames.h"
#include "dialogs/maintenance/SelectListItemDialog.h"

class CSelectReferenceNameDialog : public CSelectListItemDialog {
  Q_OBJECT
 public:
  CSelectReferenceNameDialog(CReferenceNames::Kind kind, QWidget* parent = nullptr);

  // Fills the list; the row of the name (exactly equal), or -1.
  int FillList(const QString& name);
  void OnNew() override;

  // Where "New..." takes its name from (tests); empty: the name dialog.
  using NameSource = std::function<bool(QString& name)>;
  void SetNameSource(NameSource source) { m_nameSource = std::move(source); }

 protected:
  void OnInitDialog() override;

 private:
  CReferenceNames m_names;
  NameSource m_nameSource;
};
