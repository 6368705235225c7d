#pragma once
// The dialogs that move entries between an available list and a selected list: what their
// lists ask of them.
class INutrientSelectionDialog {
 public:
  virtual ~INutrientSelectionDialog() = default;
  // Adds the chosen entries of the available list to the selection.
  virtual void AddSelected() = 0;
  // Removes the chosen entries of the selected list.
  virtual void RemoveSelected() = 0;
};
