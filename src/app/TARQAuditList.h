#pragma once
// The audit list the application hands to items: dates of the trail are written in the user's date format
// preference ("%m/%d/%Y" when none is set).
#include "food/AuditTrail.h"

class CTARQAuditList : public CAuditList {
 public:
  QString GetDateFormat() const override;
  QString FormatDate(const SYSTEMTIME& date, const QString& format) const override;
  std::unique_ptr<CAuditList> Create() const override { return std::make_unique<CTARQAuditList>(); }
};
