#pragma once
// A fresh database with the schema for a benchmark run: an SQLite file in a temporary folder
// (backend 0) or, when VARDOLIN_TEST_PG names a server, a PostgreSQL database of that name,
// made again. Null when there is no server or the schema fails (the reason on standard error).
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
    s.database = dir.filePath(name + QStringLiteral(".db"));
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
  auto conn = OpenConnection(s);
  QString error;
  if (!dbschema::Create(conn, QStringLiteral("bench"), error)) {
    std::fprintf(stderr, "schema: %s\n", qPrintable(error));
    return nullptr;
  }
  return conn;
}

}  // namespace bench
