#pragma once
// Fills a list box with the rows a nutrient selection shows: with categories, its top group,
// then each category's heading and nutrients; without, its keys in order. Each row keeps its
// key; a key that no nutrient has still gets its row, without a name.
class CNutrientSelection;
class CTARQColorListBox;

class CUpdateListBoxFromDisplaySet {
 public:
  virtual ~CUpdateListBoxFromDisplaySet() = default;
  void operator()(CTARQColorListBox& list, const CNutrientSelection& selection, bool showCategories) const;
};
