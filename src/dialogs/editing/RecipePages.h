#pragma once
// The recipe editor's compare-to, label serving, method and HACCP pages, and the ingredient
// editor's statement and allergens pages: their factories for the item sheets. The statement
// checks' questions in windows are CISWindowChoices, which the program installs.
namespace editing {

// Registers the pages' factories with the item sheets.
void InstallRecipePages();

}  // namespace editing
