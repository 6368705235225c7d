#pragma once
// The item pages of nutrient values, yields and measures and costs, registered as the page
// factories of the recipe and ingredient sheets.
namespace editing {

void InstallFoodPages();

}  // namespace editing
