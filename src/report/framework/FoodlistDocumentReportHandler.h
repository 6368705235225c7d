#pragma once
// The editing rules of the grid of a document whose item is a list of foods: the recipe's items
// or the days, meals and intakes of a person's diet log. The recipe and person handlers derive
// from it and answer the list, its adaptor and its item factory.
//
// The grid's rows are found by the item key that each row's first item carries. Every change
// ends in the same update step:
//   document modified; token = keeper.Save(grid); views updated (hint 0x10000001, the grid is
//   refilled); keeper.Restore(grid, token); the changed row selected by its key.
// The dialogs come through the slots of windowbase/ItemDialogs.h (an empty slot: the command
// is not available), the application's item services through FoodlistEditServices.
//
// It is also the report handler the clipboard handlers ask: pasted and dropped text names its
// foods by key, and each key is checked (an ingredient or a recipe, readable by the user, that
// loads, and no recipe holding the one being edited) before a line is made for it.
#include <QByteArray>
#include <QString>
#include <memory>

#include "food/QuantityMeasure.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/FoodlistEditServices.h"
#include "report/framework/IFoodlistDocumentReportHandler.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/TreeViewReportHandler.h"
#include "settings/InitSearchCriteria.h"
#include "util/LongVector.h"
#include "xml/ClipboardReportHandler.h"

class CBaseFoodInterface;
class CFoodlistItem;
class CRecipe;
class QWidget;
class SearchCriteria;

namespace clipboard {
class IFoodlistDocumentReportCutCopyPasteHandler;
}

namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

class CFoodlistDocumentReportHandler : public CDocumentReportHandler,
                                       public IFoodlistDocumentReportHandler,
                                       public clipboard::IClipboardReportHandler {
 public:
  static constexpr int kUpdateHint = 0x10000001;
  static constexpr int kBaseMeasureKey = CQuantityMeasure::kWholeItemKey;
  static constexpr int kServingMeasureKey = CQuantityMeasure::kServingKey;
  // The item types that a search for a food line finds.
  static constexpr int kRecipesAndIngredients = SearchMaskRecipe | SearchMaskIngredient;
  static constexpr const char* kSelectCaption = "Select Recipe or Ingredient";
  static constexpr const char* kSelectRecipeCaption = "Select Recipe";
  static constexpr const char* kAddedToItselfText =
      "You are attempting to add a recipe to itself which is not allowed.";
  static constexpr const char* kYieldsInvalidText =
      "Yield Adjustments are no longer valid. You may need to recalculate.";
  static constexpr const char* kOpenContainerText =
      "Items from %1 cannot be edited from this view. Do you want to open %1 so you can edit this item?";
  static constexpr const char* kDeleteQuestion = "Are you sure you want to delete the selected item(s)?";
  static constexpr const char* kAppendPrompt = "Enter quantity and measure to scale recipe. ";

  // Commands of the grid and the view.
  enum Command {
    CommandModifyItem = reportframework::kCommandModifyItem,
    CommandAddItem = reportframework::kCommandAddItem,
    CommandPreviewItem = reportframework::kCommandPreviewItem,
    CommandOpenItem = reportframework::kCommandOpenItem,
    CommandInsertItem = reportframework::kCommandInsertItem,
    CommandDeleteItem = reportframework::kCommandDeleteItem,
    CommandAppendRecipe = 32885,
  };

  // Empty services take the application's.
  explicit CFoodlistDocumentReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services = {});
  ~CFoodlistDocumentReportHandler() override;

  void SetServices(reportframework::FoodlistEditServices services);
  CTreeViewReportHandler& GetTreeViewHandler() { return m_treeView; }
  // The grid that the clipboard questions (selected rows) read; not owned.
  void SetGrid(reportframework::ReportModel* grid) { m_grid = grid; }
  reportframework::ReportModel* GetGrid() const { return m_grid; }
  // The window the item dialogs open over (may be null).
  void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }

  // ---- Drag and drop bookkeeping
  // 1 while items of this grid are moved: the copies dropped meanwhile are recorded.
  void SetMoveMode(int mode);
  int GetMoveMode() const { return m_moveMode; }
  void AddMovedKey(int key) { m_movedKeys.Add(key); }
  const CLongVector& GetMovedKeys() const { return m_movedKeys; }
  // Set while the view inserts dropped items.
  void SetBusy(bool busy) { m_busy = busy; }
  bool IsBusy() const { return m_busy; }

  // ---- What the recipe and person handlers change
  // A line of this list for the same food and amount as the source; null when it cannot be made.
  virtual std::unique_ptr<CFoodlistItem> CreateItemFrom(const CFoodlistItem& source, const CFoodlistItem* context);
  // A line of this list standing for the object.
  virtual std::unique_ptr<CFoodlistItem> CreateItemFor(const CBaseFoodInterface& object);
  virtual void AppendScalePrompt(QString& prompt) {}
  // 2 (replace the line of the same item key) for a line that already belongs to a list; else 0
  // (append, position -1) for a negative position, or 1 (insert before the position).
  virtual void GetInsertMode(const CFoodlistItem& item, int& position, int& mode);
  virtual void PrepareNewItem(reportframework::ReportModel& grid, CFoodlistItem& item);
  // The modify dialog on the line, then the line goes into the list; false when cancelled or
  // refused (the line stays the caller's).
  virtual bool EditAndInsertItem(std::unique_ptr<CFoodlistItem>& item, int position, int extra);
  // The list the modify dialog offers days and meals of; null for a recipe.
  virtual const CFoodlist* GetDialogFoodlist() { return nullptr; }
  virtual bool ModifyItem(reportframework::ReportModel& grid, CFoodlistItem& item);
  virtual bool RemoveItemByKey(reportframework::ReportModel& grid, int itemKey);
  virtual int RemoveItem(reportframework::ReportModel& grid, CFoodlistItem& item);

  // ---- Commands
  void AddItem(reportframework::ReportModel& grid, const QString& searchText);
  void AddItemByCriteria(reportframework::ReportModel& grid, const QString& searchText, const SearchCriteria& criteria);
  // F3, F5, F8 and the search field: the search kind follows the text (8 a UPC, 10 a whole
  // number, else 9).
  void QuickAddItem(reportframework::ReportModel& grid, const QString& text);
  void ModifySelected(reportframework::ReportModel& grid);
  void InsertBeforeSelected(reportframework::ReportModel& grid, const QString& searchText);
  void DeleteSelected(reportframework::ReportModel& grid, bool ask);
  void PreviewSelected(reportframework::ReportModel& grid);
  void OpenSelected(reportframework::ReportModel& grid);
  void AppendRecipeItems();
  // After a move: removes the originals of the keys; in move mode the copy recorded at the same
  // index takes over the original's item key. An original that a drop of this move filled (a
  // meal merged into itself) stays.
  void RemoveMovedItems(reportframework::ReportModel& grid, const CLongVector& keys);
  // A drop of item text on the row of the target key (above it or below): the items are pasted
  // there through the clipboard handler and the first one selected. 1 when an item was
  // inserted; 0 when the drop was refused (the expansion and the busy flag as they were).
  int DropOnRow(reportframework::ReportModel& grid, int targetKey, bool above, const QByteArray& text,
                clipboard::IFoodlistDocumentReportCutCopyPasteHandler& clipboardHandler);

  // ---- Whether a command is available
  // The object type of the first selected line's food; 0 with nothing selected.
  int GetSelectedItemType(reportframework::ReportModel& grid);
  bool CanModify(reportframework::ReportModel& grid) { return GetSelectedItemType(grid) != 0; }
  bool CanPreview(reportframework::ReportModel& grid);
  bool CanOpen(reportframework::ReportModel& grid);
  bool CanAppendRecipe();

  // ---- Rows and lines
  CFoodlistItem* GetSelectedItem(reportframework::ReportModel& grid, int n);
  int GetSelectedCount(reportframework::ReportModel& grid);
  void ClearSelection(reportframework::ReportModel& grid);
  // The first row shown whose key is the key; null when none is.
  reportframework::ReportRecord* FindRowByKey(reportframework::ReportModel& grid, int key);
  void SelectRowByKey(reportframework::ReportModel& grid, int key);
  void KeepContainerExpanded(CFoodlist& foodlist, const CFoodlistItem& item);
  // True for a line of the document's own list, and of a nested meal or day; false for a line of
  // a nested recipe, whose line goes to container.
  bool IsItemInThisList(const CFoodlistItem& item, CFoodlistItem** container);
  // Asks whether to open the nested recipe; true when the user chose to.
  bool OfferOpenContainer(CFoodlistItem& container);
  bool OpenItem(CFoodlistItem& item);
  // The modify dialog on the line; false when cancelled or there is no dialog.
  bool ShowModifyDialog(CFoodlistItem& item);
  // True (after the message) when the line is a recipe that holds the one being edited.
  bool IsRecipeAddedToItself(const CFoodlistItem& item);
  // The update step; a key of 0 or less selects nothing.
  void UpdateGrid(reportframework::ReportModel& grid, int selectKey = 0);

  // ---- IClipboardReportHandler
  int GetSelectedCount() const override;
  CFoodlistItem* GetSelectedItem(int index) const override;
  std::unique_ptr<CFoodlistItem> CreateItem(const ObjectKey& key, const CQuantityMeasure& amount, int flags) override;
  bool IsRecordingDrops() const override { return m_moveMode == 1; }
  void RecordDroppedItem(int itemKey) override { AddMovedKey(itemKey); }
  CFoodlist* GetFoodlist() const override { return const_cast<CFoodlistDocumentReportHandler*>(this)->GetFoodlist(); }
  void UpdateViews(int hint) override;

  // IFoodlistDocumentReportHandler (the derived handlers answer)
  CFoodlist* GetFoodlist() override = 0;

 protected:
  std::unique_ptr<CFoodlistItem> SelectNewItem(const QString& searchText, int option, const SearchCriteria& criteria);
  std::unique_ptr<CFoodlistItem> CreateNewItem(const ObjectKey& key, const CQuantityMeasure& amount);
  // The inserted line (owned by the list) or null.
  CFoodlistItem* AddItemLoop(reportframework::ReportModel& grid, const QString& searchText, int position, int option,
                             const SearchCriteria& criteria);
  bool ModifyOrInsert(reportframework::ReportModel& grid, const QString& searchText, CFoodlistItem*& item, int mode);
  void OfferSubstitution(std::unique_ptr<CFoodlistItem>& item);
  void WarnYieldAdjustments();
  const reportframework::FoodlistEditServices& Services() const { return m_services; }

 private:
  void AddWithCriteria(reportframework::ReportModel& grid, const QString& searchText, int option,
                       const SearchCriteria& criteria);
  int RowKey(const reportframework::ReportRecord& row) { return m_treeView.GetRowKey(row); }

  CTreeViewReportHandler m_treeView;
  int m_moveMode = 0;
  CLongVector m_movedKeys;
  // The rows the drops of the running move produced.
  CLongVector m_droppedRowKeys;
  bool m_busy = false;
  reportframework::FoodlistEditServices m_services;
  reportframework::ReportModel* m_grid = nullptr;
  QWidget* m_dialogParent = nullptr;
};
