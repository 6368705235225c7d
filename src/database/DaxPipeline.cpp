// Statements sent ahead on PostgreSQL (libpq's pipeline mode on the driver's session), and what
// the connection tells of its lost server session.
#include "database/DaxConnection.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "database/DaxConnectionDetail.h"
#include "database/DaxValues.h"
#include "database/LibPq.h"

#include <QLoggingCategory>

namespace daxLayer {

namespace {

PGconn* PipelineHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

// The statement with PostgreSQL's numbered parameters for its "?" marks (outside quotes), as the
// driver prepares it.
QByteArray NumberedParameters(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  QChar quote;
  int number = 0;
  for (const QChar c : sql) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++number);
      continue;
    }
    out += c;
  }
  return out.toUtf8();
}

// A bound value as the text the server reads with the column type's input; null for NULL.
QByteArray ParameterText(const QVariant& value, bool& null) {
  null = value.isNull();
  if (null) return {};
  if (IsInteger(value)) {
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
      return QByteArray::number(value.toULongLong());
    return QByteArray::number(value.toLongLong());
  }
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, value.toDouble()).ptr;
      return QByteArray(text, static_cast<qsizetype>(end - text));
    }
    case QMetaType::QByteArray:
      return QByteArray("\\x") + value.toByteArray().toHex();
    default: {
      const QString text = value.toString();
      null = text.isNull();
      return text.toUtf8();
    }
  }
}

// The driver's error of a failed result, as ToProviderError gives it.
ProviderError PipelineError(PGconn* pg, const PGresult* result) {
  const LibPqFunctions& pq = LibPq();
  ProviderError e;
  const char* state = result ? pq.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  e.sqlState = QString::fromLatin1(state ? state : "");
  QString message = QString::fromUtf8(result ? pq.PQresultErrorMessage(result) : pq.PQerrorMessage(pg));
  if (!e.sqlState.isEmpty()) message += QStringLiteral("(%1)").arg(e.sqlState);
  e.description = message.trimmed();
  if (e.description.isEmpty()) e.description = QStringLiteral("The statements sent ahead could not be completed.");
  bool ok = false;
  const int n = e.sqlState.toInt(&ok);
  e.number = ok ? n : detail::PackSqlState(e.sqlState);
  return e;
}

// The kinds of column that Qt's driver reads as whole numbers, flags or texts, read the same way.
enum class Kind { Other, Bool, Int, LongLong, Text };
Kind KindOf(Oid type) {
  switch (type) {
    case 16:  // bool
      return Kind::Bool;
    case 20:  // int8
      return Kind::LongLong;
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
      return Kind::Int;
    case 19:    // name
    case 25:    // text
    case 1042:  // bpchar
    case 1043:  // varchar
      return Kind::Text;
    default:
      return Kind::Other;
  }
}
bool SimpleMetaType(int id) {
  return id == QMetaType::Bool || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::QString;
}

QVariant PipelineValue(const LibPqFunctions& pq, const PGresult* result, int row, int column, Kind kind) {
  static const QMetaType types[] = {QMetaType(), QMetaType::fromType<bool>(), QMetaType::fromType<int>(),
                                    QMetaType::fromType<qlonglong>(), QMetaType::fromType<QString>()};
  if (pq.PQgetisnull(result, row, column)) return QVariant(types[static_cast<int>(kind)], nullptr);
  const char* value = pq.PQgetvalue(result, row, column);
  switch (kind) {
    case Kind::Bool:
      return QVariant(value[0] == 't');
    case Kind::Int:
      return QVariant(static_cast<int>(std::strtol(value, nullptr, 10)));
    case Kind::LongLong:
      if (value[0] == '-') return QVariant(QByteArray::fromRawData(value, qstrlen(value)).toLongLong());
      return QVariant(QByteArray::fromRawData(value, qstrlen(value)).toULongLong());
    default:
      return QString::fromUtf8(value);
  }
}

}  // namespace

bool CConnection::Lost() const {
  if (m_settings.backend != Backend::PostgreSQL) return false;
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  if (!pg) return false;
  if (LibPq().PQstatus(pg) == CONNECTION_BAD) return true;
  // A statement that could not be sent to a server that is gone leaves the status as it was
  // until something is read (statements sent ahead are refused from then on): once a statement
  // has failed, what waits on the socket is read, which finds its end.
  if (m_failures == 0) return false;
  static_cast<void>(LibPq().PQconsumeInput(pg));
  return LibPq().PQstatus(pg) == CONNECTION_BAD;
}

namespace {
// libpq's error text gathers every message since the session's last statement began: after a
// lost server, what the pipeline refused on the dead socket follows the cause ("cannot exit
// pipeline mode ..."). The cause is the first message: its line and the indented lines under it.
QString FirstMessage(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    const bool under = line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1Char(' '));
    if (!lines.isEmpty() && !under) break;
    lines << line;
  }
  return OneLineText(lines.join(QLatin1Char('\n')));
}
}  // namespace

QString CConnection::LostText() const {
  if (!m_lostText.isEmpty()) return m_lostText;
  PGconn* pg =
      m_settings.backend == Backend::PostgreSQL ? PipelineHandle(QSqlDatabase::database(m_name, false)) : nullptr;
  const QString reason = pg ? FirstMessage(QString::fromUtf8(LibPq().PQerrorMessage(pg))) : QString();
  return reason.isEmpty() ? QStringLiteral("The connection to the database was lost.")
                          : QStringLiteral("The connection to the database was lost: %1").arg(reason);
}

namespace detail {

void RouteServerNotices(const QSqlDatabase& db) {
  PGconn* pg = PipelineHandle(db);
  if (!pg) return;
  LibPq().PQsetNoticeProcessor(
      pg,
      [](void*, const char* message) {
        static const QLoggingCategory category(kServerNoticeCategory);
        qCWarning(category).noquote() << OneLineText(QString::fromUtf8(message));
      },
      nullptr);
}

}  // namespace detail

QString CConnection::DatabaseFailureText() const {
  if (!m_databaseFailure.isEmpty())
    return (m_databaseFailureWrites ? QStringLiteral("The database could not be written: %1")
                                    : QStringLiteral("The database could not be read: %1"))
        .arg(OneLineText(m_databaseFailure));
  return LostText();
}

bool CConnection::Pending() const { return m_pipeline && !m_pipeline->sent.empty(); }

void CConnection::NoteReadShape(const QString& sql, QSqlQuery& query) {
  if (m_settings.backend != Backend::PostgreSQL || !query.isSelect()) return;
  if (!m_pipeline) m_pipeline = std::make_unique<Pipeline>();
  if (m_pipeline->shapes.contains(sql)) return;
  const QSqlRecord record = query.record();
  bool simple = record.count() > 0;
  for (int i = 0; i < record.count() && simple; ++i) simple = SimpleMetaType(record.field(i).metaType().id());
  m_pipeline->shapes.insert(sql, simple);
}

void CConnection::Send(const QString& operation, const QString& sql, const QVariantList& params, bool read) {
  const LibPqFunctions& pq = LibPq();
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  if (!m_pipeline) m_pipeline = std::make_unique<Pipeline>();
  Pipeline& pipe = *m_pipeline;
  const auto failed = [&] {
    const ProviderError e = PipelineError(pg, nullptr);
    if (!pipe.sent.empty()) Collect(nullptr, nullptr, true);
    m_errors << e;
    NoteFailure(sql);
    throw CAPIException(MessageText(operation), e.description);
  };
  if (!pg) throw CAPIException(MessageText(operation), QStringLiteral("The database session cannot be reached."));
  RefuseAfterDatabaseFailure(operation);
  if (pq.PQpipelineStatus(pg) == PQ_PIPELINE_OFF && pq.PQenterPipelineMode(pg) != 1) failed();
  if (params.isEmpty()) {
    // Without values (a savepoint's statement, say) it goes as it is, prepared under no name.
    if (pq.PQsendQueryParams(pg, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) failed();
    pipe.sent.push_back({operation, sql, read, false});
    ++detail::g_statementsRun;
    return;
  }
  QByteArray name = pipe.names.value(sql);
  if (name.isEmpty()) {
    name = "dax_ahead_" + QByteArray::number(++pipe.nextName);
    if (pq.PQsendPrepare(pg, name.constData(), NumberedParameters(sql).constData(), static_cast<int>(params.size()),
                         nullptr) != 1)
      failed();
    pipe.names.insert(sql, name);
    pipe.sent.push_back({operation, sql, false, true});
  }
  std::vector<QByteArray> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (qsizetype i = 0; i < params.size(); ++i) {
    bool null = false;
    texts[i] = ParameterText(detail::Bindable(params[i]), null);
    values[i] = null ? nullptr : texts[i].constData();
  }
  if (pq.PQsendQueryPrepared(pg, name.constData(), static_cast<int>(params.size()), values.data(), nullptr, nullptr,
                             0) != 1)
    failed();
  pipe.sent.push_back({operation, sql, read, false});
  ++detail::g_statementsRun;
}

void CConnection::Collect(QStringList* names, QVector<QVariant>* cells, bool quietly) {
  const LibPqFunctions& pq = LibPq();
  Pipeline& pipe = *m_pipeline;
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  std::vector<Pipeline::Sent> sent;
  sent.swap(pipe.sent);
  bool failed = false;
  ProviderError error;
  QString failedOperation;
  QString failedSql;
  const auto fail = [&](const QString& operation, const PGresult* result, const QString& sql = QString()) {
    if (failed) return;
    failed = true;
    error = PipelineError(pg, result);
    failedOperation = operation;
    failedSql = sql;
  };
  if (!pg || pq.PQpipelineSync(pg) != 1) {
    fail(sent.empty() ? QString() : sent.front().operation, nullptr);
  } else {
    for (const Pipeline::Sent& statement : sent) {
      bool answered = false;
      while (PGresult* result = pq.PQgetResult(pg)) {
        answered = true;
        const ExecStatusType status = pq.PQresultStatus(result);
        if (status == PGRES_FATAL_ERROR) {
          fail(statement.operation, result, statement.sql);
        } else if (status == PGRES_PIPELINE_ABORTED) {
          fail(statement.operation, nullptr);
        } else if (status == PGRES_TUPLES_OK && statement.read && names && cells) {
          // The rows go into one block, one row after another, as the recordset keeps them: a
          // list per row, copied into the recordset and freed again, left the heap in pieces
          // between the texts kept (a selection of 100,000 items read so inside a transaction
          // slowed every allocation of the run after it).
          const int columns = pq.PQnfields(result);
          std::vector<Kind> kinds(columns);
          names->clear();
          for (int c = 0; c < columns; ++c) {
            kinds[c] = KindOf(pq.PQftype(result, c));
            *names << QString::fromUtf8(pq.PQfname(result, c));
          }
          const int count = pq.PQntuples(result);
          cells->clear();
          cells->reserve(static_cast<qsizetype>(count) * columns);
          for (int r = 0; r < count; ++r)
            for (int c = 0; c < columns; ++c) cells->push_back(PipelineValue(pq, result, r, c, kinds[c]));
        }
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && statement.prepare)
          pipe.names.remove(statement.sql);  // not prepared: prepared again next time
        pq.PQclear(result);
      }
      if (!answered) fail(statement.operation, nullptr);
    }
    // The end of the pipeline's sync, then back to one statement at a time.
    while (PGresult* result = pq.PQgetResult(pg)) {
      const bool end = pq.PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      pq.PQclear(result);
      if (end) break;
    }
  }
  if (pg && pq.PQexitPipelineMode(pg) != 1 && !failed) fail(QString(), nullptr);
  if (!failed) return;
  m_errors << error;
  NoteFailure(failedSql);
  if (!quietly) throw CAPIException(MessageText(failedOperation), error.description);
}

void CConnection::RunAhead(const QString& operation, const QString& sql, const QVariantList& params) {
  if (!SendsAhead()) {
    if (m_settings.backend == Backend::SQLite && !params.isEmpty())
      RunSqlite(operation, sql, params);
    else
      Run(operation, sql, params).finish();
    return;
  }
  if (TransactionLost()) throw CAPIException(MessageText(operation), detail::TransactionLostText(m_abortCause));
  NoteChange();
  Send(operation, sql, params, false);
}

void CConnection::FinishStatementsAhead() {
  if (Pending()) Collect(nullptr, nullptr, false);
}

bool CConnection::ReadAfterStatementsAhead(const QString& operation, const QString& sql, const QVariantList& params,
                                           QStringList& names, QVector<QVariant>& cells) {
  if (!Pending() || !m_pipeline->shapes.value(sql, false)) return false;
  NoteChange();
  Send(operation, sql, params, true);
  Collect(&names, &cells, false);
  return true;
}
}  // namespace daxLayer
