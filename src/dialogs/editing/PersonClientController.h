#pragma once
// What the "Client" page does with a person's address and birth date, without widgets: the
// length each text may have (a longer change is refused with the field's warning and the old
// text comes back), and the birth date read from the month and day choices and the year text.
#include <QDate>
#include <QString>

#include "windowbase/PageProblem.h"

class CPerson;

class CPersonClientController {
 public:
  enum Field { AddressLine1, AddressLine2, City, State, ZIPCode, Country, Phone, Fax, Email, FieldCount };
  enum Control { MonthBox = 1471, DayBox = 1291, YearEdit = 1239 };

  static int ControlId(Field field);
  static QString Label(Field field);
  // The longest text the field keeps.
  static int Limit(Field field);
  // Whether a changed text is kept; otherwise the field's warning is shown and the old text
  // put back. "Address Line 2:" keeps 3 lines of 80 characters: it must stay under 245.
  static bool IsTextAccepted(Field field, const QString& text);
  static QString Warning(Field field);
  static QStringList MonthTexts();

  explicit CPersonClientController(CPerson& person, QDate today = QDate::currentDate());

  QString Text(Field field) const;
  // The choices the stored birth date selects: -1 when a part is not set.
  int MonthIndex() const;
  int DayIndex() const;
  QString YearText() const;

  // Stores the nine texts as they are, then the birth date when the month, the day and the year
  // are all given. A year from 1900 to this year; a day the month has in that year.
  PageProblem Store(const QString (&texts)[FieldCount], int monthIndex, int dayIndex, const QString& yearText);

  static QString YearMessage();

 private:
  CPerson& m_person;
  QDate m_today;
};
