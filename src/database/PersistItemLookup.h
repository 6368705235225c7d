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

struct FoundItem {
  int Key = -1;
  int ObjectType = -1;
};

// The items of the given object types (every type when the list is empty) whose key of that
// kind equals the text, in key order, at most limit of them. A number kind with a text that is
// no whole number finds nothing. 0 done, 1 a failure (its text appended).
int FindItemsByKey(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QString& text,
                   const std::vector<int>& objectTypes, int limit, std::vector<FoundItem>& found, QString& errorText);

// The lookups of FindItemsByKey for several texts of a text kind (the user code, the name), read
// together in one statement on PostgreSQL, each text's items at its place in found. On SQLite,
// where a lookup costs no round trip, found stays empty and 0 is returned. 0 done, 1 a failure (its text appended, as
// FindItemsByKey's).
int FindItemsByKeys(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QStringList& texts,
                    const std::vector<int>& objectTypes, int limit, std::vector<std::vector<FoundItem>>& found,
                    QString& errorText);

// The items holding a user code (compared without regard to case), in key order, with the
// columns PrimaryKey, Type, TarqCode, Description, CreateDate and ModifyDate. A failure raises
// daxLayer::CAPIException.
daxLayer::RecordsetPtr SelectItemsByUserCode(const daxLayer::ConnectionPtr& conn, const QString& userCode);
// The ingredients of a maker's code, with the columns PrimaryKey, Type, TarqCode, CreateDate and
// ModifyDate. A failure raises daxLayer::CAPIException.
daxLayer::RecordsetPtr SelectIngredientsByTarqCode(const daxLayer::ConnectionPtr& conn, int tarqCode);

}  // namespace CPersist
