// The judge of the reads a run needs after its start-up (NeedRead) and of what the run's own
// statements met (CRunStatements): a read that fails for any reason, also one that caught its
// failed statement and answered as if nothing happened, is no answer; it raises the one line of
// a database failure, and the messages the failed read showed are left out. What the program
// takes as found (a key another row holds) and a quick unit done again the careful way do not
// count.
#include <gtest/gtest.h>

#include <optional>

#include "PersistTestSupport.h"
#include "database/PersistError.h"
#include "database/QuickUnit.h"
#include "database/StartupReads.h"
#include "database/Transaction.h"
#include "platform/Prompt.h"

using namespace persisttest;

namespace {

// The line a read raises, or nothing when it did not fail.
std::optional<QString> StopLine(const daxLayer::ConnectionPtr& c, const QString& what, const QStringList& tables,
                                const std::function<bool(QString&)>& read) {
  try {
    daxLayer::NeedRead(c, what, tables, read);
  } catch (const daxLayer::CDatabaseFailure& e) {
    return e.Line();
  }
  return std::nullopt;
}

// A statement the database refuses (a table that is not there), run at a persistence boundary
// that catches it and answers a value as if the read had found nothing.
int SwallowedRead(const daxLayer::ConnectionPtr& c) {
  QString ignored;
  int rows = 0;
  if (daxLayer::RunPersist(c, ignored, {}, [&] {
        rows = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM NoSuchTable"))->RecordCount();
      }) != 0)
    rows = 0;
  return rows;
}

}  // namespace

class RunReadsTest : public PersistTest {};

// Every shape of a failed read (answered false, raised, swallowed by the step itself), inside the
// run's transaction and outside one, gives one line naming what could not be read and the
// database's reason; a read that did not fail goes on. Nothing of what it showed is shown.
TEST_P(RunReadsTest, AReadThatFailsForAnyReasonIsNoAnswer) {
  const QString refused = IsPostgres() ? QStringLiteral("relation \"nosuchtable\" does not exist")
                                       : QStringLiteral("no such table: NoSuchTable");
  const struct {
    const char* shape;
    std::function<bool(const daxLayer::ConnectionPtr&, QString&)> read;
    bool fails;
  } cases[] = {
      {"a read that swallows its failed statement",
       [](const daxLayer::ConnectionPtr& c, QString&) { return SwallowedRead(c) == 0; }, true},
      {"a read that answers false with its own words",
       [](const daxLayer::ConnectionPtr& c, QString& error) {
         return daxLayer::RunPersist(c, error, {}, [&] {
                  daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM NoSuchTable"));
                }) == 0;
       },
       true},
      {"a read that raises",
       [](const daxLayer::ConnectionPtr& c, QString&) {
         return daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM NoSuchTable"))->RecordCount() >= 0;
       },
       true},
      {"a read that does not fail",
       [](const daxLayer::ConnectionPtr& c, QString&) {
         return daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT * FROM USecurity"))->RecordCount() == 1;
       },
       false},
  };
  for (const bool inTransaction : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.shape << (inTransaction ? ", in a transaction" : ""));
      auto conn = Connect();
      std::optional<daxLayer::CTransaction> transaction;
      if (inTransaction) transaction.emplace(conn);
      platform::HeadlessPromptService prompts(nullptr);
      const platform::ScopedPromptService scoped(&prompts);
      const std::optional<QString> line =
          StopLine(conn, QStringLiteral("the thing"), {QStringLiteral("NoSuchTable")}, [&](QString& error) {
            platform::ShowMessage(QStringLiteral("driver words"), platform::PromptIcon::Error);
            return c.read(conn, error);
          });
      if (!c.fails) {
        EXPECT_FALSE(line.has_value());
        // Said once the read is judged.
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("driver words"));
        continue;
      }
      ASSERT_TRUE(line.has_value());
      EXPECT_EQ(
          *line,
          QStringLiteral("the thing (NoSuchTable) could not be read. The database refused the statement: ") + refused);
      EXPECT_TRUE(prompts.Shown().empty());
    }
  }
}

// What the run's statements met since its start, caught or not: a refusal counts, named by the
// tables its statement names and whether it read or wrote; a key another row holds (which the
// program takes as found) does not, nor does a quick unit undone and done again the careful way.
TEST_P(RunReadsTest, TheRunsStatementsCountEveryFailureButAKeyHeldAndAQuickUnitDoneAgain) {
  auto conn = Connect();
  daxLayer::CTransaction transaction(conn);
  const daxLayer::CRunStatements run(conn);
  const auto insertTwice = [&] {
    QString ignored;
    return daxLayer::RunPersist(conn, ignored, {}, [&] {
      Exec(conn, QStringLiteral("INSERT INTO USecurity (SecurityKey, IsEnabled, DefaultAccessLevel) VALUES (1, 0, 2)"));
    });
  };
  EXPECT_EQ(insertTwice(), 1);
  EXPECT_EQ(run.Failure(QStringLiteral("a run")), QString());
  // A quick unit whose statement failed, undone and done again the careful way.
  EXPECT_EQ(daxLayer::RunQuickOrCareful(
                conn,
                [&] {
                  daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM NoSuchTable"));
                  return true;
                },
                [] { return 0; }),
            0);
  EXPECT_EQ(run.Failure(QStringLiteral("a run")), QString());
  EXPECT_NO_THROW(run.StopOnFailure(QStringLiteral("a run")));

  // A write the database refuses (a column that is not there), caught where it was made.
  QString ignored;
  EXPECT_EQ(daxLayer::RunPersist(conn, ignored, {},
                                 [&] { Exec(conn, QStringLiteral("UPDATE USecurity SET NoSuchColumn = 1")); }),
            1);
  const QString line = run.Failure(QStringLiteral("an item of the run"));
  EXPECT_TRUE(
      line.startsWith(QStringLiteral("an item of the run (USecurity) could not be written. The database "
                                     "refused the statement: ")))
      << line.toStdString();
  try {
    run.StopOnFailure(QStringLiteral("an item of the run"));
    ADD_FAILURE() << "no failure raised";
  } catch (const daxLayer::CDatabaseFailure& e) {
    EXPECT_EQ(e.Line(), line);
    // The boundary of a run says it in the same words.
    EXPECT_EQ(daxLayer::RunFailureLine(e, run, QStringLiteral("anything")), line);
  }
  // A failure of the layer raised by another route is judged by what the statements met.
  EXPECT_EQ(daxLayer::RunFailureLine(daxLayer::CAPIException(QStringLiteral("dax Something : words")), run,
                                     QStringLiteral("an item of the run")),
            line);
}

// The persistence boundaries let a run's stop through: it is the run's, not the function's.
TEST_P(RunReadsTest, APersistenceBoundaryLetsTheRunsStopThrough) {
  auto conn = Connect();
  QString error;
  EXPECT_THROW(daxLayer::RunPersist(conn, error, {}, [] { throw daxLayer::CDatabaseFailure(QStringLiteral("x")); }),
               daxLayer::CDatabaseFailure);
  EXPECT_TRUE(error.isEmpty());
  daxLayer::CTransaction transaction(conn);
  EXPECT_THROW(daxLayer::RunQuickOrCareful(
                   conn, []() -> bool { throw daxLayer::CDatabaseFailure(QStringLiteral("x")); }, [] { return 0; }),
               daxLayer::CDatabaseFailure);
}

VARDOLIN_DB_TEST_SUITE(RunReadsTest);
