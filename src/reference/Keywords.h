#pragma once
// The search tables: the keyword dictionary (UKeywordInfo, one row per word) and the keywords of
// each item (BaseFoodKeyword, one row per word occurrence with a priority), built from the
// words of the items' names, their suppliers' and their products' names. Abbreviations in names
// (UAbbreviationsBridge) add their full words too.
#include <QString>

#include "database/DaxConnectionFwd.h"

class CIProgressDisplay;

namespace keywords {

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
                         QString& errorText);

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
