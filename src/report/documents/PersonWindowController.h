#pragma once
// What the person window shows and enables, without widgets: the vital data of the form, what
// each tab shows (the search field, More, the Search button's text, the grid's section, the
// function-keys legend), and the state of the row commands by tab.
// The form, the view and the frame feed it the person, the grid's selection and the
// preferences, and apply what it answers.
//
//   PersonWindowController controller;
//   controller.RefreshHeader(ReadPersonHeader(person.GetProfile(), StandardOfMeasure));
//   heightLabel->setText(controller.GetHeader().height);
//   const PersonTabLayout layout = PersonWindowController::GetTabLayout(tab);
#include <QString>
#include <optional>

#include "report/framework/ReportContextMenus.h"
#include "util/ObjectKey.h"

class CHeightValue;
class CPersonProfile;

namespace reportdocuments {

// The person's vital data as the form shows them.
struct PersonHeaderTexts {
  QString gender;
  QString age;
  QString height;
  QString weight;
  QString activityLevel;
  QString bmi;
};

// The height in the unit system (0 U.S. units, 1 metric): "5 ft. 7 in." or "170 cm".
QString PersonHeightText(const CHeightValue& height, int unit);
// "kg" in the metric system, "lb." otherwise.
QString PersonWeightUnitName(int unit);

// The vital data of the profile in the unit system (0 U.S. units, 1 metric): the age in years
// ("55 Yrs."), the height in feet and inches ("5 ft. 7 in.") or centimetres ("170 cm"), the
// current weight in "lb." or "kg" and the BMI with the user's decimals; the BMI is empty under
// 2 years or without a height.
PersonHeaderTexts ReadPersonHeader(const CPersonProfile& profile, int unit);

// The tabs of the form, by index.
enum class PersonTab { Diet = 0, Exercises = 1, Clinical = 2 };

// What a tab shows.
struct PersonTabLayout {
  // "Search For:" and the search field.
  bool searchFieldVisible;
  bool moreVisible;
  QString searchButtonText;
  // The report section whose grid the view shows.
  int section;
  // The function-keys legend.
  QString legend;
};

// What the row commands' states depend on.
struct PersonCommandFacts {
  bool inPrintPreview = false;
  // The ShowPersonDays preference.
  bool showPersonDays = true;
  // The person's diet days and exercise-log entries.
  int dietDayCount = 0;
  int exerciseEntryCount = 0;
  // Rows of the current grid.
  int rowCount = 0;
  // The first selected row holds a row item, and its object type (-1 without one).
  bool itemSelected = false;
  int selectedType = -1;
  // The selected row's food is loaded (a food row of the Diet grid).
  bool itemLoaded = false;
  // The foodlist handler accepts the selection for Modify.
  bool modifyAccepted = false;
  // Selected rows the foodlist handler would delete.
  int deletableRows = 0;
  // The preview and open dialogs are there (their slots are filled).
  bool previewAvailable = false;
  bool openAvailable = false;
};

class PersonWindowController {
 public:
  // The row commands whose state the window decides.
  enum Command {
    kCommandPreviewItem = reportframework::kCommandPreviewItem,
    kCommandOpenItem = reportframework::kCommandOpenItem,
    kCommandInsertItem = reportframework::kCommandInsertItem,
    kCommandDeleteItem = reportframework::kCommandDeleteItem,
    kCommandModifyItem = reportframework::kCommandModifyItem,
    kCommandAddItem = reportframework::kCommandAddItem,
    kCommandAddDay = reportframework::kCommandAddDay,
    kCommandDisplayColumns = reportframework::kCommandDisplayColumns,
  };
  // The object types of the grids' row items.
  static constexpr int kMealType = ObjPersonMeal;
  static constexpr int kDietDayType = ObjPersonIntake;
  static constexpr int kActivityType = ObjActivity;
  static constexpr int kExerciseDayType = ObjExerciseDay;
  // The panes' heights: the form, the notes, the function keys.
  static constexpr int kFormPaneHeight = 130;
  static constexpr int kNotesPaneHeight = 100;
  static constexpr int kFKeysPaneHeight = 70;
  static constexpr const char* kNamePrefix = "Name: ";
  // The function-keys legends of the Diet tab and of the others.
  static constexpr const char* kDietLegend =
      "F1 - Help             F2 - Preview           F3 - More Search    F4 - Name Only        F5 - Nutrient "
      "Search\r\nF6 - User Code    F7 - Recipe Only    F8 - Name/Code     F11 - USDA Code    F12 - Open Ingredient";
  static constexpr const char* kOtherLegend = "F1 - Help";

  // ---- The form's texts ----
  // The vital data; the pane caption becomes the document's name.
  void RefreshHeader(const PersonHeaderTexts& texts, const QString& documentName);
  // At the form's first update: "Name: " and the person's display name.
  void SetInitialCaption(const QString& displayName) { m_caption = QLatin1String(kNamePrefix) + displayName; }
  const PersonHeaderTexts& GetHeader() const { return m_header; }
  const QString& GetPaneCaption() const { return m_caption; }

  // ---- The tabs ----
  // The tab of the index; the Diet tab for an index out of range.
  static PersonTab TabOfIndex(int index);
  static PersonTabLayout GetTabLayout(PersonTab tab);
  void SetTab(PersonTab tab) { m_tab = tab; }
  PersonTab GetTab() const { return m_tab; }
  int GetCurrentSection() const { return GetTabLayout(m_tab).section; }
  // The search keys (More, F3 to F8, F11) search on the Diet tab only.
  bool SearchKeysActive() const { return m_tab == PersonTab::Diet; }
  // After Edit Person: whether the current grid's rows are rebuilt, by the counts of diet days
  // and exercise-log entries before and after (Diet: the days changed; Exercises: the entries).
  bool RebuildAfterEdit(int dietDaysBefore, int dietDaysAfter, int exerciseEntriesBefore,
                        int exerciseEntriesAfter) const;

  // ---- The row commands ----
  // The command's state on the tab: disabled in print preview; nullopt where the rule leaves
  // the state as it was (Modify without diet days or exercise entries, and commands the window
  // does not decide).
  static std::optional<bool> GetCommandState(int command, PersonTab tab, const PersonCommandFacts& facts);

 private:
  PersonHeaderTexts m_header;
  QString m_caption;
  PersonTab m_tab = PersonTab::Diet;
};

}  // namespace reportdocuments
