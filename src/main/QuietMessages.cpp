#include "QuietMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstring>

#include "database/DaxConnection.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (context.category && std::strcmp(context.category, daxLayer::kServerNoticeCategory) == 0) return;
  // A PostgreSQL session that went while it opened (a server that restarts) leaves its driver
  // without the server's version, and libpq with no connection: the statements that then fail
  // say so in the program's own lines.
  const QString trimmed = message.trimmed();
  if (message.startsWith(QLatin1String("Unable to free statement: ")) ||
      message == QLatin1String("QSqlQuery::exec: database not open") ||
      message == QLatin1String("QSqlQuery::prepare: database not open") ||
      trimmed == QLatin1String("This version of PostgreSQL is not supported and may not work.") ||
      trimmed ==
          QLatin1String("The server version of this PostgreSQL is unknown, falling back to the client version.") ||
      trimmed == QLatin1String("no connection to the server"))
    return;
  if (g_qtMessages) g_qtMessages(type, context, message);
}

}  // namespace

void QuietHeadlessMessages() { g_qtMessages = qInstallMessageHandler(Filter); }
