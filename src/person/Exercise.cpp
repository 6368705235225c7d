#include "person/Exercise.h"

#include <QDateTime>

#include "database/DaxLayer.h"
#include "database/RandomKey.h"
#include "person/ExerciseList.h"
#include "util/DateText.h"

using daxLayer::FieldOr;

// The day an exercise object's date stands for is its local day, as everywhere a person's days are
// shown and compared: the year is judged there, so that "1/1/3000" of a file is the same date out
// of range in every time zone, not one kept where noon of that day is still 2999 in UTC.
bool IsValidExerciseDate(const SYSTEMTIME& date) {
  const QDateTime utc = platform::ToDateTime(date);
  if (!utc.isValid()) return false;
  const int year = utc.toLocalTime().date().year();
  return year >= kFirstExerciseYear && year <= kLastExerciseYear;
}

// ---- Interface -------------------------------------------------------------------------------

std::unique_ptr<CBaseExerciseInterface> CBaseExerciseInterface::AllocSameType(ObjectKey& key) const {
  return Factory.Alloc(GetObjectType(), key);
}

std::unique_ptr<CBaseExerciseInterface> CBaseExerciseInterface::Clone() const {
  ObjectKey key = GetObjectKey();
  std::unique_ptr<CBaseExerciseInterface> copy = AllocSameType(key);
  if (!copy || !copy->Copy(*this)) return nullptr;
  return copy;
}

// ---- Base ------------------------------------------------------------------------------------

CBaseExercise::CBaseExercise(const ObjectKey& key) : Key(key) {
  SetCreateDate(platform::NowUtc());
  SetModifyDate(platform::NowUtc());
}

bool CBaseExercise::Copy(const CBaseExerciseInterface& other) {
  Key = other.GetObjectKey();
  Name = other.GetName();
  CreateDate = other.GetCreateDate();
  ModifyDate = other.GetModifyDate();
  DurationMinutes = other.GetDuration();
  if (const auto* base = dynamic_cast<const CBaseExercise*>(&other)) DurationMinutes = base->DurationMinutes;
  return true;
}

QString CBaseExercise::GetName() const {
  qsizetype end = Name.size();
  while (end > 0 && Name.at(end - 1).isSpace()) --end;
  Name.truncate(end);
  return Name;
}

SYSTEMTIME CBaseExercise::GetCreateDate() const {
  if (!IsValidExerciseDate(CreateDate)) CreateDate = platform::NowUtc();
  return CreateDate;
}

SYSTEMTIME CBaseExercise::GetModifyDate() const {
  if (!IsValidExerciseDate(ModifyDate)) ModifyDate = platform::NowUtc();
  return ModifyDate;
}

void CBaseExercise::SetCreateDate(const SYSTEMTIME& date) {
  CreateDate = IsValidExerciseDate(date) ? date : platform::NowUtc();
}

void CBaseExercise::SetModifyDate(const SYSTEMTIME& date) {
  ModifyDate = IsValidExerciseDate(date) ? date : platform::NowUtc();
}

bool CBaseExercise::IsValid(bool) const { return IsValidExerciseDate(CreateDate) && IsValidExerciseDate(ModifyDate); }

double CBaseExercise::GetREECalories(double reePerDay) const {
  const double base = GetDuration() * (reePerDay / 1440.0);
  const double mets = GetMETs();
  return mets < 1.0 ? base * mets : base;
}

double CBaseExercise::GetTotalCalories(double reePerDay) const {
  return GetMETs() * (GetDuration() * (reePerDay / 1440.0));
}

double CBaseExercise::GetActivityCalories(double reePerDay) const {
  return GetTotalCalories(reePerDay) - GetREECalories(reePerDay);
}

// ---- Activity ----------------------------------------------------------------------------------

bool CActivity::Copy(const CBaseExerciseInterface& other) {
  CBaseExercise::Copy(other);
  METs = other.GetMETs();
  return true;
}

int CActivity::LoadFromDB(int durationMinutes, const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay*) {
  errorText += QStringLiteral("CActivity::LoadFromDB ");
  if (GetKey() < 0) {
    errorText += QStringLiteral("Object key is invalid.");
    return 1;
  }
  return daxLayer::RunPersist(conn, errorText, {}, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), QStringLiteral("UActivityInfo"), QStringLiteral("ActivityKey"),
                                        daxLayer::adLockReadOnly);
    if (rs->RecordCount() < 1) {
      errorText += QStringLiteral("TARQ Error: ActivityKey not found");
      return 1;
    }
    SetName(FieldOr<QString>(rs, "Name", QString()));
    SetMETs(FieldOr<double>(rs, "METs", -1.0));
    SetDuration(durationMinutes);
    return 0;
  });
}

bool CActivity::Validate() {
  bool valid = IsValid(true);
  if (GetName().isEmpty()) {
    Message += QStringLiteral("Name string is empty.");
    valid = false;
  }
  return valid;
}

// ---- Factories ---------------------------------------------------------------------------------

std::unique_ptr<CBaseExerciseInterface> CBaseExerciseInterfaceFactory::Alloc(int objectType, ObjectKey& key) {
  try {
    if (key.GetKey() <= 0) {
      key.SetKey(tarq::CRandomKey::GetKey());
      key.SetYieldKey(1);
    }
    std::unique_ptr<CBaseExerciseInterface> object;
    switch (objectType) {
      case ObjActivity:
        object = std::make_unique<CActivity>(key);
        break;
      case ObjExerciseLog:
        object = std::make_unique<CExerciseLog>(key);
        break;
      case ObjExerciseLogItem:
        object = std::make_unique<CExerciseLogItem>(key);
        break;
      case ObjExerciseDay:
        object = std::make_unique<CExerciseDay>(key);
        break;
      case ObjExerciseDayItem:
        object = std::make_unique<CExerciseDayItem>(key);
        break;
      default:
        return nullptr;
    }
    object->Initialize();
    return object;
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<CBaseExerciseInterface> CBaseExerciseInterfaceFactory::AllocAndLoadFromDB(
    int durationMinutes, ObjectKey& key, bool noLoad, const daxLayer::ConnectionPtr& conn,
    CIProgressDisplay* progress) {
  ErrorText = QStringLiteral("CBaseExerciseInterfaceFactory::AllocAndLoadFromDB ");
  if (!noLoad && !conn) {
    ErrorText += QStringLiteral("Missing Connection. ");
    return nullptr;
  }
  try {
    std::unique_ptr<CBaseExerciseInterface> object = Alloc(key.GetType(), key);
    if (!object) {
      ErrorText += QStringLiteral("Failed to allocate BaseExercise. ");
      return nullptr;
    }
    if (noLoad) {
      object->Initialize();
      return object;
    }
    QString loadError;
    if (object->LoadFromDB(durationMinutes, conn, loadError, progress) != 0) {
      ErrorText += loadError;
      return nullptr;
    }
    return object;
  } catch (const daxLayer::CAPIException& e) {
    ErrorText += e.GetMessageString();
  } catch (...) {
    ErrorText += QStringLiteral("Unknown error. ");
  }
  return nullptr;
}

std::unique_ptr<CBaseExerciseInterface> CExerciseListItemFactory::CreateNew(int objectType) {
  int refersTo = ObjNone;
  switch (objectType) {
    case ObjActivity:
    case ObjExerciseLog:
    case ObjExerciseDay:
      refersTo = objectType;
      break;
    case ObjExerciseLogItem:
      refersTo = ObjExerciseDay;
      break;
    case ObjExerciseDayItem:
      refersTo = ObjActivity;
      break;
    default:
      break;
  }
  ObjectKey key(tarq::CRandomKey::GetKey(), 1, refersTo);
  return Alloc(objectType, key);
}

std::unique_ptr<CExerciseListItem> CExerciseListItemFactory::AsItem(std::unique_ptr<CBaseExerciseInterface> made) {
  auto* item = dynamic_cast<CExerciseListItem*>(made.get());
  if (!item) return nullptr;
  (void)made.release();
  return std::unique_ptr<CExerciseListItem>(item);
}

std::unique_ptr<CExerciseListItem> CExerciseDayItemFactory::CreateNewItem() {
  return AsItem(CreateNew(ObjExerciseDayItem));
}
std::unique_ptr<CExerciseListItem> CExerciseDayItemFactory::AllocItem(ObjectKey& key) {
  return AsItem(Alloc(ObjExerciseDayItem, key));
}
std::unique_ptr<CExerciseListItem> CExerciseLogItemFactory::CreateNewItem() {
  return AsItem(CreateNew(ObjExerciseLogItem));
}
std::unique_ptr<CExerciseListItem> CExerciseLogItemFactory::AllocItem(ObjectKey& key) {
  return AsItem(Alloc(ObjExerciseLogItem, key));
}
