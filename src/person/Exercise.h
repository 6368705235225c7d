#pragma once
// A person's exercise record is a small tree of objects behind one interface: a log of days
// (CExerciseLog), each day a list of activities (CExerciseDay), joined by entries
// (CExerciseLogItem, CExerciseDayItem) that each own the object they refer to. Every node has an
// identity, a name, create and modify dates (UTC) and a duration in minutes, and tells its METs
// and the calories it burns for a resting energy expenditure R in kcal per day:
//   base = minutes x R / 1440; resting calories = base (x METs when METs < 1);
//   total = METs x base; activity = total - resting.
// Objects are made only by the factories (by object type) or by Clone; whoever receives one owns
// it. Failures answer 1 (or null) and append their text to the caller's error text.
#include <QString>
#include <memory>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"
#include "util/ObjectKey.h"

class CIProgressDisplay;
class CBaseExerciseInterface;
class CExerciseListItem;

class CBaseExerciseInterfaceFactory {
 public:
  virtual ~CBaseExerciseInterfaceFactory() = default;

  // A new object of the type (6 activity, 14 log, 15 log entry, 16 day, 17 day entry) with the
  // key; a key of 0 or below first becomes a new random key with yield key 1, in the caller's
  // key. Null for another type.
  std::unique_ptr<CBaseExerciseInterface> Alloc(int objectType, ObjectKey& key);
  // The object of the key's type, loaded with the duration unless noLoad is set; null on
  // failure, with the reason in the factory's error text.
  virtual std::unique_ptr<CBaseExerciseInterface> AllocAndLoadFromDB(int durationMinutes, ObjectKey& key, bool noLoad,
                                                                     const daxLayer::ConnectionPtr& conn,
                                                                     CIProgressDisplay* progress);
  QString GetErrorText() const { return ErrorText; }

 protected:
  QString ErrorText;
};

class CExerciseListItemFactory : public CBaseExerciseInterfaceFactory {
 public:
  virtual std::unique_ptr<CExerciseListItem> CreateNewItem() = 0;
  virtual std::unique_ptr<CExerciseListItem> AllocItem(ObjectKey& key) = 0;
  // A new object of the type with a new random key, yield key 1 and the type it refers to
  // (a log entry a day, a day entry an activity).
  std::unique_ptr<CBaseExerciseInterface> CreateNew(int objectType);

 protected:
  std::unique_ptr<CExerciseListItem> AsItem(std::unique_ptr<CBaseExerciseInterface> made);
};

class CExerciseDayItemFactory : public CExerciseListItemFactory {
 public:
  std::unique_ptr<CExerciseListItem> CreateNewItem() override;
  std::unique_ptr<CExerciseListItem> AllocItem(ObjectKey& key) override;
};

class CExerciseLogItemFactory : public CExerciseListItemFactory {
 public:
  std::unique_ptr<CExerciseListItem> CreateNewItem() override;
  std::unique_ptr<CExerciseListItem> AllocItem(ObjectKey& key) override;
};

class CBaseExerciseInterface {
 public:
  CBaseExerciseInterface() = default;
  CBaseExerciseInterface(const CBaseExerciseInterface&) = delete;
  CBaseExerciseInterface& operator=(const CBaseExerciseInterface&) = delete;
  virtual ~CBaseExerciseInterface() = default;

  virtual bool Copy(const CBaseExerciseInterface& other) = 0;
  virtual int GetObjectType() const = 0;
  virtual QString GetName() const = 0;
  virtual void SetName(const QString& name) = 0;
  virtual ObjectKey GetObjectKey() const = 0;
  virtual void SetObjectKey(int key, int yieldKey, int objectType) = 0;
  virtual void SetKey(int key) = 0;
  virtual int GetKey() const = 0;
  virtual SYSTEMTIME GetCreateDate() const = 0;
  virtual void SetCreateDate(const SYSTEMTIME& date) = 0;
  virtual SYSTEMTIME GetModifyDate() const = 0;
  virtual void SetModifyDate(const SYSTEMTIME& date) = 0;
  virtual void Initialize() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsCompletelyLoaded() const = 0;
  virtual bool IsValid(bool checkDuration) const = 0;
  virtual bool IsExerciseList() const = 0;
  virtual int LoadFromDB(int durationMinutes, const daxLayer::ConnectionPtr& conn, QString& errorText,
                         CIProgressDisplay* progress) = 0;
  virtual void SetDuration(int minutes) = 0;
  virtual int GetDuration() const = 0;
  virtual double GetMETs() const = 0;
  virtual double GetREECalories(double reePerDay) const = 0;
  virtual double GetActivityCalories(double reePerDay) const = 0;
  virtual double GetTotalCalories(double reePerDay) const = 0;

  CBaseExerciseInterfaceFactory& GetFactory() const { return Factory; }
  std::unique_ptr<CBaseExerciseInterface> AllocSameType(ObjectKey& key) const;
  // A new object of this type and key holding a copy of this one; null on failure.
  std::unique_ptr<CBaseExerciseInterface> Clone() const;

 private:
  mutable CBaseExerciseInterfaceFactory Factory;
};

// The stored fields every exercise object shares, and the energy rules.
class CBaseExercise : public CBaseExerciseInterface {
 public:
  // Dated now; no name, duration -1.
  explicit CBaseExercise(const ObjectKey& key);

  bool Copy(const CBaseExerciseInterface& other) override;
  // Trailing white space is removed from the stored name.
  QString GetName() const override;
  void SetName(const QString& name) override { Name = name; }
  ObjectKey GetObjectKey() const override { return Key; }
  void SetObjectKey(int key, int yieldKey, int objectType) override { Key = ObjectKey(key, yieldKey, objectType); }
  void SetKey(int key) override { Key.SetKey(key); }
  int GetKey() const override { return Key.GetKey(); }
  // A stored date that is not valid (year 1891 to 2999) becomes now.
  SYSTEMTIME GetCreateDate() const override;
  SYSTEMTIME GetModifyDate() const override;
  // A date that is not valid stores now.
  void SetCreateDate(const SYSTEMTIME& date) override;
  void SetModifyDate(const SYSTEMTIME& date) override;
  void Initialize() override {}
  bool IsLoaded() const override { return true; }
  // Both dates valid.
  bool IsValid(bool checkDuration) const override;
  bool IsExerciseList() const override { return false; }
  void SetDuration(int minutes) override { DurationMinutes = minutes; }
  int GetDuration() const override { return DurationMinutes; }
  double GetREECalories(double reePerDay) const override;
  double GetActivityCalories(double reePerDay) const override;
  double GetTotalCalories(double reePerDay) const override;

  QString GetMessage() const { return Message; }

 protected:
  mutable QString Message;

 private:
  ObjectKey Key;
  mutable QString Name;
  mutable SYSTEMTIME CreateDate{};
  mutable SYSTEMTIME ModifyDate{};
  int DurationMinutes = -1;
};

// One activity of the activity table (UActivityInfo) with its METs.
class CActivity : public CBaseExercise {
 public:
  using CBaseExercise::CBaseExercise;

  bool Copy(const CBaseExerciseInterface& other) override;
  int GetObjectType() const override { return ObjActivity; }
  bool IsCompletelyLoaded() const override { return IsLoaded(); }
  // Name and METs of the activity row of the key, and the duration given.
  int LoadFromDB(int durationMinutes, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  double GetMETs() const override { return METs; }
  void SetMETs(double mets) { METs = mets; }
  // Valid, and named; the reason goes to the message.
  virtual bool Validate();

 private:
  double METs = -1.0;
};

// A valid date of an exercise object (a UTC time): its local day's year is above 1890 and below
// 3000 (kFirstExerciseYear to kLastExerciseYear).
constexpr int kFirstExerciseYear = 1891;
constexpr int kLastExerciseYear = 2999;
bool IsValidExerciseDate(const SYSTEMTIME& date);
