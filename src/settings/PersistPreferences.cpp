#include "settings/PersistPreferences.h"

#include <QSet>

#include "database/Transaction.h"
#include "util/CNumbers.h"

namespace CPersist {

void ReadPreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                       const QString& defaultValue) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT PreferenceValue FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?"),
      {ownerId, name});
  if (rs->IsEOF())
    value = defaultValue;
  else
    daxLayer::GetField(rs, QStringLiteral("PreferenceValue"), value, QString());  // NULL reads as empty
}

void WritePreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value) {
  DeletePreference(conn, ownerId, name);
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (?, ?, ?)"),
      {ownerId, name, PreferenceText(value)});
}

QHash<QString, QVariant> ReadPreferenceRows(const daxLayer::ConnectionPtr& conn, int ownerId) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT PreferenceName, PreferenceValue FROM UPreferences WHERE OwnerId = ?"), {ownerId});
  QHash<QString, QVariant> values;
  QSet<QString> repeated;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    const QString name = rs->Value(0).toString();
    if (repeated.contains(name)) continue;
    if (values.contains(name)) {
      values.remove(name);
      repeated.insert(name);
      continue;
    }
    QString text;
    daxLayer::GetField(rs, QStringLiteral("PreferenceValue"), text, QString());
    values.insert(name, rs->Value(1).isNull() ? QVariant() : QVariant(text));
  }
  return values;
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
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?"), {ownerId, name});
}

void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId) {
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ?"), {ownerId});
}

void DeleteAllUserPreferences(const daxLayer::ConnectionPtr& conn) {
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId <> 0"));
}

}  // namespace CPersist
