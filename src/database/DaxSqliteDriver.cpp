// The registration of Qt's installed SQLite driver as the maker of "QSQLITE".
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QSqlDatabase>
#include <QSqlDriverPlugin>

#include "database/DaxConnectionDetail.h"
#include "platform/Paths.h"

namespace daxLayer {
namespace {

// Qt's SQLite driver plugin as Qt installs it, loaded from Qt's plugin folder by its file name
// and registered as the maker of "QSQLITE": otherwise asking QSqlDatabase for "QSQLITE" first lists
// every plugin folder and reads the description of every driver plugin there (a tenth of
// `vardolin-db version`'s own instructions and forty system calls). When a plugin folder of the
// environment or beside the program could hold another driver of that name, or the file does not
// load, nothing is registered and Qt's own search picks it.
//
// Registered, not handed over as a made driver: Qt Sql sets up its clean-up at exit, which closes
// every connection it still holds, with its first registered or searched driver. Made that way,
// the clean-up comes before the idle connections' own (CloseIdleConnections), which then runs
// first and frees a connection's kept statements before its database closes; closed by Qt first,
// SQLite would refuse to close a database with statements still open.
class InstalledSqliteDriver final : public QSqlDriverCreatorBase {
 public:
  explicit InstalledSqliteDriver(QSqlDriverPlugin* plugin) : m_plugin(plugin) {}
  QSqlDriver* createObject() const override { return m_plugin->create(QStringLiteral("QSQLITE")); }

 private:
  QSqlDriverPlugin* m_plugin;
};

}  // namespace

namespace detail {

void RegisterInstalledSqliteDriver() {
  static const bool registered = [] {
    if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH")) return false;
    if (QFileInfo::exists(platform::ProgramFolder() + QStringLiteral("sqldrivers"))) return false;
    static QLibrary library(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                            QStringLiteral("/sqldrivers/libqsqlite.so"));
    const auto instance = reinterpret_cast<QObject* (*)()>(library.resolve("qt_plugin_instance"));
    auto* plugin = instance ? qobject_cast<QSqlDriverPlugin*>(instance()) : nullptr;
    if (!plugin) return false;
    // Qt Sql owns the maker from here and deletes it in its clean-up.
    QSqlDatabase::registerSqlDriver(QStringLiteral("QSQLITE"), new InstalledSqliteDriver(plugin));
    return true;
  }();
  Q_UNUSED(registered);
}

}  // namespace detail
}  // namespace daxLayer
