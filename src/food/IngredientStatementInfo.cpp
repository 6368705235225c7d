/*
 * Holds an ingredient statement as three language records under one key and moves it to and from
 * the table BaseFoodIngredientStatement, one row per language. Saving replaces the whole set of
 * rows of the key, or draws a new key when there is none yet. Empty records get no row, and a
 * record that finds no row on loading is cleared, so a missing row and an empty language mean the
 * same.
 */
#include "food/IngredientStatementInfo.h"

#include "database/DaxLayer.h"
#include "database/PersistIngredientStatements.h"
#include "database/PersistKeys.h"

// The language is not copied: a record keeps its own, so texts can be taken over from a record of
// another language.
void CISData::SetFrom(const CISData& other) {
  IngStmtAltName = other.IngStmtAltName;
  IngStmtText = other.IngStmtText;
  UserAdded = other.UserAdded;
}

// Language and the user-added mark stay as they were; only the two texts go.
void CISData::Clear() {
  IngStmtAltName.clear();
  IngStmtText.clear();
}

// Any language other than 2 or 3 gets the English record, so a wrong number reads or changes
// English instead of failing.
CISData& CIngredientStatementInfo::GetLanguageData(int language) {
  return language == 2 ? French : language == 3 ? Spanish : English;
}

const CISData& CIngredientStatementInfo::GetLanguageData(int language) const {
  return language == 2 ? French : language == 3 ? Spanish : English;
}

void CIngredientStatementInfo::SetStatement(int language, bool userAdded, const QString& altName, const QString& text) {
  CISData& record = GetLanguageData(language);
  record.SetUserAdded(userAdded);
  record.SetAltName(altName);
  record.SetText(text);
}

void CIngredientStatementInfo::Clear() {
  IngStmtKey = -1;
  English.Clear();
  French.Clear();
  Spanish.Clear();
}

bool CIngredientStatementInfo::IsValid() const {
  // -1 marks a statement without a stored key and is the lowest key accepted.
  if (IngStmtKey < -1) return false;
  return English.IsValid() && French.IsValid() && Spanish.IsValid();
}

bool CIngredientStatementInfo::IsEmpty() const { return English.IsEmpty() && French.IsEmpty() && Spanish.IsEmpty(); }

bool CIngredientStatementInfo::AreTextsShorterThan(int n) const {
  return English.IsTextShorterThan(n) && French.IsTextShorterThan(n) && Spanish.IsTextShorterThan(n);
}

int CIngredientStatementInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  return CPersist::LoadIngredientStatement(conn, IngStmtKey, *this, errorText);
}

void CISData::InsertRow(const daxLayer::ConnectionPtr& conn, int ingStmtKey) const {
  if (IsEmpty()) return;
  // The texts are trimmed only on their way into the table; the record in memory keeps its outer
  // blanks until it is loaded again.
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, "
                     "IngStmtAltName, IngStmtText, UserAdded) VALUES (?, ?, ?, ?, ?)"),
      {ingStmtKey, LanguageEnum, IngStmtAltName.trimmed(), IngStmtText.trimmed(), UserAdded ? 1 : 0});
}

// Only inserts: a row already stored for this key and language is not removed first.
int CISData::SaveToDB(const daxLayer::ConnectionPtr& conn, int ingStmtKey, QString& errorText) const {
  const daxLayer::PersistBoundary boundary{
      .tag = " CISData::SaveToDB ", .catchAll = " SaveToDB ", .replacing = true, .adoBeforeTag = true};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] { InsertRow(conn, ingStmtKey); });
}

int CISData::LoadFromDB(const daxLayer::ConnectionPtr& conn, int ingStmtKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{
      .tag = " CISData::LoadFromDB ", .catchAll = "Unknown error in LoadFromDB", .replacing = true, .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT LanguageEnum, IngStmtAltName, IngStmtText, UserAdded FROM BaseFoodIngredientStatement "
                       "WHERE IngStmtKey = ? AND LanguageEnum = ?"),
        {ingStmtKey, LanguageEnum});
    // No row for the language counts as a successful load of empty texts, not as an error.
    if (rs->IsEOF()) {
      Clear();
      return;
    }
    // The fields are read into locals and assigned together at the end, so a read that throws
    // leaves the record unchanged.
    short language = -1;
    QString altName, text;
    bool userAdded = false;
    daxLayer::GetField(rs, QStringLiteral("LanguageEnum"), language, short(-1));
    daxLayer::GetField(rs, QStringLiteral("IngStmtAltName"), altName, QString());
    daxLayer::GetField(rs, QStringLiteral("IngStmtText"), text, QString());
    daxLayer::GetField(rs, QStringLiteral("UserAdded"), userAdded, false);
    LanguageEnum = language;
    IngStmtAltName = altName;
    IngStmtText = text;
    UserAdded = userAdded;
  });
}

int CIngredientStatementInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const daxLayer::PersistBoundary boundary{.tag = "Error saving CIngredientStatementInfo", .adoErrors = false};
  // Work goes on in a copy, so a failed save leaves the statement with the key it had.
  int key = IngStmtKey;
  const int result = daxLayer::RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodIngredientStatement WHERE IngStmtKey = ?"), {key});
    const int rows = rs->Value(0).toInt();
    // Rows under a key of 0 or below belong to no statement that this record may rewrite.
    if (rows > 0 && key <= 0) return 1;
    auto writeRows = [&](int statementKey) {
      for (const CISData* record : {&English, &French, &Spanish}) record->InsertRow(conn, statementKey);
    };
    if (key <= 0) {
      // The rows are written through the callback because the new key is known only inside the
      // call.
      key = CPersist::InsertWithNewKey(conn, QStringLiteral("BaseFoodIngredientStatement"),
                                       QStringLiteral("IngStmtKey"), writeRows);
    } else {
      // Deleting before writing also drops the row of a language that has since become empty: with
      // French cleared, key 12 goes from three rows to two. Without it the rows would be inserted
      // a second time.
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("DELETE FROM BaseFoodIngredientStatement WHERE IngStmtKey = ?"), {key});
      writeRows(key);
    }
    return 0;
  });
  if (result == 0) SetIngStmtKey(key);
  return result;
}
