#pragma once
// The Audits page: the item's audit trail (time, owner, comment), refilled on every visit.
#include "windowbase/TARQPropertyPage.h"

class CBaseFoodInterface;
class QTreeWidget;

class CBaseDocAuditsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CBaseDocAuditsPage(CBaseFoodInterface& item, bool wizard, int templateId, int bitmap);

  void OnInitDialog() override;
  bool OnSetActive() override;
  int RefreshFromData() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  QTreeWidget* Grid() const { return m_grid; }

 private:
  CBaseFoodInterface& m_item;
  QTreeWidget* m_grid;
};
