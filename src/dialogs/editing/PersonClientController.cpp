/*
 * Moves a person's address texts and birth date between the CPerson object and plain values a page
 * can show. One table ties each field to its control number, label, length limit, warning and
 * CPerson accessors, and the static lookups, Text and Store work from it. Month and day travel as
 * zero-based list positions, with -1 for a part that is not set. Store writes straight into the
 * person and returns a problem when the date cannot be accepted.
 */
#include "dialogs/editing/PersonClientController.h"

#include <QStringList>
#include <QTime>

#include "person/Person.h"
#include "util/KeyText.h"

namespace {

struct FieldRow {
  int control;
  const char* label;
  int limit;
  const char* warning;
  QString (CPerson::*get)() const;
  void (CPerson::*set)(const QString&);
};

// The rows must stand in the order of the Field enum, because the enum value is the index. A row
// moved or left out would give a field another field's limit and accessors.
const FieldRow kFields[] = {
    {1365, "Address Line 1:", 80, "Address line 1 can only hold 80 characters", &CPerson::GetAddressLine1,
     &CPerson::SetAddressLine1},
    {1366, "Address Line 2:", 245, "Address line 2 can only hold 3 lines of up to 80 characters",
     &CPerson::GetAddressLine2, &CPerson::SetAddressLine2},
    {1376, "City:", 50, "City can only hold 50 characters", &CPerson::GetCity, &CPerson::SetCity},
    {1377, "State/Province/Region:", 50, "State can only hold 50 characters", &CPerson::GetState, &CPerson::SetState},
    {1378, "ZIP/Postal Code:", 20, "ZIP/Postal Code  can only hold 20 characters", &CPerson::GetZIPCode,
     &CPerson::SetZIPCode},
    {1379, "Country:", 50, "Country can only hold 50 characters", &CPerson::GetCountry, &CPerson::SetCountry},
    {1380, "Phone:", 20, "Phone can only hold 20 characters", &CPerson::GetPhone, &CPerson::SetPhone},
    {1381, "Fax:", 20, "Fax can only hold 20 characters", &CPerson::GetFax, &CPerson::SetFax},
    {1382, "Email:", 100, "Email can only hold 100 characters", &CPerson::GetEmail, &CPerson::SetEmail},
};

const FieldRow& Row(CPersonClientController::Field field) { return kFields[field]; }

}  // namespace

int CPersonClientController::ControlId(Field field) { return Row(field).control; }
QString CPersonClientController::Label(Field field) { return QString::fromLatin1(Row(field).label); }
int CPersonClientController::Limit(Field field) { return Row(field).limit; }
QString CPersonClientController::Warning(Field field) { return QString::fromLatin1(Row(field).warning); }

// The second address line stops below its limit, the others at it: 244 characters pass there and
// 245 do not, while City takes 50 and refuses 51. The 244 leave room for 3 lines of 80 (240) and 4
// characters more.
bool CPersonClientController::IsTextAccepted(Field field, const QString& text) {
  if (field == AddressLine2) return text.size() < Limit(field);
  return text.size() <= Limit(field);
}

QStringList CPersonClientController::MonthTexts() {
  return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

QString CPersonClientController::YearMessage() {
  return QStringLiteral(
      "The Year entered for the Birth Date is invalid.  Please enter a year greater than 1899 and less than or equal "
      "to the current year.");
}

// The person is held by reference and must outlive the controller. The date given here fixes the
// latest year Store accepts.
CPersonClientController::CPersonClientController(CPerson& person, QDate today) : m_person(person), m_today(today) {}

QString CPersonClientController::Text(Field field) const { return (m_person.*Row(field).get)(); }

// March is stored as 3 and gives 2, its place in MonthTexts; 0 or 13 gives -1, which selects
// nothing in a combo box.
int CPersonClientController::MonthIndex() const {
  const int month = m_person.GetBirthDate().wMonth;
  return month >= 1 && month <= 12 ? month - 1 : -1;
}

int CPersonClientController::DayIndex() const {
  const int day = m_person.GetBirthDate().wDay;
  return day >= 1 && day <= 31 ? day - 1 : -1;
}

QString CPersonClientController::YearText() const {
  const int year = m_person.GetBirthDate().wYear;
  return year == 0 ? QString() : QString::number(year);
}

// The texts are written before the date is looked at, so they are stored even when the date is
// then refused.
PageProblem CPersonClientController::Store(const QString (&texts)[FieldCount], int monthIndex, int dayIndex,
                                           const QString& yearText) {
  // The row is named before the call: GCC's undefined-behaviour checks read an index of a call
  // through kFields[i].set wrongly, and crash the program they check.
  for (int i = 0; i < FieldCount; ++i) {
    const FieldRow& row = kFields[i];
    (m_person.*row.set)(texts[i]);
  }

  const QString year = yearText.trimmed();
  // Without a year there is no date to check: the stored birth date stays, whatever month and day
  // are chosen.
  if (year.isEmpty()) return {};
  int yearNumber = 0;
  // With today in 2024, 1900 and 2024 pass, while 1899, 2025 and a text that is no number are
  // refused. This comes before the test for a missing month or day, so a wrong year is reported
  // even then.
  if (!ReadWholeNumberText(year, yearNumber) || yearNumber < 1900 || yearNumber > m_today.year())
    return PageProblem::Invalid(YearMessage(), YearEdit, platform::PromptIcon::Warning);
  if (monthIndex < 0 || dayIndex < 0) return {};  // an incomplete date leaves the stored one

  // A day the month lacks (31 February) would be stored as a date that is none.
  const QDate date(yearNumber, monthIndex + 1, dayIndex + 1);
  // February 29 arrives as month index 1 and day index 28: for 2024 the date is valid and goes on,
  // for 2023 it is refused and the stored date stays.
  if (!date.isValid()) return PageProblem::Invalid(YearMessage(), DayBox, platform::PromptIcon::Warning);
  const QTime now = QTime::currentTime();
  SYSTEMTIME birth;
  birth.wYear = static_cast<uint16_t>(date.year());
  birth.wMonth = static_cast<uint16_t>(date.month());
  birth.wDay = static_cast<uint16_t>(date.day());
  // QDate counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6; the
  // remainder turns 7 into 0 and keeps the rest.
  birth.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
  // The time of day is the moment of storing, so only the date part says anything about the birth.
  birth.wHour = static_cast<uint16_t>(now.hour());
  birth.wMinute = static_cast<uint16_t>(now.minute());
  birth.wSecond = static_cast<uint16_t>(now.second());
  birth.wMilliseconds = static_cast<uint16_t>(now.msec());
  m_person.SetBirthDate(birth);
  return {};
}
