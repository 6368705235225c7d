#pragma once
// The nutrient grid of an item's Nutrients page without widgets: one row per nutrient (and per
// category heading), a Name, a Value and, for an ingredient, a % DV column on the report grid
// model. A typed Value or % DV is written into the item at once; the grid never keeps a value
// of its own. ReportItemModel shows it in the page's grid.
#include <QString>
#include <functional>

#include "platform/LogFont.h"
#include "report/framework/ReportModel.h"
#include "util/LongVector.h"

class CBaseFoodInterface;
class CNutrientSelection;
class CPreferences;

namespace editing {

class CNutrientsGridModel {
 public:
  // The grey of a cell that cannot be edited (the system's button face).
  static constexpr COLORREF kGreyCell = RGB(240, 240, 240);
  static constexpr COLORREF kWindowCell = RGB(255, 255, 255);
  static constexpr int kNameColumn = 0;
  static constexpr int kValueColumn = 1;
  static constexpr int kPercentDVColumn = 2;

  // What the grid takes from the preferences.
  struct Settings {
    int decimals = 2;
    bool showAll = false;
    bool showCategories = true;
    bool sortAscending = true;
    int labelCountry = 0;  // LabelPrimaryRule
    int labelType = 1;     // LabelRule
    COLORREF categoryBackground = RGB(190, 220, 255);
    COLORREF categoryText = RGB(0, 0, 0);

    static Settings From(const CPreferences& preferences);
  };

  // An ingredient page edits values and daily-value percentages; a recipe page shows one
  // serving's computed values read-only, without % DV.
  CNutrientsGridModel(CBaseFoodInterface* item, bool ingredientPage, bool readOnly);

  reportframework::ReportModel& Model() { return m_model; }
  const Settings& GetSettings() const { return m_settings; }
  void SetSettings(const Settings& settings) { m_settings = settings; }
  bool IsIngredientPage() const { return m_ingredient; }
  bool IsReadOnly() const { return m_readOnly; }

  // The row keys: every loaded nutrient when showing all, else the selection's nutrients to
  // view; category headings when asked.
  void BuildKeyList(const CNutrientSelection& selection);
  void SetKeys(const CLongVector& keys) { m_keys = keys; }
  const CLongVector& GetKeys() const { return m_keys; }
  // Name and Value, and % DV on an ingredient page.
  void BuildColumns();
  // Rebuilds the rows from the item and moves the focus (see the .cpp); the focus column is the
  // view's current column.
  void RefreshList(bool moveToNext);
  int GetFocusColumn() const { return m_focusColumn; }
  void SetFocusColumn(int column) { m_focusColumn = column; }
  // The index of the focused row; -1 when none.
  int GetFocusedRow() const;
  void SetFocusedRow(int row);

  // The row's nutrient key; -1 outside the rows.
  int KeyOfRow(int row) const;
  int RowOfKey(int key) const;

  double GetItemNutrientValue(int key, int sourceMode, int format) const;
  // The label daily value of the nutrient for the label country and type; -1 when none.
  double GetDailyValue(int key) const;
  // Replaces the label tables as the source of daily values (empty: the tables again).
  void SetDailyValueSource(std::function<double(int key)> source) { m_dailyValues = std::move(source); }
  static double DailyValueFor(int country, int labelType, int key);
  static QString DailyValueFootnote(int country, int labelType);
  QString GetDailyValueFootnote() const;
  // The item's weight and " grams".
  QString GetNutrientBasisText() const;

  // Whether a typed text may be committed: empty, or a quantity (a decimal or a fraction).
  static bool IsAcceptableText(const QString& text);
  // Commits a typed text to the cell of the row and column; true when the item took it. A text
  // that is not acceptable, or a value the item refuses, leaves the item alone and the cell
  // shows the item's value again.
  bool CommitText(int row, int column, const QString& text);

  // Called after every value the item took (the page's changed notice).
  void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
  // Called after every refresh of the rows (the page repaints its stoplight).
  void SetRefreshedHandler(std::function<void()> handler) { m_refreshed = std::move(handler); }

 private:
  void FillRecords();
  void FillRow(reportframework::ReportRecord& record, int key);
  bool CommitValue(int key, double value);
  bool CommitPercent(int key, double percent);
  bool IsValueEditable(int key) const;
  bool IsPercentEditable(int key, double dailyValue) const;

  CBaseFoodInterface* m_item;
  bool m_ingredient;
  bool m_readOnly;
  Settings m_settings;
  CLongVector m_keys;
  reportframework::ReportModel m_model;
  int m_focusColumn = 0;
  std::function<double(int)> m_dailyValues;
  std::function<void()> m_changed;
  std::function<void()> m_refreshed;
};

}  // namespace editing
