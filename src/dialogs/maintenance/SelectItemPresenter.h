#pragma once
// The logic of the "Select" dialog and its kinds (recipe or ingredient, document, open
// existing, delete), without widgets: which item kinds it lists, the search that the typed
// text, a function key or the dialog's kind calls for, the legend, which buttons are enabled,
// the count, the search-limit warning, the access checks of Open, the deletion of the chosen
// rows and the text of Export List. The rows found are kept in a BaseFoodTreeModel that the
// dialog's grid shows. Searches and access answers come through replaceable functions (the
// application's by default), messages through the prompt service.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/ItemSelectionServices.h"
#include "food/ProxyBaseFood.h"
#include "shell/BaseFoodTreeModel.h"
#include "shell/IBaseFoodListDialog.h"
#include "util/SearchCriteria.h"

class CIProgressDisplay;
class CNutrientSearchCriteria;
namespace reportframework {
class IReportGrid;
}

class CSelectItemPresenter : public IBaseFoodListDialog {
 public:
  enum class Kind { RecipeOrIngredient, Document, OpenExisting, Delete };
  // Function keys of the dialog.
  enum FunctionKey { F2 = 2, F3 = 3, F4 = 4, F5 = 5, F6 = 6, F7 = 7, F8 = 8, F11 = 11 };

  using SearchFunction =
      std::function<bool(const QString& text, const SearchCriteria& criteria, const CNutrientSearchCriteria* nutrients,
                         CProxyBaseFoodList& results, bool& more, QString& errorText)>;
  using AccessFunction = std::function<itemselection::ItemAccess(int itemKey)>;
  using DeleteFunction = std::function<int(const std::vector<CProxyBaseFood>& rows)>;

  // A document kind lists the one type mask (1 person, 2 recipe, 4 ingredient, 8 label); the
  // recipe-or-ingredient kind takes its masks from the item types of its criteria (1 gives 4,
  // 2 gives 2) and keeps the criteria for its first search.
  CSelectItemPresenter(Kind kind, int typeMask, const QString& searchText,
                       const SearchCriteria& ownCriteria = SearchCriteria());

  void SetSearchFunction(SearchFunction search) { m_search = std::move(search); }
  void SetAccessFunction(AccessFunction access) { m_access = std::move(access); }
  // What the delete dialog runs for the chosen rows (the application's deletion by default);
  // the number deleted.
  void SetDeleteFunction(DeleteFunction remove) { m_delete = std::move(remove); }

  Kind GetKind() const { return m_kind; }
  const std::vector<int>& GetTypeMasks() const { return m_typeMasks; }
  int GetFirstTypeMask() const { return m_typeMasks.empty() ? 64 : m_typeMasks.front(); }
  // The dialog lists exactly one type mask and it is this one.
  bool IsSingleType(int mask) const { return m_typeMasks.size() == 1 && m_typeMasks.front() == mask; }

  void SetAutoSearch(bool on) { m_autoSearch = on; }
  bool IsAutoSearch() const { return m_autoSearch; }
  void SetPreviewAllowed(bool on) { m_previewAllowed = on; }
  bool IsPreviewAllowed() const { return m_previewAllowed; }
  void SetMoreAllowed(bool on) { m_moreAllowed = on; }
  bool IsMoreAllowed() const { return m_moreAllowed; }
  // Whether the program has a preview dialog at all (an empty slot disables Preview).
  void SetPreviewAvailable(bool on) { m_previewAvailable = on; }

  bool IsMultiSelect() const { return m_kind == Kind::Delete; }
  bool ShowNewButton() const { return m_kind == Kind::Document; }
  // The More button: allowed and not a label-only dialog.
  bool IsMoreShown() const { return m_moreAllowed && !IsSingleType(8); }
  QString GetLegend() const;
  QString GetOpenText() const;
  QString GetCancelText() const;
  // A function key that does nothing in this dialog.
  bool IsKeyInert(int key) const;

  // The optional columns the grid may show.
  bool ShowTARQCodeColumn() const override { return AllowsCodeColumns(); }
  bool ShowUserCodeColumn() const override { return true; }
  bool ShowProductColumn() const override { return AllowsCodeColumns(); }
  bool ShowSupplierColumn() const override { return AllowsCodeColumns(); }
  bool ShowUSDACodeColumn() const override { return AllowsCodeColumns(); }

  QString GetSearchText() const { return m_searchText; }
  void SetSearchText(const QString& text) { m_searchText = text; }

  // The dialog's default search for the current text.
  SearchCriteria DefaultCriteria() const;
  // The search when the dialog opens: with auto search on, the recipe-or-ingredient kind's own
  // criteria or the document default. False when nothing was searched.
  bool RunInitialSearch();
  // Search, F8: the default criteria.
  void OnSearch();
  // F4, F6, F7, F8, F11; false when the key is inert here (nothing searched). F3 and F5 open
  // their dialogs, whose searches come back through RunMoreSearch and RunNutrientSearch.
  bool OnFunctionKey(int key);
  // A search with the criteria: a code search (kind 2 or 3) with a text that is not a number
  // asks nothing and finds nothing.
  void RunSearch(const SearchCriteria& criteria);
  // After More: its criteria and text.
  void RunMoreSearch(const SearchCriteria& criteria, const QString& text);
  // After Nutrient Search: its criteria, nutrient conditions and text. The grid then shows the
  // items' weights and the searched nutrients, and the limit warning names the search's limit.
  void RunNutrientSearch(const SearchCriteria& criteria, const CNutrientSearchCriteria& nutrients, const QString& text);

  // The rows are kept in this model (the dialog's grid's); the presenter's own until then.
  void UseModel(BaseFoodTreeModel* model);
  BaseFoodTreeModel& Model() const { return *m_model; }
  const CProxyBaseFoodList& Results() const { return m_results; }
  bool WasLimitReached() const { return m_limitReached; }

  struct Buttons {
    bool open = false, preview = false, print = false, exportList = false;
    bool openIsDefault = false;  // otherwise Search is
    QString countText;           // "Total Items = n", the items found (not their yield rows)
  };
  Buttons GetButtons() const;
  // Whether Enter in the search box opens the selected row rather than searching again: the
  // list shows rows found for the text as it stands (unchanged since that search). The delete
  // kind always searches: there Enter in the box must not delete.
  bool EnterInSearchBoxOpens() const;

  // Whether the access answer lets the user open or preview an item: with security on, a level
  // of at least 1 (no level found refuses).
  static bool AllowsOpen(const itemselection::ItemAccess& access);
  // Open's check of one item; shows "You do not have access to this item." when refused.
  bool CheckAccess(int itemKey) const;
  // Open with the chosen rows in selection order: each checked; false on the first refusal
  // (the dialog stays open) or without rows. The delete kind deletes instead (DeleteRows).
  bool AcceptRows(const std::vector<const CProxyBaseFood*>& rows);
  const std::vector<CProxyBaseFood>& GetSelection() const { return m_selection; }

  // The delete dialog's Delete: asks its confirmation, deletes, searches again with auto
  // search on. The number deleted.
  int DeleteRows(const std::vector<const CProxyBaseFood*>& rows);

  // The grid as text: a heading of the column captions, then each item and its yields, cells
  // tab-separated, lines ending CR LF.
  QString ExportText() const;
  // Print List's copy of the rows shown: the grid's columns and each item with its yields.
  void FillReportGrid(reportframework::IReportGrid& grid) const;
  // Export List: asks the file through the file-choice service and writes the text; false when
  // cancelled or not written (then shown).
  bool ExportList();

 private:
  bool AllowsCodeColumns() const;
  void Search(const QString& text, SearchCriteria criteria, const CNutrientSearchCriteria* nutrients = nullptr);
  void Fill();
  void WarnSearchLimit() const;
  void WarnNutrientSearchLimit(int limit) const;
  static void NoItemsFound();

  Kind m_kind;
  std::vector<int> m_typeMasks;
  SearchCriteria m_ownCriteria;
  QString m_searchText;
  bool m_autoSearch = true;
  bool m_previewAllowed = true;
  bool m_moreAllowed = true;
  bool m_previewAvailable = true;
  bool m_limitReached = false;
  // The text of the search whose rows the list shows; none before the first search.
  std::optional<QString> m_searchedText;
  CProxyBaseFoodList m_results;
  BaseFoodTreeModel m_ownModel;
  BaseFoodTreeModel* m_model = &m_ownModel;
  std::vector<CProxyBaseFood> m_selection;
  SearchFunction m_search;
  AccessFunction m_access;
  DeleteFunction m_delete;
};
