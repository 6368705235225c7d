#include "settings/PersistPreferences.h"

#include "database/Transaction.h"
#include "util/CNumbers.h"

namespace CPersist {

namespace {
PreferenceRowsAhead* g_rowsAhead = nullptr;
}  // namespace

void ReadPreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                       const QString& defaultValue) {
  QVariant stored;
  switch (g_rowsAhead ? g_rowsAhead->Find(ownerId, name, &stored) : PreferenceRowsAhead::Stored::Unknown) {
    case PreferenceRowsAhead::Stored::Row:
      value = stored.isNull() ? QString() : stored.toString();  // NULL reads as empty
      return;
    case PreferenceRowsAhead::Stored::NoRow:
      value = defaultValue;
      return;
    case PreferenceRowsAhead::Stored::Unknown:
      break;
  }
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT PreferenceValue FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?"),
      {ownerId, name});
  if (rs->IsEOF())
    value = defaultValue;
  else
    daxLayer::GetField(rs, QStringLiteral("PreferenceValue"), value, QString());  // NULL reads as empty
}

void WritePreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value) {
  DeletePreference(conn, ownerId, name);  // the rows read ahead forget it
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (?, ?, ?)"),
      {ownerId, name, PreferenceText(value)});
}

PreferenceRowsAhead::PreferenceRowsAhead(const daxLayer::ConnectionPtr& conn, std::initializer_list<int> ownerIds)
    : m_previous(g_rowsAhead) {
  QHash<int, OwnerRows> rows;
  QString ignored;
  const int failed = daxLayer::RunPersist(conn, ignored, {.tag = nullptr}, [&] {
    for (const int owner : ownerIds) {
      if (rows.contains(owner)) continue;
      OwnerRows& read = rows[owner];
      auto rs = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT PreferenceName, PreferenceValue FROM UPreferences WHERE OwnerId = ?"), {owner});
      for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->Value(0).toString();
        if (read.unsure.contains(name)) continue;
        if (read.values.contains(name)) {
          read.values.remove(name);
          read.unsure.insert(name);
          continue;
        }
        QString text;
        daxLayer::GetField(rs, QStringLiteral("PreferenceValue"), text, QString());
        read.values.insert(name, rs->Value(1).isNull() ? QVariant() : QVariant(text));
      }
    }
  });
  if (failed == 0) m_rows = std::move(rows);
  g_rowsAhead = this;
}

PreferenceRowsAhead::~PreferenceRowsAhead() { g_rowsAhead = m_previous; }

PreferenceRowsAhead::Stored PreferenceRowsAhead::Find(int ownerId, const QString& name, QVariant* value) const {
  const auto owner = m_rows.constFind(ownerId);
  if (owner == m_rows.constEnd() || owner->unsure.contains(name)) return Stored::Unknown;
  const auto row = owner->values.constFind(name);
  if (row == owner->values.constEnd()) return Stored::NoRow;
  if (value) *value = *row;
  return Stored::Row;
}

const PreferenceRowsAhead* PreferenceRowsAhead::Current() { return g_rowsAhead; }

void PreferenceRowsAhead::ForgetAllBut(int ownerId) {
  for (auto it = m_rows.begin(); it != m_rows.end();) it = it.key() == ownerId ? std::next(it) : m_rows.erase(it);
}

void PreferenceRowsAhead::Forget(int ownerId, const QString& name) {
  const auto owner = m_rows.find(ownerId);
  if (owner == m_rows.end()) return;
  if (name.isNull()) {
    m_rows.erase(owner);
    return;
  }
  owner->values.remove(name);
  owner->unsure.insert(name);
}

void PreferenceValue(const QString& text, QString& value) { value = text; }
void PreferenceValue(const QString& text, int& value) { value = cnum::StrToLong(text); }
void PreferenceValue(const QString& text, uint32_t& value) { value = static_cast<uint32_t>(cnum::StrToLong(text)); }
void PreferenceValue(const QString& text, double& value) { value = cnum::Atof(text); }

QString PreferenceText(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }
QString PreferenceText(int value) { return QString::number(value); }
QString PreferenceText(double value) { return cnum::FormatFixed(value, 6); }

int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                   QString& errorText, const QString& defaultValue) {
  return daxLayer::RunPersist(conn, errorText, {.tag = nullptr},
                              [&] { ReadPreferenceRow(conn, ownerId, name, value, defaultValue); });
}

int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int& value,
                   QString& errorText, int defaultValue) {
  value = 0;
  QString text;
  if (LoadPreference(conn, ownerId, name, text, errorText, QString::number(defaultValue))) return 1;
  PreferenceValue(text, value);
  return 0;
}

int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, uint32_t& value,
                   QString& errorText, uint32_t defaultValue) {
  value = 0;
  QString text;
  // The default goes in as the signed text of its bits, the form the save writes, so that a
  // missing row gives the default back whole (all bits set included).
  if (LoadPreference(conn, ownerId, name, text, errorText, QString::number(static_cast<int32_t>(defaultValue))))
    return 1;
  PreferenceValue(text, value);
  return 0;
}

int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double& value,
                   QString& errorText, double defaultValue) {
  value = 0.0;
  QString text;
  if (LoadPreference(conn, ownerId, name, text, errorText, cnum::FormatFixed(defaultValue, 6))) return 1;
  PreferenceValue(text, value);
  return 0;
}

int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value,
                   QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::SavePreference ", .savepoint = false}, [&] {
    daxLayer::CTransaction transaction(conn);
    WritePreferenceRow(conn, ownerId, name, value);
    transaction.Commit();
  });
}

int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int value,
                   QString& errorText) {
  return SavePreference(conn, ownerId, name, PreferenceText(value), errorText);
}

int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double value,
                   QString& errorText) {
  return SavePreference(conn, ownerId, name, PreferenceText(value), errorText);
}

void DeletePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name) {
  if (g_rowsAhead) g_rowsAhead->Forget(ownerId, name);
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?"), {ownerId, name});
}

void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId) {
  if (g_rowsAhead) g_rowsAhead->Forget(ownerId, QString());
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ?"), {ownerId});
}

void DeleteAllUserPreferences(const daxLayer::ConnectionPtr& conn) {
  // Every owner's but the shared one's: read again on their own.
  if (g_rowsAhead) g_rowsAhead->ForgetAllBut(0);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId <> 0"));
}

}  // namespace CPersist
