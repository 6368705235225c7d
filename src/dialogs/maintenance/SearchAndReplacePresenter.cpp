/*
 * Runs a search and replace from the choice of the two items to the closing message. Choose turns
 * a text into a stored record, for the original or for the replacement; Accept then checks both
 * records and the place, counts the documents concerned, asks twice and replaces. The count and
 * the replacement are two separate calls with the same arguments, so their answers can differ, and
 * each message reports what its own answer left out.
 */
#include "dialogs/maintenance/SearchAndReplacePresenter.h"

#include "app/SearchReplaceService.h"
#include "platform/Prompt.h"
#include "settings/InitSearchCriteria.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"
#include "util/SearchCriteria.h"
#include "util/UPCText.h"
#include "windowbase/ItemDialogs.h"

namespace {

const QString kCaption = QStringLiteral("Search and Replace");

// The documents named, the first ten, and how many more there are.
QString Named(const QStringList& names) {
  constexpr int kShown = 10;
  // With 12 names this joins the first 10 and the next line adds " and 2 more"; with 10 or fewer
  // nothing is added.
  QString out = names.mid(0, kShown).join(QStringLiteral(", "));
  if (names.size() > kShown) out += QStringLiteral(" and %1 more").arg(names.size() - kShown);
  return out;
}

// Each part starts with a blank line, so the note can be put straight after a message; it is empty
// when nothing was skipped. The names are filled in last, so a percent sign in a name is not taken
// for a place marker.
QString SkippedNote(const searchreplace::ReplaceAnswer& answer) {
  QString note;
  if (answer.SkippedOpenHere > 0)
    note += QStringLiteral("\n\n%1 document(s) open in this program are left out: close them to include them: %2.")
                .arg(answer.SkippedOpenHere)
                .arg(Named(answer.SkippedOpenHereNames));
  if (answer.SkippedLocked > 0)
    note += QStringLiteral("\n\n%1 document(s) in use are left out: %2.")
                .arg(answer.SkippedLocked)
                .arg(Named(answer.SkippedLockedNames));
  if (answer.SkippedAccess > 0)
    note += QStringLiteral("\n\n%1 document(s) you may not change are left out: %2.")
                .arg(answer.SkippedAccess)
                .arg(Named(answer.SkippedAccessNames));
  return note;
}

}  // namespace

// With a mode other than 1 or 2 the place stays at -1 and the user has to choose it.
CSearchAndReplacePresenter::CSearchAndReplacePresenter(int mode) : m_mode(mode) {
  if (mode == 1)
    m_replaceIn = searchreplace::kReplaceInRecipes;
  else if (mode == 2)
    m_replaceIn = searchreplace::kReplaceInBoth;
  m_choose = [](const QString& caption, const QString& text, const SearchCriteria& criteria, ObjectKey& key) {
    // The slot is looked up at each choice, not when the presenter is made. While it is unset, a
    // choice ends like a cancelled one.
    const auto& select = windowbase::GetItemDialogs().SelectItem;
    return select && select(caption, text, 0, criteria, key);
  };
}

SearchCriteria CSearchAndReplacePresenter::ChoiceCriteria(const QString& text, bool userCode) {
  SearchCriteria criteria;
  InitSearchCriteria(criteria, SearchKindNames, SearchMaskRecipe | SearchMaskIngredient);
  // The order decides: the user code wins over what the text looks like, and a text that passes as
  // a UPC is not tried as a plain number. "12.5" has a decimal point and stays a search by name.
  if (userCode)
    criteria.SetSearchKind(SearchKindUserCode);
  else if (IsUPCText(text))
    criteria.SetSearchKind(SearchKindUPC);
  else if (IsNumericText(text) && !HasDecimalPoint(text))
    criteria.SetSearchKind(SearchKindTarqCode);
  return criteria;
}

bool CSearchAndReplacePresenter::Choose(bool replacement, const QString& text, bool userCode) {
  ObjectKey key;
  if (!m_choose(QStringLiteral("Select Recipe or Ingredient"), text, ChoiceCriteria(text, userCode), key)) return false;
  searchreplace::ReplaceItem item;
  QString errorText;
  // The item is loaded into a local record first, so an error leaves the earlier choice in place.
  if (!searchreplace::DescribeItem(key, item, errorText)) {
    platform::ShowMessage(QStringLiteral("Error loading Item\n\n") + errorText, platform::PromptIcon::Error);
    return false;
  }
  (replacement ? m_replacement : m_original) = item;
  return true;
}

bool CSearchAndReplacePresenter::Accept() {
  // A key below 1 marks a record that has not been chosen.
  if (m_original.Key < 1 || m_replacement.Key < 1) {
    platform::ShowMessage(QStringLiteral("You must select both an original and replacement item before continuing"),
                          platform::PromptIcon::None, QStringLiteral("Invalid"));
    return false;
  }
  const std::vector<int> kinds = searchreplace::ListKindsOf(m_replaceIn);
  if (kinds.empty()) {
    platform::ShowMessage(QStringLiteral("Choose where to replace: Recipe, Person or Both."),
                          platform::PromptIcon::None, QStringLiteral("Invalid"));
    return false;
  }
  // This pass only counts; its number goes into the question below.
  const searchreplace::ReplaceAnswer count = searchreplace::CountReplacements(m_original, m_replacement, kinds);
  if (!count.Ok) {
    platform::ShowMessage(
        QStringLiteral("The uses of \"%1\" could not be counted.\n\n%2").arg(m_original.Name, count.ErrorText),
        platform::PromptIcon::Error, QStringLiteral("Error"));
    return false;
  }
  // The skipped documents are named here too, since they may be the reason that nothing is left to
  // replace.
  if (count.Count < 1) {
    platform::ShowMessage(WrapText(QStringLiteral("\"%1\" is not found in any documents where \"%2\" can replace it")
                                       .arg(m_original.Name, m_replacement.Name),
                                   80) +
                              SkippedNote(count),
                          platform::PromptIcon::None, kCaption);
    return false;
  }
  if (platform::AskYesNo(WrapText(QStringLiteral("This will replace \"%1\" with \"%2\" in %3 documents, continue?")
                                      .arg(m_original.Name, m_replacement.Name)
                                      .arg(count.Count),
                                  80) +
                             SkippedNote(count),
                         platform::PromptAnswer::No, kCaption) != platform::PromptAnswer::Yes)
    return false;
  // No to this question closes the dialog without a change, while No to the one before returns
  // false and keeps it open.
  if (platform::AskYesNo(QStringLiteral("These changes are irreversible. Are you sure you wish to make these changes?"),
                         platform::PromptAnswer::No, QStringLiteral("Substitute?")) != platform::PromptAnswer::Yes)
    return true;
  // The result is judged by its own count, not by the earlier one. The dialog closes after an
  // error as well.
  const searchreplace::ReplaceAnswer done = searchreplace::ReplaceItems(m_original, m_replacement, kinds);
  if (!done.Ok)
    platform::ShowMessage(done.ErrorText, platform::PromptIcon::None, QStringLiteral("Error"));
  else
    platform::ShowMessage(ReplacedText(done));
  return true;
}

QString CSearchAndReplacePresenter::ReplacedText(const searchreplace::ReplaceAnswer& done) {
  return (done.Count > 0 ? QStringLiteral("Search and Replace successful!")
                         : QStringLiteral("No document was changed: every one that was to be is left out.")) +
         SkippedNote(done);
}
