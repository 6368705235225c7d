#pragma once
// A home of the process's own: while the object lives, HOME and the XDG folders (data, config,
// cache, state, runtime) name folders of a fresh temporary folder (in $TMPDIR), removed at its
// end. Everything that a test, or the code it runs, keeps per user (the settings file with its
// recent files, the report grids' layouts, the file dialogs' history, caches) lands there: never
// in the files of the user who runs the tests, nor in another test process's. Every test
// executable makes one first thing in its main, before Qt reads the environment, and the
// programs a test starts inherit it; a test that needs other folders sets them over these for
// as long as it needs them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

class PrivateHome {
 public:
  PrivateHome() : m_root(QDir::tempPath() + QStringLiteral("/vardolin-home-XXXXXX")) {
    if (!m_root.isValid()) Fail(m_root.path());
    const QString home = m_root.filePath(QStringLiteral("home"));
    const QString runtime = m_root.filePath(QStringLiteral("runtime"));
    Set("HOME", home);
    Set("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    Set("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
    Set("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    Set("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    // Qt accepts a runtime folder only when it is the user's alone.
    Set("XDG_RUNTIME_DIR", runtime);
    if (!QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) Fail(runtime);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  void Set(const char* name, const QString& folder) {
    if (!QDir().mkpath(folder)) Fail(folder);
    qputenv(name, QFile::encodeName(folder));
  }
  // Without a home of its own a test would write the user's files: no test runs.
  [[noreturn]] static void Fail(const QString& folder) {
    std::fprintf(stderr, "cannot make the tests' own home folder %s\n", QFile::encodeName(folder).constData());
    std::exit(1);
  }

  QTemporaryDir m_root;
};

}  // namespace testsupport
