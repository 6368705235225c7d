/*
 * Fills a grid with a food item's nutrient values and writes edited cells back to the item. The
 * settings and the nutrient selection give the list of keys, BuildColumns() lays out the columns,
 * and RefreshList() fills a row per key and places the focus. An edited cell goes through
 * CommitText() to the item, and the rows are then filled again from the item, since one value can
 * change others. Throughout, -1 stands for none, be it a row, a key, an amount or a daily value.
 */
#include "dialogs/editing/NutrientsGridModel.h"

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "labeloptions/LabelDV.h"
#include "reference/NutrientList.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "report/framework/ReportAlignment.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace editing {

using reportframework::ReportColumn;
using reportframework::ReportRecord;
using reportframework::ReportRecordItem;

namespace {

constexpr int kValueFormat = CNutrientFormatOption::kApplyBoth;

bool IsCalculatedNutrient(int key) { return GetNutrientInfo(key).IsCalculated(); }

}  // namespace

CNutrientsGridModel::Settings CNutrientsGridModel::Settings::From(const CPreferences& preferences) {
  Settings settings;
  settings.decimals = preferences.NutrientDecimals;
  // These preferences are numbers, and only 1 counts as on.
  settings.showAll = preferences.ShowAllNutrients == 1;
  settings.showCategories = preferences.ShowNutrientCategories == 1;
  settings.sortAscending = preferences.NutrientsToViewSortOrder == 1;
  settings.labelCountry = preferences.GetLabelPrimaryRule();
  settings.labelType = preferences.GetLabelRule();
  settings.categoryBackground = preferences.MultiColCategoryHeadingBkgrndColor;
  settings.categoryText = preferences.MultiColCategoryHeadingTextColor;
  return settings;
}

// The item may be null: amounts then read as -1 and commits are refused.
CNutrientsGridModel::CNutrientsGridModel(CBaseFoodInterface* item, bool ingredientPage, bool readOnly)
    : m_item(item), m_ingredient(ingredientPage), m_readOnly(readOnly) {
  // The grid has already put the typed text into the cell's caption, which is why the caption is
  // what gets committed. The handler keeps this, so the object must not be moved while m_model can
  // still call it.
  m_model.SetItemEditedHandler([this](ReportRecordItem& item, int column) {
    ReportRecord* record = item.GetRecord();
    if (record) CommitText(record->GetRowIndex(), column, item.GetCaption());
  });
}

// The selection matters only when not all nutrients are shown, and the sort direction only when
// they are.
void CNutrientsGridModel::BuildKeyList(const CNutrientSelection& selection) {
  if (m_settings.showAll) {
    NutrientListOptions options;
    options.GroupByCategory = m_settings.showCategories;
    options.Ascending = m_settings.sortAscending;
    m_keys = GetAvailableNutrientKeys(options, nullptr, nullptr);
  } else {
    m_keys = selection.GetNutrientsToView(m_settings.showCategories, nullptr);
  }
}

// Leaves the grid without rows until the next fill. Sorting is off in every column, so the rows
// keep the order of m_keys.
void CNutrientsGridModel::BuildColumns() {
  m_model.RemoveAllRecords();
  m_model.ClearColumns();
  auto name = std::make_unique<ReportColumn>(kNameColumn, QStringLiteral("Nutrients"), 150);
  name->SetSortable(false);
  m_model.AddColumn(std::move(name));
  auto value = std::make_unique<ReportColumn>(kValueColumn, QStringLiteral("Value"), 50);
  value->SetAlignment(reportframework::kAlignRight);
  value->SetHeaderAlignment(reportframework::kAlignRight);
  value->SetSortable(false);
  m_model.AddColumn(std::move(value));
  if (m_ingredient) {
    auto percent = std::make_unique<ReportColumn>(kPercentDVColumn, QStringLiteral("% DV"), 50);
    percent->SetAlignment(reportframework::kAlignRight);
    percent->SetHeaderAlignment(reportframework::kAlignRight);
    percent->SetSortable(false);
    m_model.AddColumn(std::move(percent));
  }
}

// A row is a position on screen, while the record's index is its position in m_keys: if row 3
// shows the record with index 5, the key is m_keys.GetAt(5). An index past the end, possible when
// the keys were rebuilt shorter and the rows not yet refilled, gives -1.
int CNutrientsGridModel::KeyOfRow(int row) const {
  const auto& rows = m_model.GetRows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return -1;
  const int index = rows[static_cast<size_t>(row)]->GetIndex();
  return index < m_keys.GetCount() ? m_keys.GetAt(index) : -1;
}

int CNutrientsGridModel::RowOfKey(int key) const {
  for (int row = 0; row < static_cast<int>(m_model.GetRows().size()); ++row)
    if (KeyOfRow(row) == key) return row;
  return -1;
}

int CNutrientsGridModel::GetFocusedRow() const {
  const ReportRecord* focused = m_model.GetFocusedRecord();
  return focused ? focused->GetRowIndex() : -1;
}

// A row outside the grid, -1 included, clears the focus.
void CNutrientsGridModel::SetFocusedRow(int row) {
  const auto& rows = m_model.GetRows();
  m_model.SetFocusedRecord(row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr);
}

double CNutrientsGridModel::GetItemNutrientValue(int key, int sourceMode, int format) const {
  if (!m_item) return -1.0;
  // An ingredient's values are for its nutrient basis; a recipe's for one serving. Asked for
  // computed values (mode 4), a recipe sets any value of its own aside.
  CNutrientFormatOption option(1.0, m_ingredient ? 99 : 31, format, sourceMode);
  return m_item->GetNutrientValue(key, option);
}

// Country 0 picks a table by label type, with the adult one for types not named here, so type 7
// uses it. Country 1 has one table whatever the type. Another country gives -1, which leaves the %
// DV cells blank and locked.
double CNutrientsGridModel::DailyValueFor(int country, int labelType, int key) {
  if (country == 0) {
    if (labelType == 2) return CLabelDVUSChildToddlers().GetDailyValue(key);
    if (labelType == 3 || labelType == 4) return CLabelDVUSChildInfants().GetDailyValue(key);
    return CLabelDVUSAdult().GetDailyValue(key);
  }
  if (country == 1) return CLabelDVCanadaAdult().GetDailyValue(key);
  return -1.0;
}

double CNutrientsGridModel::GetDailyValue(int key) const {
  // A supplied function takes the place of the label tables, both for showing percentages and for
  // turning typed ones into amounts.
  if (m_dailyValues) return m_dailyValues(key);
  return DailyValueFor(m_settings.labelCountry, m_settings.labelType, key);
}

// An empty result means there is no footnote for this pair, as for country 1 with a type other
// than 1.
QString CNutrientsGridModel::DailyValueFootnote(int country, int labelType) {
  if (country == 0) {
    switch (labelType) {
      case 1:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
        return QStringLiteral("* %DV based on US Label standards.");
      case 2:
        return QStringLiteral("* %DV based on US Label Child Toddlers standards.");
      case 3:
        return QStringLiteral("* %DV based on US Label Child Infants standards.");
      case 4:
        return QStringLiteral("* %DV based on US Label Child Toddlers and Infants standards.");
      default:
        return {};
    }
  }
  if (country == 1 && labelType == 1) return QStringLiteral("* %DV based on Canadian Label standards.");
  return {};
}

QString CNutrientsGridModel::GetDailyValueFootnote() const {
  // Only the ingredient page has the % DV column that the footnote explains.
  return m_ingredient ? DailyValueFootnote(m_settings.labelCountry, m_settings.labelType) : QString();
}

// Gives the weight that the shown values refer to: the whole item on the ingredient page,
// otherwise one serving. Without an item the text is empty.
QString CNutrientsGridModel::GetNutrientBasisText() const {
  if (!m_item) return {};
  const QString grams = QStringLiteral(" grams");
  if (m_ingredient) {
    CNutrientFormatOption option(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                                 CNutrientFormatOption::kStoredElseComputed);
    return FormatNumberText(m_item->GetWeight(option), -3, true) + grams;
  }
  CNutrientFormatOption option(1.0, CQuantityMeasure::kServingKey, kValueFormat,
                               CNutrientFormatOption::kStoredElseComputed);
  return FormatNumberText(m_item->GetWeight(option), -1, false) + grams;
}

// Values can be typed only on the ingredient page. Kilojoules are let through ahead of the test
// for calculated nutrients, because the item accepts them and converts them; see CommitValue().
bool CNutrientsGridModel::IsValueEditable(int key) const {
  if (!m_ingredient || m_readOnly || IsNutrientCategoryKey(key)) return false;
  if (key == nutrientKeys::Cost || key == nutrientKeys::Weight) return false;
  return key == nutrientKeys::EnergyKilojoules || !IsCalculatedNutrient(key);
}

bool CNutrientsGridModel::IsPercentEditable(int key, double dailyValue) const {
  if (m_readOnly || IsNutrientCategoryKey(key)) return false;
  // Without a daily value a typed percentage could not be turned into an amount. The exact
  // comparison works because -1.0 is handed on unchanged, never computed.
  return !IsCalculatedNutrient(key) && dailyValue != -1.0;
}

void CNutrientsGridModel::FillRow(ReportRecord& record, int key) {
  // Adds cells until the index exists, so that new records and records being refreshed go through
  // the same code.
  auto cell = [&record](int index) {
    while (record.GetItemCount() <= index) record.AddItem();
    return record.GetItem(index);
  };
  const bool category = IsNutrientCategoryKey(key);
  ReportRecordItem* name = cell(kNameColumn);
  name->SetCaption(GetNutrientDisplayName(key, true));
  // FillRecords() compares this key to tell whether a row can be refreshed in place.
  name->SetItemData(key);
  if (category) {
    name->SetBackgroundColor(m_settings.categoryBackground);
    name->SetTextColor(m_settings.categoryText);
  } else {
    name->SetBackgroundColor(ReportRecordItem::kDefaultColor);
    name->SetTextColor(0);
  }

  ReportRecordItem* value = cell(kValueColumn);
  value->SetTextColor(0);
  if (category) {
    value->SetCaption({});
    value->SetBackgroundColor(m_settings.categoryBackground);
    value->SetEditable(false);
  } else {
    value->SetCaption(FormatNumberText(GetItemNutrientValue(key, CNutrientFormatOption::kComputedOnly, kValueFormat),
                                       m_settings.decimals, false));
    const bool editable = IsValueEditable(key);
    value->SetEditable(editable);
    value->SetBackgroundColor(editable ? kWindowCell : kGreyCell);
  }

  if (!m_ingredient) return;
  ReportRecordItem* percent = cell(kPercentDVColumn);
  percent->SetTextColor(0);
  if (category) {
    percent->SetCaption({});
    percent->SetBackgroundColor(m_settings.categoryBackground);
    percent->SetEditable(false);
    return;
  }
  // Read separately because the source mode differs from that of the Value column, which takes
  // computed values only.
  const double amount = GetItemNutrientValue(key, CNutrientFormatOption::kStoredElseComputed, kValueFormat);
  const double dailyValue = GetDailyValue(key);
  // Both numbers must be known; a -1 on either side leaves the cell blank. It can still be
  // editable, so a nutrient with no amount yet can be given one as a percentage.
  percent->SetCaption(amount >= 0.0 && dailyValue >= 0.0
                          ? FormatPercentText(amount, dailyValue, m_settings.decimals, true, false)
                          : QString());
  const bool editable = IsPercentEditable(key, dailyValue);
  percent->SetEditable(editable);
  percent->SetBackgroundColor(editable ? kWindowCell : kGreyCell);
}

void CNutrientsGridModel::FillRecords() {
  // The same rows are refreshed in place, so that a view editing a cell keeps its indexes;
  // other keys rebuild the rows.
  bool same =
      m_model.GetRecordCount() == m_keys.GetCount() && static_cast<int>(m_model.GetRows().size()) == m_keys.GetCount();
  // Compares key by key: going from keys 10, 20 to 10, 30 fails at the second row, and the grid is
  // rebuilt.
  for (int i = 0; same && i < m_keys.GetCount(); ++i)
    same = m_model.GetRecord(i)->GetItem(kNameColumn) &&
           m_model.GetRecord(i)->GetItem(kNameColumn)->GetItemData() == m_keys.GetAt(i);
  if (same) {
    for (int i = 0; i < m_keys.GetCount(); ++i) FillRow(*m_model.GetRecord(i), m_keys.GetAt(i));
    m_model.NotifyItemsChanged();
    return;
  }
  m_model.RemoveAllRecords();
  for (int i = 0; i < m_keys.GetCount(); ++i) {
    ReportRecord* record = m_model.AddRecord();
    FillRow(*record, m_keys.GetAt(i));
  }
  m_model.Populate();
}

// The focus stays on its row, or moves on to the next row after a commit: the first row from
// there whose cell in the focused column can be edited; the second row when none can.
void CNutrientsGridModel::RefreshList(bool moveToNext) {
  // The focus is noted as a row number before FillRecords(), which may remove the focused record.
  const int focused = GetFocusedRow();
  const int start = focused < 0 ? 0 : focused;
  const int before = static_cast<int>(m_model.GetRows().size());
  FillRecords();
  const auto& rows = m_model.GetRows();
  // After a commit in row 4 the search starts at row 5; if 5 is a category heading and 6 can be
  // edited, 6 gets the focus. Without moveToNext it starts at row 4 itself, which keeps the focus
  // only if its cell is editable. The test against before keeps the start at 0 when the grid was
  // empty.
  int row = moveToNext && start < before ? start + 1 : start;
  for (; row < static_cast<int>(rows.size()); ++row)
    if (m_model.IsCellEditable(*rows[static_cast<size_t>(row)], m_focusColumn)) break;
  // In a grid of fewer than two rows this is out of range, and SetFocusedRow() clears the focus.
  if (row >= static_cast<int>(rows.size())) row = 1;
  SetFocusedRow(row);
  if (m_refreshed) m_refreshed();
}

bool CNutrientsGridModel::IsAcceptableText(const QString& text) {
  // Blank text is valid input: it removes the value.
  if (text.trimmed().isEmpty()) return true;
  double value = -1.0;
  return ParseQuantity(text, value);
}

// Checks the cell and the text again before anything reaches the item, and returns true only if
// the item took the value.
bool CNutrientsGridModel::CommitText(int row, int column, const QString& text) {
  const int key = KeyOfRow(row);
  const ReportRecord* record = row >= 0 && row < static_cast<int>(m_model.GetRows().size())
                                   ? m_model.GetRows()[static_cast<size_t>(row)]
                                   : nullptr;
  bool taken = false;
  if (record && key >= 0 && m_model.IsCellEditable(*record, column) && IsAcceptableText(text)) {
    // Stays -1 for blank text, and that is what the item receives to clear the nutrient.
    double number = -1.0;
    if (!text.trimmed().isEmpty()) ParseQuantity(text, number);
    if (column == kValueColumn) taken = CommitValue(key, number);
    if (column == kPercentDVColumn) taken = CommitPercent(key, number);
  }
  if (!taken) {
    // What the user typed is not kept: the cell shows the item's value again.
    if (record) FillRow(*const_cast<ReportRecord*>(record), key);
    m_model.NotifyItemsChanged();
    return false;
  }
  // RefreshList() moves on from the focused row, so the committed row has to be the focused one
  // first.
  SetFocusedRow(row);
  RefreshList(true);
  // Called after the refresh, so a listener finds the grid already up to date.
  if (m_changed) m_changed();
  return true;
}

bool CNutrientsGridModel::CommitValue(int key, double value) {
  // Kilojoules go to the item under their own key: the item stores them as kilocalories.
  return m_item && m_item->SetNutrientValue(key, value);
}

bool CNutrientsGridModel::CommitPercent(int key, double percent) {
  const double dailyValue = GetDailyValue(key);
  // Turns a share of the daily value into an amount: 25 percent of a daily value of 80 is 25 / 100
  // * 80 = 20. A blank percentage arrives as -1 and is passed on as -1, not scaled.
  const double value = percent >= 0.0 && dailyValue >= 0.0 ? percent / 100.0 * dailyValue : -1.0;
  return m_item && m_item->SetNutrientValue(key, value);
}

}  // namespace editing
