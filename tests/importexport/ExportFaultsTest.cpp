// An export whose database fails under it, on both backends and by both programs' runs (the
// unattended run and the window's Run): beside another connection's write it simply runs; a
// database another program holds locked, a session that ends before, during or after the
// selection, a connection that dies without a word while the items load (cut on the program's
// side or on the server's, in the middle of an answer, or after a stopping server's warning), or
// pages of the database that cannot be read, stop it at once with one line that gives the
// reason, status 1, and the earlier file as it was, whether the run overwrites or appends. An
// appending run keeps every byte of the user's own, a last line without its line end included.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QUrl>
#include <QtEndian>
#include <functional>
#include <memory>
#include <optional>

#include "ExportTestSupport.h"
#include "KilledExports.h"
#include "database/DaxConnection.h"
#include "database/LibPq.h"
#include "importexport/CommandLineRun.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportKeep.h"
#include "platform/Prompt.h"
#include "support/CuttingProxy.h"
#include "support/FileSizeLimit.h"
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

enum class Fault {
  BesideAWriter,         // another connection holds the write lock, its work uncommitted
  Locked,                // another program holds the SQLite file (in rollback-journal mode) locked
  EndedAtStart,          // the session ends as the run opens it
  EndedInSelection,      // ... as the run's selection searches
  EndedInLoads,          // ... while the items load, lines written already
  EndedBetweenBatches,   // ... once the first batch is loaded, before the next is read
  DiesInLoads,           // PostgreSQL: the connection dies without a word while the items load
  ServerGoneInLoads,     // ... its server's side goes (a server process killed), between two statements
  ServerGoneInReads,     // ... its server's side goes in the middle of the answer to a batch's reads
  ServerStoppedInLoads,  // ... the server stops at once: a warning, then the end, between two statements
  DamagedInLoads,        // SQLite: pages of the nutrient table are damaged while the items load
};

// The driver's handle of a connection, as its library knows it.
template <class Handle>
Handle* DriverHandle(const daxLayer::ConnectionPtr& conn, const char* typeName) {
  const QVariant handle = conn->Database().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0) return nullptr;
  return *static_cast<Handle* const*>(handle.constData());
}

// The root pages of a table and of its indexes in an SQLite file, overwritten with zeros by
// Damage (as a disk that lost them would give them) and put back when the object goes.
class DamagedPages {
 public:
  DamagedPages(const daxLayer::ConnectionPtr& conn, const QString& file, const QString& table) : File(file) {
    // Every page in the file itself, none in the write-ahead log.
    daxLayer::QueryRecordset(conn, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    daxLayer::RecordsetPtr size = daxLayer::QueryRecordset(conn, QStringLiteral("PRAGMA page_size"));
    PageSize = size->Value(0).toLongLong();
    daxLayer::RecordsetPtr roots = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 0"), {table});
    for (; !roots->IsEOF(); roots->MoveNext()) Pages.push_back({roots->Value(0).toLongLong(), QByteArray()});
  }
  ~DamagedPages() {
    QFile f(File);
    if (!f.open(QIODevice::ReadWrite)) return;
    for (const auto& [page, bytes] : Pages)
      if (!bytes.isEmpty() && f.seek((page - 1) * PageSize)) f.write(bytes);
  }
  // Damages the pages; the reader's cache lets go of what it holds, so that its next reads reach
  // the file.
  void Damage(sqlite3* reader) {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_FALSE(Pages.empty());
    for (auto& [page, bytes] : Pages) {
      ASSERT_TRUE(f.seek((page - 1) * PageSize));
      bytes = f.read(PageSize);
      ASSERT_TRUE(f.seek((page - 1) * PageSize));
      ASSERT_EQ(f.write(QByteArray(PageSize, '\0')), PageSize);
    }
    f.close();
    if (reader) sqlite3_db_release_memory(reader);
  }

 private:
  QString File;
  qint64 PageSize = 0;
  std::vector<std::pair<qint64, QByteArray>> Pages;
};

// The warning a PostgreSQL server sends every session as it stops at once (pg_ctl -m immediate),
// just before it ends the session, as it goes over the wire (a NoticeResponse).
QByteArray ImmediateShutdownWarning() {
  QByteArray fields;
  const std::pair<char, const char*> parts[] = {{'S', "WARNING"},
                                                {'V', "WARNING"},
                                                {'C', "57P01"},
                                                {'M', "terminating connection due to immediate shutdown command"}};
  for (const auto& [code, text] : parts) {
    fields += code;
    fields += text;
    fields += '\0';
  }
  fields += '\0';
  const quint32 length = qToBigEndian(static_cast<quint32>(fields.size() + 4));
  return QByteArray("N") + QByteArray(reinterpret_cast<const char*>(&length), 4) + fields;
}

class ExportFaults : public ExportDbTest {
 protected:
  daxLayer::ConnectionPtr RunConnection() override {
    daxLayer::ConnectionSettings settings = proxy ? proxy->Settings() : Settings();
    // A database another program holds fails the run after this, not after half a minute.
    settings.busyTimeoutMs = 200;
    runConnection = daxLayer::OpenConnection(settings);
    if (IsPostgres()) runSession = runConnection->SessionId();
    if (opened) opened();
    return runConnection;
  }
  // Ends the session of the run's last connection (or of the one given) from the test's own
  // connection, once it is gone.
  void EndRunSession(const daxLayer::ConnectionPtr& of = nullptr) {
    daxLayer::QueryRecordset(conn, QStringLiteral("SELECT pg_terminate_backend(?, 10000)"),
                             {of ? of->SessionId() : runSession});
  }
  // Cuts a connection of the run on its own side, as a server that died or a network that failed
  // leaves it: no word from the server, only the end of the stream.
  void CutRunConnection(const daxLayer::ConnectionPtr& of) {
    PGconn* pg = DriverHandle<PGconn>(of, "pg_conn*");
    ASSERT_NE(pg, nullptr);
    ASSERT_EQ(::shutdown(daxLayer::LibPq().PQsocket(pg), SHUT_RDWR), 0);
  }

  // Saves 120 ingredients from the key first on, named "<name> 000" on, with user codes
  // "<code>0" on; their rows.
  std::vector<CProxyBaseFood> SaveItems(int first, const QString& name, const QString& code) {
    std::vector<CProxyBaseFood> rows;
    for (int i = 0; i < 120; ++i) {
      auto item = IngredientBuilder(first + i)
                      .Name(QStringLiteral("%1 %2").arg(name).arg(i, 3, 10, QLatin1Char('0')))
                      .UserCode(code + QString::number(i))
                      .Basis(100)
                      .Build();
      QString error;
      EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
      rows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
    }
    return rows;
  }

  // The export run unattended or by the window's Run; its exit status (the window's as the
  // command line would give it).
  int RunEither(CVardolinDoc& doc, bool unattended) {
    if (unattended)
      EXPECT_NO_THROW(RunUnattended(doc));
    else
      EXPECT_NO_THROW(doc.RunImportExport(nullptr));
    return CommandLineExitStatus(CommandLineRan, doc.GetErrorLog().HasErrors() != 0,
                                 doc.GetErrorLog().HasDatabaseFailure());
  }

  daxLayer::ConnectionPtr runConnection;
  std::optional<CuttingProxy> proxy;  // between the run and the server, where it is to be cut
  qint64 runSession = 0;
  std::function<void()> opened;
};

TEST_P(ExportFaults, AFailingDatabaseStopsTheRunWithOneLineAndKeepsTheFile) {
  SaveItems(3002000, QStringLiteral("Fault item"), QStringLiteral("F"));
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
    faults.insert(faults.end(), {Fault::EndedAtStart, Fault::EndedInSelection, Fault::EndedInLoads,
                                 Fault::EndedBetweenBatches, Fault::DiesInLoads, Fault::ServerGoneInLoads,
                                 Fault::ServerGoneInReads, Fault::ServerStoppedInLoads});
  else
    faults.insert(faults.end(), {Fault::Locked, Fault::DamagedInLoads});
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
        std::optional<DamagedPages> damaged;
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
            loadHost.step = [&](const daxLayer::ConnectionPtr& loading) { EndRunSession(loading); };
            break;
          case Fault::EndedBetweenBatches:
            // The first batch's loads are done; its lines are written, and the next batch is read.
            loadHost.loads = 0;
            loadHost.stepAt = 100;
            loadHost.step = [&](const daxLayer::ConnectionPtr& loading) { EndRunSession(loading); };
            break;
          case Fault::DiesInLoads:
            loadHost.loads = 0;
            loadHost.stepAt = 50;
            loadHost.step = [&](const daxLayer::ConnectionPtr& loading) { CutRunConnection(loading); };
            break;
          case Fault::ServerGoneInLoads:
          case Fault::ServerGoneInReads:
          case Fault::ServerStoppedInLoads: {
            // Cut between the run and the server, as a server process killed by a signal or a
            // network that failed leaves it: the run sees the end of the stream, no error.
            proxy.emplace();
            QString why;
            ASSERT_TRUE(proxy->Start(Settings(), why)) << why.toStdString();
            loadHost.loads = 0;
            if (fault == Fault::ServerGoneInReads) {
              // The last load of the first batch: the reads of the second batch come next, and
              // the server's answer to them (some 6 kB here) is cut a kilobyte in.
              loadHost.stepAt = 100;
              loadHost.step = [&](const daxLayer::ConnectionPtr&) { proxy->CutAfterServerBytes(1000); };
            } else {
              // In the first batch, whose rows are read already: the next statements are sent to
              // a server that is gone (one that stopped at once said a warning first, which
              // waits unread ahead of the end).
              loadHost.stepAt = 50;
              loadHost.step = [&, fault](const daxLayer::ConnectionPtr&) {
                proxy->CutNow(fault == Fault::ServerStoppedInLoads ? ImmediateShutdownWarning() : QByteArray());
              };
            }
            break;
          }
          case Fault::DamagedInLoads:
            damaged.emplace(conn, Settings().database, QStringLiteral("BaseFoodNutrientData"));
            loadHost.loads = 0;
            loadHost.stepAt = 50;
            loadHost.step = [&](const daxLayer::ConnectionPtr& loading) {
              damaged->Damage(DriverHandle<sqlite3>(loading, "sqlite3*"));
            };
            break;
        }

        platform::HeadlessPromptService prompts(nullptr);
        prompts.SetSink([](const QString&) {});
        platform::ScopedPromptService scoped(&prompts);
        const int status = RunEither(doc, unattended);

        opened = nullptr;
        itemSearch.step = nullptr;
        loadHost.step = nullptr;
        runConnection.reset();
        if (proxy) {
          EXPECT_GT(proxy->Cut(), 0);
          EXPECT_FALSE(proxy->TimedOut());
          proxy.reset();
        }
        damaged.reset();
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
        // A failure of the database: its status, and one line with the reason, in the start-up's
        // words.
        EXPECT_EQ(status, 3);
        EXPECT_TRUE(log.startsWith("Fatal Error - The export failed and its file was left as it was: "))
            << log.toStdString();
        const char* reason = fault == Fault::Locked           ? "is locked by another program: it stayed locked for the"
                             : fault == Fault::DamagedInLoads ? "The database could not be read: "
                                                              : "The connection to the database was lost: ";
        EXPECT_TRUE(log.contains(reason)) << log.toStdString();
        // The cause alone: not what the driver refused on the dead session after it.
        EXPECT_FALSE(log.contains("pipeline mode")) << log.toStdString();
        EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
        EXPECT_EQ(Output().toStdString(), earlier.toStdString());
        EXPECT_TRUE(prompts.Shown().empty());
      }
    }
  }
}

// A statement the database refuses (here one of a table that is not there, as one refused for a
// permission or a lock held past the wait is), in the selection or in the items' loads, stops
// the run with one line that gives the database's reason, not the driver's lines of it, and
// leaves the earlier file as it was: every item would meet the same refusal, and a file of some
// or none of them is no export.
TEST_P(ExportFaults, AStatementTheDatabaseRefusesStopsTheRunWithOneLine) {
  SaveItems(3002000, QStringLiteral("Refused item"), QStringLiteral("R"));
  SetExportSearch(nullptr);  // the program's own search
  struct Case {
    const char* table;  // the table taken away
    const char* line;   // how the run's one line starts
  };
  const Case cases[] = {
      {"BaseFoodMeasure",
       "Fatal Error - The export failed and its file was left as it was: the items the export selects ("},
      {"BaseFoodMemo", "Fatal Error - The export failed and its file was left as it was: the item 3002000 ("},
  };
  const QByteArray earlier = "an earlier export\r\n";
  for (const Case& c : cases) {
    for (const bool unattended : {true, false}) {
      for (const int writeMode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << c.table << (unattended ? ", unattended" : ", window") << ", write mode "
                                        << writeMode);
        {
          QFile f(OutputPath());
          ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
          f.write(earlier);
        }
        CVardolinDoc doc;
        SetUpExport(doc, ExportIngredient, {10000, 10003});
        doc.SetSelectionMethod(0);
        doc.SetWriteMode(writeMode);
        const QString table = QLatin1String(c.table);
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1 RENAME TO %1Gone").arg(table));
        platform::HeadlessPromptService prompts(nullptr);
        prompts.SetSink([](const QString&) {});
        int status = -1;
        {
          const auto back = qScopeGuard([&] {
            runConnection.reset();
            daxLayer::CloseIdleConnections();
            daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1Gone RENAME TO %1").arg(table));
          });
          platform::ScopedPromptService scoped(&prompts);
          status = RunEither(doc, unattended);
        }
        EXPECT_EQ(status, 3);
        const QString log = QString::fromUtf8(Log());
        EXPECT_TRUE(log.startsWith(QLatin1String(c.line))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral(") could not be read. The database refused the statement: ")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(table, Qt::CaseInsensitive)) << log.toStdString();
        EXPECT_EQ(log.count(QLatin1Char('\n')), 1) << log.toStdString();
        EXPECT_EQ(Output().toStdString(), earlier.toStdString());
      }
    }
  }
}

// A failing appending run takes back nothing but its own bytes: what another appending run of the
// program, or a plain writer, appended to the file while it ran all stays. It fails on its
// database while its items load, or on its write: its lines pass the size the process may write
// once the other run's lines are in the file.
TEST_P(ExportFaults, AFailingAppendingRunKeepsWhatOthersAppendedMeanwhile) {
  const std::vector<CProxyBaseFood> rows = SaveItems(3002800, QStringLiteral("Appended item"), QStringLiteral("A"));
  SteppingLoadHost loadHost;
  importexport::SetDocumentHost(&loadHost);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&host.host); });
  const QString otherLog = dir.filePath(QStringLiteral("other.log"));
  const auto setUp = [&](CVardolinDoc& doc, const QString& log) {
    SetUpExport(doc, ExportIngredient, {10000, 10003});
    doc.SetWriteMode(1);
    doc.SetErrorLogFile(log);
    search.all = rows;
  };
  const auto write = [&](const QByteArray& bytes) {
    QFile f(OutputPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  // The whole export, as a run alone appends it.
  ASSERT_NO_FATAL_FAILURE(write(QByteArray()));
  {
    CVardolinDoc doc;
    setUp(doc, otherLog);
    RunUnattended(doc);
    ASSERT_EQ(doc.GetErrorLog().HasErrors(), 0) << ReadAll(otherLog).toStdString();
  }
  const QByteArray whole = Output();
  ASSERT_EQ(whole.count('\n'), 121);
  const QByteArray earlier = "an earlier export\r\n";

  const struct {
    const char* name;
    bool anotherRun;     // else a plain writer appends lines
    bool databaseFails;  // else the failing run's write does
  } cases[] = {
      {"another appending run beside a run whose database fails", true, true},
      {"a plain writer beside a run whose database fails", false, true},
      {"another appending run beside a run whose write fails", true, false},
      {"a plain writer beside a run whose write fails", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(write(earlier));
    QFile::remove(LogPath());
    QFile::remove(otherLog);
    CVardolinDoc failing;
    setUp(failing, LogPath());
    std::optional<DamagedPages> damaged;
    if (c.databaseFails && !IsPostgres())
      damaged.emplace(conn, Settings().database, QStringLiteral("BaseFoodNutrientData"));
    std::optional<testsupport::ScopedFileSizeLimit> limit;
    int otherStatus = -1;
    QByteArray plain;
    // Half-way through the failing run's items, its lines written (staged) already.
    loadHost.loads = 0;
    loadHost.stepAt = 50;
    loadHost.step = [&](const daxLayer::ConnectionPtr& loading) {
      loadHost.stepAt = 0;  // the other run's loads pass
      if (c.anotherRun) {
        CVardolinDoc other;
        setUp(other, otherLog);
        RunUnattended(other);
        otherStatus = CommandLineExitStatus(CommandLineRan, other.GetErrorLog().HasErrors() != 0);
      } else {
        QFile f(OutputPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        for (int i = 0; i < 20; ++i) plain += QStringLiteral("a plain writer's line %1\r\n").arg(i).toUtf8();
        f.write(plain);
      }
      if (!c.databaseFails) {
        // The failing run's whole export no longer fits after the file's bytes.
        limit.emplace(QFileInfo(OutputPath()).size() + 1000);
      } else if (IsPostgres()) {
        EndRunSession(loading);
      } else {
        damaged->Damage(DriverHandle<sqlite3>(loading, "sqlite3*"));
      }
    };
    RunUnattended(failing);
    limit.reset();
    loadHost.step = nullptr;
    runConnection.reset();
    damaged.reset();

    EXPECT_EQ(CommandLineExitStatus(CommandLineRan, failing.GetErrorLog().HasErrors() != 0), 1);
    EXPECT_TRUE(Log().startsWith("Fatal Error - ")) << Log().toStdString();
    EXPECT_EQ(Log().count('\n'), 1) << Log().toStdString();
    if (c.anotherRun) {
      EXPECT_EQ(otherStatus, 0);
      EXPECT_EQ(ReadAll(otherLog).toStdString(), "");
    }
    EXPECT_EQ(Output().toStdString(), (earlier + (c.anotherRun ? whole : plain)).toStdString());
    EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

// The record an appending run of the previous release left: where its bytes began and the bytes
// before them, nothing to prove a byte after them by.
void LeaveOldRecord(const QString& target) {
  const QByteArray before = "a\r\n";
  const QString record =
      importexport::UnfinishedExportsFolder() + importexport::ExportFileKey(target) + QStringLiteral(".append");
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Target=" + QUrl::toPercentEncoding(target) + "\nStart=3\nBefore=" + before.toHex() + "\n");
}

// An appending run adds its lines after every byte of anyone else's: a last line without its line
// end (a note typed by hand, lines ended by a carriage return alone, what another program wrote)
// is kept whole and given its line end. What an appending run killed in its last step left is
// taken back, said, only when every byte from where that run began is provably its own and a part
// of its lines alone (all of them stay, said); lines of it followed by anyone else's bytes stay,
// named to their last byte, a part of a line among them too. The user's writes after the kill (a
// note after the killed lines, the killed lines cut back, the file rewritten, also where the killed
// run made the file) keep every byte, and a file searched for the killed run's bytes that holds
// none of them goes unsaid; bytes that may be a killed run's and cannot be told (its stage gone, a
// record of the previous release) stay, named with the file and where they began. The file may be
// named by another path, through a linked folder.
TEST_P(ExportFaults, AnAppendingRunKeepsEveryByteOfTheUsersOwn) {
  auto item = IngredientBuilder(3002700).Name(QStringLiteral("Salt")).Basis(100).Build();
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  const QByteArray run = "\"Salt\"\r\n";
  const std::string lineEnd =
      "Warning - The last line of the export file had no line end; it was given one before this run's lines.\r\n";
  const std::string stopped = "Warning - An export that was stopped while it appended its lines to the export file \"" +
                              QFileInfo(dir.path()).canonicalFilePath().toStdString() + "/export.txt\" ";
  const auto takenBack = [&](const char* bytes, const char* lines) {
    return stopped + "left " + bytes + " of them at its end (" + lines +
           "); they were taken back, so the file ends as it did before that export.\r\n";
  };
  const auto named = [&](const char* bytes, const char* lines) {
    return stopped + "left " + bytes + " of them (" + lines +
           ") from byte 3 on; other bytes were written after them, so they stay.\r\n";
  };
  // Bytes of a killed run that may be in the file and cannot be told: left, and named.
  const auto unproved = [&](const char* upTo, const char* why) {
    return stopped + "may have left " + upTo + " in it, from byte 3 on, this program's own doing: " + why +
           ", so the program cannot prove which bytes are that export's, and left them as they are.\r\n";
  };
  const QString linked = dir.filePath(QStringLiteral("linked"));
  ASSERT_TRUE(QFile::link(dir.path(), linked));
  const char* const creme = "\"Salt\"\r\n\"Cr\xc3\xa8me\",12.5\r\n";  // 20 bytes reach "12."
  using Change = void (*)(const QString& target);
  const Change appendNote = [](const QString& t) {
    QFile f(t);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write("my note");
  };
  const Change cutBackAndNote = [](const QString& t) {
    QFile f(t);
    if (f.open(QIODevice::ReadWrite) && f.resize(3) && f.seek(3)) f.write("note");
  };
  const Change rewriteOneLine = [](const QString& t) {
    QFile f(t);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("my line");
  };
  const Change rewriteCarriageReturn = [](const QString& t) {
    QFile f(t);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("\r");
  };
  const Change appendOthersLine = [](const QString& t) {
    QFile f(t);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write("x,y\r\n");
  };
  const Change removeStage = [](const QString&) {
    const QString folder = importexport::UnfinishedExportsFolderPath();
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*-killed.new")}, QDir::Files))
      QFile::remove(folder + name);
  };
  const Change oldRecordAndCutLine = [](const QString& t) {
    LeaveOldRecord(t);
    QFile f(t);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write("\"Cr");
  };
  const struct {
    const char* name;
    QByteArray before;
    const char* staged;    // the lines of an appending run killed in its last step, or none
    const char* killedEnd;  // the line end it added before them
    qint64 reached;        // how many of those bytes reached the file
    Change after;          // what was done to the file after the kill
    bool throughLink;      // the next run names the file through a linked folder
    QByteArray kept;       // what is left before this run's lines
    std::string log;
  } cases[] = {
      {"whole lines", "a\r\nb\r\n", nullptr, "", 0, nullptr, false, "a\r\nb\r\n", ""},
      {"lines ended by a line feed alone", "a\nb\n", nullptr, "", 0, nullptr, false, "a\nb\n", ""},
      {"an empty file", "", nullptr, "", 0, nullptr, false, "", ""},
      {"a note without its line end", "My heading\r\nMy note without a line end", nullptr, "", 0, nullptr, false,
       "My heading\r\nMy note without a line end\r\n", lineEnd},
      {"one line alone", "PREVIOUS", nullptr, "", 0, nullptr, false, "PREVIOUS\r\n", lineEnd},
      {"lines ended by a carriage return alone", "Line 1\rLine 2\r", nullptr, "", 0, nullptr, false,
       "Line 1\rLine 2\r\n", lineEnd},
      {"a line a killed run cut", "a\r\n", creme, "", 20, nullptr, false, "a\r\n",
       takenBack("20 bytes", "1 line and part of another")},
      {"a line a killed run cut, the file named through a linked folder", "a\r\n", creme, "", 20, nullptr, true,
       "a\r\n", takenBack("20 bytes", "1 line and part of another")},
      {"a killed run's line cut between its line-end bytes", "a\r\n", "b\r\nc\r\n", "", 2, nullptr, false, "a\r\n",
       takenBack("2 bytes", "part of a line")},
      {"a note whose line end a killed run cut", "note", "\"Salt\"\r\n", "\r\n", 1, nullptr, false, "note\r\n",
       takenBack("1 byte", "the line end it gave the line before") + lineEnd},
      {"a note and a killed run's first line after the line end it gave it", "note", "\"Salt\"\r\n\"Pepper\"\r\n",
       "\r\n", 10, nullptr, false, "note\r\n", takenBack("10 bytes", "1 line") + lineEnd},
      {"whole lines of a killed run", "a\r\n", "\"Salt\"\r\n\"Pepper\"\r\n", "", 8, nullptr, false, "a\r\n",
       takenBack("8 bytes", "1 line")},
      {"every line of a killed run", "a\r\n", "\"Salt\"\r\n\"Pepper\"\r\n", "", 18, nullptr, false,
       "a\r\n\"Salt\"\r\n\"Pepper\"\r\n", stopped + "had appended all of them (18 bytes, 2 lines); they stay.\r\n"},
      {"a line cut by a killed run that made the file", "", "\"Salt\"\r\n", "", 5, nullptr, false, "",
       takenBack("5 bytes", "part of a line")},
      {"a note of the user's after the killed lines", "a\r\n", creme, "", 20, appendNote, false,
       "a\r\n\"Salt\"\r\n\"Cr\xc3\xa8me\",12.my note\r\n", named("20 bytes", "1 line and part of another") + lineEnd},
      {"the killed lines cut back by the user, then a note", "a\r\n", creme, "", 20, cutBackAndNote, false,
       "a\r\nnote\r\n", lineEnd},
      {"the file rewritten as one line of the user's", "a\r\n", creme, "", 20, rewriteOneLine, false, "my line\r\n",
       lineEnd},
      {"a killed run that made the file, then a note of the user's in its place", "", "\"Salt\"\r\n", "", 5,
       rewriteOneLine, false, "my line\r\n", lineEnd},
      {"a killed run that made the file, then a carriage return alone in its place", "", "\"Salt\"\r\n", "", 5,
       rewriteCarriageReturn, false, "\r\n", lineEnd},
      {"another program's line after the killed lines", "a\r\n", "\"Salt\"\r\n\"Pepper\"\r\n", "", 12, appendOthersLine,
       false, "a\r\n\"Salt\"\r\n\"Pepx,y\r\n", named("12 bytes", "1 line and part of another")},
      {"a killed run's cut line, its stage removed since", "a\r\n", creme, "", 20, removeStage, false,
       "a\r\n\"Salt\"\r\n\"Cr\xc3\xa8me\",12.\r\n",
       unproved("up to 23 bytes of them", "the copy of them that would tell them is gone") + lineEnd},
      {"a record of the previous release", "a\r\n", nullptr, "", 0, oldRecordAndCutLine, false, "a\r\n\"Cr\r\n",
       unproved("lines of them", "its record keeps no copy of them to tell them by") + lineEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(OutputPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.before);
    }
    if (c.staged) {
      ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(OutputPath(), c.killedEnd, c.staged, c.reached));
    }
    if (c.after) c.after(OutputPath());
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000});
    doc.SetFirstRowHeadings(0);
    doc.SetWriteMode(1);
    if (c.throughLink) doc.SetImportExportFile(linked + QStringLiteral("/export.txt"));
    search.all = {ItemRow(item->GetName(), item->GetObjectKey())};
    RunUnattended(doc);
    EXPECT_EQ(CommandLineExitStatus(CommandLineRan, doc.GetErrorLog().HasErrors() != 0), 0);
    EXPECT_EQ(Output().toStdString(), (c.kept + run).toStdString());
    EXPECT_EQ(Log().toStdString(), c.log);
    // Nothing of either run is left in the program's folder.
    EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QFile::remove(LogPath());
  }
}

VARDOLIN_DB_TEST_SUITE(ExportFaults);

}  // namespace
