#pragma once
// Stored items found by one of their keys, as imports name them: the primary key, the maker's
// code, the user code or the name. Only reads.
#include <QString>
#include <QStringList>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordsetFwd.h"

namespace CPersist {

enum class ItemLookupKind {
  PrimaryKey,  // the text read as a whole number
  TarqCode,    // the maker's code, a whole number
  UserCode,    // compared without regard to case
  Name,        // the item's name (Description), compared without regard to case
};

// A name or user code as an item holds it: up to its first NUL (where a bound text ends), without
// the blanks around it. The save stores this form and every lookup of an item by its name or user
// code binds it, so that " AA" and "AA " find the "AA" stored, as the unique index of user codes
// sees them.
QString StoredItemText(const QString& text);
// The one folding by which the import tells names and user codes apart in memory (the codes it
// made, the codes looked up ahead, the names and codes of a unit): the stored form's key without
// regard to case (util::CaseKey), the key of the database's ci() on both backends. For plain
// ASCII it is sure; beyond it a PostgreSQL server whose Unicode tables are of another version
// than the program's may fold a character the program does not know otherwise, so a comparison
// in memory may only say that two such texts could be the same.
QString FoldedItemText(const QString& text);

struct FoundItem {
  int Key = -1;
  int ObjectType = -1;
};

// The items of the given object types (every type when the list is empty) whose key of that
// kind equals the text (a text kind compared in its stored form, StoredItemText), in key order,
// at most limit of them. A number kind with a text that is no whole number finds nothing. 0 done,
// 1 a failure (its text appended).
int FindItemsByKey(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QString& text,
                   const std::vector<int>& objectTypes, int limit, std::vector<FoundItem>& found, QString& errorText);

// The lookups of FindItemsByKey for several texts of a text kind (the user code, the name), read
// together in one statement on PostgreSQL, each text's items at its place in found. On SQLite,
// where a lookup costs no round trip, found stays empty and 0 is returned. 0 done, 1 a failure (its text appended, as
// FindItemsByKey's).
int FindItemsByKeys(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QStringList& texts,
                    const std::vector<int>& objectTypes, int limit, std::vector<std::vector<FoundItem>>& found,
                    QString& errorText);

// What the database holds of a food at a yield, as a line of a recipe or of a meal names it: no
// item of the key, an item of the key of another object type (a recipe named as an ingredient),
// the item without that yield (no measure, cost or cooked yield of it, so the item does not load
// at it), or the item at the yield.
enum class FoodAtYield { NoItem, OtherType, NoYield, Held };
// 0 done, found set; 1 a failure (its text appended), found untouched.
int FindFoodAtYield(const daxLayer::ConnectionPtr& conn, int key, int objectType, int yieldKey, FoodAtYield& found,
                    QString& errorText);

// The items holding a user code (compared without regard to case), in key order, with the
// columns PrimaryKey, Type, TarqCode, Description, CreateDate and ModifyDate. A failure raises
// daxLayer::CAPIException.
daxLayer::RecordsetPtr SelectItemsByUserCode(const daxLayer::ConnectionPtr& conn, const QString& userCode);
// The ingredients of a maker's code, with the columns PrimaryKey, Type, TarqCode, CreateDate and
// ModifyDate. A failure raises daxLayer::CAPIException.
daxLayer::RecordsetPtr SelectIngredientsByTarqCode(const daxLayer::ConnectionPtr& conn, int tarqCode);

}  // namespace CPersist
