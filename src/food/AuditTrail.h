#pragma once
// The audit trail of an item: one entry per recorded change (who, when, a comment), stored in
// DocumentAuditTrail under the item's key. Audits are on for an item while its handler holds a
// list; the application hands out lists of its own class, which formats dates the user's way.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"

class CAuditEntry {
 public:
  CAuditEntry() = default;
  // A new entry of an item: not stored yet, no date text or line text.
  CAuditEntry(int primaryKey, const SYSTEMTIME& modifyDate, const QString& ownerName, const QString& comment)
      : PrimaryKey(primaryKey), OwnerName(ownerName), ModifyDate(modifyDate), Comment(comment) {}

  bool IsStored() const { return Stored; }
  void SetStored(bool stored) { Stored = stored; }
  int GetPrimaryKey() const { return PrimaryKey; }
  void SetPrimaryKey(int key) { PrimaryKey = key; }
  QString GetOwnerName() const { return OwnerName; }
  void SetOwnerName(const QString& name) { OwnerName = name; }
  // Universal time.
  SYSTEMTIME GetModifyDate() const { return ModifyDate; }
  void SetModifyDate(const SYSTEMTIME& date) { ModifyDate = date; }
  // The local time of the date as "%m/%d/%Y %I:%M %p".
  QString GetDateText() const { return DateText; }
  void SetDateText(const QString& text) { DateText = text; }
  QString GetComment() const { return Comment; }
  void SetComment(const QString& comment) { Comment = comment; }
  // The entry as one line of the trail, "\r\n" included.
  QString GetLineText() const { return LineText; }
  void SetLineText(const QString& text) { LineText = text; }

 private:
  bool Stored = false;
  int PrimaryKey = -1;
  QString OwnerName;
  SYSTEMTIME ModifyDate{};
  QString DateText;
  QString Comment;
  QString LineText;
};

// The entries of one item, in order. The subclass says how dates are written.
class CAuditList {
 public:
  CAuditList() = default;
  CAuditList(const CAuditList&) = delete;
  CAuditList& operator=(const CAuditList&) = delete;
  virtual ~CAuditList() = default;

  // The user's date format preference.
  virtual QString GetDateFormat() const = 0;
  // A date written by strftime-style codes.
  virtual QString FormatDate(const SYSTEMTIME& date, const QString& format) const = 0;
  // A new, empty list of the same class.
  virtual std::unique_ptr<CAuditList> Create() const = 0;
  // Appends copies of all entries of the other list, in order.
  virtual void CopyFrom(const CAuditList& other);

  int GetCount() const { return static_cast<int>(Entries.size()); }
  // The index must lie in 0 .. count - 1.
  const CAuditEntry& GetAt(int index) const { return Entries[static_cast<size_t>(index)]; }
  CAuditEntry& GetAt(int index) { return Entries[static_cast<size_t>(index)]; }
  void Add(const CAuditEntry& entry) { Entries.push_back(entry); }
  void RemoveAt(int index) { Entries.erase(Entries.begin() + index); }
  void Clear() { Entries.clear(); }
  // Earlier dates first.
  void SortByDate();

 private:
  std::vector<CAuditEntry> Entries;
};

class CAuditHandler {
 public:
  // The format of the date in a line of the trail.
  static constexpr const char* kLineDateFormat = "%m/%d/%Y %I:%M %p";

  CAuditHandler() = default;
  CAuditHandler(const CAuditHandler&) = delete;
  CAuditHandler& operator=(const CAuditHandler&) = delete;
  virtual ~CAuditHandler() = default;

  // Takes the list (audits on); null turns audits off.
  void SetAuditList(std::unique_ptr<CAuditList> list) { List = std::move(list); }
  CAuditList* GetAuditList() const { return List.get(); }
  void DeleteAuditList() { List.reset(); }
  bool IsAuditOn() const { return List != nullptr; }
  // Drops the own list and holds a new list of the other's class with copies of its entries.
  void CopyAuditListFrom(const CAuditList& other);

  // -1 while audits are off.
  int GetAuditCount() const { return List ? List->GetCount() : -1; }
  // A copy of the entry at the index (0 .. count - 1); a default entry while audits are off.
  CAuditEntry GetAudit(int index) const;
  // The line texts of all entries joined in order.
  QString GetAuditText() const;
  // " - ", the local time of the date, " - ", the owner name; empty while audits are off.
  QString FormatAuditHeader(const QString& ownerName, const SYSTEMTIME& date) const;
  void ClearAudits();
  void AddAudit(const CAuditEntry& entry);
  void RemoveAudit(int index);

  // Replaces the entries by the stored rows of the item, sorted by date. 0, or 1 with the
  // failure's text appended to the error text. Audits off: 0 without touching the database.
  int LoadAudits(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);
  // Rewrites the item's stored trail from the entries: an entry not stored yet takes the
  // current universal time as its date. Every row goes under the item's key. 0, or 1 with the
  // failure's text appended. Audits off: 0 without touching the database.
  int SaveAudits(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);

 private:
  std::unique_ptr<CAuditList> List;
};
