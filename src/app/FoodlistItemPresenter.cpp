/*
 * Edits a clone of a foodlist line and writes it back only when Accept succeeds. The constructor
 * makes the clone, and Refresh carries its state into the shown fields; user actions change the
 * clone and the separately kept m_amount, after which UpdateOKState decides whether OK is
 * available. Because m_amount outlives a search, Refresh can put the entered quantity and measure
 * onto a newly loaded food. IsReady must be checked first, as the other steps work on the clone.
 */
#include "app/FoodlistItemPresenter.h"

#include "app/MeasureListBuilder.h"
#include "app/TARQApp.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "settings/InitSearchCriteria.h"
#include "util/NumberText.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"
#include "util/UPCText.h"

// The index is the meal type, 0 to 6, and matches the index of m_mealKeys.
const std::array<const char*, 7>& CFoodlistItemPresenter::MealNames() {
  static const std::array<const char*, 7> names = {
      "None", "Breakfast", "Morning Snack", "Lunch", "Afternoon Snack", "Dinner", "Evening Snack"};
  return names;
}

CFoodlistItemPresenter::CFoodlistItemPresenter(CFoodlistItem& line, const CFoodlist* dietLog,
                                               const QString& instruction, ItemSelector selector, ItemLoader loader,
                                               ErrorReport report)
    : m_line(line),
      m_dietLog(dietLog),
      m_instruction(instruction),
      m_appendMode(!instruction.isEmpty()),
      m_selector(std::move(selector)),
      m_loader(std::move(loader)),
      m_report(std::move(report)) {
  // The default loader closes the progress display whatever the result. Without an application it
  // returns 1, the code for which Search adds its own message.
  if (!m_loader) {
    m_loader = [](CFoodlistItem& item, const CQuantityMeasure& amount, QString& errorText) {
      CTARQApp* app = CTARQApp::GetApp();
      if (!app) return 1;
      CIProgressDisplay* progress = app->OpenProgress(QStringLiteral("Loading"));
      const int result = app->LoadItemFromDB(&item, amount, errorText, progress);
      app->CloseProgress();
      return result;
    };
  }
  if (!m_report) {
    m_report = [](const QString& reason, const QString& details, int status) {
      if (CTARQApp* app = CTARQApp::GetApp())
        app->ReportError(ErrorInfo{QString::fromLatin1(kLoadAction), reason, details, status});
    };
  }
  // -1 marks a meal type that has no key.
  m_mealKeys.fill(-1);
  std::unique_ptr<CBaseFoodInterface> copy = line.Clone();
  // The clone stays owned by copy until the cast is known to have worked; if it fails, m_item is
  // null, IsReady is false and copy frees the object.
  m_item.reset(dynamic_cast<CFoodlistItem*>(copy.get()));
  if (!m_item) return;
  // Both pointers hold the same object here, so copy must let go or it would be deleted twice.
  copy.release();
  m_measures.SetNotify([this](bool) { MeasureSelectionChanged(); });

  if (m_dietLog) {
    m_days = DietLogDayChoices(m_dietLog);
    const CFoodlist* dayFoodlist = nullptr;
    // The lines of a diet log are its days, each with a foodlist of its own; the day sought has
    // the edited line's intake key.
    for (int i = 0; i < m_dietLog->GetItemCount(); ++i) {
      const CFoodlistItem* day = m_dietLog->GetItem(i);
      if (day->GetIntakeKey() == m_item->GetIntakeKey()) {
        dayFoodlist = day->GetFoodlist();
        break;
      }
    }
    for (int type = 0; type < 7; ++type) {
      int index = 0;
      const CFoodlistItem* meal = dayFoodlist ? dayFoodlist->FindItemByMealKeyType(type, index, false) : nullptr;
      m_mealKeys[static_cast<size_t>(type)] = meal ? meal->GetMealKey() : -1;
    }
  }
  // Must precede Refresh, which writes m_amount onto the clone.
  m_amount = m_item->GetAmount();
  Refresh();
}

CFoodlistItemPresenter::~CFoodlistItemPresenter() = default;

QString CFoodlistItemPresenter::GetCaption() const {
  return m_appendMode ? QStringLiteral("Append Recipe") : QStringLiteral("Modify Foodlist Item");
}

void CFoodlistItemPresenter::Refresh() {
  // Selecting a measure below can call MeasureSelectionChanged; the flag makes it return at once
  // instead of writing that selection to the clone.
  m_refreshing = true;
  m_name = m_item->GetName(0);
  m_item->SetAmountQuantity(m_amount.GetQuantity());
  // The quantity is always put back, but the entered measure only if the food allows it; otherwise
  // the food keeps its own.
  if (m_amount.GetMeasure().IsValid() && m_item->IsMeasureAllowed(m_amount.GetMeasure()))
    m_item->SetAmountMeasureKey(m_amount.GetMeasureKey());
  m_quantityText = m_item->GetAmountQuantity().GetText();
  m_measures.SetMeasures(BuildMeasureList(m_item->IsLoaded() ? m_item->GetCurrentProperty() : nullptr));
  m_measureText.clear();
  const int itemMeasure = m_item->GetAmountMeasureKey();
  // An item still on the base measure shows the entered measure instead.
  const int shownKey = itemMeasure != kBaseMeasureKey ? itemMeasure : m_amount.GetMeasureKey();
  m_measureText = GetMeasureInfo(shownKey).GetAbbreviation();
  m_measures.SelectKey(shownKey);
  if (m_dietLog) {
    m_daySelection = FindDayChoice(m_days, m_item->GetIntakeKey());
    m_mealSelection = 0;
    const int mealKey = m_item->GetMealKey();
    // Without this test a line with no meal would match the first type whose stored key is also
    // -1.
    if (mealKey != -1)
      for (int type = 0; type < 7; ++type)
        if (m_mealKeys[static_cast<size_t>(type)] == mealKey) {
          m_mealSelection = type;
          break;
        }
  }
  m_comment = m_item->GetNote();
  m_quantityEnabled = m_measureEnabled = true;
  m_mealEnabled = m_commentEnabled = m_item->IsLoaded();
  // Focus goes to the first thing still missing: food, quantity, then measure. A complete line
  // starts at the quantity.
  if (!m_item->IsLoaded()) {
    m_focus = Focus::Name;
    m_searchDefault = true;
  } else if (!m_item->GetAmountQuantity().IsConsistent()) {
    m_focus = Focus::Quantity;
  } else if (!m_item->GetAmountMeasure().IsValid()) {
    m_focus = Focus::Measure;
  } else {
    m_focus = Focus::Quantity;
    m_okDefault = true;
  }
  m_refreshing = false;
  UpdateOKState();
}

// Only the clone's validity counts, so each edit must reach m_item before this is called.
void CFoodlistItemPresenter::UpdateOKState() {
  const bool valid = m_item->IsValid();
  m_searchDefault = false;
  m_okDefault = valid;
  m_okEnabled = valid;
}

void CFoodlistItemPresenter::NameChanged(const QString& text) {
  m_name = text;
  if (text.isEmpty()) {
    m_quantityEnabled = m_measureEnabled = m_mealEnabled = m_commentEnabled = false;
    m_searchDefault = false;
    m_searchEnabled = m_radio != UserCode;
    m_okEnabled = false;
    m_okDefault = false;
  } else {
    m_searchEnabled = true;
    // Moving the default from OK to Search makes the next Enter look up the typed name instead of
    // accepting the line.
    m_searchDefault = true;
    m_okDefault = false;
  }
}

void CFoodlistItemPresenter::RadioChanged(int value) {
  m_radio = value == UserCode ? UserCode : NameCode;
  // Only a user code search needs text; by name, an empty field may still be searched.
  m_searchEnabled = !(m_radio == UserCode && m_name.isEmpty());
}

int CFoodlistItemPresenter::GetSearchKind() const {
  if (m_radio == UserCode) return m_name.isEmpty() ? -1 : KindUserCode;
  // The UPC test comes before the numeric one, so a UPC is not taken for a program code. "12.5" is
  // numeric but has a decimal point, so it is searched as a name.
  if (IsUPCText(m_name)) return KindUPC;
  if (IsNumericText(m_name)) return HasDecimalPoint(m_name) ? KindName : KindTarqCode;
  return KindName;
}

int CFoodlistItemPresenter::SearchAndLoad(const QString& text, int kind, bool recipesOnly) {
  SearchCriteria criteria;
  InitSearchCriteria(criteria, kind, recipesOnly ? SearchMaskRecipe : SearchMaskRecipe | SearchMaskIngredient);
  ObjectKey key(-1, 1, 0);
  // A missing selector counts as a cancel; neither this nor an invalid key is reported here, only
  // a failed load.
  if (!m_selector || !m_selector(QString::fromLatin1(kSelectCaption), text, 0, criteria, key)) return SearchCancelled;
  if (!key.IsValid()) return SearchInvalidKey;
  m_item->SetObjectKey(key);
  QString errorText;
  // Loaded for one base measure; the amount entered is not lost, since the caller's Refresh
  // restores it from m_amount.
  const int result = m_loader(*m_item, CQuantityMeasure(1.0, kBaseMeasureKey), errorText);
  if (result != 0) m_report(QString::fromLatin1(kLoadFailedReason), errorText, result);
  return result;
}

void CFoodlistItemPresenter::Search() {
  const int kind = GetSearchKind();
  if (kind < 0 || !IsSearchEnabled()) return;
  const int result = SearchAndLoad(m_name, kind, false);
  if (result != 0) {
    m_focus = Focus::Name;
    // Only code 1 adds this message; a cancel (4) or an invalid key (5) just returns the focus to
    // the name.
    if (result == 1) platform::ShowMessage(QString::fromLatin1(kUnableToLoadText), platform::PromptIcon::Error);
  } else {
    Refresh();
  }
  UpdateOKState();
}

void CFoodlistItemPresenter::SearchWithKind(int kind, bool recipesOnly) {
  if (!IsSearchEnabled()) return;
  // The fields follow the food found, as after Search.
  if (SearchAndLoad(m_name, kind, recipesOnly) == 0) Refresh();
  UpdateOKState();
}

void CFoodlistItemPresenter::SearchByRadio(int value) {
  RadioChanged(value);
  Search();
}

bool CFoodlistItemPresenter::AcceptQuantity(const QString& text, bool onEnter) {
  m_quantityText = text;
  double value = 0;
  const bool parsed = ParseQuantity(text, value);
  if (parsed) {
    m_item->SetAmountText(text);
    m_amount.SetQuantityText(text);
  } else if (!onEnter) {
    // While typing, unreadable text sets -1 on the clone, and m_amount keeps the last readable
    // quantity. On Enter the clone is left as it was.
    m_item->SetAmountQuantity(-1.0);
  }
  // Enter calls UpdateOKState itself after its switch.
  if (!onEnter) UpdateOKState();
  return parsed;
}

bool CFoodlistItemPresenter::ValidateMeasure() {
  const int key = m_measures.GetSelectedKey();
  const CMeasureInfo info = GetMeasureInfo(key);
  // Key 0 means no measure is selected. A refusal changes neither the clone nor m_amount.
  if (key == 0 || !info.IsValid() || !m_item->IsMeasureAllowed(info)) return false;
  m_item->SetAmountMeasureKey(key);
  m_amount.SetMeasureKey(key);
  return true;
}

void CFoodlistItemPresenter::MeasureSelectionChanged() {
  // The refresh shows the abbreviation itself and keeps the line's measure.
  if (m_refreshing) return;
  const int row = m_measures.GetSelection();
  m_measureText = row >= 0 ? m_measures.GetAt(row).GetName() : QString();
  const int key = m_measures.GetSelectedKey();
  // With no key the previous measure stays. Whether the food allows the new one is not tested here
  // but in ValidateMeasure, which Accept runs.
  if (key != 0) {
    m_item->SetAmountMeasureKey(key);
    m_amount.SetMeasureKey(key);
  }
  UpdateOKState();
}

void CFoodlistItemPresenter::DaySelected(int index) {
  // An index out of range is ignored, so the selection remains either -1 or usable as an index in
  // Accept.
  if (index >= 0 && index < static_cast<int>(m_days.size())) m_daySelection = index;
}

void CFoodlistItemPresenter::MealSelected(int index) {
  if (index >= 0 && index < 7) m_mealSelection = index;
}

bool CFoodlistItemPresenter::Enter(Focus focus, bool& beep) {
  beep = false;
  // Once OK is the default, Enter means accept in whichever field it was pressed.
  if (m_okDefault) return true;
  switch (focus) {
    case Focus::Name:
    case Focus::Search:
      Search();
      break;
    case Focus::Quantity:
      if (AcceptQuantity(m_quantityText, true))
        m_focus = Focus::Measure;
      else
        beep = true;
      break;
    case Focus::Measure:
      if (ValidateMeasure())
        m_focus = m_dietLog ? Focus::Day : Focus::Comment;
      else
        beep = true;
      break;
    case Focus::Day:
      m_focus = Focus::Meal;
      break;
    case Focus::Meal:
      m_focus = Focus::Comment;
      break;
    case Focus::Comment:
      // Leaving the last field goes back to a quantity or measure that is still unusable before OK
      // gets the focus.
      m_focus = !m_item->GetAmountQuantity().IsConsistent() ? Focus::Quantity
                : !m_item->GetAmountMeasure().IsValid()     ? Focus::Measure
                                                            : Focus::OK;
      break;
    case Focus::OK:
      break;
  }
  // This may make OK the default, but the result is still false, so accepting takes another Enter.
  UpdateOKState();
  return false;
}

bool CFoodlistItemPresenter::Accept() {
  if (!ValidateMeasure()) {
    platform::ShowMessage(QString::fromLatin1(kInvalidMeasureText), platform::PromptIcon::Warning);
    return false;
  }
  // A reload that fails leaves the caller's line alone: the user is told and may Cancel.
  QString errorText;
  // Loads again for the final amount, since the search loaded the food for one base measure only.
  const int result = m_loader(*m_item, m_item->GetAmount(), errorText);
  if (result != 0) {
    m_report(QString::fromLatin1(kLoadFailedReason), errorText, result);
    return false;
  }
  // Day, meal and note are set after the load, so nothing the load writes can replace them.
  if (m_dietLog) {
    m_item->SetMealKey(m_mealKeys[static_cast<size_t>(m_mealSelection)]);
    m_item->SetMealKeyType(m_mealSelection);
    // With no day selected the clone keeps its intake key.
    if (m_daySelection >= 0) m_item->SetIntakeKey(m_days[static_cast<size_t>(m_daySelection)].key);
  }
  m_item->SetNote(m_comment);
  // The only write to the caller's line, which is why Cancel has nothing to undo.
  return m_line.Copy(*m_item);
}
