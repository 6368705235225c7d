#pragma once
// "Substitute Found": names the missing item and the substitute, and asks whether to use the
// substitute this time (Yes), everywhere (Yes to all) or not at all (No). The result is 1 for
// the substitute, 2 to keep the missing item.
#include "dialogs/maintenance/HandleSubstitutionPresenter.h"
#include "windowbase/TARQDialog.h"

class CHandleSubstitutionDlg : public CTARQDialog {
  Q_OBJECT
 public:
  CHandleSubstitutionDlg(const CBaseFoodInterface& missing, const CBaseFoodInterface& substitute, int objectType,
                         QWidget* parent = nullptr);

  const CHandleSubstitutionPresenter& Presenter() const { return m_presenter; }

 private:
  CHandleSubstitutionPresenter m_presenter;
};
