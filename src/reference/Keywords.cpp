#include "reference/Keywords.h"

#include <QSet>

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"
#include "database/PersistKeys.h"
#include "reference/ReferenceRecords.h"
#include "util/ProgressDisplay.h"

namespace keywords {

namespace {

const QString kPhraseSeparators = QStringLiteral(",");
const QString kWordSeparators = QStringLiteral(" \\-/()");

// Splits a text into its non-empty, trimmed parts.
QStringList Parts(const QString& text, const QString& separators) {
  CStringVector pieces;
  pieces.AddTokens(text, separators);
  QStringList parts;
  for (int i = 0; i < pieces.GetCount(); ++i)
    if (!pieces.GetAt(i).isEmpty()) parts << pieces.GetAt(i);
  return parts;
}

// The words of a phrase with the full words of their abbreviations after them. Every word is
// looked up once, so abbreviations that lead back to each other cannot grow the list for ever.
QStringList PhraseWords(const daxLayer::ConnectionPtr& conn, const QString& phrase) {
  CStringVector words;
  for (const QString& word : Parts(phrase, kWordSeparators)) words.Push(word);
  QSet<QString> looked;
  for (int i = 0; i < words.GetCount(); ++i) {
    const QString word = words.GetAt(i);
    if (looked.contains(word.toLower())) continue;
    looked.insert(word.toLower());
    QString fullName;
    if (LookupAbbreviation(conn, word, fullName)) words.AddWithBlank(fullName);
  }
  QStringList out;
  for (int i = 0; i < words.GetCount(); ++i) out << words.GetAt(i);
  return out;
}

struct Stopped {};

}  // namespace

bool LookupAbbreviation(const daxLayer::ConnectionPtr& conn, const QString& word, QString& fullName) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT FullName FROM UAbbreviationsBridge WHERE AbbrevName = ?"), {word});
  if (rs->IsEOF()) return false;
  QString full;
  daxLayer::GetField(rs, QStringLiteral("FullName"), full, QString());
  if (full.isEmpty()) return false;
  fullName = full;
  return true;
}

int GetKeywordKey(const daxLayer::ConnectionPtr& conn, const QString& word) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT KeywordKey FROM UKeywordInfo WHERE ci(Name) = ci(?)"), {word});
  if (!rs->IsEOF()) {
    int key = -1;
    daxLayer::GetField(rs, QStringLiteral("KeywordKey"), key, -1);
    return key;
  }
  return CPersist::InsertWithNewKey(conn, QStringLiteral("UKeywordInfo"), QStringLiteral("KeywordKey"), [&](int key) {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UKeywordInfo (KeywordKey, Name) VALUES (?, ?)"),
                                  {key, word});
  });
}

bool AddBaseFoodKeywords(const daxLayer::ConnectionPtr& conn, const QString& text, int itemKey, int firstPriority,
                         QString& errorText) {
  const daxLayer::PersistBoundary boundary{.catchAll = ""};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
           const bool userNumbering = !text.contains(QLatin1Char(',')) && itemKey > 2000000;
           int p = firstPriority;
           for (const QString& phrase : Parts(text, kPhraseSeparators)) {
             int inThree = 0;
             for (const QString& word : PhraseWords(conn, phrase)) {
               const int priority = userNumbering ? 4 * p : 4 * p + 1;
               daxLayer::ExecuteSQLnoResults(
                   conn,
                   QStringLiteral("INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (?, ?, ?)"),
                   {itemKey, GetKeywordKey(conn, word), priority});
               if (userNumbering && ++inThree == 3) {
                 inThree = 0;
                 ++p;
               }
             }
             if (!userNumbering) ++p;
           }
         }) == 0;
}

bool AddSupplementKeyword(const daxLayer::ConnectionPtr& conn, int itemKey, int supplementKey, int priority,
                          const QString& table, const QString& keyColumn, const QString& nameColumn, QString& name,
                          QString& errorText) {
  errorText += QStringLiteral("kvb::AddSupplementKeyword ");
  const daxLayer::PersistBoundary boundary{.catchAll = "Unknown error."};
  int result = 1;
  const int failed = daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, supplementKey, table, keyColumn, daxLayer::adLockReadOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      daxLayer::GetField(rs, nameColumn, name, QString());
      if (!AddBaseFoodKeywords(conn, name, itemKey, priority, errorText)) return;
    }
    result = 0;
  });
  return failed == 0 && result == 0;
}

bool RebuildSearchTables(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  const daxLayer::PersistBoundary boundary{.catchAll = "Unknown error."};
  bool done = false;
  const int failed = daxLayer::RunPersist(conn, errorText, boundary, [&] {
    try {
      CPersist::detail::InOwnTransaction(conn, [&] {
        daxLayer::DeleteTable(conn, QStringLiteral("BaseFoodKeyword"));
        daxLayer::DeleteTable(conn, QStringLiteral("UKeywordInfo"));
        auto rs = daxLayer::ExecuteSQLwithResults(
            conn, QStringLiteral("SELECT PrimaryKey, Description, SupplierKey, ProductKey FROM BaseFoodName "
                                 "WHERE Type = 1 OR Type = 2 ORDER BY PrimaryKey"));
        const int total = rs->RecordCount();
        int count = 0;
        QString name;
        for (; !rs->IsEOF(); rs->MoveNext()) {
          int key = -1, supplier = -1, product = -1;
          QString description;
          daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
          daxLayer::GetField(rs, QStringLiteral("Description"), description, QString());
          daxLayer::GetField(rs, QStringLiteral("SupplierKey"), supplier, -1);
          daxLayer::GetField(rs, QStringLiteral("ProductKey"), product, -1);
          if (!AddBaseFoodKeywords(conn, description, key, 0, errorText)) throw Stopped{};
          if (supplier > 0 &&
              !AddSupplementKeyword(conn, key, supplier, 2, QStringLiteral("Supplier"), QStringLiteral("SupplierKey"),
                                    QStringLiteral("SupplierName"), name, errorText))
            throw Stopped{};
          if (product > 0 &&
              !AddSupplementKeyword(conn, key, product, 2, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"),
                                    QStringLiteral("ProductName"), name, errorText))
            throw Stopped{};
          ++count;
          const QString text = QStringLiteral("Rebuilding search tables: \n%1\n Working on: %2 of %3")
                                   .arg(description)
                                   .arg(count)
                                   .arg(total);
          if (progress && progress->CheckCancel(text)) throw Stopped{};
        }
      });
      done = true;
    } catch (const Stopped&) {
      // Rolled back; a stop adds no text of its own.
    }
  });
  return failed == 0 && done;
}

}  // namespace keywords
