/*
 * Loads, saves and deletes single preference rows, answering reads from memory where an owner's
 * rows were read beforehand. A load goes through ReadPreferenceRow, which asks the
 * PreferenceRowsAhead in force before it sends a statement; the number overloads wrap the text one
 * and convert. A save deletes and inserts the row inside one transaction. Deletes, and so saves
 * too, first make the rows in force and the kept copies forget what they touch, so that a later
 * read goes to the database. The pointer to the rows in force and the list of kept copies are
 * shared without a lock, which ties this code to one thread.
 */
#include "settings/PersistPreferences.h"

#include <vector>

#include "database/Transaction.h"
#include "database/TypedRows.h"
#include "util/CNumbers.h"

namespace CPersist {

namespace {
// Top of a stack linked through m_previous: a constructor puts its object here, the destructor
// puts the one before back. Not owned.
PreferenceRowsAhead* g_rowsAhead = nullptr;
// The rows kept for later saves, told of every write and delete.
std::vector<StoredPreferenceRows*>& KeptRows() {
  // Built on first use, inside the first StoredPreferenceRows constructor at the latest, so the
  // list outlives even a kept object with static storage.
  static std::vector<StoredPreferenceRows*> kept;
  return kept;
}

// A null name drops the whole owner, which Find then reports as Unknown; an empty but non-null
// name is an ordinary name.
void ForgetOwnerRows(PreferenceRowsAhead::Rows& rows, int ownerId, const QString& name) {
  const auto owner = rows.find(ownerId);
  if (owner == rows.end()) return;
  if (name.isNull()) {
    rows.erase(owner);
    return;
  }
  owner->values.remove(name);
  // Removing the value is not enough: the owner is still listed, so Find would say NoRow and the
  // read would give the default without looking at the database.
  owner->unsure.insert(name);
}

void ForgetOtherOwnersRows(PreferenceRowsAhead::Rows& rows, int ownerId) {
  // erase returns the next valid iterator, so only the branch that keeps an entry steps forward
  // itself.
  for (auto it = rows.begin(); it != rows.end();) it = it.key() == ownerId ? std::next(it) : rows.erase(it);
}
}  // namespace

// A row written or deleted: the rows in force and every kept copy read it as unknown (a null
// name: all the owner's rows; with allOwnersBut, every owner's rows but the owner's).
void ForgetStoredPreferenceRows(int ownerId, const QString& name, bool allOwnersBut) {
  if (g_rowsAhead) {
    if (allOwnersBut)
      g_rowsAhead->ForgetAllBut(ownerId);
    else
      g_rowsAhead->Forget(ownerId, name);
  }
  for (StoredPreferenceRows* kept : KeptRows()) {
    if (allOwnersBut)
      ForgetOtherOwnersRows(kept->m_rows, ownerId);
    else
      ForgetOwnerRows(kept->m_rows, ownerId, name);
  }
}

StoredPreferenceRows::StoredPreferenceRows() { KeptRows().push_back(this); }

// Without this the list would hold a dangling pointer, which the next write or delete would
// follow.
StoredPreferenceRows::~StoredPreferenceRows() { std::erase(KeptRows(), this); }

void ReadPreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                       const QString& defaultValue) {
  QVariant stored;
  // With no rows in force the answer is Unknown, which leads to the query below.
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
  // The default stands in for a missing row only; a row holding NULL gives an empty string.
  if (rs->IsEOF())
    value = defaultValue;
  else
    daxLayer::GetField(rs, QStringLiteral("PreferenceValue"), value, QString());  // NULL reads as empty
}

// Opens no transaction: the caller needs one around it, or a failed INSERT leaves the old row
// deleted.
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
      // An owner listed twice must be read once: a second pass would meet every name again and
      // mark them all as unsure.
      if (rows.contains(owner)) continue;
      // Creates the entry even for an owner without rows, so that Find answers NoRow for it, not
      // Unknown.
      OwnerRows& read = rows[owner];
      // Each field in its own type: a user's rows are a few hundred.
      daxLayer::CTypedRows rs(
          conn, QStringLiteral("SELECT PreferenceName, PreferenceValue FROM UPreferences WHERE OwnerId = ?"), {owner});
      for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString name = rs.Value("PreferenceName").toString();
        // Catches the third and later copies of a name. The second copy took the name out of
        // values, so the test below would no longer notice them.
        if (read.unsure.contains(name)) continue;
        if (read.values.contains(name)) {
          read.values.remove(name);
          read.unsure.insert(name);
          continue;
        }
        QString text;
        rs.Get("PreferenceValue", text, QString());
        // NULL is kept as a null QVariant, so a caller of Find can tell it from empty text.
        read.values.insert(name, rs.Value("PreferenceValue").isNull() ? QVariant() : QVariant(text));
      }
    }
  });
  // Taken over only after a complete read. From a partly read owner, Find would report NoRow for
  // rows that were never reached.
  if (failed == 0) m_rows = std::move(rows);
  // In force even after a failed read: m_rows is then empty, each Find answers Unknown and reads
  // go to the database.
  g_rowsAhead = this;
}

// Works on its own copy of the rows, so clearing or destroying kept afterwards does not affect it.
PreferenceRowsAhead::PreferenceRowsAhead(const StoredPreferenceRows& kept)
    : m_rows(kept.m_rows), m_previous(g_rowsAhead) {
  g_rowsAhead = this;
}

// Objects must go in the reverse order of their making, as locals in nested scopes do, for
// m_previous to be the right one to restore.
PreferenceRowsAhead::~PreferenceRowsAhead() { g_rowsAhead = m_previous; }

void PreferenceRowsAhead::KeepIn(StoredPreferenceRows& kept) const { kept.m_rows = m_rows; }

PreferenceRowsAhead::Stored PreferenceRowsAhead::Find(int ownerId, const QString& name, QVariant* value) const {
  const auto owner = m_rows.constFind(ownerId);
  // The unsure test comes before the lookup, since a name marked unsure has no entry in values and
  // would pass for NoRow.
  if (owner == m_rows.constEnd() || owner->unsure.contains(name)) return Stored::Unknown;
  const auto row = owner->values.constFind(name);
  if (row == owner->values.constEnd()) return Stored::NoRow;
  if (value) *value = *row;
  return Stored::Row;
}

const PreferenceRowsAhead* PreferenceRowsAhead::Current() { return g_rowsAhead; }

void PreferenceRowsAhead::ForgetAllBut(int ownerId) { ForgetOtherOwnersRows(m_rows, ownerId); }

void PreferenceRowsAhead::Forget(int ownerId, const QString& name) { ForgetOwnerRows(m_rows, ownerId, name); }

void PreferenceValue(const QString& text, QString& value) { value = text; }
void PreferenceValue(const QString& text, int& value) { value = cnum::StrToLong(text); }
// Reverses the signed form: "-1" becomes -1 and then 4294967295, "-2" becomes 4294967294.
void PreferenceValue(const QString& text, uint32_t& value) { value = static_cast<uint32_t>(cnum::StrToLong(text)); }
void PreferenceValue(const QString& text, double& value) { value = cnum::Atof(text); }

// A null string becomes an empty one, so a save does not hand a null text to the INSERT.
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
  // The default travels as text and is parsed like a stored value; on failure value keeps the 0
  // set above.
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
  // The default takes the six-decimal form too, so finer digits are lost for a missing row just as
  // for a saved one.
  if (LoadPreference(conn, ownerId, name, text, errorText, cnum::FormatFixed(defaultValue, 6))) return 1;
  PreferenceValue(text, value);
  return 0;
}

int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value,
                   QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::SavePreference ", .savepoint = false}, [&] {
    daxLayer::CTransaction transaction(conn);
    // If this throws, Commit is not reached and RunPersist turns the exception into the return
    // code.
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
  // Forgetting comes before the statement: should the DELETE fail, the name is merely unknown and
  // is read again.
  ForgetStoredPreferenceRows(ownerId, name, false);
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?"), {ownerId, name});
}

void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId) {
  // The null name selects all of the owner's rows.
  ForgetStoredPreferenceRows(ownerId, QString(), false);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId = ?"), {ownerId});
}

void DeleteAllUserPreferences(const daxLayer::ConnectionPtr& conn) {
  // Every owner's but the shared one's: read again on their own.
  ForgetStoredPreferenceRows(0, QString(), true);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UPreferences WHERE OwnerId <> 0"));
}

}  // namespace CPersist
