#pragma once
// The entry editing dialogs that lower libraries open (windowbase/ItemDialogs.h): the foodlist
// item, day, meal, activity, exercise and clinical dialogs.

namespace editing {

// Fills this library's slots of the item dialogs.
void InstallEditingDialogs();

}  // namespace editing
