/*
 * Keeps an item's audit entries in memory and exchanges them with DocumentAuditTrail. The handler
 * passes work on to its list, and a null list means audits are off, so the methods test it before
 * using it. A load empties the list, fills it from the rows and sorts it; a save deletes the
 * item's rows and inserts one for each entry. The stored mark links the two: it decides whether a
 * save keeps an entry's date or gives it the current time.
 */
#include "food/AuditTrail.h"

#include <algorithm>
#include <tuple>

#include "database/DaxLayer.h"
#include "food/BaseFoodReadAhead.h"
#include "util/DateText.h"

void CAuditList::CopyFrom(const CAuditList& other) {
  for (int i = 0; i < other.GetCount(); ++i) Add(other.GetAt(i));
}

// Compares from the year down to the millisecond, so December of one year comes before January of
// the next. The sort is stable because one save gives all its new entries the same time; these
// keep the order in which they were added.
void CAuditList::SortByDate() {
  auto order = [](const SYSTEMTIME& t) {
    return std::tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  };
  std::stable_sort(Entries.begin(), Entries.end(), [&](const CAuditEntry& a, const CAuditEntry& b) {
    return order(a.GetModifyDate()) < order(b.GetModifyDate());
  });
}

void CAuditHandler::CopyAuditListFrom(const CAuditList& other) {
  // The other list must not be this handler's own: the assignment destroys the held list before
  // the entries are copied.
  List = other.Create();
  if (List) List->CopyFrom(other);
}

CAuditEntry CAuditHandler::GetAudit(int index) const { return List ? List->GetAt(index) : CAuditEntry(); }

QString CAuditHandler::GetAuditText() const {
  QString text;
  if (!List) return text;
  // Line texts are built by LoadAudits and carry their own line ends, so no separator is added. An
  // entry made with the constructor has an empty line text and adds nothing.
  for (int i = 0; i < List->GetCount(); ++i) text += List->GetAt(i).GetLineText();
  return text;
}

QString CAuditHandler::FormatAuditHeader(const QString& ownerName, const SYSTEMTIME& date) const {
  if (!List) return QString();
  return QStringLiteral(" - ") + List->FormatDate(UTCToLocalTime(date), QString::fromLatin1(kLineDateFormat)) +
         QStringLiteral(" - ") + ownerName;
}

void CAuditHandler::ClearAudits() {
  if (List) List->Clear();
}

void CAuditHandler::AddAudit(const CAuditEntry& entry) {
  if (List) List->Add(entry);
}

void CAuditHandler::RemoveAudit(int index) {
  if (List) List->RemoveAt(index);
}

int CAuditHandler::LoadAudits(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  if (!List) return 0;
  const daxLayer::PersistBoundary boundary{
      .tag = " CBaseFood::LoadAudits ", .catchAll = "Unknown error in LoadAudits", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    // The list is changed in place, so a load that fails after this point does not bring the
    // former entries back.
    List->Clear();
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::AuditsStatement().each, {itemKey});
    const QString format = QString::fromLatin1(kLineDateFormat);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      CAuditEntry entry;
      // Marks the entry as coming from a row, so that SaveAudits writes its date back unchanged.
      entry.SetStored(true);
      entry.SetPrimaryKey(itemKey);
      QString owner, comment;
      SYSTEMTIME date{};
      daxLayer::GetField(rs, QStringLiteral("OwnerName"), owner, QString());
      daxLayer::GetField(rs, QStringLiteral("ModifyDate"), date);
      daxLayer::GetField(rs, QStringLiteral("Comment"), comment, QString());
      entry.SetOwnerName(owner);
      entry.SetModifyDate(date);
      entry.SetDateText(List->FormatDate(UTCToLocalTime(date), format));
      entry.SetComment(comment);
      entry.SetLineText(FormatAuditHeader(owner, date) + QStringLiteral(" - ") + comment + QStringLiteral("\r\n"));
      List->Add(entry);
    }
    List->SortByDate();
  });
}

int CAuditHandler::SaveAudits(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  if (!List) return 0;
  const daxLayer::PersistBoundary boundary{
      .tag = " CBaseFood::SaveAudits ", .catchAll = "Unknown error in SaveAudits", .adoErrors = false};
  // The entries change only once every row is written, so a failed save can be repeated.
  std::vector<CAuditEntry> written;
  const int result = daxLayer::RunPersist(conn, errorText, boundary, [&] {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM DocumentAuditTrail WHERE PrimaryKey = ?"),
                                  {itemKey});
    // Read once before the loop, so all new entries of this save share one date.
    const SYSTEMTIME now = platform::NowUtc();
    for (int i = 0; i < List->GetCount(); ++i) {
      // Works on a copy; the list itself stays as it was until the rows are written.
      CAuditEntry entry = List->GetAt(i);
      if (!entry.IsStored()) entry.SetModifyDate(now);
      entry.SetPrimaryKey(itemKey);
      entry.SetStored(true);
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral(
              "INSERT INTO DocumentAuditTrail (PrimaryKey, OwnerName, ModifyDate, Comment) VALUES (?, ?, ?, ?)"),
          {itemKey, entry.GetOwnerName(), daxLayer::DateValue(entry.GetModifyDate()), entry.GetComment()});
      written.push_back(entry);
    }
  });
  // On success there is exactly one written entry for each index. Taking them over marks the new
  // ones as stored, so the next save keeps their dates.
  if (result == 0)
    for (int i = 0; i < List->GetCount(); ++i) List->GetAt(i) = written[static_cast<size_t>(i)];
  return result;
}
