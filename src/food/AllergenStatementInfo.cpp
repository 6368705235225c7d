/*
 * Keeps one allergen text per statement language and moves each to and from its own row of
 * RecipeAllergenStatement, keyed by item and language. The list class does little itself: it finds
 * a record by language or walks the records in order, and each record runs its own guarded
 * database step. Apart from that, a text read back from a file can be matched with the stored one,
 * to undo upper-casing done for display.
 */
#include "food/AllergenStatementInfo.h"

#include <QStringList>
#include <algorithm>

#include "database/DaxLayer.h"
#include "database/PersistError.h"

void CAllergenStatementInfo::SetText(const QString& text, int language) {
  for (CASData& record : Records)
    if (record.GetLanguage() == language) {
      record.SetText(text);
      return;
    }
}

QString CAllergenStatementInfo::TextKeepingStoredCase(const QString& fileText, const QString& stored) {
  // With nothing stored there is no spelling to restore, so the file's text stands.
  if (fileText == stored || stored.isEmpty()) return fileText;
  QStringList file = fileText.split(QLatin1Char('|'));
  const QStringList kept = stored.split(QLatin1Char('|'));
  // A part may have moved: a text of the main statement alone comes back with the additional one
  // that was made from the allergens after it.
  for (QString& part : file)
    for (const QString& own : kept)
      if (part != own && part == own.toUpper()) {
        // Stored "Contains milk." and file "CONTAINS MILK.|May also contain soy." give "Contains
        // milk.|May also contain soy.": the first part equals the stored one upper-cased, the
        // second matches nothing and stays as the file has it.
        part = own;
        break;
      }
  return file.join(QLatin1Char('|'));
}

QString CAllergenStatementInfo::GetText(int language, bool upper) const {
  for (const CASData& record : Records)
    if (record.GetLanguage() == language) return record.GetText(upper);
  return QStringLiteral("not found");
}

void CAllergenStatementInfo::Clear() {
  for (CASData& record : Records) record.Clear();
}

bool CAllergenStatementInfo::IsValid() const {
  return Records.size() == 3 &&
         std::all_of(Records.begin(), Records.end(), [](const CASData& r) { return r.IsValid(); });
}

int CASData::SaveToDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const {
  const daxLayer::PersistBoundary boundary{
      .tag = " CASData SaveToDB ", .catchAll = " Unknown ", .replacing = true, .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("DELETE FROM RecipeAllergenStatement WHERE PrimaryKey = ? AND LanguageEnum = ?"),
        {itemKey, LanguageEnum});
    // The old row is already deleted here, so an empty text ends with no row, which LoadFromDB
    // reads back as an empty text.
    if (AllergenStatement.isEmpty()) return;
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO RecipeAllergenStatement (PrimaryKey, LanguageEnum, AllergenStatement) "
                       "VALUES (?, ?, ?)"),
        {itemKey, LanguageEnum, AllergenStatement});
  });
}

int CASData::LoadFromDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{
      .tag = " CASData::LoadFromDB ", .catchAll = "Unknown error in LoadFromDB", .replacing = true, .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral(
            "SELECT AllergenStatement FROM RecipeAllergenStatement WHERE PrimaryKey = ? AND LanguageEnum = ?"),
        {itemKey, LanguageEnum});
    if (rs->RecordCount() < 1) {
      Clear();
      return;
    }
    daxLayer::GetField(rs, QStringLiteral("AllergenStatement"), AllergenStatement, QString());
  });
}

int CAllergenStatementInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  // Emptied before the loop, so that when one language fails, the languages after it do not still
  // show the texts of an item loaded earlier.
  Clear();
  for (CASData& record : Records)
    if (const int result = record.LoadFromDB(conn, itemKey, errorText)) return result;
  return 0;
}

int CAllergenStatementInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const {
  for (const CASData& record : Records)
    if (const int result = record.SaveToDB(conn, itemKey, errorText)) return result;
  return 0;
}
