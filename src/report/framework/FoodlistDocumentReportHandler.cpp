/*
 * Carries out the edit commands on a foodlist shown as report rows: add, insert, modify, delete,
 * append a recipe, preview, open and drop. A row and its line are matched by item key, so each
 * command looks the line up in the list again instead of keeping pointers across a refresh. New
 * lines pass from the selection dialog through the modify dialog into the list, which takes
 * ownership if it accepts them. Changes then usually end in UpdateGrid, which marks the document
 * modified, refreshes the views and puts expanded rows and selection back.
 */
#include "report/framework/FoodlistDocumentReportHandler.h"

#include "app/TARQDocument.h"
#include "food/BaseFoodMeasure.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/ItemFactory.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "settings/InitSearchCriteria.h"
#include "util/NumberText.h"
#include "util/SearchCriteria.h"
#include "util/UPCText.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/WaitCursor.h"
#include "xml/IFoodlistDocumentReportCutCopyPasteHandler.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// FindRowByKey sees only the rows the grid shows, so the searches first open this many levels:
// three to select a row, four to find a drop target.
constexpr int kExpandAllLevels = 3;
constexpr int kDropExpandLevels = 4;
// These are the kinds given to InitSearchCriteria; QuickAddItem picks among the last three by the
// look of the typed text.
constexpr int kSearchName = 0;
constexpr int kSearchUPC = 8;
constexpr int kSearchWords = 9;
constexpr int kSearchNumber = 10;

// A food line made by a factory for a key: the factory answers a base food.
std::unique_ptr<CFoodlistItem> AsLine(std::unique_ptr<CBaseFoodInterface> made) {
  auto* line = dynamic_cast<CFoodlistItem*>(made.get());
  // When the cast fails, the object still belongs to the parameter and is freed on return.
  // Ownership is released only after the cast succeeded, so exactly one pointer owns the line at
  // the end.
  if (!line) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(line);
}

SearchCriteria MakeCriteria(int kind, int typeMask) {
  SearchCriteria criteria;
  InitSearchCriteria(criteria, kind, typeMask);
  return criteria;
}

// Clears the busy flag however a drop ends.
class BusyScope {
 public:
  explicit BusyScope(CFoodlistDocumentReportHandler& handler) : m_handler(handler) { m_handler.SetBusy(true); }
  ~BusyScope() { m_handler.SetBusy(false); }
  // A copy would clear the flag when it went, while the drop was still running.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  CFoodlistDocumentReportHandler& m_handler;
};

}  // namespace

CFoodlistDocumentReportHandler::CFoodlistDocumentReportHandler(IPrintReportView* view,
                                                               reportframework::FoodlistEditServices services)
    : CDocumentReportHandler(view) {
  SetServices(std::move(services));
}

// The sections' grids tell this handler they go (they hold it as a foodlist handler), so they
// go while it is still one.
CFoodlistDocumentReportHandler::~CFoodlistDocumentReportHandler() { DeleteSections(); }

// Callers may hand over only the services they want to replace; these four gaps are filled from
// the application's. JudgeFood is not filled in, which is why CreateItem tests it before calling
// it.
void CFoodlistDocumentReportHandler::SetServices(reportframework::FoodlistEditServices services) {
  const reportframework::FoodlistEditServices app = reportframework::AppFoodlistEditServices();
  if (!services.CreateItem) services.CreateItem = app.CreateItem;
  if (!services.MayReadItem) services.MayReadItem = app.MayReadItem;
  if (!services.LoadRecipe) services.LoadRecipe = app.LoadRecipe;
  if (!services.FindSubstitute) services.FindSubstitute = app.FindSubstitute;
  m_services = std::move(services);
}

// Mode 1 begins with both key lists empty, because RemoveMovedItems reads them in that mode and
// keys of an earlier move would make it spare or rekey the wrong lines. Other modes leave the
// lists alone.
void CFoodlistDocumentReportHandler::SetMoveMode(int mode) {
  m_moveMode = mode;
  if (mode == 1) {
    m_movedKeys.Clear();
    m_droppedRowKeys.Clear();
  }
}

// ---- Making lines ---------------------------------------------------------------------------

std::unique_ptr<CFoodlistItem> CFoodlistDocumentReportHandler::CreateItemFrom(const CFoodlistItem& source,
                                                                              const CFoodlistItem*) {
  // The second argument plays no part here. The new line takes only the key and amount of the
  // source, and null comes back when there is no item factory.
  CFoodlistItemFactory* factory = GetItemFactory();
  return factory ? m_services.CreateItem(source.GetObjectKey(), source.GetAmount(), *factory) : nullptr;
}

// Makes a line from the object's key alone; the caller sets the food, measure and amount itself,
// as AppendRecipeItems does.
std::unique_ptr<CFoodlistItem> CFoodlistDocumentReportHandler::CreateItemFor(const CBaseFoodInterface& object) {
  CFoodlistItemFactory* factory = GetItemFactory();
  return factory ? AsLine(factory->AllocItem(object.GetObjectKey())) : nullptr;
}

std::unique_ptr<CFoodlistItem> CFoodlistDocumentReportHandler::CreateNewItem(const ObjectKey& key,
                                                                             const CQuantityMeasure& amount) {
  CFoodlistItemFactory* factory = GetItemFactory();
  if (!factory) return nullptr;
  std::unique_ptr<CFoodlistItem> item = m_services.CreateItem(key, amount, *factory);
  // The test needs the finished line, since it looks into the line's own foodlist. A refused line
  // is freed here, after the message was shown.
  if (item && IsRecipeAddedToItself(*item)) return nullptr;
  return item;
}

std::unique_ptr<CFoodlistItem> CFoodlistDocumentReportHandler::CreateItem(const ObjectKey& key,
                                                                          const CQuantityMeasure& amount, int) {
  // The key comes from pasted or dropped text: only foods a list may hold, and only those the
  // user may read, are loaded at all.
  if (key.GetKey() <= 0 || (key.GetType() != ObjIngredient && key.GetType() != ObjRecipe)) return nullptr;
  // The type and read checks refuse silently, while the food check below explains its refusal in a
  // message. All three come before CreateNewItem, so a refused key never reaches the item service
  // from here.
  if (!m_services.MayReadItem(key)) return nullptr;
  // A key of one type with the type of another names two foods: refused with both.
  QString refusal;
  if (m_services.JudgeFood && !m_services.JudgeFood(key, refusal)) {
    platform::ShowMessage(refusal, platform::PromptIcon::Warning);
    return nullptr;
  }
  return CreateNewItem(key, amount);
}

// Guards against endless nesting: if recipe B already contains recipe A, adding B to A is refused
// with a message. A line without an inner foodlist, such as a plain food, cannot close such a
// circle and passes.
bool CFoodlistDocumentReportHandler::IsRecipeAddedToItself(const CFoodlistItem& item) {
  const CFoodlist* inner = item.GetFoodlist();
  CFoodlist* own = GetFoodlist();
  if (!inner || !own || !inner->ContainsFoodlist(*own)) return false;
  platform::ShowMessage(QLatin1String(kAddedToItselfText), platform::PromptIcon::Warning);
  return true;
}

// Null means no selection dialog, a cancelled selection or a line that could not be made;
// AddItemLoop ends on each of them. A chosen food starts with the amount 1 of the base measure.
std::unique_ptr<CFoodlistItem> CFoodlistDocumentReportHandler::SelectNewItem(const QString& searchText, int option,
                                                                             const SearchCriteria& criteria) {
  const auto& select = windowbase::GetItemDialogs().SelectItem;
  if (!select) return nullptr;
  ObjectKey key;
  if (!select(QLatin1String(kSelectCaption), searchText, option, criteria, key)) return nullptr;
  CQuantityMeasure amount;
  amount.Set(1.0, kBaseMeasureKey);
  return CreateNewItem(key, amount);
}

// A line that already names a foodlist gets mode 2 and keeps its position. Otherwise the position
// decides: -5 becomes mode 0 with position -1, while 4 stays 4 with mode 1. The position is
// changed in place, so callers must pass on the value they get back.
void CFoodlistDocumentReportHandler::GetInsertMode(const CFoodlistItem& item, int& position, int& mode) {
  if (item.GetFoodlistKey() > 0) {
    mode = 2;
  } else if (position < 0) {
    mode = 0;
    position = -1;
  } else {
    mode = 1;
  }
}

void CFoodlistDocumentReportHandler::PrepareNewItem(ReportModel&, CFoodlistItem& item) {
  // The dialog shows the amount as the quantity formatter writes it.
  CQuantityMeasure amount = item.GetAmount();
  // GetAmount's result is worked on as a local copy, so the line changes only when the normalizing
  // reports success.
  if (amount.NormalizeQuantityText()) item.SetAmount(amount);
}

// The dialog edits the line in place. With no dialog registered the answer is false, the same as a
// cancel.
bool CFoodlistDocumentReportHandler::ShowModifyDialog(CFoodlistItem& item) {
  const auto& modify = windowbase::GetItemDialogs().ModifyFoodlistItem;
  return modify && modify(item, GetDialogFoodlist(), QString());
}

// True means the list now owns the line and the caller's pointer is empty; after false the caller
// still owns it. The position is a copy, so what GetInsertMode does to it does not reach
// AddItemLoop, and a second try starts from the same place.
bool CFoodlistDocumentReportHandler::EditAndInsertItem(std::unique_ptr<CFoodlistItem>& item, int position, int) {
  if (!item || !ShowModifyDialog(*item)) return false;
  int mode = 3;
  GetInsertMode(*item, position, mode);
  CFoodlist* list = GetFoodlist();
  if (!list) return false;
  // The list takes the line only when it accepted it.
  return list->AddItem(item, mode, position) && !item;
}

CFoodlistItem* CFoodlistDocumentReportHandler::AddItemLoop(ReportModel& grid, const QString& searchText, int position,
                                                           int option, const SearchCriteria& criteria) {
  CFoodlistItem* inserted = nullptr;
  for (;;) {
    std::unique_ptr<CFoodlistItem> item = SelectNewItem(searchText, option, criteria);
    if (!item) break;
    PrepareNewItem(grid, *item);
    // Once the list takes the line, the owning pointer is empty, so the plain pointer for the
    // answer is taken beforehand.
    CFoodlistItem* candidate = item.get();
    if (EditAndInsertItem(item, position, 0)) {
      inserted = candidate;
      break;
    }
    // Cancelled or refused: the line goes and the selection opens again.
  }
  // Runs after a cancelled selection too, as the check concerns the document's food as a whole and
  // not the new line.
  WarnYieldAdjustments();
  return inserted;
}

// Only informs: the line just added stays even when the yield adjustments do not hold.
void CFoodlistDocumentReportHandler::WarnYieldAdjustments() {
  CReportDocumentHandler* adaptor = GetReportDocumentHandler();
  CBaseFoodInterface* food = adaptor ? adaptor->GetDocumentObject() : nullptr;
  if (food && food->HasYieldAdjustment() && !food->CheckYieldAdjustments())
    platform::ShowMessage(QLatin1String(kYieldsInvalidText), platform::PromptIcon::None);
}

// ---- Commands -------------------------------------------------------------------------------

void CFoodlistDocumentReportHandler::AddWithCriteria(ReportModel& grid, const QString& searchText, int option,
                                                     const SearchCriteria& criteria) {
  CFoodlistItem* item = AddItemLoop(grid, searchText, -1, option, criteria);
  if (!item) return;
  // The key is read before the refresh, and the container is noted in the keeper before UpdateGrid
  // saves and restores the expanded rows, so that the new line's parent can be shown open.
  const int key = item->GetItemKey();
  if (CFoodlist* list = GetFoodlist()) KeepContainerExpanded(*list, *item);
  UpdateGrid(grid, key);
}

void CFoodlistDocumentReportHandler::AddItem(ReportModel& grid, const QString& searchText) {
  AddWithCriteria(grid, searchText, 1, MakeCriteria(kSearchName, kRecipesAndIngredients));
}

void CFoodlistDocumentReportHandler::AddItemByCriteria(ReportModel& grid, const QString& searchText,
                                                       const SearchCriteria& criteria) {
  AddWithCriteria(grid, searchText, 0, criteria);
}

// The UPC test comes first, so digits that pass as a UPC are not searched as a food number. A
// decimal point rules out the number search: 1.5 is searched as words, 15 as a number unless it
// passes as a UPC.
void CFoodlistDocumentReportHandler::QuickAddItem(ReportModel& grid, const QString& text) {
  int kind = kSearchWords;
  if (IsUPCText(text))
    kind = kSearchUPC;
  else if (IsNumericText(text) && !HasDecimalPoint(text))
    kind = kSearchNumber;
  AddItemByCriteria(grid, text, MakeCriteria(kind, kRecipesAndIngredients));
}

void CFoodlistDocumentReportHandler::KeepContainerExpanded(CFoodlist& foodlist, const CFoodlistItem& item) {
  // A line directly in this list has no container row to keep open.
  if (item.GetFoodlistKey() == foodlist.GetKey()) return;
  int index = 0;
  const CFoodlistItem* container = foodlist.FindItemByFoodKey(item.GetFoodlistKey(), index, true);
  if (!container) return;
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  if (!keeper.HasKey(container->GetItemKey())) keeper.AddKey(container->GetItemKey());
}

// Tells whether a line may be edited here. It is false only when a recipe inside this list holds
// the line, and then the container is set. The container is also set for a meal or day, where the
// answer is true, so callers must test the answer and not the container. A line whose holder is
// not found counts as editable.
bool CFoodlistDocumentReportHandler::IsItemInThisList(const CFoodlistItem& item, CFoodlistItem** container) {
  if (container) *container = nullptr;
  CFoodlist* list = GetFoodlist();
  if (!list || item.GetFoodlistKey() == list->GetKey()) return true;
  int index = 0;
  CFoodlistItem* holder = list->FindItemByFoodKey(item.GetFoodlistKey(), index, true);
  if (container) *container = holder;
  // Lines of a nested meal or day are edited here; lines of a nested recipe are not.
  return !(holder && holder->GetKeyType() == ObjRecipe);
}

// True means the user said yes, whether or not the container could then be opened. No is the
// default answer.
bool CFoodlistDocumentReportHandler::OfferOpenContainer(CFoodlistItem& container) {
  const QString name = container.GetName(0);
  const QString question = QString(QLatin1String(kOpenContainerText)).replace(QLatin1String("%1"), name);
  if (platform::AskYesNo(question, platform::PromptAnswer::No) != platform::PromptAnswer::Yes) return false;
  OpenItem(container);
  return true;
}

bool CFoodlistDocumentReportHandler::ModifyItem(ReportModel& grid, CFoodlistItem& item) {
  CFoodlistItem* container = nullptr;
  if (IsItemInThisList(item, &container)) {
    // ModifyOrInsert changes the pointer it is given to the line that took the old one's place,
    // hence a local pointer.
    CFoodlistItem* edited = &item;
    return ModifyOrInsert(grid, QString(), edited, 0);
  }
  if (container) OfferOpenContainer(*container);
  return false;
}

// Mode 0 edits the line and mode 1 inserts a new one at its index; any other mode changes nothing
// and answers false. On return the item pointer names the edited or inserted line. A cancelled
// insert sets it to null, whereas a cancelled edit leaves it as it was.
bool CFoodlistDocumentReportHandler::ModifyOrInsert(ReportModel& grid, const QString& searchText, CFoodlistItem*& item,
                                                    int mode) {
  CFoodlist* list = GetFoodlist();
  if (!list || !item) return false;
  int index = -1;
  list->FindItemByItemKey(item->GetItemKey(), index, true);
  bool done = false;
  if (mode == 0) {
    // The dialog edits a copy; the copy keeps the item key and so takes the line's place.
    std::unique_ptr<CFoodlistItem> copy = AsLine(item->Clone());
    if (!copy) return false;
    // A line whose food could not be loaded is offered a substitute before the dialog opens. Only
    // the copy is changed, so cancelling the dialog leaves the list's line untouched.
    if (!copy->IsLoaded()) OfferSubstitution(copy);
    CFoodlistItem* edited = copy.get();
    done = EditAndInsertItem(copy, index, 0);
    if (done) item = edited;
  } else if (mode == 1) {
    // The new line gets the index of the given line, which puts it before that line.
    item = AddItemLoop(grid, searchText, index, 1, MakeCriteria(kSearchName, kRecipesAndIngredients));
    done = item != nullptr;
  }
  if (done)
    if (CTARQDocument* document = GetDocument()) document->SetModifiedFlag(true);
  return done;
}

void CFoodlistDocumentReportHandler::OfferSubstitution(std::unique_ptr<CFoodlistItem>& item) {
  const int substituteKey = m_services.FindSubstitute(item->GetKey());
  CFoodlist* list = GetFoodlist();
  CFoodlistItemFactory* factory = GetItemFactory();
  if (substituteKey <= 0 || !list || !factory) return;
  const int listType = list->GetObjectType();
  if (listType != ObjPersonDietLog && listType != ObjRecipe) return;
  // The substitute differs only in its food key; yield key and type come from the line it
  // replaces.
  const ObjectKey key(substituteKey, item->GetYieldKey(), item->GetKeyType());
  std::unique_ptr<CFoodlistItem> substitute = m_services.CreateItem(key, item->GetAmount(), *factory);
  if (!substitute) return;
  const auto& handle = windowbase::GetItemDialogs().HandleSubstitution;
  const int code = listType == ObjPersonDietLog ? 7 : 2;
  // Only the answer 1 accepts the substitute; without a dialog the line stays as it is.
  if (!handle || handle(item.get(), substitute.get(), code, m_dialogParent) != 1) return;
  // The copy takes the substitute's food and keeps the rest of the line: its key, place, amount
  // and note, and in a diet log its day and meal.
  std::unique_ptr<CBaseFoodInterface> food = substitute->IsLoaded() ? substitute->GetFood()->Clone() : nullptr;
  // This check stands before the key is set, so the line never ends up with the new key and the
  // old food.
  if (!food) return;
  item->SetObjectKey(substitute->GetObjectKey());
  item->SetFood(std::move(food));
}

void CFoodlistDocumentReportHandler::ModifySelected(ReportModel& grid) {
  CFoodlistItem* item = GetSelectedItem(grid, 0);
  if (!item) return;
  // The key is read before the edit, because a copy with the same key replaces the line and the
  // old pointer must not be used afterwards.
  const int key = item->GetItemKey();
  if (ModifyItem(grid, *item)) UpdateGrid(grid, key);
}

void CFoodlistDocumentReportHandler::InsertBeforeSelected(ReportModel& grid, const QString& searchText) {
  CFoodlistItem* item = GetSelectedItem(grid, 0);
  if (!item) return;
  CFoodlistItem* container = nullptr;
  if (!IsItemInThisList(*item, &container)) {
    if (container) OfferOpenContainer(*container);
    return;
  }
  // Goes in as the selected line, whose index ModifyOrInsert needs, and comes out as the new line.
  CFoodlistItem* inserted = item;
  if (ModifyOrInsert(grid, searchText, inserted, 1) && inserted) UpdateGrid(grid, inserted->GetItemKey());
}

void CFoodlistDocumentReportHandler::DeleteSelected(ReportModel& grid, bool ask) {
  if (ask && platform::AskYesNo(QLatin1String(kDeleteQuestion), platform::PromptAnswer::No, QString(),
                                platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return;
  windowbase::WaitCursor wait;
  // The grid is refreshed only after the loop, so the selected rows keep their numbers while lines
  // leave the list.
  const int count = GetSelectedCount(grid);
  if (count == 0) return;
  bool removed = false;
  for (int i = 0; i < count; ++i) {
    CFoodlistItem* item = GetSelectedItem(grid, i);
    // A row whose key the list no longer holds is passed over.
    if (!item) continue;
    CFoodlistItem* container = nullptr;
    // A line inside a nested recipe ends the deletion. With three rows selected and the second in
    // such a recipe, the first is removed, the user is offered the recipe, the third stays and the
    // grid is refreshed. If nothing was removed yet, the method returns without marking the
    // document modified.
    if (!IsItemInThisList(*item, &container) && container) {
      OfferOpenContainer(*container);
      if (!removed) return;
      break;
    }
    RemoveItem(grid, *item);
    removed = true;
  }
  UpdateGrid(grid);
}

void CFoodlistDocumentReportHandler::PreviewSelected(ReportModel& grid) {
  CFoodlistItem* item = GetSelectedItem(grid, 0);
  if (!item || !item->IsLoaded()) return;
  const int type = item->GetKeyType();
  if (type != ObjIngredient && type != ObjRecipe) return;
  const auto& preview = windowbase::GetItemDialogs().PreviewItem;
  const ObjectKey key = item->GetFood()->GetObjectKey();
  // The read right is asked for the food's own key, just before the preview opens.
  if (preview && m_services.MayReadItem(key)) preview(key, m_dialogParent);
}

// A line without a loaded food, or a day's line, opens nothing and still answers true. False means
// there is no open dialog or it reported failure.
bool CFoodlistDocumentReportHandler::OpenItem(CFoodlistItem& item) {
  if (!item.IsLoaded() || item.GetKeyType() == ObjPersonIntake) return true;
  const auto& open = windowbase::GetItemDialogs().OpenItemByKey;
  return open && open(item.GetFood()->GetObjectKey());
}

void CFoodlistDocumentReportHandler::OpenSelected(ReportModel& grid) {
  if (CFoodlistItem* item = GetSelectedItem(grid, 0)) OpenItem(*item);
}

// Copies a recipe's lines into this list instead of adding the recipe as one line. A temporary
// line lets the user enter the amount in the usual dialog; it is never added to the list itself.
void CFoodlistDocumentReportHandler::AppendRecipeItems() {
  const auto& select = windowbase::GetItemDialogs().SelectItem;
  const auto& modify = windowbase::GetItemDialogs().ModifyFoodlistItem;
  CFoodlist* list = GetFoodlist();
  if (!select || !modify || !list) return;
  ObjectKey key;
  if (!select(QLatin1String(kSelectRecipeCaption), QString(), 1, MakeCriteria(kSearchName, SearchMaskRecipe), key))
    return;
  std::unique_ptr<CRecipe> recipe = m_services.LoadRecipe(key);
  if (!recipe) return;
  std::unique_ptr<CFoodlistItem> item = CreateItemFor(*recipe);
  if (!item) return;
  // The line weighs the recipe as one 100 g piece; its amount is one serving to begin with.
  item->SetFood(recipe->Clone());
  item->AddMeasure(CBaseFoodMeasure(1.0, kBaseMeasureKey, 100.0, false));
  item->SetAmountQuantity(1.0);
  item->SetAmountMeasureKey(kServingMeasureKey);
  QString prompt = QLatin1String(kAppendPrompt);
  AppendScalePrompt(prompt);
  if (!modify(*item, GetDialogFoodlist(), prompt)) return;
  // The items come as the amount holds them: none of the whole counted twice, nothing of 0.
  MakeListHoldAmount(*recipe, item->GetAmount());
  {
    windowbase::WaitCursor wait;
    for (int i = 0; i < recipe->GetItemCount(); ++i) {
      std::unique_ptr<CFoodlistItem> added = CreateItemFrom(*recipe->GetItem(i), item.get());
      // A line that cannot be made is skipped, but a recipe containing this list or a refusal by
      // the list stops the loop. Lines added before that stay.
      if (!added) continue;
      if (IsRecipeAddedToItself(*added)) break;
      if (!list->AddItem(added, 0, -1) || added) break;
    }
  }
  // There is no grid at hand for UpdateGrid, so the document is marked and the views refreshed
  // directly, without saving the expanded rows.
  if (CTARQDocument* document = GetDocument()) {
    document->SetModifiedFlag(true);
    document->UpdateAllViews(nullptr, kUpdateHint);
  }
}

void CFoodlistDocumentReportHandler::RemoveMovedItems(ReportModel& grid, const CLongVector& keys) {
  bool changed = false;
  CFoodlist* list = GetFoodlist();
  for (int i = 0; i < keys.GetCount(); ++i) {
    if (m_moveMode == 1 && m_droppedRowKeys.Contains(keys.GetAt(i))) continue;
    if (!RemoveItemByKey(grid, keys.GetAt(i))) continue;
    changed = true;
    if (m_moveMode == 1 && i < m_movedKeys.GetCount() && list) {
      int index = -1;
      if (CFoodlistItem* copy = list->FindItemByItemKey(m_movedKeys.GetAt(i), index, true))
        copy->SetItemKey(keys.GetAt(i));
    }
  }
  if (changed) UpdateGrid(grid);
}

bool CFoodlistDocumentReportHandler::RemoveItemByKey(ReportModel&, int itemKey) {
  CFoodlist* list = GetFoodlist();
  // A negative answer from the list means that no line had the key.
  return list && list->RemoveItemByItemKey(itemKey, true) >= 0;
}

int CFoodlistDocumentReportHandler::RemoveItem(ReportModel& grid, CFoodlistItem& item) {
  // Read before the removal, after which the line must not be used.
  const int key = item.GetItemKey();
  RemoveItemByKey(grid, key);
  return key;
}

// Pastes dropped text next to the target row and answers 1 when the first pasted line with a valid
// key is found in the list, else 0. The expansion is saved before the levels are opened for the
// search, and each way out below restores it once.
int CFoodlistDocumentReportHandler::DropOnRow(ReportModel& grid, int targetKey, bool above, const QByteArray& text,
                                              clipboard::IFoodlistDocumentReportCutCopyPasteHandler& clipboardHandler) {
  CFoodlist* list = GetFoodlist();
  if (targetKey <= 0 || !list) return 0;
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  const int token = keeper.SaveExpandedReportRows(grid);
  int result = 0;
  {
    // The scope ends before the rows of a refused drop are restored, so the busy flag covers the
    // search and the paste only.
    BusyScope busy(*this);
    grid.ExpandLevels(kDropExpandLevels);
    ReportRecord* row = FindRowByKey(grid, targetKey);
    if (row) {
      // The target becomes the selected row before the paste.
      grid.SelectRecord(row, true);
      grid.SetFocusedRecord(row);
      grid.NotifyStateChanged();
      int index = -1;
      CFoodlistItem* target = list->FindItemByItemKey(targetKey, index, true);
      CFoodlistItem* container = nullptr;
      if (!target) {
        row = nullptr;
      } else if (!IsItemInThisList(*target, &container)) {
        if (container) OfferOpenContainer(*container);
        row = nullptr;
      } else {
        // The row's index places the lines among the row's own neighbours. A day's or meal's
        // row holds the lines instead: they go to its end, as a paste with the row selected.
        const bool holder = target->GetKeyType() == ObjPersonIntake || target->GetKeyType() == ObjPersonMeal;
        // For a target at index 3, a drop above pastes at 3 and a drop below at 4; on a day or
        // meal the position is -1 either way.
        const int position = holder ? -1 : above ? index : index + 1;
        CLongVector pasted;
        clipboardHandler.PasteText(*this, text, pasted, position);
        // Remembered so that RemoveMovedItems does not delete the lines that have just arrived.
        if (m_moveMode == 1) m_droppedRowKeys.Append(pasted);
        for (int i = 0; i < pasted.GetCount(); ++i) {
          // Keys of 0 or less stand for no line. Only the first valid key is looked up and
          // selected, then the loop ends.
          if (pasted.GetAt(i) <= 0) continue;
          int found = -1;
          if (list->FindItemByItemKey(pasted.GetAt(i), found, true)) {
            if (CTARQDocument* document = GetDocument()) document->SetModifiedFlag(true);
            // The paste refilled the grid; the saved expansion comes back before the selection.
            keeper.RestoreExpandedReportRows(grid, token);
            SelectRowByKey(grid, pasted.GetAt(i));
            result = 1;
          }
          break;
        }
      }
    }
  }
  if (result == 0) {
    // A refused drop leaves the rows expanded as they were.
    grid.ExpandAll(false);
    keeper.RestoreExpandedReportRows(grid, token);
  }
  return result;
}

// ---- Availability -------------------------------------------------------------------------------

int CFoodlistDocumentReportHandler::GetSelectedItemType(ReportModel& grid) {
  // The answer is 0 when no row is selected or the row's key has no line in the list.
  const CFoodlistItem* item = GetSelectedItem(grid, 0);
  return item ? item->GetObjectKey().GetType() : 0;
}

// Mirrors the checks of PreviewSelected except for the read right, which is asked only when the
// command runs.
bool CFoodlistDocumentReportHandler::CanPreview(ReportModel& grid) {
  const CFoodlistItem* item = GetSelectedItem(grid, 0);
  return windowbase::GetItemDialogs().PreviewItem && item && item->IsLoaded() &&
         (item->GetKeyType() == ObjIngredient || item->GetKeyType() == ObjRecipe);
}

bool CFoodlistDocumentReportHandler::CanOpen(ReportModel& grid) {
  return windowbase::GetItemDialogs().OpenItemByKey && GetSelectedItem(grid, 0) != nullptr;
}

// Needs both dialogs, since AppendRecipeItems first selects the recipe and then asks for its
// amount.
bool CFoodlistDocumentReportHandler::CanAppendRecipe() {
  const auto& dialogs = windowbase::GetItemDialogs();
  return dialogs.SelectItem && dialogs.ModifyFoodlistItem && GetFoodlist() != nullptr;
}

// ---- Rows -------------------------------------------------------------------------------------

CFoodlistItem* CFoodlistDocumentReportHandler::GetSelectedItem(ReportModel& grid, int n) {
  // The selection is read anew on each call and n counts within it. The line is looked up by the
  // row's key, so the answer is null for an n out of range and for a row whose line has left the
  // list.
  const std::vector<ReportRecord*> selected = grid.GetSelectedRecords();
  CFoodlist* list = GetFoodlist();
  if (!list || n < 0 || n >= static_cast<int>(selected.size())) return nullptr;
  int index = -1;
  return list->FindItemByItemKey(RowKey(*selected[static_cast<size_t>(n)]), index, true);
}

int CFoodlistDocumentReportHandler::GetSelectedCount(ReportModel& grid) {
  return static_cast<int>(grid.GetSelectedRecords().size());
}

void CFoodlistDocumentReportHandler::ClearSelection(ReportModel& grid) { grid.ClearSelection(); }

// Finds a row only if the grid currently shows it; a row under a folded parent gives null, so
// callers expand the levels first.
ReportRecord* CFoodlistDocumentReportHandler::FindRowByKey(ReportModel& grid, int key) {
  for (const reportframework::ReportVisibleRow& row : grid.GetVisibleRows())
    if (row.record && RowKey(*row.record) == key) return row.record;
  return nullptr;
}

void CFoodlistDocumentReportHandler::SelectRowByKey(ReportModel& grid, int key) {
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  const int token = keeper.SaveExpandedReportRows(grid);
  grid.ExpandLevels(kExpandAllLevels);
  ReportRecord* row = FindRowByKey(grid, key);
  // Restored before the test for a missing row, so a key that is not found leaves the expansion as
  // it was.
  keeper.RestoreExpandedReportRows(grid, token);
  if (!row) return;
  // The restore may have folded the row's parents away: open them again.
  if (ReportRecord* parent = row->GetParent()) {
    parent->SetExpanded(true);
    if (ReportRecord* grand = parent->GetParent()) grand->SetExpanded(true);
  }
  grid.SelectRecord(row, true);
  grid.SetFocusedRecord(row);
  grid.NotifyStateChanged();
}

// Every call marks the document modified, so it is meant for after a change. The expansion is
// saved before the views refresh and restored after it, and the selection comes last because it
// needs the new rows. A select key of 0 or less selects nothing.
void CFoodlistDocumentReportHandler::UpdateGrid(ReportModel& grid, int selectKey) {
  CTARQDocument* document = GetDocument();
  if (document) document->SetModifiedFlag(true);
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  const int token = keeper.SaveExpandedReportRows(grid);
  if (document) document->UpdateAllViews(nullptr, kUpdateHint);
  keeper.RestoreExpandedReportRows(grid, token);
  if (selectKey > 0) SelectRowByKey(grid, selectKey);
}

// ---- The clipboard handlers' questions ----------------------------------------------------------

int CFoodlistDocumentReportHandler::GetSelectedCount() const {
  // The clipboard handlers pass no grid, so these versions use the handler's own; without one,
  // nothing counts as selected.
  return m_grid ? static_cast<int>(m_grid->GetSelectedRecords().size()) : 0;
}

CFoodlistItem* CFoodlistDocumentReportHandler::GetSelectedItem(int index) const {
  // The cast lets this const version share the lookup that takes a grid.
  auto* self = const_cast<CFoodlistDocumentReportHandler*>(this);
  return m_grid ? self->GetSelectedItem(*m_grid, index) : nullptr;
}

// Refreshes only: the modified flag and the expanded rows are left to the caller, unlike in
// UpdateGrid.
void CFoodlistDocumentReportHandler::UpdateViews(int hint) {
  if (CTARQDocument* document = GetDocument()) document->UpdateAllViews(nullptr, hint);
}
