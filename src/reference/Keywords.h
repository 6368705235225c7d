#pragma once
// The search tables: the keyword dictionary (UKeywordInfo, one row per word) and the keywords of
// each item (BaseFoodKeyword, one row per word occurrence with a priority), built from the
// words of the items' names, their suppliers' and their products' names. Abbreviations in names
// (UAbbreviationsBridge) add their full words too.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "database/DaxConnectionFwd.h"

class CIProgressDisplay;
namespace daxLayer {
class CDeferredRows;
}  // namespace daxLayer

namespace keywords {

// What a run that saves many items (the import's Create) keeps of the dictionary between its
// items: the keys of the words it has met and the abbreviations, read once, all of them (a short
// list that users keep). While the run's unit of many items gathers the items' own rows, a word
// new to the run gets its key drawn at once and waits with the rows that use it until the unit is
// written (WriteWaitingWords). Only words of plain ASCII wait, whose comparison without regard
// to case (ci()) is their lower case; the first spelling of a word is stored.
struct RunWords {
  struct Waiting {
    int key = -1;           // drawn for the word
    QStringList spellings;  // as the items spelt it, the first stored
  };
  QHash<QString, int> known;                             // a word's key, by its spelling
  std::optional<QHash<QString, QString>> abbreviations;  // by the abbreviation, once read
  QHash<QString, Waiting> waiting;                       // by the word's lower case
};

// How an item's keywords are saved: alone (every row written at once, every word looked up), or
// in a run, which remembers what it looked up and may gather the rows.
struct KeywordRun {
  RunWords* words = nullptr;                // the run's words; null: the item is saved alone
  daxLayer::CDeferredRows* rows = nullptr;  // the run's gathered rows
  bool gather = false;                      // the item's keyword rows wait in rows
  bool newWordsWait = false;                // the run's unit gathers the items' own rows
};

// The full word of an abbreviation; false (out unchanged) when the table has none or an empty
// one. Raises daxLayer::CAPIException on a database failure.
bool LookupAbbreviation(const daxLayer::ConnectionPtr& conn, const QString& word, QString& fullName);
// The dictionary key of a word (compared without regard to case), the word being added under a
// new random key when missing. Raises on a database failure.
int GetKeywordKey(const daxLayer::ConnectionPtr& conn, const QString& word);

// Adds the keyword rows of a text for an item (existing rows stay). The text's phrases (split at
// commas) are split into words; each word's abbreviation adds its full word. Priorities: a user
// item's text without a comma numbers its words 4 x P in threes (P = firstPriority, then one more
// after every third word); otherwise every word of the n-th phrase gets 4 x (P + n) + 1. False,
// with the provider errors appended, on a failure.
bool AddBaseFoodKeywords(const daxLayer::ConnectionPtr& conn, const QString& text, int itemKey, int firstPriority,
                         QString& errorText, const KeywordRun& run = {});
// Writes the words waiting on the run's rows (see RunWords), gives every spelling its key and puts
// the stored keys in the rows gathered with the drawn ones. Raises daxLayer::CAPIException on a
// database failure, and when a drawn key is taken by another word.
void WriteWaitingWords(const daxLayer::ConnectionPtr& conn, RunWords& words, daxLayer::CDeferredRows& rows);
// Forgets the words and abbreviations of a run that met very many (a long run's words seen once
// would only grow).
void ForgetManyWords(RunWords& words);

// The keywords of a supplier's or product's name for an item: the name of the row of the table
// whose key column holds the key. Tables and columns are the program's: Supplier/SupplierKey/
// SupplierName and ProductCode/ProductKey/ProductName.
bool AddSupplementKeyword(const daxLayer::ConnectionPtr& conn, int itemKey, int supplementKey, int priority,
                          const QString& table, const QString& keyColumn, const QString& nameColumn, QString& name,
                          QString& errorText);

// Rebuilds both search tables from the names of every ingredient and recipe, all or nothing: a
// failure or a stop asked through the progress display leaves the tables as they were. The rows
// are gathered in memory and written in bulk at the end.
bool RebuildSearchTables(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress);

}  // namespace keywords
