#pragma once
// Database test fixture: every test body runs once on SQLite (a temporary file) and once on
// PostgreSQL (a temporary database of its own on the server named by VARDOLIN_TEST_PG, e.g.
// "Host=/tmp/pgsock;Port=54321;User=postgres"). Without that variable the PostgreSQL half is
// skipped with a message, unless VARDOLIN_REQUIRE_PG is set, in which case it fails.
//
// Each test gets a fresh database copied from a template that holds what `vardolin-db create`
// writes (schema and version record), built once per test process, or once per test executable
// when VARDOLIN_TEST_SHARED_DIR names a folder its processes share (scripts/with-postgres).
//
//   class MyTest : public DbTest {};
//   TEST_P(MyTest, Works) { auto conn = Connect(); ... }
//   VARDOLIN_DB_TEST_SUITE(MyTest);
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "database/DaxLayer.h"
#include "support/PrintQString.h"

class DbTest : public ::testing::TestWithParam<daxLayer::Backend> {
 public:
  // What a fresh test database holds beyond nothing; by default the full created database.
  // A suite that wants an empty database overrides WantsSchema.
  virtual bool WantsSchema() const { return true; }

  // Extra set-up run once on each template after the schema (e.g. reference data).
  static void SetTemplateHook(std::function<void(const daxLayer::ConnectionPtr&)> hook);

 protected:
  void SetUp() override;
  void TearDown() override;

  daxLayer::ConnectionPtr Connect() const;  // a new connection to this test's database
  const daxLayer::ConnectionSettings& Settings() const { return m_settings; }
  bool IsPostgres() const { return GetParam() == daxLayer::Backend::PostgreSQL; }

 private:
  daxLayer::ConnectionSettings m_settings;
  QString m_pgDatabase;
};

std::string BackendName(const ::testing::TestParamInfo<daxLayer::Backend>& info);

// Settings of the PostgreSQL test server without a database; false when none is configured.
bool PostgresTestServer(daxLayer::ConnectionSettings& out);

#define VARDOLIN_DB_TEST_SUITE(Suite)                                                                              \
  INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values(daxLayer::Backend::SQLite, daxLayer::Backend::PostgreSQL), \
                           BackendName)

namespace daxLayer {
inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::SQLite ? "SQLite" : "PostgreSQL"); }
}  // namespace daxLayer
