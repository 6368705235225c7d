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
// criteria; flag 1 turns its repeat search after changes off. On Open the first row's key is
// copied out and the answer is whether it is valid; any other ending gives false and leaves
// the key alone.
bool SelectItem(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria, ObjectKey& key);

}  // namespace maintenance
