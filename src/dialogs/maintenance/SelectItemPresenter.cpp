/*
 * Decides what the item selection searches for, what it lists and what becomes of the chosen rows,
 * without a window of its own. Each command builds its criteria and passes them to Search, which
 * runs the search function and keeps the found items and the text used; Fill then puts them into
 * the model. Buttons, export and print are worked out from the model, while the limit warnings
 * count the found items. Accepted or deleted rows are copied into the selection, so they outlast a
 * new search.
 */
#include "dialogs/maintenance/SelectItemPresenter.h"

#include <QFile>

#include "app/DocumentDeletion.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "platform/WritePath.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/RunReporting.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"
#include "util/UPCText.h"

namespace {

const QString kLegendAll = QStringLiteral(
    "F1 - Help             F2 - Preview           F3 - More Search    F4 - Name Only        F5 - Nutrient "
    "Search\r\nF6 - User Code    F7 - Recipe Only    F8 - Name/Code     F11 - USDA Code");
const QString kLegendPerson =
    QStringLiteral("F1 - Help             F2 - Preview           F3 - More Search    F8 - Name/Code");
const QString kLegendIngredient = QStringLiteral(
    "F1 - Help             F2 - Preview             F3 - More Search    F4 - Name Only        F5 - Nutrient "
    "Search\r\nF6 - User Code    F8 - Name/Code      F11 - USDA Code");

bool HasType(const CLongVector& types, int type) { return types.Contains(type); }

// A text of digits without a decimal point: the maker's or user code; a UPC text the UPC.
void AdjustKindForText(SearchCriteria& criteria, const QString& text, bool ingredients) {
  // A UPC is tried first because it is numeric too. "1234", if it is no UPC, becomes a code search
  // where ingredients are among the kinds and stays as it was for persons; "12.5" stays as it was
  // in either case.
  if (IsUPCText(text))
    criteria.SetSearchKind(SearchKindUPC);
  else if (IsNumericText(text) && !HasDecimalPoint(text) && ingredients)
    criteria.SetSearchKind(SearchKindTarqOrUserCode);
}

}  // namespace

CSelectItemPresenter::CSelectItemPresenter(Kind kind, int typeMask, const QString& searchText,
                                           const SearchCriteria& ownCriteria)
    : m_kind(kind), m_ownCriteria(ownCriteria), m_searchText(searchText) {
  // Here the kinds come from the item types in the caller's criteria, 1 for ingredients and 2 for
  // recipes, and the type mask is not used. With both types there are two entries in m_typeMasks,
  // not one joined mask.
  if (kind == Kind::RecipeOrIngredient) {
    const CLongVector types = ownCriteria.GetItemTypes();
    if (HasType(types, 1)) m_typeMasks.push_back(SearchMaskIngredient);
    if (HasType(types, 2)) m_typeMasks.push_back(SearchMaskRecipe);
  } else {
    m_typeMasks.push_back(typeMask);
    // Ingredient lists are long: they are not searched on opening.
    m_autoSearch = typeMask != SearchMaskIngredient;
  }
  m_model->SetListDialog(this);
  // Searching, access and deleting are held as functions, with the application's own services as
  // the defaults.
  m_search = [](const QString& text, const SearchCriteria& criteria, const CNutrientSearchCriteria* nutrients,
                CProxyBaseFoodList& results, bool& more, QString& errorText) {
    return itemselection::SearchWithCriteria(text, criteria, nutrients, results, more, errorText);
  };
  m_access = [](int key) { return itemselection::GetItemAccess(key); };
  m_delete = [](const std::vector<CProxyBaseFood>& rows) {
    std::vector<documentdeletion::DeletionItem> items;
    // Each row becomes a key and a name for the deletion, which runs between the opening and the
    // closing of one progress display.
    for (const CProxyBaseFood& row : rows) items.push_back({row.GetObjectKey(), row.GetName()});
    CIProgressDisplay* progress = util::RunReporting().OpenProgress(QStringLiteral("Deleting"));
    const int deleted = documentdeletion::DeleteDocuments(items, progress);
    util::RunReporting().CloseProgress();
    return deleted;
  };
}

// Null goes back to the presenter's own model. Rows already filled into the former model are not
// moved, so this belongs before the first search.
void CSelectItemPresenter::UseModel(BaseFoodTreeModel* model) {
  m_model = model ? model : &m_ownModel;
  m_model->SetListDialog(this);
}

bool CSelectItemPresenter::AllowsCodeColumns() const {
  if (m_kind == Kind::RecipeOrIngredient) return true;
  const int first = GetFirstTypeMask();
  return first == SearchMaskRecipe || first == SearchMaskIngredient;
}

QString CSelectItemPresenter::GetLegend() const {
  // Two separate entries, as for recipes and ingredients together, get the full legend.
  if (m_typeMasks.size() != 1) return kLegendAll;
  switch (m_typeMasks.front()) {
    case SearchMaskPerson:
      return kLegendPerson;
    case SearchMaskRecipe:
      return kLegendAll;
    case SearchMaskIngredient:
    case SearchMaskLabel:
      return kLegendIngredient;
    // A single entry that is none of these kinds has no legend.
    default:
      return QString();
  }
}

QString CSelectItemPresenter::GetOpenText() const {
  return m_kind == Kind::Delete ? QStringLiteral("Delete") : QStringLiteral("Select");
}

QString CSelectItemPresenter::GetCancelText() const {
  return m_kind == Kind::Delete ? QStringLiteral("Close") : QStringLiteral("&Cancel");
}

// Inert keys are those whose search makes no sense for the dialog's single kind, such as F7,
// recipes only, among persons. A key not listed here gives false, which does not mean that it has
// a search: OnFunctionKey still turns down those it does not know.
bool CSelectItemPresenter::IsKeyInert(int key) const {
  switch (key) {
    case F3:
      return !IsMoreShown();
    case F4:
      return IsSingleType(SearchMaskPerson);
    case F5:
      return IsSingleType(SearchMaskPerson) || IsSingleType(SearchMaskRecipe) || IsSingleType(SearchMaskLabel);
    case F7:
      return IsSingleType(SearchMaskPerson) || IsSingleType(SearchMaskIngredient) || IsSingleType(SearchMaskLabel) ||
             IsSingleType(SearchMaskActivity);
    case F11:
      return IsSingleType(SearchMaskPerson);
    default:
      return false;
  }
}

SearchCriteria CSelectItemPresenter::DefaultCriteria() const {
  SearchCriteria criteria;
  int mask = GetFirstTypeMask();
  if (m_kind == Kind::RecipeOrIngredient) {
    // The first mask would cover only one of the two kinds, so the mask is built from all the item
    // types: with types 1 and 2 it holds both ingredients and recipes.
    mask = 0;
    const CLongVector types = m_ownCriteria.GetItemTypes();
    if (HasType(types, 1)) mask |= SearchMaskIngredient;
    if (HasType(types, 2)) mask |= SearchMaskRecipe;
  }
  InitSearchCriteria(criteria, SearchKindAny, mask);
  // Set once more so that the kind is Any whatever InitSearchCriteria left in it; only the text
  // may change it after this.
  criteria.SetSearchKind(SearchKindAny);
  bool ingredients = false;
  for (int m : m_typeMasks) ingredients = ingredients || (m & SearchMaskIngredient);
  // Spaces around the text do not keep it from being taken as a code.
  AdjustKindForText(criteria, m_searchText.trimmed(), ingredients);
  return criteria;
}

bool CSelectItemPresenter::RunInitialSearch() {
  // Fill still builds the columns, so the dialog opens with a proper empty list.
  if (!m_autoSearch) {
    Fill();
    return false;
  }
  // A recipe or ingredient choice uses the caller's criteria unchanged, so a number typed there is
  // not turned into a code search. Unlike RunSearch, an empty first result brings no message.
  Search(m_searchText, m_kind == Kind::RecipeOrIngredient ? m_ownCriteria : DefaultCriteria());
  Fill();
  WarnSearchLimit();
  return true;
}

void CSelectItemPresenter::OnSearch() { RunSearch(DefaultCriteria()); }

// Returns true when a search ran, even one that found nothing; the dialog refreshes only then.
bool CSelectItemPresenter::OnFunctionKey(int key) {
  if (IsKeyInert(key)) return false;
  SearchCriteria criteria;
  switch (key) {
    case F4:
      criteria = DefaultCriteria();
      // Replaces the kind taken from the text, so "1234" is searched as a name here and as a user
      // code with F6.
      criteria.SetSearchKind(SearchKindName);
      break;
    case F6:
      criteria = DefaultCriteria();
      criteria.SetSearchKind(SearchKindUserCode);
      break;
    case F7:
      // F7 and F11 build their criteria afresh: they search recipes, or recipes and ingredients,
      // whatever kinds the dialog was opened for.
      InitSearchCriteria(criteria, SearchKindNames, SearchMaskRecipe);
      break;
    case F8:
      criteria = DefaultCriteria();
      break;
    case F11:
      InitSearchCriteria(criteria, SearchKindUSDACode, SearchMaskRecipe | SearchMaskIngredient);
      break;
    default:
      return false;
  }
  RunSearch(criteria);
  return true;
}

void CSelectItemPresenter::RunSearch(const SearchCriteria& criteria) {
  const int kind = criteria.GetSearchKind();
  const QString text = m_searchText.trimmed();
  // A text that is not a number cannot match one of these codes, so the list is emptied without a
  // search. An empty text does go through to the search.
  if ((kind == SearchKindTarqCode || kind == SearchKindUSDACode) && !text.isEmpty() && !IsNumericText(text)) {
    NoItemsFound();
    m_results.Clear();
    m_limitReached = false;
    Fill();
    return;
  }
  Search(m_searchText, criteria);
  if (m_results.GetCount() == 0) NoItemsFound();
  // The nutrient columns belong to the last nutrient search and are taken away when another kind
  // of search replaces its rows.
  if (m_model->GetShowNutrientColumns()) {
    m_model->SetShowNutrientColumns(false);
    m_model->BuildColumns();
  }
  Fill();
  WarnSearchLimit();
}

void CSelectItemPresenter::RunMoreSearch(const SearchCriteria& criteria, const QString& text) {
  // The text comes from the More dialog. Storing it keeps the searched text and the current text
  // equal, which EnterInSearchBoxOpens relies on.
  m_searchText = text;
  Search(m_searchText, criteria);
  Fill();
  WarnSearchLimit();
}

void CSelectItemPresenter::RunNutrientSearch(const SearchCriteria& criteria, const CNutrientSearchCriteria& nutrients,
                                             const QString& text) {
  m_searchText = text;
  Search(m_searchText, criteria, &nutrients);
  // The nutrients and the switch are set before Fill, because Fill builds the columns.
  m_model->SetNutrientCriteria(nutrients);
  m_model->SetShowNutrientColumns(true);
  Fill();
  // Measured against the limit in this search's own criteria, not the one in the preferences.
  WarnNutrientSearchLimit(criteria.GetResultLimit());
}

// The criteria are a copy, so the change for the delete dialog does not reach the caller's
// criteria.
void CSelectItemPresenter::Search(const QString& text, SearchCriteria criteria,
                                  const CNutrientSearchCriteria* nutrients) {
  // The delete dialog lists only what may be deleted, whatever the search.
  if (m_kind == Kind::Delete)
    criteria.SetSearchKind(criteria.GetSearchKind() == SearchKindUserCode ? SearchKindDeletablesUC
                                                                          : SearchKindDeletables);
  // Cleared first, so that nothing from an earlier search is left if this one fails. The searched
  // text is recorded in either case.
  m_results.Clear();
  m_limitReached = false;
  m_searchedText = text;
  QString errorText;
  if (!m_search(text, criteria, nutrients, m_results, m_limitReached, errorText)) {
    platform::ShowMessage(errorText, platform::PromptIcon::None);
    // A failed search may have left some items behind; they are dropped so that a partial list is
    // not shown as the result.
    m_results.Clear();
  }
}

void CSelectItemPresenter::Fill() {
  // Builds the columns before the rows go in, so that a change of columns shows with the new rows.
  m_model->BuildColumns();
  m_model->Fill(m_results, true);
}

void CSelectItemPresenter::NoItemsFound() { ShowStopShowInfoMessage(QStringLiteral("No Items Found")); }

void CSelectItemPresenter::WarnSearchLimit() const {
  // Items found, not grid rows: yields would warn long before the limit.
  const int limit = util::Preferences().GetSearchLimit();
  // Warns from one below the limit: with a limit of 500, 499 items are enough. The test for more
  // than 0 matters for a limit of 1 or less, where an empty result would otherwise pass as full.
  if (m_results.GetCount() > 0 && m_results.GetCount() >= limit - 1)
    ShowStopShowInfoMessage(QStringLiteral("The search stopped after reaching %1 items.\n\nYou may wish to refine "
                                           "your search or change the upper limit (see menu "
                                           "View>Preferences>Search>Search limit count)")
                                .arg(limit));
}

void CSelectItemPresenter::WarnNutrientSearchLimit(int limit) const {
  if (m_results.GetCount() > 0 && m_results.GetCount() >= limit - 1)
    ShowStopShowInfoMessage(QStringLiteral("The search stopped after reaching %1 items.\n\nYou may wish to refine "
                                           "your search or change the upper limit.")
                                .arg(limit));
}

CSelectItemPresenter::Buttons CSelectItemPresenter::GetButtons() const {
  Buttons buttons;
  // The items found: a recipe's yields are rows under it, not further items.
  const int items = m_model->rowCount();
  const bool any = items > 0;
  buttons.open = any;
  buttons.openIsDefault = any;
  // Needs both the caller's permission and a preview function that is really there.
  buttons.preview = any && m_previewAllowed && m_previewAvailable;
  buttons.print = any;
  buttons.exportList = any;
  buttons.countText = QStringLiteral("Total Items = %1").arg(items);
  return buttons;
}

bool CSelectItemPresenter::EnterInSearchBoxOpens() const {
  // The texts are compared exactly: after a search for "milk", "milk" opens and "milk " with a
  // space searches again. The delete dialog is left out, so Enter in its search box does not start
  // a deletion.
  return m_kind != Kind::Delete && m_searchedText == m_searchText && GetButtons().open;
}

bool CSelectItemPresenter::AllowsOpen(const itemselection::ItemAccess& access) {
  // The level counts only while security is on: level 0 is refused with security on and let
  // through with it off. Without a connection the answer is no in both cases.
  return access.Connected && (!access.SecurityOn || access.Level >= 1);
}

bool CSelectItemPresenter::CheckAccess(int itemKey) const {
  const itemselection::ItemAccess access = m_access(itemKey);
  // A lost connection refuses without the message below, which would blame the user's rights.
  if (!access.Connected) return false;
  if (AllowsOpen(access)) return true;
  platform::ShowMessage(QStringLiteral("You do not have access to this item."), platform::PromptIcon::Error);
  return false;
}

// All or nothing: one missing or refused row empties the selection and returns false, so the
// dialog does not close with part of the choice. Where only one row may be chosen, the rest are
// ignored and not checked.
bool CSelectItemPresenter::AcceptRows(const std::vector<const CProxyBaseFood*>& rows) {
  m_selection.clear();
  if (m_model->rowCount() == 0 || rows.empty()) return false;
  const size_t count = IsMultiSelect() ? rows.size() : 1;
  for (size_t i = 0; i < count; ++i) {
    if (!rows[i] || !CheckAccess(rows[i]->GetKey())) {
      m_selection.clear();
      return false;
    }
    // Copied, because the row belongs to the list and the selection is read after the dialog has
    // closed.
    m_selection.push_back(*rows[i]);
  }
  return true;
}

int CSelectItemPresenter::DeleteRows(const std::vector<const CProxyBaseFood*>& rows) {
  m_selection.clear();
  if (m_model->rowCount() == 0) return 0;
  // The rows are copied before the new search below replaces the list they came from. Missing rows
  // are skipped here and do not stop the others.
  for (const CProxyBaseFood* row : rows)
    if (row) m_selection.push_back(*row);
  if (m_selection.empty()) return 0;
  // No is the default answer, so a hasty Enter deletes nothing.
  if (platform::AskYesNo(QStringLiteral("This will permanently remove the items from the database.\nAre you sure "
                                        "want to delete these items?"),
                         platform::PromptAnswer::No, QString(),
                         platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return 0;
  const int deleted = m_delete(m_selection);
  // Searches again so that the deleted items leave the list. It uses the default criteria for the
  // current text, so a list found with a function key may come back with other rows.
  if (m_autoSearch) {
    Search(m_searchText, DefaultCriteria());
    if (m_limitReached) ShowStopShowInfoMessage(QStringLiteral("Search found more items than search limit allows."));
  }
  Fill();
  return deleted;
}

QString CSelectItemPresenter::ExportText() const {
  const int columns = m_model->columnCount();
  // Makes one line from a function that gives the text of a column: cells joined by tabs, ended by
  // CR LF. A cell without data gives an empty text, so the columns stay in step.
  auto line = [&](auto cell) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << cell(c);
    return cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  };
  // The headings come first, then each item followed at once by its yields: one recipe with two
  // yields makes four lines in all.
  QString text = line([&](int c) { return m_model->headerData(c, Qt::Horizontal).toString(); });
  for (int r = 0; r < m_model->rowCount(); ++r) {
    const QModelIndex item = m_model->index(r, 0);
    text += line([&](int c) { return m_model->index(r, c).data().toString(); });
    for (int y = 0; y < m_model->rowCount(item); ++y)
      text += line([&](int c) { return m_model->index(y, c, item).data().toString(); });
  }
  return text;
}

void CSelectItemPresenter::FillReportGrid(reportframework::IReportGrid& grid) const {
  reportframework::ReportModel& model = grid.GetModel();
  const int columns = m_model->columnCount();
  // The report gets the same columns in the same order as the list, with their current widths in
  // the model.
  for (int c = 0; c < columns; ++c)
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(
        c, m_model->headerData(c, Qt::Horizontal).toString(), m_model->Columns()[static_cast<size_t>(c)].width));
  auto fill = [&](reportframework::ReportRecord* record, const QModelIndex& index) {
    for (int c = 0; c < columns; ++c) record->AddItem(index.siblingAtColumn(c).data().toString());
  };
  for (int r = 0; r < m_model->rowCount(); ++r) {
    const QModelIndex item = m_model->index(r, 0);
    reportframework::ReportRecord* record = model.AddRecord();
    fill(record, item);
    for (int y = 0; y < m_model->rowCount(item); ++y)
      fill(record->AddChild(std::make_unique<reportframework::ReportRecord>()), m_model->index(y, 0, item));
    record->SetExpanded(true);
  }
  // Comes last, once all columns and records are in place.
  model.Populate();
}

// True only when the whole list was written. An empty list, a cancelled choice, a refused
// overwrite and a write error all give false, and only the write errors show a message.
bool CSelectItemPresenter::ExportList() {
  if (m_model->rowCount() == 0) return false;
  const platform::FileChoiceReply reply = platform::FileChoices().Choose(platform::FileChoiceRequest::Save(
      QStringLiteral("Export List"), QString(), QStringLiteral("Text Files(*.txt)|*.txt||"), QStringLiteral("txt")));
  if (reply.Cancelled()) return false;
  if (QFile::exists(reply.path) &&
      platform::AskYesNo(QStringLiteral("%1 already exists. Do you want to replace it?").arg(reply.path),
                         platform::PromptAnswer::No, QString(),
                         platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return false;
  QFile file;
  // The text is complete before the file is opened, since opening with Truncate empties a file
  // that is already there.
  const QByteArray bytes = ExportText().toUtf8();
  // Never through another user's link in a folder others may write (platform/WritePath.h).
  QString why;
  if (!platform::OpenForWriting(file, reply.path, QIODevice::WriteOnly | QIODevice::Truncate, why)) {
    platform::ShowMessage(QStringLiteral("Could not write data to %1: %2").arg(reply.path, why),
                          platform::PromptIcon::Warning);
    return false;
  }
  // Writes are buffered, so a full disk may show only at the flush; both the byte count and the
  // flush have to succeed.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    platform::ShowMessage(QStringLiteral("Could not write data to %1.").arg(reply.path), platform::PromptIcon::Warning);
    return false;
  }
  return true;
}
