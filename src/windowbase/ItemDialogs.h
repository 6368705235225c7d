#pragma once
// Dialogs that a lower window library opens although a higher one holds them: the caller asks
// through a slot here, the library that holds the dialog fills the slot in its Install...()
// function, which the window program's composition root calls (frame::WindowProgram::Wire),
// and tests fill fakes. A new slot needs its line there and in ForEachItemDialog below. An
// empty slot means the dialog is not available, and the command that would open it is disabled.
#include <QString>
#include <functional>

#include "platform/SystemTime.h"

class CBaseFoodDocument;
class CBaseFoodInterface;
class CTARQPropertySheet;
class CExerciseList;
class CExerciseListItem;
class CFoodlist;
class CFoodlistItem;
class CPersonTrackingItem;
class ObjectKey;
class QWidget;
class SearchCriteria;

namespace windowbase {

struct ItemDialogs {
  // The modal item selection: caption, search text, option flag (1 clears the dialog's repeat
  // of its search after items changed), criteria; true when the user chose an item with a valid
  // key, which is then in the out key.
  std::function<bool(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria,
                     ObjectKey& key)>
      SelectItem;
  // "Substitute Found": the missing item of a report's list and the substitute the database
  // knows for it, the object type of the lists (2 recipe items, 7 meal items). 1 to use the
  // substitute this time ("Yes", or "Yes to all", which also replaces it in every list of the
  // type), 2 to keep the missing item.
  std::function<int(CBaseFoodInterface* missing, CBaseFoodInterface* substitute, int objectType, QWidget* parent)>
      HandleSubstitution;
  // The preview of the stored item of the key (ingredient, recipe or person), modal over the
  // parent; the caller has checked the user's access.
  std::function<void(const ObjectKey& key, QWidget* parent)> PreviewItem;

  // The foodlist item dialog on a line of a recipe or of a diet log (its days, or null); a
  // non-empty instruction opens it as "Append Recipe". True after OK, the line then changed.
  std::function<bool(CFoodlistItem& line, const CFoodlist* dietLog, const QString& instruction)> ModifyFoodlistItem;
  // The day dialog: the name and date of a diet-log or exercise day; true after OK with both
  // as chosen.
  std::function<bool(QString& name, SYSTEMTIME& date)> ModifyDay;
  // The meal dialog: the diet-log day (of the log's days, or null) that the meal belongs to;
  // true after OK with the meal's intake key set.
  std::function<bool(CFoodlistItem& meal, const CFoodlist* dietLog)> ModifyMeal;
  // The activity selection, opened with a search text; true with the chosen activity's key.
  std::function<bool(const QString& searchText, ObjectKey& key)> SelectActivity;
  // The exercise entry dialog (modify: an existing entry, else a new one) over the exercise
  // log's days; true after OK with the entry's activity, duration and day set.
  std::function<bool(CExerciseListItem& entry, const CExerciseList* log, bool modify)> ModifyExerciseItem;
  // The clinical entry dialog; true after OK with every page shown written into the entry.
  std::function<bool(CPersonTrackingItem& entry)> ModifyClinicalItem;
  // Opens the document of the stored item of the key, or shows the one already open; true when
  // the item's document is open after.
  std::function<bool(const ObjectKey& key)> OpenItemByKey;

  // The item editor of a person or recipe document on a copy of its item, at the page of the
  // template id given (-1: the page last left); the copy goes back into the document only on
  // OK, which marks it modified. True when the document's item changed.
  std::function<bool(CBaseFoodDocument& document, int templateId)> EditItem;
  // The ingredient editor placed inside a document view (host) on the document's own
  // ingredient: tree pages without buttons, opening on the page last left. Every edit calls
  // modified; the host refreshes the pages (RefreshFromData) when the document changed. The
  // keys of the host's commands (Ctrl+S, Ctrl+W, F2) pass through to it.
  std::function<CTARQPropertySheet*(CBaseFoodInterface& ingredient, QWidget* host, std::function<void()> modified)>
      EmbeddedIngredientSheet;
};

// The program's one set of slots.
ItemDialogs& GetItemDialogs();

// Calls visit(name, slot) for every slot above. A new slot adds its line here: the wiring test
// walks these, checks that they fill the whole structure, and that the program fills each.
template <class Visitor>
void ForEachItemDialog(ItemDialogs& slots, Visitor&& visit) {
  visit("SelectItem", slots.SelectItem);
  visit("HandleSubstitution", slots.HandleSubstitution);
  visit("PreviewItem", slots.PreviewItem);
  visit("ModifyFoodlistItem", slots.ModifyFoodlistItem);
  visit("ModifyDay", slots.ModifyDay);
  visit("ModifyMeal", slots.ModifyMeal);
  visit("SelectActivity", slots.SelectActivity);
  visit("ModifyExerciseItem", slots.ModifyExerciseItem);
  visit("ModifyClinicalItem", slots.ModifyClinicalItem);
  visit("OpenItemByKey", slots.OpenItemByKey);
  visit("EditItem", slots.EditItem);
  visit("EmbeddedIngredientSheet", slots.EmbeddedIngredientSheet);
}

}  // namespace windowbase
