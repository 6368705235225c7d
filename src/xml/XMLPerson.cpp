#include "xml/XMLPerson.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "database/DaxException.h"
#include "database/DaxValues.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "person/DietFoodlist.h"
#include "person/DietLog.h"
#include "person/Exercise.h"
#include "person/ExerciseList.h"
#include "person/Intake.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "reference/ActivityInfo.h"
#include "reference/NutrientList.h"
#include "util/DateText.h"
#include "util/NumberText.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLDates.h"

namespace {

QString Attr(const char* name) { return QString::fromLatin1(name); }

// The most a weight of a person holds, to the gram: less than 20000 kg (CWeightValue).
constexpr double kMostKilograms = 19999.999;
// The most minutes an activity's window takes: 9999 hours and 9999 minutes.
constexpr int kMostExerciseMinutes = 9999 * 60 + 9999;

// The attributes of the laboratory values carry the names of their columns.
QString LabAttribute(int lab) { return Attr(CPersonTrackingItem::LabColumn(lab)); }

// The text of the first child of the tag, when there is one.
bool ChildText(const CXMLDataNode& element, const char* tag, QString& text) {
  const CXMLDataNode* child = element.FindChild(Attr(tag));
  if (!child) return false;
  text = child->GetText();
  return true;
}

void AddTextChild(CXMLDataNode& element, const char* tag, const QString& text) {
  element.AddChild(Attr(tag))->SetText(text);
}

// What a day whose date does not read gets instead: the date a new day gets.
QString DayDatedText(const SYSTEMTIME& utc) {
  return QStringLiteral("the day was imported dated %1").arg(FormatSystemDate(LocalDayOf(utc)));
}

CWeightValue Kilograms(double value) {
  CWeightValue weight;
  weight.SetValue(value);
  return weight;
}

}  // namespace

bool CXMLPerson::IsItemOfType(const CBaseFoodInterface& item) const {
  return dynamic_cast<const CPerson*>(&item) != nullptr;
}

// ---- Writing ---------------------------------------------------------------------------------------

bool CXMLPerson::WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) {
  auto* person = dynamic_cast<CPerson*>(&item);
  if (!person || !CXMLBaseFood::WriteToNode(element, item)) return false;
  element.SetAttribute(QStringLiteral("firstName"), person->GetFirstName());
  element.SetAttribute(QStringLiteral("lastName"), person->GetLastName());
  element.SetAttribute(QStringLiteral("addressLine1"), person->GetAddressLine1());
  element.SetAttribute(QStringLiteral("addressLine2"), person->GetAddressLine2());
  element.SetAttribute(QStringLiteral("city"), person->GetCity());
  element.SetAttribute(QStringLiteral("state"), person->GetState());
  element.SetAttribute(QStringLiteral("postalCode"), person->GetZIPCode());
  element.SetAttribute(QStringLiteral("country"), person->GetCountry());
  element.SetAttribute(QStringLiteral("phoneNumber"), person->GetPhone());
  element.SetAttribute(QStringLiteral("faxNumber"), person->GetFax());
  AddTextChild(element, "allergies", person->GetAllergies());
  AddTextChild(element, "physicianNames", person->GetPhysicianNames());
  AddTextChild(element, "dietaryRestrictions", person->GetDietaryRestrictions());
  WriteTracking(element, *person);
  WriteIntakeDays(element, *person);
  WriteExerciseDays(element, *person);
  if (!person->GetProfile().IsValid()) return false;
  WriteProfile(element, *person);
  WriteRecommendations(element, *person);
  return true;
}

void CXMLPerson::WriteTracking(CXMLDataNode& element, const CPerson& person) {
  const CPersonTrackingList* list = person.GetTrackingList();
  if (!list) return;
  for (int i = 0; i < list->GetItemCount(); ++i) {
    const CPersonTrackingItem* entry = list->GetItem(i);
    if (!entry) continue;
    CXMLDataNode* node = element.AddChild(QStringLiteral("personTracking"));
    node->SetAttribute(QStringLiteral("date"), FormatItemDate(entry->GetCreateDate()));
    node->SetAttribute(QStringLiteral("BPSystolic"), entry->GetBPSystolic());
    node->SetAttribute(QStringLiteral("BPDiastolic"), entry->GetBPDiastolic());
    node->SetAttribute(QStringLiteral("weight_kg"), entry->GetWeight());
    for (int lab = 0; lab < CPersonTrackingItem::kLabCount; ++lab)
      node->SetAttribute(LabAttribute(lab), entry->GetLab(lab));
    if (!entry->GetMedications().isEmpty()) AddTextChild(*node, "medications", entry->GetMedications());
    if (!entry->GetNotes().isEmpty()) AddTextChild(*node, "notes", entry->GetNotes());
  }
}

void CXMLPerson::WriteIntakeDays(CXMLDataNode& element, const CPerson& person) {
  for (int i = 0; i < person.GetDietLogItemCount(); ++i) {
    const CFoodlistItem* day = person.GetDietLogItem(i);
    const CFoodlist* intake = day ? day->GetFoodlist() : nullptr;
    // A day whose intake did not load ends the days here, as does a meal without its list.
    if (!intake) return;
    CXMLDataNode* dayNode = element.AddChild(QStringLiteral("IntakeDay"));
    dayNode->SetAttribute(QStringLiteral("name"), day->GetName(NameKindName));
    SYSTEMTIME created;
    day->GetCreateDate(created, false);
    dayNode->SetAttribute(QStringLiteral("createDate"), FormatItemDate(created));
    dayNode->SetAttribute(QStringLiteral("IncludeIntake"), day->GetIncludeInAnalysis());
    for (int m = 0; m < intake->GetItemCount(); ++m) {
      const CFoodlistItem* mealItem = intake->GetItem(m);
      const CFoodlist* meal = mealItem ? mealItem->GetFoodlist() : nullptr;
      if (!meal) return;
      CXMLDataNode* mealNode = dayNode->AddChild(QStringLiteral("Meal"));
      for (int f = 0; f < meal->GetItemCount(); ++f)
        if (const CFoodlistItem* food = meal->GetItem(f)) WriteMealItem(*mealNode, *food);
    }
  }
}

void CXMLPerson::WriteMealItem(CXMLDataNode& meal, const CFoodlistItem& item) {
  CXMLDataNode* node = meal.AddChild(QStringLiteral("MealItem"));
  node->SetAttribute(QStringLiteral("mealType"), item.GetMealKeyType());
  node->SetAttribute(QStringLiteral("itemYieldKey"), item.GetYieldKey());
  node->SetAttribute(QStringLiteral("itemKey"), item.GetKey());
  node->SetAttribute(QStringLiteral("itemDataType"), item.GetKeyType());
  node->SetAttribute(QStringLiteral("ItemName"), item.GetName(NameKindName));
  node->SetAttribute(QStringLiteral("itemTarqCode"), item.GetTarqCode());
  const CQuantityMeasure amount = item.GetAmount();
  node->SetAttribute(QStringLiteral("itemQuantity"), amount.GetQuantity());
  if (amount.GetQuantityValue().HasText()) {
    const QString text = amount.GetQuantityValue().GetText();
    if (!text.isEmpty()) node->SetAttribute(QStringLiteral("itemQuantityText"), text);
  }
  node->SetAttribute(QStringLiteral("itemMeasureKey"), amount.GetMeasureKey());
  if (!item.GetNote().isEmpty()) AddTextChild(*node, "itemMemo", item.GetNote());
}

void CXMLPerson::WriteExerciseDays(CXMLDataNode& element, const CPerson& person) {
  for (int i = 0; i < person.GetExerciseLogItemCount(); ++i) {
    const CExerciseList* day = person.GetExerciseDay(i);
    if (!day) continue;
    CXMLDataNode* dayNode = element.AddChild(QStringLiteral("ExerciseDay"));
    dayNode->SetAttribute(QStringLiteral("name"), day->GetName());
    dayNode->SetAttribute(QStringLiteral("createDate"), FormatItemDate(day->GetCreateDate()));
    dayNode->SetAttribute(QStringLiteral("modifyDate"), FormatItemDate(day->GetModifyDate()));
    for (int a = 0; a < day->GetItemCount(); ++a) {
      const CExerciseListItem* entry = day->GetItem(a);
      if (!entry) continue;
      CXMLDataNode* node = dayNode->AddChild(QStringLiteral("ExerciseItem"));
      node->SetAttribute(QStringLiteral("activityKey"), entry->GetKey());
      node->SetAttribute(QStringLiteral("activityName"), entry->GetName());
      node->SetAttribute(QStringLiteral("durationMinutes"), entry->GetDuration());
    }
  }
}

void CXMLPerson::WriteProfile(CXMLDataNode& element, const CPerson& person) {
  const CPersonProfile& profile = person.GetProfile();
  element.SetAttribute(QStringLiteral("weight_kg"),
                       profile.GetCurrentWeight().GetWeight(profileunit::kKilogramsCentimetres));
  element.SetAttribute(QStringLiteral("desiredWeight_kg"),
                       profile.GetDesiredWeight().GetWeight(profileunit::kKilogramsCentimetres));
  element.SetAttribute(QStringLiteral("ratePerWeek_kg"),
                       profile.GetWeightChangePerWeek().GetWeight(profileunit::kKilogramsCentimetres));
  element.SetAttribute(QStringLiteral("height_cm"), profile.GetHeight().GetHeight(profileunit::kKilogramsCentimetres));
  element.SetAttribute(QStringLiteral("age_months"), profile.GetAge().GetMonths());
  element.SetAttribute(QStringLiteral("genderKey"), profile.GetGender());
  element.SetAttribute(QStringLiteral("activityLevelKey"), profile.GetActivityLevel());
  element.SetAttribute(QStringLiteral("countryKey"), profile.GetRecommendationMethod());
  const CSourceOfCalories& sources = profile.GetSourceOfCalories();
  if (!sources.IsValid()) return;
  CXMLDataNode* node = element.AddChild(QStringLiteral("SourceOfCalories"));
  node->SetAttribute(QStringLiteral("carbs"), sources.GetCarbohydratePercent());
  node->SetAttribute(QStringLiteral("monoFat"), sources.GetMonounsaturatedFatPercent());
  node->SetAttribute(QStringLiteral("polyFat"), sources.GetPolyunsaturatedFatPercent());
  node->SetAttribute(QStringLiteral("saturatedFat"), sources.GetSaturatedFatPercent());
  node->SetAttribute(QStringLiteral("totalFat"), sources.GetFatPercent());
  node->SetAttribute(QStringLiteral("protein"), sources.GetProteinPercent());
}

void CXMLPerson::WriteRecommendations(CXMLDataNode& element, const CPerson& person) {
  const CNutrientList* list = person.GetUserRecommendations();
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    const CNutrientValue* value = list->GetAt(i);
    if (!value || value->GetAmount() < 0.0) continue;
    CXMLDataNode* node = element.AddChild(QStringLiteral("nutrientData"));
    node->SetAttribute(QStringLiteral("nutrientId"), value->GetKey());
    node->SetAttribute(QStringLiteral("value"), value->GetAmount());
  }
}

// ---- Reading ---------------------------------------------------------------------------------------

bool CXMLPerson::ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  auto* person = dynamic_cast<CPerson*>(&item);
  if (!person) return false;
  CXMLBaseFood::ReadFromNode(element, item, errorText);
  QString first;
  QString last;
  if (element.GetAttribute(QStringLiteral("firstName"), first)) person->SetFirstName(first);
  if (element.GetAttribute(QStringLiteral("lastName"), last)) person->SetLastName(last);
  QString text;
  if (first.isEmpty() && last.isEmpty() && element.GetAttribute(QStringLiteral("description"), text) &&
      text.trimmed() != person->GetName(NameKindName)) {
    // The description is the whole name: a first name the person had would stand before it
    // again ("Ann" and "Ann Lee" give "Ann Ann Lee").
    person->SetName(text);
    person->SetFirstName(QString());
    person->SetLastName(text);
  }
  if (element.GetAttribute(QStringLiteral("addressLine1"), text)) person->SetAddressLine1(text);
  if (element.GetAttribute(QStringLiteral("addressLine2"), text)) person->SetAddressLine2(text);
  if (element.GetAttribute(QStringLiteral("city"), text)) person->SetCity(text);
  if (element.GetAttribute(QStringLiteral("state"), text)) person->SetState(text);
  if (element.GetAttribute(QStringLiteral("postalCode"), text)) person->SetZIPCode(text);
  if (element.GetAttribute(QStringLiteral("country"), text)) person->SetCountry(text);
  if (element.GetAttribute(QStringLiteral("phoneNumber"), text)) person->SetPhone(text);
  if (element.GetAttribute(QStringLiteral("faxNumber"), text)) person->SetFax(text);
  if (ChildText(element, "allergies", text)) person->SetAllergies(text);
  if (ChildText(element, "physicianNames", text)) person->SetPhysicianNames(text);
  if (ChildText(element, "dietaryRestrictions", text)) person->SetDietaryRestrictions(text);
  // The entries whose dates read first: an entry dated as the import for want of its own date
  // then takes that day only when no entry of the file or of the person has it.
  // A person holds one entry a day: two entries of the file on one day refuse the person, naming
  // both, before any entry is said to be imported.
  std::vector<const CXMLDataNode*> undated;
  std::vector<std::pair<SYSTEMTIME, QString>> dated;
  for (const CXMLDataNode* node : element.FindChildren(QStringLiteral("personTracking"))) {
    SYSTEMTIME date;
    const QString text = node->GetAttribute(QStringLiteral("date"));
    if (ReadItemDateText(text, date) != DateTextReading::Date) {
      undated.push_back(node);
      continue;
    }
    for (const auto& [other, otherText] : dated) {
      if (CompareLocalDays(other, date) != 0) continue;
      errorText += QStringLiteral(
                       "The personTracking entries dated \"%1\" and \"%2\" fall on one day, %3; a person "
                       "holds one entry a day.")
                       .arg(otherText, text, FormatSystemDate(LocalDayOf(date)));
      return false;
    }
    if (!person->GetTrackingList()->IsDateFree(date, 0, false)) {
      errorText += QStringLiteral(
                       "The personTracking entry dated \"%1\" falls on %2, a day another entry of the person "
                       "has; a person holds one entry a day.")
                       .arg(text, FormatSystemDate(LocalDayOf(date)));
      return false;
    }
    dated.emplace_back(date, text);
  }
  for (const CXMLDataNode* node : element.FindChildren(QStringLiteral("personTracking")))
    if (std::find(undated.begin(), undated.end(), node) == undated.end()) ReadTrackingEntry(*node, *person);
  for (const CXMLDataNode* node : undated) ReadTrackingEntry(*node, *person);
  if (!ReadIntakeDays(element, *person, errorText)) {
    errorText += QLatin1String(kIntakeFailedText);
    return false;
  }
  ReadExerciseDays(element, *person);
  ReadRecommendations(element, *person);
  if (!ReadProfile(element, *person)) {
    errorText += QLatin1String(kProfileInvalidText);
    return false;
  }
  return CheckValidity(*person, errorText);
}

void CXMLPerson::ReadTrackingEntry(const CXMLDataNode& node, CPerson& person) {
  // An entry whose date is missing or does not read keeps its values, dated as the import (a new
  // entry's date), and is said: its blood pressure, weight and notes are no less the person's.
  // A person holds one entry a day: when another entry has the day of the import already, the
  // entry is not imported, and said, rather than the person refused for two entries of a day.
  auto entry = std::make_unique<CPersonTrackingItem>();
  SYSTEMTIME date = entry->GetCreateDate();
  const QString day = FormatSystemDate(LocalDayOf(date));
  const bool dayFree = person.GetTrackingList()->IsDateFree(date, 0, false);
  const QString instead =
      dayFree
          ? QStringLiteral("the entry was imported dated %1").arg(day)
          : QStringLiteral("the entry was not imported, as another entry is dated %1, the day of the import").arg(day);
  bool dated = false;
  if (node.GetAttribute(QStringLiteral("date")).trimmed().isEmpty())
    AddReadWarning(QStringLiteral("personTracking without its date; %1.").arg(instead));
  else
    dated = ReadDateAttribute(node, QStringLiteral("date"), date, instead);
  if (dated)
    entry->SetCreateDate(date);
  else if (!dayFree)
    return;
  QString text;
  if (ChildText(node, "medications", text)) entry->SetMedications(text);
  if (ChildText(node, "notes", text)) entry->SetNotes(text);
  // Each value is -1 (none) or what the entry's window takes: a pressure a whole number of 0 or
  // more, a weight of 0 to 20000 kg, a laboratory value a number of 0 or more.
  int pressure = 0;
  if (GetRangedOrNoneAttribute(node, "BPSystolic", pressure, 0, INT_MAX)) entry->SetBPSystolic(pressure);
  if (GetRangedOrNoneAttribute(node, "BPDiastolic", pressure, 0, INT_MAX)) entry->SetBPDiastolic(pressure);
  double value = 0.0;
  if (GetRangedOrNoneAttribute(node, "weight_kg", value, 0.0, kMostKilograms)) entry->SetWeight(value);
  for (int lab = 0; lab < CPersonTrackingItem::kLabCount; ++lab) {
    const QByteArray name = LabAttribute(lab).toLatin1();
    if (GetRangedOrNoneAttribute(node, name.constData(), value, 0.0, kLargestNumber)) entry->SetLab(lab, value);
  }
  person.AddTrackingItem(entry);
}

bool CXMLPerson::ReadIntakeDays(const CXMLDataNode& element, CPerson& person, QString& errorText) {
  const std::vector<CXMLDataNode*> days = element.FindChildren(QStringLiteral("IntakeDay"));
  CPersonDietLog* log = person.GetDietLog();
  // An element without days (an update record) leaves the person's days as they are.
  if (days.empty() || !log) return log != nullptr;
  for (int i = person.GetDietLogItemCount() - 1; i >= 0; --i) person.RemoveDietLogItem(i);
  for (const CXMLDataNode* dayNode : days) {
    // A day without its name or date gets those a new day would get.
    QString name;
    SYSTEMTIME date;
    log->GetNextDayName(name, date);
    dayNode->GetAttribute(QStringLiteral("name"), name);
    ReadDateAttribute(*dayNode, QStringLiteral("createDate"), date, DayDatedText(date));
    bool included = true;
    dayNode->GetAttribute(QStringLiteral("IncludeIntake"), included);
    std::unique_ptr<CFoodlistItem> day = log->CreateDay(-1, name, date);
    CIntake* intake = CDietLog::IntakeOf(day.get());
    if (!intake) return false;
    day->SetIncludeInAnalysis(included);
    bool failed = false;
    for (const CXMLDataNode* meal : dayNode->FindChildren(QStringLiteral("Meal")))
      for (const CXMLDataNode* food : meal->FindChildren(QStringLiteral("MealItem")))
        switch (ReadMealItem(*food, *intake, errorText)) {
          case LineFood::Read:
            break;
          case LineFood::NotRead:
            failed = true;
            break;
          case LineFood::Failed:
            return false;
        }
    if (!person.AddDietLogItem(day, 0, -1) || day) failed = true;
    if (failed) return false;
  }
  return true;
}

CXMLBaseFood::LineFood CXMLPerson::ReadMealItem(const CXMLDataNode& node, CFoodlist& intake, QString& errorText) {
  const auto notRead = [&] {
    NoteElementNotRead(node, QStringLiteral("is no food of a meal the person can hold: an item's key, an "
                                            "itemDataType of 1 (an ingredient) or 2 (a recipe), and a quantity of 0 "
                                            "or more of a measure of the program"));
    return LineFood::NotRead;
  };
  int mealType = 0;
  int yieldKey = 0;
  int key = 0;
  int dataType = 0;
  if (!node.GetAttribute(QStringLiteral("mealType"), mealType) ||
      !node.GetAttribute(QStringLiteral("itemYieldKey"), yieldKey) ||
      !node.GetAttribute(QStringLiteral("itemKey"), key))
    return notRead();
  // The food is an ingredient (1) or a recipe (2).
  if (!node.GetAttribute(QStringLiteral("itemDataType"), dataType) ||
      (dataType != ObjIngredient && dataType != ObjRecipe))
    return notRead();
  // A meal of none the program has is said, and the line is of no meal.
  if (mealType < -1 || mealType > 6) {
    AddReadWarning(
        QStringLiteral("MealItem mealType \"%1\" is no meal of the program (0 to 6); the food is of no meal.")
            .arg(node.GetAttribute(QStringLiteral("mealType"))));
    mealType = 0;
  }
  CPersonMealItemFactory factory;
  std::unique_ptr<CFoodlistItem> item = CDietFoodlist::AsItem(factory.AllocItem(ObjectKey(key, yieldKey, dataType)));
  if (!item) return notRead();
  QString name;
  int tarqCode = 0;
  double quantity = 0.0;
  int measureKey = 0;
  if (!node.GetAttribute(QStringLiteral("ItemName"), name) ||
      !GetRangedAttribute(node, "itemTarqCode", tarqCode, -1, INT_MAX) ||
      !node.GetAttribute(QStringLiteral("itemQuantity"), quantity))
    return notRead();
  QString quantityText;
  // The text is what the user typed, and gives the quantity: one that is no quantity leaves the
  // quantity beside it, and one that gives another is said.
  const bool hasText = node.GetAttribute(QStringLiteral("itemQuantityText"), quantityText) &&
                       AmountTextReads(node, quantity, quantityText);
  if (!node.GetAttribute(QStringLiteral("itemMeasureKey"), measureKey)) return notRead();
  // An amount of no quantity of 0 or more, or of no measure, is none the line can hold; the text of
  // the amount, where there is one, gives the quantity.
  CQuantityMeasure amount(quantity, measureKey);
  if (hasText) amount.SetQuantityText(quantityText);
  if (!amount.IsValid()) return notRead();
  item->SetName(name);
  item->SetTarqCode(tarqCode);
  item->SetAmount(amount);
  if (hasText) item->SetAmountText(quantityText);
  QString memo;
  if (ChildText(node, "itemMemo", memo)) item->SetNote(memo);
  item->SetMealKeyType(mealType < 1 ? 0 : mealType);
  const LineFood food = JudgeLineFood(node, key, dataType, yieldKey, measureKey, errorText);
  if (food != LineFood::Read) return food;
  return intake.AddItem(item, 0, -1) ? LineFood::Read : notRead();
}

void CXMLPerson::ReadExerciseDays(const CXMLDataNode& element, CPerson& person) {
  CExerciseLog* log = person.GetExerciseLog();
  if (!log) return;
  for (const CXMLDataNode* dayNode : element.FindChildren(QStringLiteral("ExerciseDay"))) {
    QString name;
    SYSTEMTIME date;
    log->GetNextDayName(name, date);
    dayNode->GetAttribute(QStringLiteral("name"), name);
    const SYSTEMTIME newDay = date;
    // A date that reads but lies beyond the years an exercise day holds is said as one that does
    // not read is, and the day gets the date a new day gets, rather than the time of the import
    // without a word.
    if (ReadDateAttribute(*dayNode, QStringLiteral("createDate"), date, DayDatedText(date)) &&
        !IsValidExerciseDate(date)) {
      AddReadWarning(QStringLiteral("%1 createDate \"%2\" lies outside the years of an exercise day (%3 to %4); %5.")
                         .arg(dayNode->GetName(), dayNode->GetAttribute(QStringLiteral("createDate")).trimmed())
                         .arg(kFirstExerciseYear)
                         .arg(kLastExerciseYear)
                         .arg(DayDatedText(newDay)));
      date = newDay;
    }
    std::unique_ptr<CExerciseListItem> dayEntry = log->NewDayEntry(-1, name, date);
    if (!dayEntry) continue;
    const int dayKey = dayEntry->GetKey();
    if (!person.AddExerciseLogItem(dayEntry, 0, -1) || dayEntry) continue;
    for (const CXMLDataNode* node : dayNode->FindChildren(QStringLiteral("ExerciseItem"))) {
      CExerciseDayItemFactory factory;
      std::unique_ptr<CExerciseListItem> entry = factory.CreateNewItem();
      if (!entry) continue;
      int number = 0;
      QString text;
      if (node->GetAttribute(QStringLiteral("activityKey"), number)) {
        // A key of no activity of the program (or of a heading of them) would be a day's entry
        // without its energy.
        daxLayer::ConnectionPtr conn;
        CActivityInfo activity;
        activity.SetActivityKey(number);
        QString why;
        if (GetConnection(conn) &&
            (activity.LoadFromDB(conn, why) != 0 || activity.GetActivityKey() != number || activity.GetIsHeading())) {
          NoteElementNotRead(*node, why.isEmpty() || activity.GetIsHeading()
                                        ? QStringLiteral("names no activity of the program")
                                        : QStringLiteral("names no activity of the program that could be read (%1)")
                                              .arg(daxLayer::OneLineText(why)));
          continue;
        }
        entry->SetKey(number);
      }
      if (node->GetAttribute(QStringLiteral("activityName"), text)) entry->SetName(text);
      // The minutes the activity's window takes: up to 9999 hours and 9999 minutes.
      // Minutes that do not read, or lie outside them, are said, and the activity, which holds no
      // other minutes, is not read; without minutes it is no activity of a day (said below).
      int minutes = -1;
      if (GetRangedAttribute(*node, "durationMinutes", minutes, 0, kMostExerciseMinutes))
        entry->SetDuration(minutes);
      else if (!TrimNumberText(node->GetAttribute(QStringLiteral("durationMinutes"))).isEmpty())
        continue;
      entry->SetParentKey(dayKey);
      if (entry->IsValid(true))
        log->AddItem(entry, 0, -1);
      else
        NoteElementNotRead(*node, QStringLiteral("is no activity of a day: an activity's key and minutes of 0 or "
                                                 "more"));
    }
  }
}

void CXMLPerson::ReadRecommendations(const CXMLDataNode& element, CPerson& person) {
  for (const CXMLDataNode* node : element.FindChildren(QStringLiteral("nutrientData"))) {
    int key = -1;
    double value = -1.0;
    if (IsReadableNutrient(*node, key, true) && ReadNutrientValue(*node, key, value))
      person.SetRecommendation(key, value, -1.0);
  }
}

bool CXMLPerson::ReadProfile(const CXMLDataNode& element, CPerson& person) {
  CPersonProfile profile = person.GetProfile();
  double value = 0.0;
  if (element.GetAttribute(QStringLiteral("weight_kg"), value)) profile.SetCurrentWeight(Kilograms(value));
  // The goal's weight and its change a week, each read alone: a weight the profile holds (0 to
  // 20000 kg, -1 for none); any other is said, and the profile keeps its own.
  if (GetRangedOrNoneAttribute(element, "desiredWeight_kg", value, 0.0, kMostKilograms))
    profile.SetDesiredWeight(Kilograms(value));
  if (GetRangedOrNoneAttribute(element, "ratePerWeek_kg", value, 0.0, kMostKilograms))
    profile.SetWeightChangePerWeek(Kilograms(value));
  if (element.GetAttribute(QStringLiteral("height_cm"), value)) {
    CHeightValue height;
    height.SetValue(value);
    profile.SetHeight(height);
  }
  if (element.GetAttribute(QStringLiteral("age_months"), value)) {
    CAgeValue age;
    age.SetValue(value / 12.0);
    profile.SetAge(age);
  }
  int number = 0;
  if (element.GetAttribute(QStringLiteral("genderKey"), number)) profile.SetGender(number);
  if (element.GetAttribute(QStringLiteral("activityLevelKey"), number)) profile.SetActivityLevel(number);
  if (element.GetAttribute(QStringLiteral("countryKey"), number)) profile.SetRecommendationMethod(number);
  if (const CXMLDataNode* node = element.FindChild(QStringLiteral("SourceOfCalories"))) {
    auto percent = [node](const char* name) {
      int read = 0;
      node->GetAttribute(Attr(name), read);
      return read;
    };
    CSourceOfCalories sources;
    sources.Set(percent("carbs"), percent("totalFat"), percent("monoFat"), percent("polyFat"), percent("saturatedFat"),
                percent("protein"));
    if (sources.IsValid())
      profile.SetSourceOfCalories(sources);
    else
      NoteElementNotRead(*node, QStringLiteral("is no source of calories: percents of 0 to 100 that add up"));
  }
  if (!profile.IsValid()) {
    // Which values, as the file gives them.
    QString given;
    for (const char* name : {"age_months", "genderKey", "activityLevelKey", "countryKey", "height_cm", "weight_kg",
                             "desiredWeight_kg", "ratePerWeek_kg"})
      if (element.HasAttribute(QLatin1String(name)))
        given += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), element.GetAttribute(QLatin1String(name)));
    AddReadWarning(QStringLiteral("The profile%1 is none a person can hold.").arg(given));
    return false;
  }
  person.GetProfile() = profile;
  return true;
}

bool CXMLPerson::CheckValidity(CPerson& person, QString& errorText) {
  qsizetype mark = person.GetErrorText().size();
  if (person.IsValid()) return true;
  if (person.GetKey() < CBaseFood::kFirstUserKey) {
    // The maker's keys are not for persons. The key the person moves to must be free: adding
    // 2,000,000 to the file's key may land on a stored item, which the save would overwrite.
    int key = -1;
    daxLayer::ConnectionPtr conn;
    try {
      key = GetConnection(conn)
                ? CPersist::NewRandomKey(conn, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey"))
                : tarq::CRandomKey::GetKey();
    } catch (const daxLayer::CAPIException& e) {
      errorText += e.GetMessageString();
      return false;
    }
    person.SetNutrientRefNum(key);
    person.SetKey(key);
    mark = person.GetErrorText().size();
    if (person.IsValid()) return true;
  }
  errorText += person.GetErrorText().mid(mark);
  return false;
}
