#pragma once
// Fills the item dialogs' slots that this library holds: the item selection (SelectItem) and
// "Substitute Found" (HandleSubstitution).
#include <QString>

class ObjectKey;
class QWidget;
class SearchCriteria;

namespace maintenance {

void InstallItemSelectionDialogs();

// CTARQApp::SelectItem: the recipe-or-ingredient selection with the caption, text and
// criteria; flag 1 turns its repeat search after changes off. During a foodlist's More Search
// or Nutrient Search it opens on that search. On Open the first row's key is copied out and the
// answer is whether it is valid; any other ending gives false and leaves the key alone.
bool SelectItem(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria, ObjectKey& key);

// The delete commands (32879 persons, 32880 recipes, 32881 ingredients, 32882 labels): the
// error handler's action is the command's title, and the deletion dialog of the kind (type mask
// 1, 2, 4 or 8) runs with its search on opening and, for all but labels, Preview.
void DeleteDocuments(int typeMask, QWidget* parent = nullptr);

}  // namespace maintenance
