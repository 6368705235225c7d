// The selection criteria page's controller without a window: the document's criteria as the
// controls show them, every change of a control reaching its place in the document, and the
// dates of the pickers converted both ways.
#include "dialogs/settings/SelectionCriteriaController.h"

#include <gtest/gtest.h>

#include "importexport/VardolinDoc.h"
#include "platform/SystemTime.h"
#include "support/PrintQString.h"

namespace {

SYSTEMTIME Day(int year, int month, int day) {
  SYSTEMTIME time;
  time.wYear = static_cast<uint16_t>(year);
  time.wMonth = static_cast<uint16_t>(month);
  time.wDay = static_cast<uint16_t>(day);
  return time;
}

}  // namespace

TEST(SelectionCriteriaController, DocumentDatesBecomePickerDatesAndBack) {
  struct Case {
    SYSTEMTIME document;
    QDate picker;  // null: today
  } cases[] = {
      {Day(2024, 2, 29), QDate(2024, 2, 29)},
      {Day(1999, 12, 31), QDate(1999, 12, 31)},
      // No calendar date: an empty document date, the 30th of February, month 13.
      {Day(0, 0, 0), QDate()},
      {Day(2023, 2, 30), QDate()},
      {Day(2023, 13, 1), QDate()},
  };
  for (const Case& c : cases) {
    const QDate expected = c.picker.isNull() ? QDate::currentDate() : c.picker;
    EXPECT_EQ(PickerDateOf(c.document), expected) << c.document.wYear << "-" << c.document.wMonth;
  }
  // A picker date is stored at midnight with its day of the week (0 Sunday).
  SYSTEMTIME stored = SystemDateOf(QDate(2026, 12, 13));
  EXPECT_EQ(stored, [] {
    SYSTEMTIME sunday = Day(2026, 12, 13);
    sunday.wDayOfWeek = 0;
    return sunday;
  }());
  EXPECT_EQ(SystemDateOf(QDate(2024, 2, 29)).wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(PickerDateOf(SystemDateOf(QDate(2024, 2, 29))), QDate(2024, 2, 29));
}

TEST(SelectionCriteriaController, TheFormShowsTheDocumentAndEachChangeReachesItsField) {
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportRecipeAnalysis);
  doc.SetSelectionMethod(2);
  doc.SetKeyFile(QStringLiteral("/keys.txt"));
  doc.SetUseNameCriterion(1);
  doc.SetNameCriterion(QStringLiteral("Bread"));
  doc.SetCreationFrom(Day(2024, 2, 29));
  doc.SetModifiedTo(Day(2025, 1, 2));
  doc.SetGroupsMatchAny(1);
  doc.SetIncludeEmptyRows(0);
  SelectionCriteriaController controller(doc);

  SelectionCriteriaForm form = controller.Load(QStringLiteral("Dairy, Bakery"));
  EXPECT_EQ(form.SelectionMethod, 2);
  EXPECT_EQ(form.KeyFile, QStringLiteral("/keys.txt"));
  EXPECT_TRUE(form.UseName);
  EXPECT_EQ(form.Name, QStringLiteral("Bread"));
  EXPECT_FALSE(form.UseCreationDates);
  EXPECT_EQ(form.CreationFrom, QDate(2024, 2, 29));
  EXPECT_EQ(form.CreationTo, QDate::currentDate());  // never set
  EXPECT_EQ(form.ModifiedTo, QDate(2025, 1, 2));
  EXPECT_EQ(form.GroupNames, QStringLiteral("Dairy, Bakery"));
  EXPECT_TRUE(form.GroupsMatchAny);
  EXPECT_FALSE(form.IncludeEmptyRows);
  // A method the page does not offer shows none.
  doc.SetSelectionMethod(7);
  EXPECT_EQ(controller.Load({}).SelectionMethod, -1);

  // Every flag reaches its own field and no other.
  struct FlagCase {
    SelectionCriteriaFlag flag;
    int (CVardolinDoc::*read)() const;
  } flags[] = {{SelectionCriteriaFlag::UseName, &CVardolinDoc::GetUseNameCriterion},
               {SelectionCriteriaFlag::UseCreationDates, &CVardolinDoc::GetUseCreationDates},
               {SelectionCriteriaFlag::UseModifiedDates, &CVardolinDoc::GetUseModifiedDates},
               {SelectionCriteriaFlag::UseGroups, &CVardolinDoc::GetUseGroups},
               {SelectionCriteriaFlag::IncludeEmptyRows, &CVardolinDoc::GetIncludeEmptyRows}};
  for (const FlagCase& c : flags) {
    for (const FlagCase& other : flags) controller.StoreFlag(other.flag, false);
    controller.StoreFlag(c.flag, true);
    for (const FlagCase& other : flags)
      EXPECT_EQ((doc.*other.read)(), &other == &c ? 1 : 0) << static_cast<int>(c.flag);
  }
  // Every date reaches its own field.
  struct DateCase {
    SelectionCriteriaDate which;
    SYSTEMTIME (CVardolinDoc::*read)() const;
    QDate day;
  } dates[] = {{SelectionCriteriaDate::CreationFrom, &CVardolinDoc::GetCreationFrom, QDate(2020, 1, 1)},
               {SelectionCriteriaDate::CreationTo, &CVardolinDoc::GetCreationTo, QDate(2020, 1, 2)},
               {SelectionCriteriaDate::ModifiedFrom, &CVardolinDoc::GetModifiedFrom, QDate(2020, 1, 3)},
               {SelectionCriteriaDate::ModifiedTo, &CVardolinDoc::GetModifiedTo, QDate(2020, 1, 4)}};
  for (const DateCase& c : dates) controller.StoreDate(c.which, c.day);
  for (const DateCase& c : dates) EXPECT_EQ((doc.*c.read)(), SystemDateOf(c.day)) << c.day.toString().toStdString();

  controller.StoreSelectionMethod(1);
  controller.StoreKeyFile(QStringLiteral("/other.txt"));
  controller.StoreName(QStringLiteral("Oats"));
  controller.StoreGroupsMatchAny(false);
  controller.StoreGroups(CLongVector(QStringLiteral("3,5")));
  EXPECT_EQ(doc.GetSelectionMethod(), 1);
  EXPECT_EQ(doc.GetKeyFile(), QStringLiteral("/other.txt"));
  EXPECT_EQ(doc.GetNameCriterion(), QStringLiteral("Oats"));
  EXPECT_EQ(doc.GetGroupsMatchAny(), 0);
  EXPECT_EQ(doc.GetSelectedGroups().ToString(), QStringLiteral("3,5"));
  // A recipe export offers recipe groups.
  EXPECT_EQ(controller.GroupType(), 2);
}

TEST(SelectionCriteriaController, MessageStylesBecomePromptIcons) {
  const struct {
    int style;
    platform::PromptIcon icon;
  } cases[] = {{0x10, platform::PromptIcon::Error},   {0x20, platform::PromptIcon::Question},
               {0x30, platform::PromptIcon::Warning}, {0x40, platform::PromptIcon::Information},
               {0x00, platform::PromptIcon::None},    {0x31, platform::PromptIcon::Warning},
               {0x50, platform::PromptIcon::None}};
  for (const auto& c : cases) EXPECT_EQ(PromptIconOfMessageStyle(c.style), c.icon) << c.style;
}
