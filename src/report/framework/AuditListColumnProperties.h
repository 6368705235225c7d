#pragma once
// The audit trail of a document as a grid: one row per audit entry, with the columns Date,
// Time, Owner and Comment, black on white. The entry's time is stored in UTC and shown in
// local time; the item data sorts by the stored day.
#include <memory>

#include "food/AuditTrail.h"
#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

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

// A left-aligned column of fixed caption and width.
template <class Cell>
class CAuditListFixedColumnProperties : public CAuditListColumnProperties {
 public:
  CAuditListFixedColumnProperties(const char* caption, int width) : m_caption(caption), m_width(width) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CAuditEntry& entry) const override {
    return std::make_unique<Cell>(entry);
  }

 private:
  const char* m_caption;
  int m_width;
};

class CAuditListDateColumnProperties : public CAuditListFixedColumnProperties<CAuditListDateColumnItemProperties> {
 public:
  CAuditListDateColumnProperties() : CAuditListFixedColumnProperties("Date", 70) {}
};

class CAuditListTimeColumnProperties : public CAuditListFixedColumnProperties<CAuditListTimeColumnItemProperties> {
 public:
  CAuditListTimeColumnProperties() : CAuditListFixedColumnProperties("Time", 70) {}
};

class CAuditListOwnerColumnProperties : public CAuditListFixedColumnProperties<CAuditListOwnerColumnItemProperties> {
 public:
  CAuditListOwnerColumnProperties() : CAuditListFixedColumnProperties("Owner", 150) {}
};

class CAuditListCommentColumnProperties
    : public CAuditListFixedColumnProperties<CAuditListCommentColumnItemProperties> {
 public:
  CAuditListCommentColumnProperties() : CAuditListFixedColumnProperties("Comment", 400) {}
};
