#pragma once
// Fixed group keys and the per-language export field keys of statements and claims.

// The keys of the maker's groups: 1 to 9, 11, 14 to 99 and 100 to 199 (10, 12 and 13 are
// groups that users may put their own items in).
bool IsReservedGroupKey(int key);
// The major allergen groups, 401 to 408.
bool IsAllergenGroup(int groupKey);
// The group folder under which groups read from files are created, and the root of the
// allergen groups.
constexpr int kItemGroupsRootKey = 200000;
constexpr int kAllergenRootKey = 600000;

// The FieldKey of the export field whose text is an item's ingredient statement, allergen
// statement or nutrient content claims in a language (1 English, 2 French, 3 Spanish); 10090
// (the empty field) for any other language.
int GetIngredientStatementFieldKey(int language);
int GetAllergenStatementFieldKey(int language);
int GetNutrientContentClaimFieldKey(int language);
