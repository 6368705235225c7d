#pragma once
// The person kind of the reports groups: type 3, eight built-in reports.
#include "report/framework/ReportsDocObj.h"

namespace reportframework {

class CReportsPersonObject : public CReportsDocObj {
 public:
  using CReportsDocObj::CReportsDocObj;
  int GetObjectType() const override { return 3; }
  int GetBuiltInCount() const override;
  CMenuData GetBuiltInEntry(int index) const override;
  QString GetKindName() const override { return QStringLiteral("Person"); }
  QString GetOriginalListText() const override;
  void SetOriginalListText(const QString& text) override;
  QString GetQornListText() const override;
  void SetQornListText(const QString& text) override;
};

}  // namespace reportframework
