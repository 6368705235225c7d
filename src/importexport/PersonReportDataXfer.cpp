/*
 * Turns a person's profile and diet log into the rows of a person report. The document row is
 * built from the live profile and log, while the detail rows come from a copy of the log, walked
 * from day to meal to food. One ReportDetailsRow is refilled for each detail row, so both row
 * writers set all its labels before writing it. Both also walk the options' field keys in the same
 * order and add one cell per key, which keeps food rows and yield rows aligned by column.
 */
#include "importexport/PersonReportDataXfer.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeYieldRows.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/FieldLookup.h"
#include "importexport/ReportDetailsRow.h"
#include "person/DietLog.h"
#include "person/Intake.h"
#include "person/Person.h"
#include "person/ProfileValues.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {

// The exporter must be a CExportPersonAnalysis that has a person: the reference cast throws
// std::bad_cast for another kind, and the pointer is dereferenced untested.
CPerson& PersonOf(CExportBaseFoodAnalysis& exporter) {
  return *dynamic_cast<CExportPersonAnalysis&>(exporter).GetPerson();
}

// The items of a foodlist item's food when it is a list (an intake, a meal, a recipe).
QVector<CFoodlistItem*> ItemsOf(const CFoodlistItem* item) {
  QVector<CFoodlistItem*> out;
  // A null item or a food that is no list leaves this null, so the result is empty and a caller's
  // loop simply does nothing. The pointers returned are borrowed from the list.
  const auto* list = item ? dynamic_cast<const CFoodlist*>(item->GetFood()) : nullptr;
  for (int i = 0; list && i < list->GetItemCount(); ++i)
    if (CFoodlistItem* child = list->GetItem(i)) out << child;
  return out;
}

// The line's food is a recipe that states values of its own.
bool HoldsValuesOfItsOwn(const CFoodlistItem& item) {
  const auto* recipe = dynamic_cast<const CRecipe*>(item.GetFood());
  return recipe && recipe->StatesValuesOfItsOwn();
}

}  // namespace

QString CPersonReportDataXfer::DaysShownText(int includedDays, int days, const QString& includedDayName) {
  // Equality is tested first, so 1 of 1 and 0 of 0 both read "All Days". Of 7 days, 3 included
  // give "3 of 7 Days", 1 gives that day's name and 0 gives an empty text.
  if (includedDays == days) return QStringLiteral("All Days");
  if (includedDays > 1) return QStringLiteral("%1 of %2 Days").arg(includedDays).arg(days);
  if (includedDays == 1) return includedDayName;
  return QString();
}

QString CPersonReportDataXfer::AgeText(double years) {
  CAgeValue age;
  age.SetValue(years);
  QString text;
  // A negative age means none is set. This has to come before the test for under a year, which
  // would otherwise show -1 as months.
  if (years < 0) return text;
  if (years < 1) {
    age.FormatMonths(text);
    return text + QStringLiteral(" mo.");
  }
  age.FormatYears(text);
  return text + QStringLiteral(" yrs.");
}

void CPersonReportDataXfer::WriteDocumentRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                             CExportBaseFoodAnalysis& exporter) {
  CPerson& person = PersonOf(exporter);
  const ExportFormatOptions& options = *exporter.GetOptions();
  const CPersonProfile& profile = person.GetProfile();

  int days = 0, included = 0;
  QString includedName;
  if (const CPersonDietLog* log = person.GetDietLog()) {
    for (int i = 0; i < log->GetItemCount(); ++i) {
      const CFoodlistItem* day = log->GetItem(i);
      if (!day) continue;
      ++days;
      if (!day->GetIncludeInAnalysis()) continue;
      ++included;
      // Ends up as the name of the last included day. DaysShownText uses it only when a single day
      // is included, and then it is that day's.
      includedName = day->GetName();
    }
  }
  QString name = person.GetName() + QStringLiteral(" | ") + DaysShownText(included, days, includedName);
  // No day shown leaves the bare name.
  while (!name.isEmpty() && (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('|')))) name.chop(1);

  const bool metric = options.GetDisplayOption().GetIsMetricMeasure();
  // The same flag picks the unit here and the suffixes below, so number and suffix cannot
  // disagree.
  const int unit = metric ? profileunit::kKilogramsCentimetres : profileunit::kPoundsInches;
  QString first, second;
  // Only the metric text uses these parts, and just the second one; the other branch asks the
  // height for its own feet and inches text.
  profile.GetHeight().FormatParts(first, second, unit);
  const QString height = metric ? QStringLiteral("%1 cm.").arg(second) : profile.GetHeight().FeetAndInchesText();
  const QString weight = options.NumberText(profile.GetCurrentWeight().GetWeight(unit)) +
                         (metric ? QStringLiteral(" kg.") : QStringLiteral(" lb."));

  CPersist::ReportDocumentPersonRecord record;
  record.name = name;
  record.genderKey = profile.GetGender();
  record.age = AgeText(profile.GetAge().GetYears());
  record.height = height;
  record.weight = weight;
  record.activityLevelKey = profile.GetActivityLevel();
  record.bmi = options.NumberText(profile.GetBMI());
  CPersist::InsertReportRow(conn, keys, record);
}

void CPersonReportDataXfer::WriteDetails(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                         CExportBaseFoodAnalysis& exporter) {
  CPerson& person = PersonOf(exporter);
  const ExportFormatOptions& options = *exporter.GetOptions();
  const bool commonName = exporter.GetUserValue() != 0;
  const CPersonDietLog* log = person.GetDietLog();
  // Without a diet log the report has its document row but no detail rows.
  if (!log) return;
  // The report's copy of the diet log, in which a recipe eaten holds the components of the amount
  // eaten, as in the windows.
  std::unique_ptr<CBaseFoodInterface> copy = log->Clone();
  // The loops below hold bare pointers into the foods reached from this item, so it must stay in
  // scope until they end.
  const std::unique_ptr<CFoodlistItem> root = CreateReportRootItem(copy);
  if (!root) return;
  ReportDetailsRow row(keys);
  for (CFoodlistItem* day : ItemsOf(root.get())) {
    // The same flag that WriteDocumentRow counts, so the days its caption speaks of are the days
    // detailed here.
    if (!day->GetIncludeInAnalysis()) continue;
    for (CFoodlistItem* meal : ItemsOf(day)) {
      const RowPlace place{person.GetName(), day->GetName(), meal->GetName()};
      for (CFoodlistItem* food : ItemsOf(meal)) {
        // A recipe whose values are its own (an import gave them) is one row of them, as the
        // window shows it: its components do not hold them.
        if (!food->IsFoodlist() || HoldsValuesOfItsOwn(*food)) {
          WriteFoodRow(conn, row, place, *food, nullptr, options, commonName);
          continue;
        }
        // Starts at the food's own order, so yield rows have one even if there are no components.
        // After components with orders 4, 5 and 6 it is 6, and every yield row of this food gets
        // 6.
        int order = food->GetDisplayOrder();
        for (CFoodlistItem* component : ItemsOf(food)) {
          WriteFoodRow(conn, row, place, *food, component, options, commonName);
          order = component->GetDisplayOrder();
        }
        WriteYieldRows(conn, row, place, *food, order, options, commonName);
      }
    }
  }
}

void CPersonReportDataXfer::WriteYieldRows(const daxLayer::ConnectionPtr& conn, ReportDetailsRow& row,
                                           const RowPlace& place, const CFoodlistItem& food, int order,
                                           const ExportFormatOptions& options, bool commonName) {
  // Every cell of a yield row goes out with this one data type, nutrient columns included, whereas
  // WriteFoodRow passes on each field's own type.
  constexpr int kTextCell = 1;
  for (const int kind : recipeyields::kYieldRowKinds) {
    QStringList captions;
    // A kind of yield that has no captions for this food gives no row at all.
    if (!recipeyields::GetYieldRowCaptions(food, kind, captions)) continue;
    // After the components of the recipe eaten, in the order they are written.
    row.SetRowOrder(order);
    row.SetPerson(place.person);
    row.SetDayName(place.day);
    row.SetMeal(place.meal);
    row.SetItem(food.GetDisplayName(commonName));
    // Caption 0 is the component text, 1 the quantity and 2 the measure. QStringList::value
    // returns an empty string for an index the list lacks, so a short list leaves blanks.
    row.SetComponent(captions.value(0));
    row.SetRowType(2);
    const CLongVector* fieldKeys = options.GetFieldKeys();
    for (int k = 0; fieldKeys && k < fieldKeys->GetCount(); ++k) {
      const int key = fieldKeys->GetAt(k);
      int nutrientKey = -1;
      // Stays empty for a field that is neither a nutrient, the quantity nor the measure. The cell
      // is still added, since leaving it out would shift the later columns.
      QString cell;
      if (GetFieldNutrientKey(GetFieldInfo(key), nutrientKey))
        cell = recipeyields::ChangeText(
            recipeyields::GetYieldRowRemoved(food, kind, nutrientKey, CNutrientFormatOption::kApplyBoth),
            options.GetDecimalPlaces());
      else if (key == kItemQuantityField)
        cell = captions.value(1);
      else if (key == kItemMeasureField)
        cell = captions.value(2);
      row.AddCell(ReportCell(cell, kTextCell));
    }
    row.Write(conn);
  }
}

void CPersonReportDataXfer::WriteFoodRow(const daxLayer::ConnectionPtr& conn, ReportDetailsRow& row,
                                         const RowPlace& place, CFoodlistItem& food, CFoodlistItem* component,
                                         const ExportFormatOptions& options, bool commonName) {
  // The item whose order, amounts and fields fill the row: the component if there is one, else the
  // food itself. The food then serves only for the Item name.
  CFoodlistItem& own = component ? *component : food;
  const CExportFoodlistItem writer(&own, &options);
  row.SetRowOrder(own.GetDisplayOrder());
  row.SetPerson(place.person);
  row.SetDayName(place.day);
  row.SetMeal(place.meal);
  if (component) {
    row.SetItem(food.GetDisplayName(commonName));
    row.SetComponent(component->GetDisplayName(commonName));
  } else {
    // Must be cleared explicitly: the row is reused and could still carry the recipe name of the
    // row before.
    row.SetItem(QString());
    row.SetComponent(food.GetDisplayName(commonName));
  }
  row.SetRowType(1);
  const CLongVector* fieldKeys = options.GetFieldKeys();
  for (int k = 0; fieldKeys && k < fieldKeys->GetCount(); ++k) {
    const int key = fieldKeys->GetAt(k);
    CVDFieldInfo info = GetFieldInfo(key);
    // Remains in the cell when the writer cannot supply a field that is not a nutrient.
    QString cell = QStringLiteral("Unknown");
    int nutrientKey = -1;
    if (GetFieldNutrientKey(info, nutrientKey)) {
      cell = ItemAmountValueText(own, nutrientKey, options);
    } else {
      QString text;
      // The writer also receives the field info, and the cell's data type is read from it
      // afterwards. For the measure its text is replaced by the unit's abbreviation, but only if
      // the writer succeeded.
      if (writer.FieldText(key, text, info))
        cell = key == kItemMeasureField ? GetMeasureInfo(own.GetAmountMeasureKey()).GetAbbreviation() : text;
    }
    row.AddCell(ReportCell(cell, info.GetFieldDataType()));
  }
  row.Write(conn);
}
