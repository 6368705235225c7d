// The person object: its children, copies, names and the helpers of its diet and exercise logs.
#include "person/Person.h"

#include "food/ItemFactory.h"
#include "food/NutrientFormatOption.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/Intake.h"
#include "person/PersonTracking.h"
#include "reference/NutrientList.h"

namespace {

// Leading white space, then leading commas, then trailing white space, then trailing commas.
QString TrimName(const QString& text, bool commasFirst) {
  // Each pass runs once, so the order decides what is removed: ", Ann" becomes "Ann" with
  // commasFirst, and " ,Ann" becomes "Ann" without it.
  QString s = text;
  auto dropLeading = [&s](auto test) {
    qsizetype i = 0;
    while (i < s.size() && test(s.at(i))) ++i;
    s.remove(0, i);
  };
  auto dropTrailing = [&s](auto test) {
    // The end moves back while the test holds, so a text made up only of matching characters ends
    // up empty.
    qsizetype end = s.size();
    while (end > 0 && test(s.at(end - 1))) --end;
    s.truncate(end);
  };
  auto space = [](QChar c) { return c.isSpace(); };
  auto comma = [](QChar c) { return c == QLatin1Char(','); };
  if (commasFirst) {
    dropLeading(comma);
    dropLeading(space);
    dropTrailing(space);
    dropTrailing(comma);
  } else {
    dropLeading(space);
    dropLeading(comma);
    dropTrailing(space);
    dropTrailing(comma);
  }
  return s;
}
}  // namespace

// The children stay null until Initialize succeeds; most methods below use them without a check
// and need that call first.
CPerson::CPerson(int key, int yieldKey, int type) : CBaseFood(key, yieldKey, type) {}

// Defined here, where the children's types are complete, because unique_ptr cannot delete a type
// that is only forward declared.
CPerson::~CPerson() { ReleaseChildren(); }

// Shared by the destructor and a failed Initialize; resetting a child that was never made does
// nothing.
void CPerson::ReleaseChildren() {
  DietLog.reset();
  ExerciseLog.reset();
  UserRecommendations.reset();
  TrackingList.reset();
}

bool CPerson::Initialize() {
  if (!CBaseFood::Initialize()) return false;
  // The children are made with the key the base food has now; a later change has to go through
  // SetKey to reach them.
  const int key = GetKey();
  CBaseFoodInterfaceFactory factory;
  ObjectKey dietKey(key, 1, ObjPersonDietLog);
  std::unique_ptr<CBaseFoodInterface> diet = factory.Alloc(ObjPersonDietLog, dietKey);
  // The factory hands out the base interface. Ownership is released only after the cast succeeds,
  // so an object of another type is still deleted by its unique_ptr.
  auto* dietLog = dynamic_cast<CPersonDietLog*>(diet.get());
  if (!dietLog) return false;
  (void)diet.release();
  DietLog.reset(dietLog);
  DietLog->SetName(QStringLiteral("DietLog"));

  CBaseExerciseInterfaceFactory exercise;
  ObjectKey exerciseKey(key, -1, ObjExerciseLog);
  std::unique_ptr<CBaseExerciseInterface> madeLog = exercise.Alloc(ObjExerciseLog, exerciseKey);
  auto* exerciseLog = dynamic_cast<CExerciseLog*>(madeLog.get());
  auto recommendations = std::make_unique<CNutrientList>();
  // The diet log is already held at this point, so a failure here has to drop it again.
  if (!exerciseLog || !recommendations->CreateStorage()) {
    ReleaseChildren();
    return false;
  }
  (void)madeLog.release();
  ExerciseLog.reset(exerciseLog);
  UserRecommendations = std::move(recommendations);
  TrackingList = std::make_unique<CPersonTrackingList>(key);
  return true;
}

bool CPerson::Copy(const CBaseFoodInterface& source) {
  // Only another person can be the source, and both sides need their children. When a child's copy
  // fails, the children before it are already copied while the profile and texts are still the old
  // ones.
  const auto* other = dynamic_cast<const CPerson*>(&source);
  if (!other || !CBaseFood::Copy(source)) return false;
  if (other == this) return true;
  if (!DietLog->Copy(*other->DietLog)) return false;
  if (!ExerciseLog->Copy(*other->ExerciseLog)) return false;
  if (!UserRecommendations->CopyFrom(*other->UserRecommendations)) return false;
  if (!TrackingList->Copy(*other->TrackingList)) return false;
  Profile = other->Profile;
  FirstName = other->FirstName;
  LastName = other->LastName;
  AddressLine1 = other->AddressLine1;
  AddressLine2 = other->AddressLine2;
  City = other->City;
  State = other->State;
  ZIPCode = other->ZIPCode;
  Country = other->Country;
  Phone = other->Phone;
  Fax = other->Fax;
  Email = other->Email;
  PhysicianNames = other->PhysicianNames;
  Allergies = other->Allergies;
  DietaryRestrictions = other->DietaryRestrictions;
  BirthDate = other->BirthDate;
  return true;
}

// ---- Names ---------------------------------------------------------------------------------------

QString CPerson::GetName(int) const { return TrimName(FirstName + QLatin1Char(' ') + LastName, true); }

void CPerson::SetName(const QString& name) {
  // Sets the base food's name and the logs' names but not the first and last name, so GetName,
  // which is built from those two, does not change.
  const QString trimmed = TrimName(name, false);
  CBaseFood::SetName(trimmed);
  RenameLogs(trimmed);
}

void CPerson::RenameLogs(const QString& name) {
  // The logs may still be null here, since a name can be set before Initialize.
  if (DietLog) DietLog->SetName(name);
  if (ExerciseLog) ExerciseLog->SetName(name);
}

void CPerson::SetFirstName(const QString& name) {
  // The name is stored first, because GetName builds the logs' new name from it. The base food's
  // own name is left alone.
  FirstName = name.trimmed();
  RenameLogs(GetName(NameKindName));
}

void CPerson::SetLastName(const QString& name) {
  LastName = name.trimmed();
  RenameLogs(GetName(NameKindName));
}

// ---- Keys and codes ------------------------------------------------------------------------------

void CPerson::SetKey(int key) {
  // The logs get their own keys before they update the keys of their entries. IsValid refuses a
  // person whose children carry another key.
  CBaseFood::SetKey(key);
  DietLog->SetKey(key);
  ExerciseLog->SetKey(key);
  TrackingList->SetPersonKey(key);
  DietLog->UpdateChildKeys();
  ExerciseLog->UpdateDayParentKeys();
}

void CPerson::SetTarqCode(int code) {
  CBaseFood::SetTarqCode(code);
  DietLog->SetTarqCode(code);
}

// Gives the diet log even though IsFoodlist answers false; the person keeps ownership.
CFoodlist* CPerson::AsFoodlist() { return DietLog.get(); }

bool CPerson::AddTrackingItem(std::unique_ptr<CPersonTrackingItem>& item) { return TrackingList->Add(item); }

// ---- Diet log ------------------------------------------------------------------------------------

int CPerson::GetDietLogItemCount() const { return DietLog->GetItemCount(); }

CFoodlistItem* CPerson::GetDietLogItem(int index) const { return DietLog->GetItem(index); }

CFoodlist* CPerson::GetIntake(int index) const {
  // Null has two causes: no day at the index, or a day without a foodlist.
  const CFoodlistItem* day = DietLog->GetItem(index);
  return day ? day->GetFoodlist() : nullptr;
}

int CPerson::GetIncludedIntakeCount() const { return DietLog->GetIncludedItemCount(); }

bool CPerson::AddDietLogItem(std::unique_ptr<CFoodlistItem>& item, int mode, int index) {
  return DietLog->AddItem(item, mode, index);
}

CFoodlistItem* CPerson::AddIntakeDay(const SYSTEMTIME& date, const QString& name) {
  std::unique_ptr<CFoodlistItem> day = DietLog->CreateDay(-1, name, date);
  if (!day) return nullptr;
  // The raw pointer is kept because a successful add empties the unique_ptr. If the day is still
  // held after the add, the log did not take it and it is deleted on return, so null is answered
  // rather than a dangling pointer.
  CFoodlistItem* made = day.get();
  if (!AddDietLogItem(day, 0, -1) || day) return nullptr;
  return made;
}

CFoodlistItem* CPerson::AddNewIntakeDay() {
  QString name;
  SYSTEMTIME date{};
  // Fills both the name and the date, which AddIntakeDay then uses for the new day.
  DietLog->GetNextDayName(name, date);
  return AddIntakeDay(date, name);
}

int CPerson::RemoveDietLogItem(int index) { return DietLog->RemoveItemAt(index); }

void CPerson::SetShowIntakeDays(bool show) {
  // Display mode 0 shows and 1 hides; days without a foodlist are skipped.
  for (int i = 0; i < DietLog->GetItemCount(); ++i)
    if (CFoodlist* intake = GetIntake(i)) intake->SetDisplayMode(show ? 0 : 1);
}

void CPerson::SetShowMeals(bool show) {
  for (int i = 0; i < DietLog->GetItemCount(); ++i)
    if (CFoodlist* intake = GetIntake(i)) intake->SetNestedDisplayMode(show ? 0 : 1, false);
}

double CPerson::GetDietLogNutrientValue(int nutrientKey, int day, CNutrientFormatOption& option) const {
  if (!DietLog) return -1.0;
  // Cleared first, so the early returns and the average do not leave an old stored flag behind.
  // The missing-values flag is set only with the whole log's value. With three days, -1 and 4 give
  // the average.
  option.SetStoredValue(false);
  if (DietLog->GetItemCount() == 0) return -1.0;
  if (day < 0 || day > DietLog->GetItemCount()) return DietLog->GetAverageNutrientValue(nutrientKey, 1);
  bool stored = false;
  bool other = false;
  const double value = DietLog->GetNutrientValue(nutrientKey, 1, stored, &other);
  option.SetStoredValue(stored);
  option.SetMissingValues(other);
  return value;
}

// ---- Exercise log -------------------------------------------------------------------------------

int CPerson::GetExerciseLogItemCount() const { return ExerciseLog->GetItemCount(); }

CExerciseListItem* CPerson::GetExerciseLogItem(int index) const { return ExerciseLog->GetItem(index); }

CExerciseList* CPerson::GetExerciseDay(int index) const {
  // As in GetIntake, an index without an entry gives null instead of being followed.
  const CExerciseListItem* entry = ExerciseLog->GetItem(index);
  return entry ? entry->GetExerciseList() : nullptr;
}

bool CPerson::AddExerciseLogItem(std::unique_ptr<CExerciseListItem>& entry, int mode, int index) {
  return ExerciseLog->AddItem(entry, mode, index);
}

CExerciseListItem* CPerson::AddNewExerciseDay() {
  QString name;
  SYSTEMTIME date{};
  ExerciseLog->GetNextDayName(name, date);
  std::unique_ptr<CExerciseListItem> entry = ExerciseLog->NewDayEntry(-1, name, date);
  if (!entry) return nullptr;
  CExerciseListItem* made = entry.get();
  // The same ownership test as in AddIntakeDay: an entry still held here was not taken by the log
  // and is about to be deleted.
  if (!AddExerciseLogItem(entry, 0, -1) || entry) return nullptr;
  return made;
}
