#pragma once
// Fills search criteria from the user's preferences for a search of a kind over the item types
// of a type mask.
class SearchCriteria;
class CPreferences;

// Type mask bits and the object types they add, in this order: 0x1 persons (3), 0x2 recipes
// (2), 0x4 ingredients (1), 0x8 labels (18), 0x10 activities (6). Other bits add nothing.
enum SearchTypeMask : int {
  SearchMaskPerson = 0x1,
  SearchMaskRecipe = 0x2,
  SearchMaskIngredient = 0x4,
  SearchMaskLabel = 0x8,
  SearchMaskActivity = 0x10,
};

// Sets the kind and the item types of the mask (the old types are cleared), then copies the
// result limit (SearchLimit), the excluded groups, the frequency search's settings and the
// command timeout from the preferences; the run's preferences when none are given.
void InitSearchCriteria(SearchCriteria& criteria, int searchKind, int typeMask,
                        const CPreferences* preferences = nullptr);
