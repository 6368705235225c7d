#include "database/PersistIngredientStatements.h"

#include "database/PersistDetail.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::GetField;

namespace {

QVector<IngredientStatementRow> ReadRows(const daxLayer::RecordsetPtr& rs) {
  QVector<IngredientStatementRow> rows;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    IngredientStatementRow r;
    GetField(rs, QStringLiteral("IngStmtKey"), r.IngStmtKey, -1);
    GetField(rs, QStringLiteral("LanguageEnum"), r.LanguageEnum, -1);
    GetField(rs, QStringLiteral("IngStmtAltName"), r.IngStmtAltName, QString());
    GetField(rs, QStringLiteral("IngStmtText"), r.IngStmtText, QString());
    GetField(rs, QStringLiteral("UserAdded"), r.UserAdded, false);
    rows << r;
  }
  return rows;
}

QVector<int> IntColumn(const daxLayer::RecordsetPtr& rs, const QString& column) {
  QVector<int> keys;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int k = -1;
    GetField(rs, column, k, -1);
    keys << k;
  }
  return keys;
}

// The first ten characters of a text, never ending inside a surrogate pair.
QString FirstTenCharacters(const QString& text) {
  QString head = text.left(10);
  if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
  return head;
}

}  // namespace

QVector<IngredientStatementRow> IngredientStatementRows(const ConnectionPtr& conn, int ingStmtKey) {
  return ReadRows(daxLayer::SelectFromTable(conn, ingStmtKey, QStringLiteral("BaseFoodIngredientStatement"),
                                            QStringLiteral("IngStmtKey"), daxLayer::adLockOptimistic));
}

QVector<IngredientStatementRow> AllIngredientStatementRows(const ConnectionPtr& conn) {
  return ReadRows(
      daxLayer::SelectFromTable(conn, QStringLiteral("BaseFoodIngredientStatement"), daxLayer::adLockOptimistic));
}

// Same statement: alternate name and text equal without regard to case, ci(a) = ci(?).
int IngredientStatementKeyByText(const ConnectionPtr& conn, const QString& altName, const QString& text) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT IngStmtKey FROM BaseFoodIngredientStatement WHERE ci(IngStmtAltName) = ci(?) AND "
                     "ci(IngStmtText) = ci(?) ORDER BY IngStmtKey"),
      {altName, text});
  const QVector<int> keys = IntColumn(rs, QStringLiteral("IngStmtKey"));
  return keys.isEmpty() ? -1 : keys.first();
}

// Looks alike: the same alternate name (an empty one matches only empty names); with no
// alternate name, a text that starts with the first ten characters of the given one. The
// user's text is a value: '%' and '_' in it are escaped, so only the added '%' is a wildcard.
QVector<int> SimilarIngredientStatementKeys(const ConnectionPtr& conn, const QString& altName, const QString& text,
                                            int language) {
  const bool byName = !altName.isEmpty();
  const QString pattern =
      byName ? detail::EscapeLike(altName) : detail::EscapeLike(FirstTenCharacters(text)) + QLatin1Char('%');
  const QString sql = QStringLiteral(
                          "SELECT IngStmtKey FROM BaseFoodIngredientStatement WHERE ci(%1) LIKE ci(?) ESCAPE '%2' "
                          "AND LanguageEnum=? ORDER BY IngStmtKey")
                          .arg(byName ? QStringLiteral("IngStmtAltName") : QStringLiteral("IngStmtText"))
                          .arg(detail::kLikeEscape);
  return IntColumn(daxLayer::ExecuteSQLwithResults(conn, sql, {pattern, language}), QStringLiteral("IngStmtKey"));
}

QVector<int> BaseFoodsOfIngredientStatement(const ConnectionPtr& conn, int ingStmtKey) {
  return IntColumn(daxLayer::SelectFromTable(conn, ingStmtKey, QStringLiteral("BaseFoodName"),
                                             QStringLiteral("IngStmtKey"), daxLayer::adLockOptimistic),
                   QStringLiteral("PrimaryKey"));
}

}  // namespace CPersist
