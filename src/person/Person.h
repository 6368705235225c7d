#pragma once
// A person (a client): names, address and contact data, birth date, medical notes, a body
// profile, and four owned children that carry the person's key: the diet log of intake days, the
// exercise log, the nutrient recommendations set by hand and the clinical tracking list. It is a
// stored base food of object type 3, made by the item factory, which initialises it (and so its
// children) at once.
//
// Rows: the base food's, one row of Person, the children's tables (diet log, exercise log,
// tracking) and PersonRecommendations. A save rewrites the children's rows whole.
#include <QString>
#include <memory>

#include "database/DaxRecordsetFwd.h"
#include "food/BaseFood.h"
#include "food/FoodlistItem.h"
#include "person/PersonProfile.h"

class CPersonDietLog;
class CExerciseLog;
class CExerciseList;
class CExerciseListItem;
class CPersonTrackingItem;
class CPersonTrackingList;
class CNutrientList;
class CNutrientFormatOption;

// Which recommendation a request answers: 1 the user's value when set, else the calculated one;
// 2 the user's value only; 4 the calculated value only.
enum RecommendationSource : int { RecommendUserElseCalculated = 1, RecommendUserOnly = 2, RecommendCalculatedOnly = 4 };
// Where an answered recommendation came from.
enum RecommendationOrigin : int { RecommendationCalculated = 1, RecommendationUserSet = 2 };

class CPerson : public CBaseFood {
 public:
  CPerson(int key, int yieldKey, int type);
  ~CPerson() override;

  // The base food's initialisation, then the four children; false (and no child kept) when one
  // cannot be made.
  bool Initialize() override;
  bool Copy(const CBaseFoodInterface& source) override;
  int GetObjectType() const override { return ObjPerson; }

  // ---- Rows -----------------------------------------------------------------------------------
  int LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                 CIProgressDisplay* progress) override;
  // Reads the diet log and the exercise log again; the person's own rows are not read.
  int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) override;
  // Opens no transaction: a caller that needs all or nothing runs it inside one.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode = {}) override;
  // Appends its reasons to the person's error text; drops negative user recommendations.
  bool IsValid() override;
  int LoadRecommendations(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveRecommendations(const daxLayer::ConnectionPtr& conn, QString& errorText);

  // ---- Answers of a person ----------------------------------------------------------------
  void ScaleToAmount(const CQuantityMeasure&) override {}
  void Scale(double) override {}
  using CBaseFood::GetNutrientValue;
  double GetNutrientValue(int, int, bool&, bool* = nullptr) const override { return -1.0; }
  void Dump(QTextStream&) const override {}
  void SetKey(int key) override;
  using CBaseFoodInterface::GetName;
  // The display name: first and last name, without leading or trailing blanks and commas.
  QString GetName(int) const override;
  // The base food's name, without leading and trailing blanks and commas; the logs take it too.
  void SetName(const QString& name) override;
  bool IsNutrientListValid() const override { return true; }
  bool IsFoodlist() const override { return false; }
  CFoodlist* AsFoodlist() override;
  bool HasNestedFoodlists() const override { return false; }
  void SetTarqCode(int code) override;
  bool HasCost() const override { return false; }
  double GetYieldCostValue(int) const override { return 0.0; }
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }
  bool GetUseStaticIngrStmt() const override { return true; }
  void SetUseStaticIngrStmt(bool) override {}
  void ClearIngredientStatement() override {}
  double GetGlycemicLoad() const override { return -1.0; }
  int LoadLabelOption(const daxLayer::ConnectionPtr&, QString&) override { return 0; }
  int SaveLabelOption(const daxLayer::ConnectionPtr&, QString&) override { return 0; }

  // ---- Names and texts -----------------------------------------------------------------------
  QString GetFirstName() const { return FirstName; }
  QString GetLastName() const { return LastName; }
  // Trimmed; the logs take the new display name.
  void SetFirstName(const QString& name);
  void SetLastName(const QString& name);
  QString GetAddressLine1() const { return AddressLine1; }
  void SetAddressLine1(const QString& text) { AddressLine1 = text; }
  QString GetAddressLine2() const { return AddressLine2; }
  void SetAddressLine2(const QString& text) { AddressLine2 = text; }
  QString GetCity() const { return City; }
  void SetCity(const QString& text) { City = text; }
  QString GetState() const { return State; }
  void SetState(const QString& text) { State = text; }
  QString GetZIPCode() const { return ZIPCode; }
  void SetZIPCode(const QString& text) { ZIPCode = text; }
  QString GetCountry() const { return Country; }
  void SetCountry(const QString& text) { Country = text; }
  QString GetPhone() const { return Phone; }
  void SetPhone(const QString& text) { Phone = text; }
  QString GetFax() const { return Fax; }
  void SetFax(const QString& text) { Fax = text; }
  QString GetEmail() const { return Email; }
  void SetEmail(const QString& text) { Email = text; }
  QString GetPhysicianNames() const { return PhysicianNames; }
  void SetPhysicianNames(const QString& text) { PhysicianNames = text; }
  QString GetAllergies() const { return Allergies; }
  void SetAllergies(const QString& text) { Allergies = text; }
  QString GetDietaryRestrictions() const { return DietaryRestrictions; }
  void SetDietaryRestrictions(const QString& text) { DietaryRestrictions = text; }
  SYSTEMTIME GetBirthDate() const { return BirthDate; }
  void SetBirthDate(const SYSTEMTIME& date) { BirthDate = date; }

  // ---- Children --------------------------------------------------------------------------------
  CPersonProfile& GetProfile() { return Profile; }
  const CPersonProfile& GetProfile() const { return Profile; }
  CPersonDietLog* GetDietLog() const { return DietLog.get(); }
  CExerciseLog* GetExerciseLog() const { return ExerciseLog.get(); }
  CPersonTrackingList* GetTrackingList() const { return TrackingList.get(); }
  CNutrientList* GetUserRecommendations() const { return UserRecommendations.get(); }
  bool AddTrackingItem(std::unique_ptr<CPersonTrackingItem>& item);

  // ---- Diet log ---------------------------------------------------------------------------------
  int GetDietLogItemCount() const;
  CFoodlistItem* GetDietLogItem(int index) const;
  // The intake of the day at the index; null out of range or unloaded.
  CFoodlist* GetIntake(int index) const;
  int GetIncludedIntakeCount() const;
  bool AddDietLogItem(std::unique_ptr<CFoodlistItem>& item, int mode = 0, int index = -1);
  // A new day of the name and date with a new key, added to the log; null when refused.
  CFoodlistItem* AddIntakeDay(const SYSTEMTIME& date, const QString& name);
  // A new day named and dated after the last one.
  CFoodlistItem* AddNewIntakeDay();
  // The index, or -1 (nothing deleted) out of range.
  int RemoveDietLogItem(int index);
  void SetShowIntakeDays(bool show);
  void SetShowMeals(bool show);
  // Day argument below 0 or above the day count: the average per included day; otherwise the
  // whole log's value. -1.0 without days.
  double GetDietLogNutrientValue(int nutrientKey, int day, CNutrientFormatOption& option) const;

  // ---- Exercise log ---------------------------------------------------------------------------
  int GetExerciseLogItemCount() const;
  CExerciseListItem* GetExerciseLogItem(int index) const;
  // The day of the entry at the index; null out of range.
  CExerciseList* GetExerciseDay(int index) const;
  bool AddExerciseLogItem(std::unique_ptr<CExerciseListItem>& entry, int mode = 0, int index = -1);
  // A new day named and dated after the last one, added to the log; null when refused.
  CExerciseListItem* AddNewExerciseDay();

  // ---- Recommendations ---------------------------------------------------------------------------
  bool GetRecommendationValue(CNutrientValue& value, int source, int& origin) const;
  // -1.0 when there is none.
  double GetRecommendation(int nutrientKey, int source, int* origin = nullptr) const;
  double GetUserRecommendation(int nutrientKey) const { return GetRecommendation(nutrientKey, RecommendUserOnly); }
  // Stores a user value; a value within the tolerance (percent) of the calculated one drops the
  // user value instead. False for a negative amount.
  bool SetRecommendation(int nutrientKey, double amount, double tolerancePercent);
  bool RemoveUserRecommendation(int nutrientKey);
  void ClearUserRecommendations();
  // The macronutrients and the vitamins that follow energy, recomputed from the effective energy.
  bool SetMacroRecommendations(double tolerancePercent);
  bool GetEARRecommendationValue(CNutrientValue& value) const;
  double GetEARRecommendation(int nutrientKey) const;

 private:
  void ReadPersonRow(const daxLayer::RecordsetPtr& rs);
  void WritePersonRow(const daxLayer::RecordsetPtr& rs) const;
  void ReleaseChildren();
  void RenameLogs(const QString& name);

  CPersonProfile Profile;
  std::unique_ptr<CPersonDietLog> DietLog;
  std::unique_ptr<CExerciseLog> ExerciseLog;
  std::unique_ptr<CNutrientList> UserRecommendations;
  QString FirstName;
  QString LastName;
  QString AddressLine1;
  QString AddressLine2;
  QString City;
  QString State;
  QString ZIPCode;
  QString Country;
  QString Phone;
  QString Fax;
  QString Email;
  SYSTEMTIME BirthDate{};
  QString PhysicianNames;
  QString Allergies;
  QString DietaryRestrictions;
  std::unique_ptr<CPersonTrackingList> TrackingList;
};
