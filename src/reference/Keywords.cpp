#include "reference/Keywords.h"

#include <QHash>
#include <QSet>
#include <functional>

#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "database/PersistDetail.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "reference/ReferenceRecords.h"
#include "util/ProgressDisplay.h"

namespace keywords {

namespace {

const QString kPhraseSeparators = QStringLiteral(",");
const QString kWordSeparators = QStringLiteral(" \\-/()");

// Splits a text into its non-empty, trimmed parts; a text of 1,025 characters or more has none
// (one character more than the general split takes).
QStringList Parts(const QString& text, const QString& separators) {
  CStringVector pieces;
  pieces.AddTokens(text, separators, 1025);
  QStringList parts;
  for (int i = 0; i < pieces.GetCount(); ++i)
    if (!pieces.GetAt(i).isEmpty()) parts << pieces.GetAt(i);
  return parts;
}

using AbbreviationLookup = std::function<bool(const QString& word, QString& fullName)>;

// The words of a phrase with the full words of their abbreviations after them. Every word is
// looked up once, so abbreviations that lead back to each other cannot grow the list for ever.
QStringList PhraseWords(const AbbreviationLookup& lookup, const QString& phrase) {
  CStringVector words;
  for (const QString& word : Parts(phrase, kWordSeparators)) words.Push(word);
  QSet<QString> looked;
  for (int i = 0; i < words.GetCount(); ++i) {
    const QString word = words.GetAt(i);
    if (looked.contains(word.toLower())) continue;
    looked.insert(word.toLower());
    QString fullName;
    if (lookup(word, fullName)) words.AddWithBlank(fullName);
  }
  QStringList out;
  for (int i = 0; i < words.GetCount(); ++i) out << words.GetAt(i);
  return out;
}

struct Stopped {};

struct KeywordRow {
  QString word;
  int priority;
};

// The keyword rows of a text for an item. Priorities: a user item's text without a comma
// numbers its words 4 x P in threes (P = firstPriority, then one more after every third word);
// otherwise every word of the n-th phrase gets 4 x (P + n) + 1.
QVector<KeywordRow> KeywordRows(const AbbreviationLookup& lookup, const QString& text, int itemKey, int firstPriority) {
  QVector<KeywordRow> rows;
  const bool userNumbering = !text.contains(QLatin1Char(',')) && itemKey > 2000000;
  int p = firstPriority;
  for (const QString& phrase : Parts(text, kPhraseSeparators)) {
    int inThree = 0;
    for (const QString& word : PhraseWords(lookup, phrase)) {
      rows.push_back({word, userNumbering ? 4 * p : 4 * p + 1});
      if (userNumbering && ++inThree == 3) {
        inThree = 0;
        ++p;
      }
    }
    if (!userNumbering) ++p;
  }
  return rows;
}

// The names of a table's rows by key (suppliers, products).
QHash<int, QStringList> NamesByKey(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn,
                                   const QString& nameColumn) {
  QHash<int, QStringList> names;
  auto rs = daxLayer::SelectFromTable(conn, table, daxLayer::adLockReadOnly);
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int key = -1;
    QString name;
    daxLayer::GetField(rs, keyColumn, key, -1);
    daxLayer::GetField(rs, nameColumn, name, QString());
    names[key] << name;
  }
  return names;
}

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
  // A word new to the dictionary goes in with the one statement that looks for it (an import
  // meets thousands of new words, and each statement that answers is a round trip on
  // PostgreSQL); a word already there is read after it.
  bool added = false;
  const int drawn =
      CPersist::InsertWithNewKey(conn, QStringLiteral("UKeywordInfo"), QStringLiteral("KeywordKey"), [&](int key) {
        added = !daxLayer::ExecuteSQLwithResults(
                     conn,
                     QStringLiteral("INSERT INTO UKeywordInfo (KeywordKey, Name) SELECT ?, ? WHERE NOT EXISTS "
                                    "(SELECT 1 FROM UKeywordInfo WHERE ci(Name) = ci(?)) RETURNING KeywordKey"),
                     {key, word, word})
                     ->IsEOF();
      });
  if (added) return drawn;
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT KeywordKey FROM UKeywordInfo WHERE ci(Name) = ci(?)"), {word});
  int key = -1;
  daxLayer::GetField(rs, QStringLiteral("KeywordKey"), key, -1);
  return key;
}

bool AddBaseFoodKeywords(const daxLayer::ConnectionPtr& conn, const QString& text, int itemKey, int firstPriority,
                         QString& errorText) {
  const daxLayer::PersistBoundary boundary{.catchAll = ""};
  // While a run gathers rows, the item's keyword rows wait with them. Inside a run's unit of work
  // the run remembers the abbreviations and the keys of the words it has looked up (the import
  // saves thousands of items with the same words), also for an item whose rows go at once.
  daxLayer::CDeferredRows* gathering = daxLayer::CDeferredRows::Open(conn);
  daxLayer::CDeferredRows* remembering = daxLayer::CDeferredRows::Remembering(conn);
  const AbbreviationLookup lookup = [&](const QString& word, QString& fullName) {
    if (!remembering) return LookupAbbreviation(conn, word, fullName);
    // The run reads the abbreviations once, all of them (a short list that users keep), rather
    // than asking for each new word; the null key marks the list read.
    QHash<QString, QVariant>& known = remembering->Remembered(QStringLiteral("UAbbreviationsBridge"));
    if (!known.contains(QString())) {
      auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT AbbrevName, FullName FROM UAbbreviationsBridge"));
      for (; !rs->IsEOF(); rs->MoveNext()) {
        QString name, full;
        daxLayer::GetField(rs, QStringLiteral("AbbrevName"), name, QString());
        daxLayer::GetField(rs, QStringLiteral("FullName"), full, QString());
        if (!name.isNull()) known.insert(name, full);
      }
      known.insert(QString(), true);
    }
    const auto it = known.constFind(word);
    if (it == known.constEnd() || it->toString().isEmpty()) return false;
    fullName = it->toString();
    return true;
  };
  const auto keyOf = [&](const QString& word) {
    if (!remembering) return GetKeywordKey(conn, word);
    QHash<QString, QVariant>& known = remembering->Remembered(QStringLiteral("UKeywordInfo"));
    auto it = known.constFind(word);
    if (it == known.constEnd()) it = known.insert(word, GetKeywordKey(conn, word));
    return it->toInt();
  };
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
           QVector<QVariantList> rows;
           for (const KeywordRow& row : KeywordRows(lookup, text, itemKey, firstPriority)) {
             if (gathering) {
               rows.push_back({itemKey, keyOf(row.word), row.priority});
               continue;
             }
             daxLayer::ExecuteSQLnoResults(
                 conn,
                 QStringLiteral("INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (?, ?, ?)"),
                 {itemKey, keyOf(row.word), row.priority});
           }
           if (gathering)
             gathering->Add(QStringLiteral("BaseFoodKeyword"),
                            {QStringLiteral("PrimaryKey"), QStringLiteral("KeywordKey"), QStringLiteral("Priority")},
                            rows);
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
        // Everything the rows need is read once: abbreviations, supplier and product names.
        QHash<QString, QString> abbreviations;
        auto abbrevs =
            daxLayer::SelectFromTable(conn, QStringLiteral("UAbbreviationsBridge"), daxLayer::adLockReadOnly);
        for (; !abbrevs->IsEOF(); abbrevs->MoveNext()) {
          QString name, full;
          daxLayer::GetField(abbrevs, QStringLiteral("AbbrevName"), name, QString());
          daxLayer::GetField(abbrevs, QStringLiteral("FullName"), full, QString());
          if (!full.isEmpty()) abbreviations.insert(name, full);
        }
        const AbbreviationLookup lookup = [&](const QString& word, QString& fullName) {
          const auto it = abbreviations.constFind(word);
          if (it == abbreviations.constEnd()) return false;
          fullName = *it;
          return true;
        };
        const auto suppliers =
            NamesByKey(conn, QStringLiteral("Supplier"), QStringLiteral("SupplierKey"), QStringLiteral("SupplierName"));
        const auto products = NamesByKey(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"),
                                         QStringLiteral("ProductName"));
        // The dictionary: one key per word without regard to case, the first spelling kept.
        QHash<QString, int> dictionary;
        QSet<int> usedKeys;
        daxLayer::CBulkInsert words(conn, QStringLiteral("UKeywordInfo"),
                                    {QStringLiteral("KeywordKey"), QStringLiteral("Name")});
        daxLayer::CBulkInsert rows(
            conn, QStringLiteral("BaseFoodKeyword"),
            {QStringLiteral("PrimaryKey"), QStringLiteral("KeywordKey"), QStringLiteral("Priority")});
        const auto add = [&](int itemKey, const QString& text, int firstPriority) {
          for (const KeywordRow& row : KeywordRows(lookup, text, itemKey, firstPriority)) {
            const QString folded = row.word.toLower();
            auto it = dictionary.constFind(folded);
            if (it == dictionary.constEnd()) {
              int key = tarq::CRandomKey::GetKey();
              while (usedKeys.contains(key)) key = tarq::CRandomKey::GetKey();
              usedKeys.insert(key);
              it = dictionary.insert(folded, key);
              words.AddRow({key, row.word});
            }
            rows.AddRow({itemKey, *it, row.priority});
          }
        };
        auto rs = daxLayer::ExecuteSQLwithResults(
            conn, QStringLiteral("SELECT PrimaryKey, Description, SupplierKey, ProductKey FROM BaseFoodName "
                                 "WHERE Type = 1 OR Type = 2 ORDER BY PrimaryKey"));
        const int total = rs->RecordCount();
        int count = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
          int key = -1, supplier = -1, product = -1;
          QString description;
          daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
          daxLayer::GetField(rs, QStringLiteral("Description"), description, QString());
          daxLayer::GetField(rs, QStringLiteral("SupplierKey"), supplier, -1);
          daxLayer::GetField(rs, QStringLiteral("ProductKey"), product, -1);
          add(key, description, 0);
          if (supplier > 0)
            for (const QString& name : suppliers.value(supplier)) add(key, name, 2);
          if (product > 0)
            for (const QString& name : products.value(product)) add(key, name, 2);
          ++count;
          const QString text = QStringLiteral("Rebuilding search tables: \n%1\n Working on: %2 of %3")
                                   .arg(description)
                                   .arg(count)
                                   .arg(total);
          if (progress && progress->CheckCancel(text)) throw Stopped{};
        }
        words.Finish();
        rows.Finish();
      });
      done = true;
    } catch (const Stopped&) {
      // Rolled back; a stop adds no text of its own.
    }
  });
  return failed == 0 && done;
}

}  // namespace keywords
