/*
 * Shows a person's nutrient recommendations in a grid with name, calculated value and override
 * columns, and applies edits to the overrides. BuildColumns must run before FillRows, which walks
 * the columns and needs the index of the override column. The cells hold a nutrient key and a
 * reference to the list, and look up the person's numbers when asked for text. Typed text is
 * judged by the two IsOverrideText checks, and CommitOverride writes it to the person.
 */
#include "dialogs/editing/RecommendationsList.h"

#include <QRegularExpression>

#include "person/Person.h"
#include "reference/NutrientInfo.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace {

const CPreferences& Prefs() { return util::Preferences(); }

// The first group of keys depends on calories under every method; 30, 31, 33 and 34 do so under
// method 1 alone. DependencyColour handles key 1 itself and does not ask here.
bool IsCalorieDependentNutrient(int key, int method) {
  if ((key >= 1 && key <= 3) || (key >= 17 && key <= 20) || key == 1004 || key == 1005) return true;
  return method == 1 && (key == 30 || key == 31 || key == 33 || key == 34);
}
bool IsProteinDependentNutrient(int key, int method) { return method == 1 && key == 34; }
bool IsFatDependentNutrient(int key) { return key == 1004 || key == 1005; }

// The cells of the three columns.
class NameCell : public CNutrientListNameColumnItemProperties {
 public:
  NameCell(int key, const CRecommendationsList& list)
      : CNutrientListNameColumnItemProperties(key, true), m_list(list) {}
  COLORREF GetTextColor() const override {
    if (IsCategoryRow()) return Prefs().MultiColCategoryHeadingTextColor;
    return CRecommendationsList::DependencyColour(GetNutrientKey(), m_list.GetPerson().GetProfile());
  }
  COLORREF GetBackgroundColor() const override {
    return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : CRecommendationsList::kButtonFace;
  }

 private:
  // The cell reads through this reference whenever it is drawn, so the list must outlive the
  // grid's records.
  const CRecommendationsList& m_list;
};

class ValueCell : public CNutrientListColumnItemProperties {
 public:
  ValueCell(int key, const CRecommendationsList& list) : CNutrientListColumnItemProperties(key), m_list(list) {}
  QString GetText() const override {
    if (IsCategoryRow()) return QString();
    // The number is fetched on each call, so a change to the profile shows at the next repaint
    // without refilling the rows.
    return FormatNumberText(m_list.GetPerson().GetRecommendation(GetNutrientKey(), RecommendCalculatedOnly), -1, false);
  }
  COLORREF GetTextColor() const override {
    return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : Prefs().MultiColRecommdValuesTextColor;
  }
  COLORREF GetBackgroundColor() const override {
    return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : CRecommendationsList::kButtonFace;
  }

 protected:
  const CRecommendationsList& m_list;
};

class OverrideCell : public ValueCell {
 public:
  using ValueCell::ValueCell;
  QString GetText() const override {
    if (IsCategoryRow()) return QString();
    // Asks for the user's own value alone, where the column beside it asks for the calculated one.
    return FormatNumberText(m_list.GetPerson().GetRecommendation(GetNutrientKey(), RecommendUserOnly), -1, false);
  }
  COLORREF GetTextColor() const override {
    return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : RGB(0, 0, 0);
  }
  COLORREF GetBackgroundColor() const override {
    if (IsCategoryRow()) return Prefs().MultiColCategoryHeadingBkgrndColor;
    // The background follows IsEditable, so the window colour marks exactly the cells that take
    // input.
    return IsEditable() ? CRecommendationsList::kWindow : CRecommendationsList::kButtonFace;
  }
  // Nutrients flagged as calculated take no override, and a read-only list takes none at all.
  // FillRows uses this same rule for the grid item.
  bool IsEditable() const {
    return !IsCategoryRow() && !m_list.IsReadOnly() && !GetNutrientInfo(GetNutrientKey()).IsCalculated();
  }
};

// Binds a caption, width and alignment to a cell class, so the three columns differ by template
// argument and constructor values rather than by separate classes.
template <class Cell>
class ListColumn : public CNutrientListColumnProperties {
 public:
  ListColumn(const CRecommendationsList& list, const char* caption, int width, int alignment)
      : m_list(list), m_caption(caption), m_width(width), m_alignment(alignment) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return m_alignment; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int key) const override {
    return std::make_unique<Cell>(key, m_list);
  }

 private:
  const CRecommendationsList& m_list;
  // The pointer is kept, not the text, so the caption must outlive the column; BuildColumns passes
  // string literals.
  const char* m_caption;
  int m_width;
  int m_alignment;
};

}  // namespace

// This list has no analysed amounts: the key is ignored and -1 is returned with both flags
// cleared.
double CRecommendationsList::GetNutrientValue(int, bool& stored, bool& missing) const {
  stored = false;
  missing = false;
  return -1;
}

double CRecommendationsList::GetAnalysisValue(int, bool& override) const {
  override = false;
  return -1;
}

double CRecommendationsList::GetRecommendation(int nutrientKey) const {
  // The override takes precedence here, while the grid's cells ask for the two values separately.
  return m_person.GetRecommendation(nutrientKey, RecommendUserElseCalculated);
}

// Later tests overwrite earlier ones, so their order sets the priority. Under method 1, key 34
// first gets the calorie colour and then the protein colour. Keys 1004 and 1005 likewise start as
// calorie dependent and end with the fat colour. A key that matches nothing stays black.
COLORREF CRecommendationsList::DependencyColour(int key, const CPersonProfile& profile) {
  const int method = profile.GetRecommendationMethod();
  COLORREF colour = RGB(0, 0, 0);
  // Key 1 needs its own branch: it counts as calorie dependent unless the profile calculates
  // protein by weight, a condition the general test does not know.
  if (key == 1) {
    if (!profile.GetCalcProteinByWeight()) colour = kCalorieDependent;
  } else if (IsCalorieDependentNutrient(key, method)) {
    colour = kCalorieDependent;
  }
  if (IsProteinDependentNutrient(key, method)) colour = kProteinDependent;
  if (IsFatDependentNutrient(key)) colour = kFatDependent;
  return colour;
}

void CRecommendationsList::BuildColumns(reportframework::ReportModel& grid) {
  grid.ClearColumns();
  m_columns.ClearColumns();
  m_columns.AddColumn(grid, std::make_unique<ListColumn<NameCell>>(*this, "Nutrients", 150, 0), true, false, false,
                      false);
  m_columns.AddColumn(grid, std::make_unique<ListColumn<ValueCell>>(*this, "Value", 50, 2), false, false, false, false);
  // The returned index is kept because FillRows compares against it to decide which item may be
  // edited.
  m_overrideColumn = m_columns.AddColumn(grid, std::make_unique<ListColumn<OverrideCell>>(*this, "Override", 50, 2),
                                         false, false, false, false);
}

void CRecommendationsList::FillRows(reportframework::ReportModel& grid, const CLongVector& keys) {
  grid.RemoveAllRecords();
  for (int key : keys) {
    reportframework::ReportRecord* record = grid.AddRecord();
    for (int column = 0; column < m_columns.GetColumnCount(); ++column) {
      // An item is added for every column, even one without nutrient properties, so that item
      // positions keep matching column indexes.
      reportframework::ReportRecordItem* item = record->AddItem();
      auto* properties = dynamic_cast<CNutrientListColumnProperties*>(m_columns.GetColumnProperties(column));
      if (properties) properties->FillRecordItem(key, *item, false);
      // The nutrient key goes on each item, so any cell of a row can be traced back to its
      // nutrient.
      item->SetItemData(key);
      // A temporary cell answers the question, which keeps the grid's editable flag and the cell's
      // background on one rule.
      if (column == m_overrideColumn) item->SetEditable(OverrideCell(key, *this).IsEditable());
    }
  }
}

bool CRecommendationsList::IsOverrideTextAccepted(const QString& text) {
  double value = -1;
  // Empty text is accepted because CommitOverride takes it as a request to remove the override.
  return text.isEmpty() || ParseQuantity(text, value);
}

// Accepts text that may still be on its way to a number, for use while typing. "2.", "1 1/" and
// empty text match, while "-1", "2a" and "1/2/3" do not. The expression is static so that it is
// compiled once.
bool CRecommendationsList::IsOverrideTextPartial(const QString& text) {
  static const QRegularExpression partial(QStringLiteral("^\\s*\\d*([.,]\\d*)?(\\s+\\d*)?(/\\d*)?\\s*$"));
  return partial.match(text).hasMatch();
}

bool CRecommendationsList::CommitOverride(int nutrientKey, const QString& text, double tolerancePercent) {
  // Read before any change, because the return value reports whether the stored override became
  // different. A negative value stands for no override.
  const double before = m_person.GetRecommendation(nutrientKey, RecommendUserOnly);
  // Blank text removes an existing override. With none stored the result is false and the person
  // is not touched.
  if (text.trimmed().isEmpty()) return before >= 0 && m_person.RemoveUserRecommendation(nutrientKey);
  double value = -1;
  // Resets the value in case a failed parse left something in it; SetRecommendation then receives
  // -1.
  if (!ParseQuantity(text, value)) value = -1;
  if (!m_person.SetRecommendation(nutrientKey, value, tolerancePercent)) return false;
  // Compares what the person now holds, not what was typed. Entering 50 over a stored 50 returns
  // false; if 60 is then stored, the result is true.
  return m_person.GetRecommendation(nutrientKey, RecommendUserOnly) != before;
}
