// An export whose database fails under it, on both backends and by both programs' runs (the
// unattended run and the window's Run): beside another connection's write it simply runs; a
// database another program holds locked, or a session that ends before, during or after the
// selection, stops it at once with one line that gives the reason, status 1, and the earlier
// file as it was, whether the run overwrites or appends.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QScopeGuard>
#include <functional>
#include <memory>

#include "ExportTestSupport.h"
#include "database/DaxConnection.h"
#include "importexport/CommandLineRun.h"
#include "platform/Prompt.h"
#include "support/ItemBuilders.h"

namespace {

// The item search, with a step before each export search (the test ends the session there).
class SteppingItemSearch : public IExportSearch {
 public:
  explicit SteppingItemSearch(IExportSearch& itemSearch) : Items(itemSearch) {}
  bool ExportSearch(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                    const SearchFieldFlags& flags, CProxyBaseFoodList& rows, QString& errorText) override {
    if (step) step();
    return Items.ExportSearch(conn, criteria, text, flags, rows, errorText);
  }
  bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, int key,
                        CProxyBaseFoodList& rows, QString& errorText) override {
    return Items.SearchPrimaryKey(conn, criteria, key, rows, errorText);
  }
  bool Search(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
              CProxyBaseFoodList& rows, QString& errorText) override {
    return Items.Search(conn, criteria, text, rows, errorText);
  }
  std::function<void()> step;

 private:
  IExportSearch& Items;
};

// The default host, with a step before the load of a given item.
class SteppingLoadHost : public importexport::DefaultDocumentHost {
 public:
  int LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                     std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) override {
    if (++loads == stepAt && step) step();
    return DefaultDocumentHost::LoadStoredItem(conn, key, item, errorText);
  }
  int loads = 0;
  int stepAt = 0;
  std::function<void()> step;
};

enum class Fault {
  BesideAWriter,     // another connection holds the write lock, its work uncommitted
  Locked,            // another program holds the SQLite file (in rollback-journal mode) locked
  EndedAtStart,      // the session ends as the run opens it
  EndedInSelection,  // ... as the run's selection searches
  EndedInLoads,      // ... while the items load, lines written already
};

class ExportFaults : public ExportDbTest {
 protected:
  daxLayer::ConnectionPtr RunConnection() override {
    daxLayer::ConnectionSettings settings = Settings();
    // A database another program holds fails the run after this, not after half a minute.
    settings.busyTimeoutMs = 200;
    runConnection = daxLayer::OpenConnection(settings);
    if (IsPostgres()) runSession = runConnection->SessionId();
    if (opened) opened();
    return runConnection;
  }
  // Ends the run's session from the test's own connection, once it is gone.
  void EndRunSession() {
    daxLayer::QueryRecordset(conn, QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {runSession});
  }

  daxLayer::ConnectionPtr runConnection;
  qint64 runSession = 0;
  std::function<void()> opened;
};

TEST_P(ExportFaults, AFailingDatabaseStopsTheRunWithOneLineAndKeepsTheFile) {
  for (int i = 0; i < 120; ++i) {
    auto item = IngredientBuilder(3002000 + i)
                    .Name(QStringLiteral("Fault item %1").arg(i, 3, 10, QLatin1Char('0')))
                    .UserCode(QStringLiteral("F%1").arg(i))
                    .Basis(100)
                    .Build();
    QString error;
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  }
  SetExportSearch(nullptr);
  SteppingItemSearch itemSearch(GetExportSearch());
  SetExportSearch(&itemSearch);
  SteppingLoadHost loadHost;
  importexport::SetDocumentHost(&loadHost);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&host.host); });
  const auto setUp = [&](CVardolinDoc& doc, int writeMode) {
    SetUpExport(doc, ExportIngredient, {10000, 10003});
    doc.SetSelectionMethod(0);
    doc.SetWriteMode(writeMode);
  };

  // The whole export, as a run without faults writes it.
  {
    CVardolinDoc doc;
    setUp(doc, 0);
    RunUnattended(doc);
    ASSERT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  }
  const QByteArray whole = Output();
  ASSERT_EQ(whole.count('\n'), 121);
  const QByteArray earlier = "an earlier export\r\n";

  std::vector<Fault> faults{Fault::BesideAWriter};
  if (IsPostgres())
    faults.insert(faults.end(), {Fault::EndedAtStart, Fault::EndedInSelection, Fault::EndedInLoads});
  else
    faults.push_back(Fault::Locked);
  for (const Fault fault : faults) {
    for (const bool unattended : {true, false}) {
      for (const int writeMode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault)
                                        << (unattended ? ", unattended" : ", window") << ", write mode " << writeMode);
        {
          QFile f(OutputPath());
          ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
          f.write(earlier);
        }
        CVardolinDoc doc;
        setUp(doc, writeMode);
        // The window selects as it opens; a run whose window found nothing selects again, which is
        // where its session ends here.
        if (!unattended && fault != Fault::EndedInSelection) {
          ASSERT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
        }

        daxLayer::ConnectionPtr writer;
        sqlite3* locker = nullptr;
        switch (fault) {
          case Fault::BesideAWriter: {
            writer = Connect();
            writer->BeginTrans();
            auto item = IngredientBuilder(3002500).Name(QStringLiteral("Fault item uncommitted")).Basis(100).Build();
            QString error;
            ASSERT_EQ(item->SaveToDB(writer, error), 0) << error.toStdString();
            break;
          }
          case Fault::Locked:
            // In WAL mode, the program's own, a reader never waits for a writer: a file in the
            // rollback-journal mode of other programs, one of which holds it whole.
            conn.reset();
            runConnection.reset();  // the window's selection's
            daxLayer::CloseIdleConnections();
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(Settings().database).constData(), &locker,
                                      SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(locker, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(locker);
            break;
          case Fault::EndedAtStart:
            opened = [&] { EndRunSession(); };
            break;
          case Fault::EndedInSelection:
            itemSearch.step = [&] { EndRunSession(); };
            break;
          case Fault::EndedInLoads:
            // In the first batch of items, whose rows are read already: its hundred lines are
            // written, and the second batch finds the session gone.
            loadHost.loads = 0;
            loadHost.stepAt = 50;
            loadHost.step = [&] { EndRunSession(); };
            break;
        }

        platform::HeadlessPromptService prompts(nullptr);
        prompts.SetSink([](const QString&) {});
        platform::ScopedPromptService scoped(&prompts);
        int status = -1;
        if (unattended) {
          EXPECT_NO_THROW(RunUnattended(doc));
          status = CommandLineExitStatus(CommandLineRan, doc.GetErrorLog().HasErrors() != 0);
        } else {
          EXPECT_NO_THROW(doc.RunImportExport(nullptr));
          status = doc.GetErrorLog().HasErrors() != 0 ? 1 : 0;
        }

        opened = nullptr;
        itemSearch.step = nullptr;
        loadHost.step = nullptr;
        runConnection.reset();
        if (writer) writer->RollbackTrans();
        if (locker) {
          daxLayer::CloseIdleConnections();
          EXPECT_EQ(sqlite3_exec(locker, "COMMIT; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr), SQLITE_OK)
              << sqlite3_errmsg(locker);
          sqlite3_close(locker);
          conn = Connect();
        }

        const QByteArray log = Log();
        if (fault == Fault::BesideAWriter) {
          EXPECT_EQ(status, 0) << log.toStdString();
          EXPECT_EQ(log.toStdString(), "");
          EXPECT_EQ(Output().toStdString(), ((writeMode == 1 ? earlier : QByteArray()) + whole).toStdString());
          if (!unattended) {
            ASSERT_EQ(prompts.Shown().size(), 1u);
            EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Export completed successfully."));
          }
          continue;
        }
        EXPECT_EQ(status, 1);
        // One line, with the reason.
        EXPECT_TRUE(log.startsWith("Fatal Error - The export failed and its file was left as it was: "))
            << log.toStdString();
        EXPECT_TRUE(
            log.contains(fault == Fault::Locked ? "database is locked" : "The connection to the database was lost: "))
            << log.toStdString();
        EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
        EXPECT_EQ(Output().toStdString(), earlier.toStdString());
        EXPECT_TRUE(prompts.Shown().empty());
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(ExportFaults);

}  // namespace
