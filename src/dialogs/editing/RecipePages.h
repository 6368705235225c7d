#pragma once
// The recipe editor's compare-to, label serving, method and HACCP pages, and the ingredient
// editor's statement and allergens pages: their factories for the item sheets, and the window
// side of the statement checks' questions.
namespace editing {

void InstallRecipePages();

}  // namespace editing
