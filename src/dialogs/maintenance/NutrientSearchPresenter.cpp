/*
 * Keeps the choices of one nutrient search and turns them into search criteria. The constructor
 * loads the choices remembered in the preferences, the setters change the working copies, and
 * Accept writes the group rule and limit into the criteria and stores the choices back. Until
 * Accept runs, the criteria still hold the earlier rule and limit, though groups go into them
 * directly.
 */
#include "dialogs/maintenance/NutrientSearchPresenter.h"

#include "dialogs/maintenance/MoreSearchPresenter.h"
#include "platform/Prompt.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace {
// Returns a reference into the shared preferences, so an assignment through it in Accept is what
// the next constructor reads.
CPreferences::SearchDialogChoices& Memory() { return util::Preferences().SearchChoices; }
}  // namespace

CNutrientSearchPresenter::CNutrientSearchPresenter(const QString& text, int typeMask)
    : m_text(text), m_typeMask(typeMask) {
  // The general setup comes first; the search kind and the remembered choices are then laid over
  // it.
  InitSearchCriteria(m_criteria, SearchKindNames, typeMask);
  m_criteria.SetSearchKind(SearchKindHiLo);
  const CPreferences::SearchDialogChoices& memory = Memory();
  m_criteria.SetIncludedGroups(memory.keys2);
  m_criteria.SetOrSearch(memory.nutrientSearch);
  m_criteria.SetResultLimit(memory.nutrientSearchLimit);
  m_nutrients.FromText(QString::fromStdString(memory.nutrientSearchText));
  // Read back from the criteria, with any value other than 1 taken as AND.
  m_groupRule = m_criteria.IsOrSearch() == 1 ? 1 : 0;
  m_limitText = QString::number(m_criteria.GetResultLimit());
}

CNutrientSelection CNutrientSearchPresenter::GetNutrientSelection() const {
  CNutrientSelection selection(true);
  for (int i = 0; i < m_nutrients.GetCount(); ++i) selection.AddNutrient(m_nutrients.GetKeyAt(i));
  return selection;
}

// Rebuilds the list in the chosen order, then restores the old settings by key. With A > 5 and B =
// 2 before and B, C chosen, the result is B = 2 and C = 0; A is gone.
void CNutrientSearchPresenter::SetNutrientSelection(const CNutrientSelection& chosen) {
  CNutrientSearchCriteria before;
  before.Copy(m_nutrients);
  m_nutrients.Clear();
  int taken = 0;
  for (int key : chosen.GetSelectedKeys()) {
    // Tested before adding, so exactly three nutrients raise no message, and the break shows it
    // just once however many more follow.
    if (taken == kMaxNutrients) {
      platform::ShowMessage(QStringLiteral("You can only select a maximum of %1 nutrients.").arg(kMaxNutrients),
                            platform::PromptIcon::None);
      break;
    }
    m_nutrients.Add(key, NutrientOpEqual, 0.0);
    ++taken;
  }
  for (int i = 0; i < m_nutrients.GetCount(); ++i) {
    CNutrientSearchCriterion* now = m_nutrients.GetAt(i);
    if (const CNutrientSearchCriterion* kept = before.FindByKey(now->GetKey())) {
      now->SetOperator(kept->GetOperator());
      now->SetValue(kept->GetValue());
    }
  }
}

void CNutrientSearchPresenter::SetOperator(int row, int op) {
  // The grid reports row -1 for a cell without a record; a row that yields no criterion is
  // ignored.
  if (CNutrientSearchCriterion* criterion = m_nutrients.GetAt(row)) criterion->SetOperator(op);
}

void CNutrientSearchPresenter::SetAmountText(int row, const QString& text) {
  CNutrientSearchCriterion* criterion = m_nutrients.GetAt(row);
  if (!criterion) return;
  double amount = -1.0;
  // Set again after a failed parse, so that a value left behind by ParseQuantity cannot pass as an
  // amount.
  if (text.trimmed().isEmpty() || !ParseQuantity(text, amount)) amount = -1.0;
  criterion->SetValue(amount);
}

bool CNutrientSearchPresenter::CanSearch() const {
  for (int i = 0; i < m_nutrients.GetCount(); ++i)
    if (m_nutrients.GetAt(i)->GetValue() < 0) return false;
  return true;
}

QString CNutrientSearchPresenter::GetGroupsText() const {
  return CMoreSearchPresenter::GroupsText(m_criteria.GetIncludedGroups());
}

const SearchCriteria& CNutrientSearchPresenter::Accept() {
  m_criteria.SetSearchKind(SearchKindHiLo);
  m_criteria.SetOrSearch(m_groupRule);
  int limit = 0;
  // A blank text or "abc" gives 0 and so kUnlimited, as does "0"; "25" gives 25.
  if (!ReadWholeNumberText(m_limitText, limit)) limit = 0;
  m_criteria.SetResultLimit(limit < 1 ? kUnlimited : limit);
  CPreferences::SearchDialogChoices& memory = Memory();
  memory.keys2 = m_criteria.GetIncludedGroups();
  memory.nutrientSearch = m_criteria.IsOrSearch();
  memory.nutrientSearchText = m_nutrients.ToText().toStdString();
  memory.nutrientSearchLimit = m_criteria.GetResultLimit();
  return m_criteria;
}
