#pragma once
// A fresh database with the schema for a benchmark run: an SQLite file in a temporary folder
// (backend 0) or, when VARDOLIN_TEST_PG names a server, a PostgreSQL database of that name,
// made again. Null when there is no server or the schema fails (the reason on standard error).
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "database/DaxLayer.h"
#include "database/Schema.h"

namespace bench {

inline daxLayer::ConnectionPtr FreshDatabase(int backend, const QString& name) {
  using namespace daxLayer;
  static QTemporaryDir dir;
  ConnectionSettings s;
  if (backend == 0) {
    s.backend = Backend::SQLite;
    // A file of its own each call: a connection let go of stays open for the run's next request,
    // and a file put in place of one it holds, beside that one's log, is refused as it should be.
    static int made = 0;
    s.database = dir.filePath(QStringLiteral("%1-%2.db").arg(name).arg(++made));
    QFile::remove(s.database);
    QFile file(s.database);
    file.open(QIODevice::WriteOnly);
  } else {
    const QString text = QString::fromLocal8Bit(qgetenv("VARDOLIN_TEST_PG"));
    QString why;
    if (text.isEmpty() || !ParseConnectionText("Driver=QPSQL;Database=postgres;" + text, s, why)) return nullptr;
    auto admin = OpenConnection(s);
    ExecuteSQLnoResults(admin, "DROP DATABASE IF EXISTS " + name);
    ExecuteSQLnoResults(admin, "CREATE DATABASE " + name);
    s.database = name;
  }
  ConnectionPtr conn;
  try {
    conn = OpenConnection(s);
  } catch (const CAPIException& e) {
    std::fprintf(stderr, "cannot open the database %s: %s\n", qPrintable(s.database), qPrintable(e.Lines().join(QStringLiteral(" "))));
    return nullptr;
  }
  QString error;
  if (!dbschema::Create(conn, QStringLiteral("bench"), error)) {
    std::fprintf(stderr, "schema: %s\n", qPrintable(error));
    return nullptr;
  }
  return conn;
}

// The processor time the PostgreSQL server of the connection has used so far, in seconds: its
// postmaster's and every server process's, those that have ended included (their times go to
// the postmaster when it reaps them). Only for a server on this machine whose data folder the
// session may name (a superuser's, as under scripts/with-postgres); -1 otherwise.
inline double ServerCpuSeconds(const daxLayer::ConnectionPtr& conn) {
  if (!conn || conn->GetBackend() != daxLayer::Backend::PostgreSQL) return -1.0;
  QString folder;
  try {
    auto rs = daxLayer::QueryRecordset(conn, QStringLiteral("SHOW data_directory"));
    if (rs && !rs->IsEOF()) folder = rs->Value(0).toString();
  } catch (const daxLayer::CAPIException&) {
    return -1.0;
  }
  QFile pidFile(folder + QStringLiteral("/postmaster.pid"));
  if (folder.isEmpty() || !pidFile.open(QIODevice::ReadOnly)) return -1.0;
  const QByteArray postmaster = pidFile.readLine().trimmed();
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  // utime, stime, cutime and cstime of /proc/<pid>/stat, and the parent's pid.
  const auto times = [&](const QString& pid, QByteArray& parent) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0.0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15) return 0.0;
    parent = fields[1];
    return (fields[11].toDouble() + fields[12].toDouble() + fields[13].toDouble() + fields[14].toDouble()) / tick;
  };
  QByteArray parent;
  double seconds = times(QString::fromLatin1(postmaster), parent);
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!pid[0].isDigit()) continue;
    const double own = times(pid, parent);
    if (parent == postmaster) seconds += own;
  }
  return seconds;
}

}  // namespace bench
