/*
 * Checks the audit trail that a CAuditHandler keeps for an item, first in memory and then against
 * the DocumentAuditTrail table. A handler without a list answers every call here with -1, 0 or an
 * empty value, so most tests first pass it through AuditsOn. Entries then come in through AddAudit
 * or LoadAudits, and SaveAudits writes them under the key it is passed. The database tests compare
 * what one handler saved, or what plain SQL inserted, with what a handler reads back.
 */
#include <gtest/gtest.h>

#include "food/AuditTrail.h"
#include "support/DbTest.h"
#include "util/DisplayTexts.h"

namespace {

// The application's list writes dates the user's way; this one writes them by the format.
class TestAuditList : public CAuditList {
 public:
  QString GetDateFormat() const override { return QStringLiteral("%m/%d/%Y"); }
  QString FormatDate(const SYSTEMTIME& date, const QString& format) const override {
    return ::FormatDateText(date, format);
  }
  // The copy test relies on this: a handler filled by CopyAuditListFrom has to end up with a list
  // of the same class, and so with the same date format.
  std::unique_ptr<CAuditList> Create() const override { return std::make_unique<TestAuditList>(); }
};

// The minutes, the seconds and the day of the week stay zero, which matters when a date read from
// the database is compared with one made here.
SYSTEMTIME At(int year, int month, int day, int hour) {
  SYSTEMTIME t{};
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  t.wHour = static_cast<uint16_t>(hour);
  return t;
}

// The handler takes ownership of the new list; the return value is the same handler, not a copy.
CAuditHandler& AuditsOn(CAuditHandler& handler) {
  handler.SetAuditList(std::make_unique<TestAuditList>());
  return handler;
}

}  // namespace

TEST(AuditTrail, OffHandlersAnswerWithoutTheDatabase) {
  CAuditHandler handler;
  EXPECT_EQ(handler.GetAuditCount(), -1);
  QString error;
  EXPECT_EQ(handler.LoadAudits(nullptr, 5, error), 0);
  EXPECT_EQ(handler.SaveAudits(nullptr, 5, error), 0);
  // With no list the entry is dropped: the count stays -1, and GetAudit(0) answers with an entry
  // whose key is -1 instead of failing.
  handler.AddAudit(CAuditEntry(5, At(2020, 1, 1, 0), QStringLiteral("ann"), QStringLiteral("x")));
  EXPECT_EQ(handler.GetAuditCount(), -1);
  EXPECT_EQ(handler.GetAudit(0).GetPrimaryKey(), -1);
  EXPECT_TRUE(handler.FormatAuditHeader(QStringLiteral("ann"), At(2020, 1, 1, 0)).isEmpty());

  AuditsOn(handler);
  handler.AddAudit(CAuditEntry(5, At(2020, 1, 1, 0), QStringLiteral("ann"), QStringLiteral("x")));
  CAuditHandler copy;
  copy.CopyAuditListFrom(*handler.GetAuditList());
  EXPECT_EQ(copy.GetAuditCount(), 1);
  EXPECT_NE(dynamic_cast<TestAuditList*>(copy.GetAuditList()), nullptr);
  // The copy holds its own entries, so a removal from the source must leave its count at 1.
  handler.RemoveAudit(0);
  EXPECT_EQ(handler.GetAuditCount(), 0);
  EXPECT_EQ(copy.GetAuditCount(), 1);
}

class AuditTrailDb : public DbTest {};

TEST_P(AuditTrailDb, SavesLoadsAndSortsTheTrail) {
  auto conn = Connect();
  CAuditHandler handler;
  AuditsOn(handler);
  // A comment-less entry, a later one, an earlier one.
  auto insert = [&](const char* owner, const SYSTEMTIME& date, const char* comment) {
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral(
            "INSERT INTO DocumentAuditTrail (PrimaryKey, OwnerName, ModifyDate, Comment) VALUES (?, ?, ?, ?)"),
        {7001, QString::fromLatin1(owner), daxLayer::DateValue(date), QString::fromLatin1(comment)});
  };
  // The rows go in as 2021, 2022, 2020 and must come out as cy, bo, al, so the order checked below
  // is by date and not by insertion.
  insert("bo", At(2021, 3, 4, 12), "");
  insert("al", At(2022, 1, 1, 9), "second");
  insert("cy", At(2020, 5, 6, 7), "first");
  QString error;
  ASSERT_EQ(handler.LoadAudits(conn, 7001, error), 0) << error.toStdString();
  ASSERT_EQ(handler.GetAuditCount(), 3);
  EXPECT_EQ(handler.GetAudit(0).GetOwnerName(), QStringLiteral("cy"));
  EXPECT_EQ(handler.GetAudit(2).GetComment(), QStringLiteral("second"));
  const CAuditEntry bare = handler.GetAudit(1);
  EXPECT_TRUE(bare.IsStored());
  SYSTEMTIME date = bare.GetModifyDate();
  // At leaves the day of the week at zero, so it is cleared here to let the comparison rest on the
  // date and time alone.
  date.wDayOfWeek = 0;
  EXPECT_EQ(date, At(2021, 3, 4, 12));
  // A line is the header, then " - ", the comment and a line break. An empty comment still keeps
  // the separator.
  EXPECT_EQ(bare.GetLineText(),
            handler.FormatAuditHeader(QStringLiteral("bo"), bare.GetModifyDate()) + QStringLiteral(" - \r\n"));
  EXPECT_TRUE(bare.GetLineText().startsWith(QStringLiteral(" - ")));
  EXPECT_TRUE(handler.GetAuditText().endsWith(QStringLiteral(" - second\r\n")));
}

TEST_P(AuditTrailDb, NewEntriesKeepTheDateOfTheirFirstSave) {
  auto conn = Connect();
  CAuditHandler handler;
  AuditsOn(handler);
  // An entry copied from another item still goes under this item's key.
  handler.AddAudit(CAuditEntry(999, SYSTEMTIME{}, QStringLiteral("dee"), QStringLiteral("created")));
  QString error;
  ASSERT_EQ(handler.SaveAudits(conn, 7002, error), 0) << error.toStdString();
  // The entry went in with a zero date, and the save put the current one into the entry held in
  // memory as well as into the row. The second save below must leave that date as it is.
  const SYSTEMTIME first = handler.GetAudit(0).GetModifyDate();
  EXPECT_GE(first.wYear, 2024);
  EXPECT_TRUE(handler.GetAudit(0).IsStored());
  EXPECT_EQ(handler.GetAudit(0).GetPrimaryKey(), 7002);
  ASSERT_EQ(handler.SaveAudits(conn, 7002, error), 0);

  CAuditHandler reloaded;
  AuditsOn(reloaded);
  ASSERT_EQ(reloaded.LoadAudits(conn, 7002, error), 0);
  ASSERT_EQ(reloaded.GetAuditCount(), 1);
  EXPECT_EQ(reloaded.GetAudit(0).GetModifyDate(), first);

  // Saving makes the stored rows follow the list, so an entry removed in memory loses its row at
  // the next save.
  reloaded.RemoveAudit(0);
  ASSERT_EQ(reloaded.SaveAudits(conn, 7002, error), 0);
  EXPECT_EQ(daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM DocumentAuditTrail"))
                ->Value(0)
                .toInt(),
            0);
}

TEST_P(AuditTrailDb, FailuresAppendTheirText) {
  auto conn = Connect();
  // Without the table both the save and the load must fail with 1 and add their text after
  // whatever the caller's string already holds.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE DocumentAuditTrail"));
  CAuditHandler handler;
  AuditsOn(handler);
  handler.AddAudit(CAuditEntry(1, SYSTEMTIME{}, QStringLiteral("e"), QString()));
  QString error = QStringLiteral("before:");
  EXPECT_EQ(handler.SaveAudits(conn, 1, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before:")));
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CBaseFood::SaveAudits "))) << error.toStdString();
  EXPECT_FALSE(handler.GetAudit(0).IsStored());  // a failed save changes no entry
  error.clear();
  EXPECT_EQ(handler.LoadAudits(conn, 1, error), 1);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CBaseFood::LoadAudits "))) << error.toStdString();
}

VARDOLIN_DB_TEST_SUITE(AuditTrailDb);
