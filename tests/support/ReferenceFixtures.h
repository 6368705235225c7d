#pragma once
// Process-wide reference lists that the tests of statements, claims and reports fill by hand:
// the allergen tree, nutrient definitions and measures. Header-only.
#include <QString>
#include <memory>
#include <vector>

#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace testReference {

struct Allergen {
  int key;
  QString english, french, spanish;  // an empty text: none in that language
  int parent = 600000;               // the folder, or the major allergen of a food source
};

// The major allergens as the reference data names them: the eight of 2004 and sesame.
inline std::vector<Allergen> MajorAllergens() {
  return {
      {401, QStringLiteral("Milk"), QStringLiteral("Lait"), QStringLiteral("Leche")},
      {402, QStringLiteral("Eggs"), QStringLiteral("Œufs"), QStringLiteral("Huevos")},
      {403, QStringLiteral("Fish"), QStringLiteral("Poisson"), QStringLiteral("Pescado")},
      {404, QStringLiteral("Crustacean Shellfish"), QStringLiteral("Crustacés"), QStringLiteral("Mariscos crustáceos")},
      {405, QStringLiteral("Tree Nuts"), QStringLiteral("Noix"), QStringLiteral("Nueces de árbol")},
      {406, QStringLiteral("Peanuts"), QStringLiteral("Arachides"), QStringLiteral("Cacahuates")},
      {407, QStringLiteral("Wheat"), QStringLiteral("Blé"), QStringLiteral("Trigo")},
      {408, QStringLiteral("Soybeans"), QStringLiteral("Soja"), QStringLiteral("Soya")},
      {409, QStringLiteral("Sesame"), QStringLiteral("Sésame"), QStringLiteral("Sésamo")}};
}

// Replaces the allergen tree by the folder 600000 holding the groups in order; a group whose
// parent is an earlier group (a food source of a major allergen) is placed below it.
inline void FillAllergenTree(const std::vector<Allergen>& groups) {
  ClearAllergenGroupTree();
  auto root = std::make_unique<CBaseFoodGroupInfo>(600000, QStringLiteral("Allergens"), true, 5);
  for (const Allergen& a : groups) {
    auto group = std::make_unique<CBaseFoodGroupInfo>(a.key, a.english, false, 5);
    group->SetParentKey(a.parent);
    if (!a.english.isEmpty()) group->SetAllergenText(1, a.english);
    if (!a.french.isEmpty()) group->SetAllergenText(2, a.french);
    if (!a.spanish.isEmpty()) group->SetAllergenText(3, a.spanish);
    if (a.parent == 600000) {
      root->AddChild(std::move(group));
      continue;
    }
    for (const auto& above : root->GetChildren())
      if (above->GetKey() == a.parent) {
        above->AddSourceChild(std::move(group));
        break;
      }
  }
  AddAllergenGroup(std::move(root));
}

// Stores a nutrient definition of the key and name.
inline void StoreNutrient(int key, const QString& name, const QString& unit = QStringLiteral("g")) {
  CNutrientInfo nutrient;
  nutrient.Set(key, false, false, name, name, unit, 0, 0);
  StoreNutrientInfo(nutrient);
}

// Replaces the measure list by Cup (3), Gram (8), Serving (31) and Whole Item (99), with the
// reference data's keys and conversion factors.
inline void StoreCommonMeasures() {
  ClearMeasureInfoList();
  StoreMeasureInfo(CMeasureInfo(3, 2, 240.0, QStringLiteral("Cup"), QStringLiteral("c")));
  StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("Gram"), QStringLiteral("g")));
  StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("Serving"), QStringLiteral("svg")));
  StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, QStringLiteral("Whole Item"), QStringLiteral("item")));
}

}  // namespace testReference
