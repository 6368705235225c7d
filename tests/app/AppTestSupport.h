#pragma once
// Helpers of the application tests: the start-up steps a display was given, a
// prompt service that keeps the prompts quietly, folders and settings files of a test's own, and
// the entries of a group tree.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "app/ItemDocumentFrame.h"
#include "database/DaxConnection.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "support/PrintQString.h"
#include "support/RecordingProgress.h"

// The texts of a display that end with "...": the steps of the start-up.
inline QStringList StartupSteps(const RecordingProgress& display) {
  QStringList steps;
  for (const QString& t : display.texts)
    if (t.endsWith(QLatin1String("..."))) steps << t;
  return steps;
}

// A group of the tree: a folder (heading) or a group of the type.
inline std::unique_ptr<CBaseFoodGroupInfo> Group(int key, const char* name, bool heading, int type) {
  return std::make_unique<CBaseFoodGroupInfo>(key, QString::fromUtf8(name), heading, type);
}

// The prompts shown while it lives, written nowhere.
// A main window that only lists the open item documents it is given (the other steps do
// nothing): what the services that reach every open document find.
struct ListedItemDocuments : IItemDocumentFrame {
  void SetActiveDocument(CBaseFoodDocument*, int) override {}
  CBaseFoodDocument* GetActiveItemDocument() override { return nullptr; }
  std::vector<CBaseFoodDocument*> GetOpenItemDocuments() override { return documents; }
  void RefreshOpenDocuments(CBaseFoodDocument*) override {}
  void AddToRecentFileList(const QString&) override {}
  bool FindAdditionalReport(int, int, QString&) override { return false; }
  void RunAdditionalReport(CBaseFoodDocument&, const QString&, const QString&) override {}
  std::vector<CBaseFoodDocument*> documents;
};

class QuietPrompts {
 public:
  QuietPrompts() : m_scope(&service) {}
  QStringList Texts() const {
    QStringList texts;
    for (const auto& r : service.Shown()) texts << r.text;
    return texts;
  }
  QString All() const { return Texts().join(QLatin1Char('\n')); }

  platform::HeadlessPromptService service{nullptr};

 private:
  platform::ScopedPromptService m_scope;
};

// Sets an environment variable for a test, or takes it away, and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : ScopedEnv(name) { qputenv(name, value); }
  // The variable taken away.
  explicit ScopedEnv(const char* name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qunsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

// A per-user data folder and a program INI file of the test's own.
class AppFolders {
 public:
  AppFolders() : m_home("XDG_DATA_HOME", m_dir.path().toLocal8Bit()) {}
  QString ProgramIni() const { return m_dir.filePath(QStringLiteral("program/VardolinSQL.ini")); }
  QString UserFolder() const { return m_dir.path() + QStringLiteral("/Tarq Research/vardolin/"); }
  QString UserIni() const { return UserFolder() + QStringLiteral("VardolinSQL.ini"); }
  void WriteConnection(const QString& provider, const QString& server, const QString& database) {
    QDir().mkpath(m_dir.filePath(QStringLiteral("program")));
    const QString section = QStringLiteral("DatabaseConnection");
    platform::WriteProfileString(ProgramIni(), section, QStringLiteral("Provider"), provider);
    platform::WriteProfileString(ProgramIni(), section, QStringLiteral("ServerName"), server);
    platform::WriteProfileString(ProgramIni(), section, QStringLiteral("DatabaseName"), database);
  }
  // The program INI names the test's database: host and database for PostgreSQL, whose port
  // and login libpq then takes from the environment (set while the folders live), the file for
  // SQLite.
  void UseDatabase(const daxLayer::ConnectionSettings& s, bool postgres) {
    if (!postgres) {
      WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("localhost"), s.database);
      return;
    }
    if (s.port > 0) m_port = std::make_unique<ScopedEnv>("PGPORT", QByteArray::number(s.port));
    if (!s.user.isEmpty()) m_user = std::make_unique<ScopedEnv>("PGUSER", s.user.toLocal8Bit());
    WriteConnection(QStringLiteral("QPSQL"), s.host.isEmpty() ? QStringLiteral("localhost") : s.host, s.database);
  }

 private:
  QTemporaryDir m_dir;
  ScopedEnv m_home;
  std::unique_ptr<ScopedEnv> m_port, m_user;
};
