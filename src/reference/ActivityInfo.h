#pragma once
// Genders, activity levels and physical activities: the reference records that describe
// persons and exercise.
#include <QString>
#include <vector>

#include "database/DaxConnectionFwd.h"

// One row of UGenderInfo. A gender that was never loaded has key -1.
class CGenderInfo {
 public:
  CGenderInfo() = default;
  CGenderInfo(int key, const QString& name) : GenderKey(key), Name(name) {}
  virtual ~CGenderInfo() = default;
  CGenderInfo(const CGenderInfo&) = default;
  CGenderInfo& operator=(const CGenderInfo&) = default;

  int GetKey() const { return GenderKey; }
  void SetKey(int key) { GenderKey = key; }
  QString GetName() const { return Name; }

 private:
  int GenderKey = -1;
  QString Name;
};

// One row of UActivityLevelInfo. The default record has key -1.
class CActivityLevelInfo {
 public:
  CActivityLevelInfo() = default;
  CActivityLevelInfo(int key, const QString& name) : ActivityLevelKey(key), Name(name) {}
  virtual ~CActivityLevelInfo() = default;
  CActivityLevelInfo(const CActivityLevelInfo&) = default;
  CActivityLevelInfo& operator=(const CActivityLevelInfo&) = default;

  int GetKey() const { return ActivityLevelKey; }
  void SetKey(int key) { ActivityLevelKey = key; }
  QString GetName() const { return Name; }

 private:
  int ActivityLevelKey = -1;
  QString Name;
};

// One row of UActivityInfo: an activity with its metabolic equivalent (METs), or a heading
// that groups the activities listed as its children. Copies are deep.
class CActivityInfo {
 public:
  CActivityInfo() = default;
  CActivityInfo(int key, const QString& name, bool isHeading, double mets)
      : ActivityKey(key), IsHeading(isHeading), Name(name), METs(mets) {}

  void SetActivityKey(int key) { ActivityKey = key; }
  int GetActivityKey() const { return ActivityKey; }
  void SetIsHeading(bool heading) { IsHeading = heading; }
  bool GetIsHeading() const { return IsHeading; }
  void SetName(const QString& name) { Name = name; }
  // The name without white space at either end; the stored name is trimmed as well.
  QString GetName();
  void SetMETs(double mets) { METs = mets; }
  double GetMETs() const { return METs; }

  std::vector<CActivityInfo>& GetChildren() { return Children; }
  const std::vector<CActivityInfo>& GetChildren() const { return Children; }

  // Reads key, heading flag and name of the record's key (spRET_Activity); METs and the
  // children stay. 0, or 1 when the read fails or the key has no row.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Writes key, heading flag and trimmed name to UActivityInfo (a negative key gets a new
  // random key); METs are not written. 0, 1 failed, 2 the database refused the row.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int ActivityKey = -1;
  bool IsHeading = true;
  QString Name;
  double METs = -1.0;
  std::vector<CActivityInfo> Children;
};
