#pragma once
// What the "Personal" page does with a person, without widgets: the names, the body data the
// recommendations come from (age, gender, activity, height, weight) shown in English or metric
// units, the user code and the dates; the checks that store them into the person in order,
// stopping at the first refusal, and the change of units.
#include <QString>
#include <functional>

#include "person/ProfileValues.h"
#include "windowbase/PageProblem.h"

class CPerson;

class CPersonInfoController {
 public:
  enum Control {
    FirstName = 1389,
    LastName = 1391,
    Age = 1174,
    Gender = 1176,
    Activity = 1191,
    HeightFirst = 1178,
    HeightSecond = 1180,
    Weight = 1183,
    UserCode = 1120
  };

  // What the controls hold.
  struct Texts {
    QString firstName, lastName, age, heightFirst, heightSecond, weight, userCode;
    int gender = -1;    // selected entry; -1 none
    int activity = -1;  // selected entry; -1 none
  };

  // Whether another person has the first and last name: 0 no, 2 yes, 1 the check failed
  // (errorText says why).
  using DuplicateCheck = std::function<int(const QString& first, const QString& last, QString& errorText)>;

  // units: 0 English, 1 metric; decimals of the weight.
  CPersonInfoController(CPerson& person, int units, int decimals, DuplicateCheck checkDuplicate);

  int Units() const { return m_units; }
  // The person's values as the page shows them first. A person whose gender was never set gets
  // the second entry, and the profile that gender.
  Texts Load();
  QString CreatedText(const QString& dateFormat) const;
  QString ModifiedText(const QString& dateFormat) const;

  // The height as last typed, kept so that a change of units shows it again.
  void OnHeightEdited(const Texts& texts);
  // Shows the texts in the other units: the weight typed converts (empty when it is no
  // number), the height is the one kept. Nothing happens when the units are the same.
  bool SwitchUnits(int units, Texts& texts);

  // The focus left a name edit: both names together (as typed) may have 60 characters.
  static bool NamesFit(const QString& firstName, const QString& lastName);
  // A user code longer than 40 characters is not taken.
  static bool UserCodeFits(const QString& code);

  // Stores the texts into the person step by step; the first refusal ends it, what passed
  // before stays stored. A name that differs from the stored one in more than case is checked
  // against the other persons.
  PageProblem Store(const Texts& texts);

 private:
  CPerson& m_person;
  int m_units;
  int m_decimals;
  DuplicateCheck m_checkDuplicate;
  CHeightValue m_height;
};
