#pragma once
// Single questions about base foods, the deletion of a group, and the replacement of one item
// by another in every recipe or meal that uses it.
//
// Failures are appended to the error text (failure text, the operation's name, then the
// provider errors) and give 1.
#include <QString>
#include <optional>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"

namespace CPersist {

struct BaseFoodInfoRecord {
  QString Description;
  int TarqCode = -1;
  SYSTEMTIME CreateDate{};
  SYSTEMTIME ModifyDate{};
};

// One item taking part in search and replace.
struct SearchReplaceItem {
  QString Name;       // written into ItemName
  int TarqCode = -1;  // ItemTarqCode
  int DataType = -1;  // ItemDataType: the item's object type
  int YieldKey = -1;  // ItemYieldKey
  int Key = -1;       // ItemKey
};

// List kinds of search and replace (object types): 2 recipes (RecipeItem by RecipeKey),
// 7 person meals (MealItem by MealKey), and for the count only 4 menu plans (MenuPlanMealItem).

// The modification date and description of a base food; without exactly one BaseFoodName row
// the description is empty and the date untouched.
int GetBaseFoodModifyDate(const daxLayer::ConnectionPtr& conn, int key, SYSTEMTIME& modifyDate, QString& description,
                          QString& errorText);
// What the stored item of the key is now, as one text that every save of the item changes: the
// values of its BaseFoodName row (a save of an item that exists renews its ModifyDate), and on
// PostgreSQL the row's version (xmin), which every write of the row changes, whichever program
// makes it. Empty when no row has the key. With holdRow, inside a transaction, PostgreSQL keeps
// other writers off the row until the transaction ends (SQLite's write transaction does so).
int ReadItemStamp(const daxLayer::ConnectionPtr& conn, int key, QString& stamp, QString& errorText,
                  bool holdRow = false);
// Description, maker's code and dates of a base food; untouched without exactly one row.
int GetBaseFoodInfo(const daxLayer::ConnectionPtr& conn, int key, BaseFoodInfoRecord& info, QString& errorText);
// The login of this connection's session.
int GetDatabaseUserName(const daxLayer::ConnectionPtr& conn, QString& loginName, QString& errorText);

// The name of the group of the key as its row holds it; none when no row has the key. Throws
// daxLayer::CAPIException when the row cannot be read.
std::optional<QString> GroupName(const daxLayer::ConnectionPtr& conn, int groupKey);

// Deletes a group with every row that refers to it, all or nothing. A group that still has
// subgroups is refused (1, with a message): its subgroups are deleted first, so that none is
// left without a parent. The group type is not used.
int DeleteGroupFromDB(const daxLayer::ConnectionPtr& conn, int groupKey, int groupType, QString& errorText);

// The number of rows that a replacement of oldItem (key and yield) would change; for recipes
// the rows of the replacing recipe itself are not counted. Another list kind gives 1 at once.
int GetReplacementCount(const daxLayer::ConnectionPtr& conn, SearchReplaceItem oldItem, SearchReplaceItem newItem,
                        QString& errorText, int& count, int listKind);
// Replaces oldItem by newItem in every recipe (meal), or only in the container of that key when
// it is above 0. A replacement that would make a list contain itself is refused with "This
// search and replace function would create a circular reference." (when the error text was
// empty) and changes nothing. All or nothing.
int SearchAndReplace(const daxLayer::ConnectionPtr& conn, SearchReplaceItem oldItem, SearchReplaceItem newItem,
                     QString& errorText, int listKind, int containerKey);
// 1 when replacing itemKey by replacingKey makes no cycle: replacingKey is not among the lists
// that contain itemKey, directly or through other lists. 0 when it is, for a list kind other
// than 2 and 7, and after a failure.
int CheckCircularReference(const daxLayer::ConnectionPtr& conn, int itemKey, int replacingKey, QString& errorText,
                           int listKind);

// The substitute of a retired base food; with no single substitution row the key is left as
// the caller set it.
int HasSubstitute(const daxLayer::ConnectionPtr& conn, int retiredKey, int& substituteKey, QString& errorText);

}  // namespace CPersist
