#pragma once
// The recipe kind of the reports groups: type 2, nine built-in reports.
#include "report/framework/ReportsDocObj.h"

namespace reportframework {

class CReportsRecipeObject : public CReportsDocObj {
 public:
  using CReportsDocObj::CReportsDocObj;
  int GetObjectType() const override { return 2; }
  int GetBuiltInCount() const override;
  CMenuData GetBuiltInEntry(int index) const override;
  QString GetKindName() const override { return QStringLiteral("Recipe"); }
  QString GetOriginalListText() const override;
  void SetOriginalListText(const QString& text) override;
  QString GetQornListText() const override;
  void SetQornListText(const QString& text) override;
};

}  // namespace reportframework
