#pragma once
// Fixed group keys and the per-language export field keys of statements and claims.

// The keys of the maker's groups: 1 to 9, 11, 14 to 99 and 100 to 199 (10, 12 and 13 are
// groups that users may put their own items in).
bool IsReservedGroupKey(int key);
// The major allergen groups, listed in the "Contains" statement of both countries: the eight of
// 2004 (401 to 408) and sesame (kSesameGroupKey).
bool IsAllergenGroup(int groupKey);
// Sesame's group. Unlike the eight of 2004 its membership is stored as it reads (a row: the item
// holds sesame), so that the items and files of before, which have no such row, stay free of it.
constexpr int kSesameGroupKey = 409;
// The major allergens that a "Contains" statement names by their food source: the species of
// fish, the species of crustacean shellfish and the type of tree nut. The allergen groups linked
// below one of them in the allergen tree are its sources.
constexpr int kFishGroupKey = 403;
constexpr int kCrustaceanShellfishGroupKey = 404;
constexpr int kTreeNutsGroupKey = 405;
bool IsAllergenNamedBySource(int groupKey);
// The group folder under which groups read from files are created, and the root of the
// allergen groups.
constexpr int kItemGroupsRootKey = 200000;
// The group type of the allergen groups.
constexpr int kAllergenGroupType = 5;
constexpr int kAllergenRootKey = 600000;

// The FieldKey of the export field whose text is an item's ingredient statement, allergen
// statement or nutrient content claims in a language (1 English, 2 French, 3 Spanish); 10090
// (the empty field) for any other language.
int GetIngredientStatementFieldKey(int language);
int GetAllergenStatementFieldKey(int language);
int GetNutrientContentClaimFieldKey(int language);
