#pragma once
// The foodlist item dialog without its window: which ingredient or recipe a line of a recipe or
// of a diet log stands for (found through the item selection), its quantity and measure (with
// the measure pop-up's type-ahead), and for a diet log its day, meal and comment; the enabled
// fields, the default button and where Enter moves the focus.
//
// The dialog edits a copy of the line: Cancel leaves the caller's line as it was, whatever was
// searched or typed; OK reloads the food for the amount and, when that worked, copies the line
// back. "Append Recipe" mode (an instruction text) fixes the food and offers only the amount.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/DayChoices.h"
#include "app/MeasureTypeAhead.h"
#include "food/QuantityMeasure.h"

class CFoodlist;
class CFoodlistItem;
class ObjectKey;
class SearchCriteria;

class CFoodlistItemPresenter {
 public:
  // The item selection (as the item dialogs' SelectItem slot): caption, text, flag, criteria,
  // out key; true when an item was chosen.
  using ItemSelector = std::function<bool(const QString& caption, const QString& text, int flag,
                                          const SearchCriteria& criteria, ObjectKey& key)>;
  // Loads the line's food for the amount: 0 when loaded, else the load's code with its text.
  using ItemLoader = std::function<int(CFoodlistItem& item, const CQuantityMeasure& amount, QString& errorText)>;
  // Tells the user that a load failed (reason, details, status).
  using ErrorReport = std::function<void(const QString& reason, const QString& details, int status)>;

  enum RadioValue { NameCode = 0, UserCode = 1 };
  enum class Focus { Name, Search, Quantity, Measure, Day, Meal, Comment, OK };
  // The search kinds the dialog uses.
  enum SearchKind { KindName = 0, KindAnyCode = 1, KindTarqCode = 2, KindUSDACode = 3, KindUserCode = 4, KindUPC = 8 };
  // Search-and-load results besides the load's own code.
  enum SearchResult { SearchLoaded = 0, SearchCancelled = 4, SearchInvalidKey = 5 };

  static constexpr const char* kSelectCaption = "Select Recipe or Ingredient";
  static constexpr const char* kUnableToLoadText = "Unable to load selected item.  ";
  static constexpr const char* kLoadFailedReason = "Error loading foodlist item.";
  static constexpr const char* kLoadAction = "open foodlist item";
  static constexpr const char* kInvalidMeasureText = "Measure is invalid.";
  static constexpr int kBaseMeasureKey = CQuantityMeasure::kWholeItemKey;
  static const std::array<const char*, 7>& MealNames();

  // The line is the caller's and is written only by a successful Accept. dietLog: the days of
  // the person's diet log, or null for a recipe line; instruction: "Append Recipe" mode when
  // not empty. An empty loader or report takes the application's.
  CFoodlistItemPresenter(CFoodlistItem& line, const CFoodlist* dietLog, const QString& instruction,
                         ItemSelector selector, ItemLoader loader = {}, ErrorReport report = {});
  ~CFoodlistItemPresenter();

  // False when the line could not be copied; the dialog does not open then.
  bool IsReady() const { return m_item != nullptr; }
  // The copy being edited.
  CFoodlistItem* GetItem() const { return m_item.get(); }

  // ---- What the window shows -----------------------------------------------------------------
  bool IsAppendMode() const { return m_appendMode; }
  QString GetCaption() const;
  const QString& GetInstruction() const { return m_instruction; }
  bool HasDietLog() const { return m_dietLog != nullptr; }
  const std::vector<DayChoice>& GetDays() const { return m_days; }
  int GetDaySelection() const { return m_daySelection; }
  int GetMealSelection() const { return m_mealSelection; }
  int GetMealKey(int mealType) const { return m_mealKeys[static_cast<size_t>(mealType)]; }
  const QString& GetNameText() const { return m_name; }
  int GetRadio() const { return m_radio; }
  const QString& GetQuantityText() const { return m_quantityText; }
  const QString& GetMeasureText() const { return m_measureText; }
  const QString& GetComment() const { return m_comment; }
  CMeasureTypeAhead& Measures() { return m_measures; }
  const CQuantityMeasure& GetOwnAmount() const { return m_amount; }

  bool IsQuantityEnabled() const { return m_quantityEnabled; }
  bool IsMeasureEnabled() const { return m_measureEnabled; }
  bool IsMealEnabled() const { return m_mealEnabled; }
  bool IsCommentEnabled() const { return m_commentEnabled; }
  // Search needs the item selection.
  bool IsSearchEnabled() const { return m_searchEnabled && m_selector && !m_appendMode; }
  bool IsSearchDefault() const { return m_searchDefault; }
  bool IsOKEnabled() const { return m_okEnabled; }
  bool IsOKDefault() const { return m_okDefault; }
  Focus GetFocus() const { return m_focus; }

  // ---- What the user does -----------------------------------------------------------------------
  void NameChanged(const QString& text);
  void RadioChanged(int value);
  // The search kind for the name and radio; -1 when Search does nothing (User Code, empty text).
  int GetSearchKind() const;
  // Search: the item selection over recipes and ingredients with the kind from the text; a
  // chosen item is loaded into the line, keeping the amount entered. Messages go through the
  // prompt service.
  void Search();
  // F4, F7, F11: the item selection by any code, by name over recipes only, by USDA code.
  void SearchWithKind(int kind, bool recipesOnly);
  // F6 and F8: the radio, then Search.
  void SearchByRadio(int value);
  // The quantity text changed (onEnter false) or Enter was pressed on it: true when it parses.
  bool AcceptQuantity(const QString& text, bool onEnter);
  // The measure selected in the list, when the food allows it: true, and the line takes it.
  bool ValidateMeasure();
  void DaySelected(int index);
  void MealSelected(int index);
  void CommentChanged(const QString& text) { m_comment = text; }
  // Enter with the focus on a field. True when OK is to run; beep tells that the field's value
  // was refused.
  bool Enter(Focus focus, bool& beep);
  // OK: the measure checked, the food reloaded for the amount, the day, meal and comment set,
  // and the line copied back. False with the message shown and the dialog staying open.
  bool Accept();

  // The search-and-load of a text: SearchResult or the load's code.
  int SearchAndLoad(const QString& text, int kind, bool recipesOnly);

 private:
  void Refresh();
  void UpdateOKState();
  void MeasureSelectionChanged();

  CFoodlistItem& m_line;
  std::unique_ptr<CFoodlistItem> m_item;
  const CFoodlist* m_dietLog;
  QString m_instruction;
  bool m_appendMode;
  ItemSelector m_selector;
  ItemLoader m_loader;
  ErrorReport m_report;

  std::vector<DayChoice> m_days;
  std::array<int, 7> m_mealKeys{};
  int m_daySelection = -1;
  int m_mealSelection = 0;
  QString m_name, m_quantityText, m_measureText, m_comment;
  int m_radio = NameCode;
  CQuantityMeasure m_amount;
  CMeasureTypeAhead m_measures;
  bool m_refreshing = false;

  bool m_quantityEnabled = true;
  bool m_measureEnabled = true;
  bool m_mealEnabled = false;
  bool m_commentEnabled = false;
  bool m_searchEnabled = true;
  bool m_searchDefault = false;
  bool m_okEnabled = false;
  bool m_okDefault = false;
  Focus m_focus = Focus::Name;
};
