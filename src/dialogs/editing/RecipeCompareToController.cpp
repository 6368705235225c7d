/*
 * Loads a recipe's comparison into three plain values, the box, the choice and the selected row,
 * and writes them back in Store. A chosen person skips these values and goes straight to the
 * recipe, which is why PersonName and Check ask the recipe for it. The recipe is held by reference
 * and must outlive the controller.
 */
#include "dialogs/editing/RecipeCompareToController.h"

#include "food/Recipe.h"
#include "person/StandardProfiles.h"

namespace {

// The standard profile the recipe holds, also while it compares with nothing or a person: the
// profile answers its key only as kind 1, so the kind is set for the question and put back.
int HeldStandardProfileKey(CRecipe& recipe) {
  int kind = 0;
  recipe.GetCompareKind(kind);
  if (kind == 1) return recipe.GetCompareObjectKey().GetKey();
  recipe.SetCompareKind(1);
  const ObjectKey key = recipe.GetCompareObjectKey();
  recipe.SetCompareKind(kind);
  // A key of -1 matches no row, because ProfileRows lists no negative keys; the constructor then
  // leaves row 0 selected.
  return key.GetType() == ObjStandardProfile ? key.GetKey() : -1;
}

}  // namespace

CRecipeCompareToController::CRecipeCompareToController(CRecipe& recipe, bool askForProfile, PersonChooser chooser)
    : m_recipe(recipe), m_chooser(std::move(chooser)) {
  int kind = 0;
  // GetCompareKind has to stand first: behind a true askForProfile it would be skipped, kind would
  // stay 0, and a recipe compared with a person would open on Generic.
  compare = m_recipe.GetCompareKind(kind) || askForProfile;
  choice = kind == 2 ? PersonChoice : Generic;
  const std::vector<ProfileRow> rows = ProfileRows();
  const int held = HeldStandardProfileKey(m_recipe);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key == held) {
      selectedRow = static_cast<int>(i);
      break;
    }
  }
}

std::vector<CRecipeCompareToController::ProfileRow> CRecipeCompareToController::ProfileRows() {
  std::vector<ProfileRow> rows;
  // A negative key ends the table; a null table gives an empty list.
  for (const StandardProfile* row = GetStandardProfiles(); row && row->key >= 0; ++row)
    rows.push_back({QString::fromUtf8(row->name), row->key});
  return rows;
}

QString CRecipeCompareToController::PersonName() const {
  if (const CBaseFoodInterface* person = m_recipe.GetCompareProfile()) return person->GetName();
  return QStringLiteral("To chose a person click on the Select button...");
}

bool CRecipeCompareToController::SelectPerson() {
  std::unique_ptr<CBaseFoodInterface> person = m_chooser ? m_chooser() : nullptr;
  // Without a chooser or a chosen person the recipe keeps the person it had.
  if (!person) return false;
  m_recipe.SetComparePerson(std::move(person));
  return true;
}

PageProblem CRecipeCompareToController::Check() const {
  if (compare && choice == PersonChoice && !m_recipe.GetCompareProfile())
    return PageProblem::Invalid(QStringLiteral("You must specify the Person that will be compared with this Recipe"),
                                kSelect);
  return {};
}

void CRecipeCompareToController::Store() {
  if (!compare) {
    m_recipe.SetCompareKind(0);
    return;
  }
  if (choice == Generic) {
    const std::vector<ProfileRow> rows = ProfileRows();
    // A row outside the list, such as -1 or row 3 of three, leaves the held profile alone, yet the
    // kind still becomes 1.
    if (selectedRow >= 0 && selectedRow < static_cast<int>(rows.size()))
      m_recipe.SetCompareStandardProfile(ObjectKey(rows[static_cast<size_t>(selectedRow)].key, 1, ObjStandardProfile));
    m_recipe.SetCompareKind(1);
    return;
  }
  // Without a person the kind stays as it was; ValidateAndStore does not get this far, since Check
  // refuses that case.
  if (m_recipe.GetCompareProfile()) m_recipe.SetCompareKind(2);
}

PageProblem CRecipeCompareToController::ValidateAndStore() {
  const PageProblem problem = Check();
  if (problem.valid) Store();
  return problem;
}

ObjectKey CRecipeCompareToController::DefaultKey() const {
  if (!compare) return ObjectKey(-1, -1, ObjNone);
  // Read from the recipe, not from the values above, so changes not yet stored are missing from
  // the key.
  return m_recipe.GetCompareObjectKey();
}
