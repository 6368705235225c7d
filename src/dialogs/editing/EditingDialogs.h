#pragma once
// The entry editing dialogs that lower libraries open (windowbase/ItemDialogs.h): the foodlist
// item, day, meal, activity, exercise and clinical dialogs.

namespace editing {

// Fills the ModifyFoodlistItem, ModifyDay, ModifyMeal, SelectActivity, ModifyExerciseItem and
// ModifyClinicalItem slots of the item dialogs.
void InstallEditingDialogs();

}  // namespace editing
