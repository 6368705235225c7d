#pragma once
// The audit trail of a document as a grid: one row per audit entry, with the columns Date,
// Time, Owner and Comment, black on white. The entry's time is stored in UTC and shown in
// local time; the item data sorts by the stored day.
#include <memory>

#include "food/AuditTrail.h"
#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"
#include "report/framework/FixedColumnProperties.h"

namespace reportframework {
class ReportRecordItem;
}

// The cell base: its own copy of the entry.
class CAuditListColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CAuditListColumnItemProperties(CAuditEntry entry) : m_entry(std::move(entry)) {}
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  const CAuditEntry& GetEntry() const { return m_entry; }

 private:
  CAuditEntry m_entry;
};

class IAuditListColumnProperties {
 public:
  virtual ~IAuditListColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CAuditEntry& entry) const = 0;
};

class CAuditListColumnProperties : public CColumnProperties, public IAuditListColumnProperties {
 public:
  // The cell applied (caption only when empty); the item's data is the entry's UTC day
  // (GetDateSortValue).
  virtual void FillRecordItem(const CAuditEntry& entry, reportframework::ReportRecordItem& item);
};

// "%m/%d/%Y" of the local time; a local year before 1900 shows 12/12/1900.
class CAuditListDateColumnItemProperties : public CAuditListColumnItemProperties {
 public:
  using CAuditListColumnItemProperties::CAuditListColumnItemProperties;
  QString GetText() const override;
};

// "%I:%M %p" of the local time.
class CAuditListTimeColumnItemProperties : public CAuditListColumnItemProperties {
 public:
  using CAuditListColumnItemProperties::CAuditListColumnItemProperties;
  QString GetText() const override;
};

class CAuditListOwnerColumnItemProperties : public CAuditListColumnItemProperties {
 public:
  using CAuditListColumnItemProperties::CAuditListColumnItemProperties;
  QString GetText() const override { return GetEntry().GetOwnerName(); }
};

class CAuditListCommentColumnItemProperties : public CAuditListColumnItemProperties {
 public:
  using CAuditListColumnItemProperties::CAuditListColumnItemProperties;
  QString GetText() const override { return GetEntry().GetComment(); }
};

// Every audit column is left aligned.
template <class Cell>
using CAuditListFixedColumnProperties = CFixedColumnProperties<CAuditListColumnProperties, Cell, CAuditEntry>;

class CAuditListDateColumnProperties : public CAuditListFixedColumnProperties<CAuditListDateColumnItemProperties> {
 public:
  CAuditListDateColumnProperties() : CFixedColumnProperties("Date", 70, 0) {}
};

class CAuditListTimeColumnProperties : public CAuditListFixedColumnProperties<CAuditListTimeColumnItemProperties> {
 public:
  CAuditListTimeColumnProperties() : CFixedColumnProperties("Time", 70, 0) {}
};

class CAuditListOwnerColumnProperties : public CAuditListFixedColumnProperties<CAuditListOwnerColumnItemProperties> {
 public:
  CAuditListOwnerColumnProperties() : CFixedColumnProperties("Owner", 150, 0) {}
};

class CAuditListCommentColumnProperties
    : public CAuditListFixedColumnProperties<CAuditListCommentColumnItemProperties> {
 public:
  CAuditListCommentColumnProperties() : CFixedColumnProperties("Comment", 400, 0) {}
};
