#pragma once
// Persons in XML interchange files: the common part, then names, address, the three medical
// notes, clinical tracking entries, the diet log (IntakeDay, Meal, MealItem), the exercise log
// (ExerciseDay, ExerciseItem), the body profile, the sources of calories and the
// recommendations the user set by hand. The foods of the diet log are not part of the element;
// they travel as item elements of their own.
//
// Dates of days and tracking entries are local calendar dates in the file ("%m/%d/%Y"), read back
// as noon of that day, so a day keeps its date whatever the time zone of the reading machine.
// A person whose key lies in the maker's range, and who is not valid with it, is given a key
// that no stored item holds.
#include "xml/XMLBaseFood.h"

class CPerson;
class CFoodlist;
class CFoodlistItem;

class CXMLPerson : public CXMLBaseFood {
 public:
  // The texts a read leaves in the caller's error text.
  static constexpr const char* kIntakeFailedText = "Invalid Person: unable to import intake.";
  static constexpr const char* kProfileInvalidText = "PersonProfile returned invalid";

  QString GetTagName() const override { return QStringLiteral("person"); }
  int GetDataType() const override { return 3; }
  bool ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) override;
  // False, with the element partly written, when the person's profile is not valid.
  bool WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) override;
  // A person has no cost.
  bool WriteCost(CXMLDataNode&, CBaseFoodInterface&) override { return true; }

 protected:
  bool IsItemOfType(const CBaseFoodInterface& item) const override;
  QString NotOfTypeText() const override { return QStringLiteral("Not a person"); }
  QString CannotCreateText() const override { return QStringLiteral("Unable to create new Person object."); }

 private:
  static void WriteTracking(CXMLDataNode& element, const CPerson& person);
  static void WriteIntakeDays(CXMLDataNode& element, const CPerson& person);
  static void WriteMealItem(CXMLDataNode& meal, const CFoodlistItem& item);
  static void WriteExerciseDays(CXMLDataNode& element, const CPerson& person);
  static void WriteProfile(CXMLDataNode& element, const CPerson& person);
  static void WriteRecommendations(CXMLDataNode& element, const CPerson& person);

  void ReadTrackingEntry(const CXMLDataNode& node, CPerson& person);
  // False when a day or a food of a meal could not be read (said), or a lookup failed (its
  // reason in errorText).
  bool ReadIntakeDays(const CXMLDataNode& element, CPerson& person, QString& errorText);
  // A food of a meal: Read, NotRead (a read warning names it), or Failed (a lookup of its food,
  // the reason in errorText).
  LineFood ReadMealItem(const CXMLDataNode& node, CFoodlist& intake, QString& errorText);
  void ReadExerciseDays(const CXMLDataNode& element, CPerson& person);
  void ReadRecommendations(const CXMLDataNode& element, CPerson& person);
  bool ReadProfile(const CXMLDataNode& element, CPerson& person);
  // Validity, and a key of the users' range for a person whose maker's key made it invalid.
  bool CheckValidity(CPerson& person, QString& errorText);
};
