#include "reference/Keywords.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "database/BoundList.h"
#include "database/DaxBulkInsert.h"
#include "database/DaxException.h"
#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "database/PersistDetail.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "reference/ReferenceRecords.h"
#include "util/AsciiText.h"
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

// The key of a word of plain ASCII that waits on the run's rows (RunWords): drawn when the word
// is new to the run (a draw for each new spelling, as GetKeywordKey draws for each).
int WaitingWordKey(RunWords& words, const QString& word) {
  const QString folded = word.toLower();
  auto it = words.waiting.find(folded);
  if (it != words.waiting.end() && it->spellings.contains(word)) return it->key;
  const int drawn = tarq::CRandomKey::GetKey();
  if (it == words.waiting.end()) {
    words.waiting.insert(folded, {drawn, {word}});
    return drawn;
  }
  it->spellings << word;
  return it->key;
}

// A run's lookups of one kind beyond this many are forgotten (ForgetManyWords).
constexpr qsizetype kRememberedWords = 20000;

}  // namespace

void WriteWaitingWords(const daxLayer::ConnectionPtr& conn, RunWords& words, daxLayer::CDeferredRows& rows) {
  if (words.waiting.isEmpty()) return;
  // Then one statement tells which of the waiting words the dictionary already holds (their rows
  // take the stored key) and the others go in together.
  const QHash<QString, RunWords::Waiting> waiting = words.waiting;
  QStringList folded;
  QList<qint64> drawn;
  for (auto it = waiting.constBegin(); it != waiting.constEnd(); ++it) {
    folded << it.key();
    drawn << it->key;
  }
  const daxLayer::Backend backend = conn->GetBackend();
  const bool postgres = backend == daxLayer::Backend::PostgreSQL;
  // Two reads, each by its index: joined by OR, the server scanned the whole dictionary for each
  // unit, a run's words growing with it.
  const QString sql =
      postgres ? QStringLiteral("SELECT KeywordKey, ci(Name) AS Folded FROM UKeywordInfo WHERE ci(Name) = ANY "
                                "(CAST(? AS text[])) UNION ALL SELECT KeywordKey, ci(Name) FROM UKeywordInfo WHERE "
                                "KeywordKey = ANY (CAST(? AS integer[]))")
               : QStringLiteral("SELECT KeywordKey, ci(Name) AS Folded FROM UKeywordInfo WHERE ci(Name) IN (SELECT "
                                "value FROM json_each(?)) UNION ALL SELECT KeywordKey, ci(Name) FROM UKeywordInfo "
                                "WHERE KeywordKey IN (SELECT value FROM json_each(?))");
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, sql, {daxLayer::BoundTextList(backend, folded), daxLayer::BoundNumberList(backend, drawn)});
  QHash<QString, int> stored;      // a waiting word the dictionary holds, by its lower case
  QHash<int, QString> storedKeys;  // the drawn keys that a stored word holds
  for (; !rs->IsEOF(); rs->MoveNext()) {
    const int key = rs->Value(0).toInt();
    const QString name = rs->Value(1).toString();
    if (waiting.contains(name) && !stored.contains(name)) stored.insert(name, key);
    storedKeys.insert(key, name);
  }
  QHash<qint64, qint64> rekeyed;
  QVector<QVariantList> added;
  QSet<int> drawnKeys;
  QHash<QString, int> keys;
  for (auto it = waiting.constBegin(); it != waiting.constEnd(); ++it) {
    const int key = it->key;
    // A drawn key that another word holds, or drawn twice, would be taken for the other word's
    // in the rows: the unit fails and its items are saved again the careful way, which draws again.
    if ((storedKeys.contains(key) && storedKeys.value(key) != it.key()) || drawnKeys.contains(key))
      throw daxLayer::CAPIException(daxLayer::MessageText(QStringLiteral("BulkInsert")),
                                    QStringLiteral("The key %1 drawn for a new word is taken.").arg(key));
    drawnKeys.insert(key);
    int final = key;
    if (stored.contains(it.key())) {
      final = stored.value(it.key());
      if (final != key) rekeyed.insert(key, final);
    } else {
      added.push_back({key, it->spellings.value(0)});
    }
    for (const QString& spelling : it->spellings) keys.insert(spelling, final);
  }
  // Written now: a word looked up after this (one beyond ASCII) must find them.
  daxLayer::BulkInsert(conn, QStringLiteral("UKeywordInfo"), {QStringLiteral("KeywordKey"), QStringLiteral("Name")},
                       added);
  rows.ReplaceValues(QStringLiteral("BaseFoodKeyword"), QStringLiteral("KeywordKey"), rekeyed);
  words.known.insert(keys);
  words.waiting.clear();
}

void ForgetManyWords(RunWords& words) {
  if (words.known.size() > kRememberedWords) words.known.clear();
  // The list read counts as one more (the run's earlier memo marked it with an entry of its own).
  if (words.abbreviations && words.abbreviations->size() + 1 > kRememberedWords) words.abbreviations.reset();
}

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
                         QString& errorText, const KeywordRun& run) {
  const daxLayer::PersistBoundary boundary{.catchAll = ""};
  // In a run the item's keyword rows may wait with the run's rows, and the run remembers the
  // abbreviations and the keys of the words it has looked up (the import saves thousands of items
  // with the same words), also for an item whose rows go at once.
  daxLayer::CDeferredRows* gathering = run.words && run.gather ? run.rows : nullptr;
  const AbbreviationLookup lookup = [&](const QString& word, QString& fullName) {
    if (!run.words) return LookupAbbreviation(conn, word, fullName);
    std::optional<QHash<QString, QString>>& abbreviations = run.words->abbreviations;
    if (!abbreviations) {
      QHash<QString, QString> read;
      auto rs = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT AbbrevName, FullName FROM UAbbreviationsBridge"));
      for (; !rs->IsEOF(); rs->MoveNext()) {
        QString name, full;
        daxLayer::GetField(rs, QStringLiteral("AbbrevName"), name, QString());
        daxLayer::GetField(rs, QStringLiteral("FullName"), full, QString());
        if (!name.isNull()) read.insert(name, full);
      }
      abbreviations = std::move(read);
    }
    const auto it = abbreviations->constFind(word);
    if (it == abbreviations->constEnd() || it->isEmpty()) return false;
    fullName = *it;
    return true;
  };
  const auto keyOf = [&](const QString& word) {
    if (!run.words) return GetKeywordKey(conn, word);
    RunWords& words = *run.words;
    if (const auto known = words.known.constFind(word); known != words.known.constEnd()) return *known;
    if (run.newWordsWait && run.rows) {
      if (gathering && util::IsPlainAscii(word)) return WaitingWordKey(words, word);
      // Looked up in the dictionary, which must hold the waiting words first: a word beyond
      // ASCII may equal one of them without regard to case, and rows written at once use keys.
      WriteWaitingWords(conn, words, *run.rows);
      if (const auto written = words.known.constFind(word); written != words.known.constEnd()) return *written;
    }
    const int key = GetKeywordKey(conn, word);
    words.known.insert(word, key);
    return key;
  };
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
           for (const KeywordRow& row : KeywordRows(lookup, text, itemKey, firstPriority)) {
             // Gathered row by row: a word looked up in the dictionary writes the words waiting
             // and puts their keys in the rows gathered before it.
             if (gathering) {
               gathering->Add(QStringLiteral("BaseFoodKeyword"),
                              {QStringLiteral("PrimaryKey"), QStringLiteral("KeywordKey"), QStringLiteral("Priority")},
                              {{itemKey, keyOf(row.word), row.priority}});
               continue;
             }
             daxLayer::ExecuteSQLnoResults(
                 conn,
                 QStringLiteral("INSERT INTO BaseFoodKeyword (PrimaryKey, KeywordKey, Priority) VALUES (?, ?, ?)"),
                 {itemKey, keyOf(row.word), row.priority});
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
