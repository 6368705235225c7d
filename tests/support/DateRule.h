#pragma once
// The rule of the dates that files and the command line give, written apart from the program's
// reader (util/DateText.cpp) with a regular expression and QDate, for the tests to hold the
// program against: month/day/year, the parts separated by '/', '-' or '\', digits alone, a real
// calendar date, the year in four digits from 1900 to 9999. A file may put blanks around the date
// and its parts and a time of day after it; the command line gives the date alone. What does not
// read is named by one sentence, whatever reads it.
#include <QDate>
#include <QRegularExpression>
#include <QString>

namespace testsupport {

struct DateRuleReading {
  enum Kind { Day, Blank, Refused } kind = Refused;
  QDate day;         // for Day
  QString sentence;  // for Refused: the words every reader names it with
};

inline DateRuleReading ReadByDateRule(const QString& text, bool alone) {
  DateRuleReading reading;
  if (text.trimmed().isEmpty()) {
    if (alone) {
      reading.sentence = QStringLiteral("\"%1\" is not a date").arg(text);
    } else {
      reading.kind = DateRuleReading::Blank;
      return reading;
    }
  }
  static const QRegularExpression kAlone(QStringLiteral("^([0-9]+)[-/\\\\]([0-9]+)[-/\\\\]([0-9]+)$"));
  static const QRegularExpression kInFile(
      QStringLiteral("^\\s*([0-9]+)\\s*[-/\\\\]\\s*([0-9]+)\\s*[-/\\\\]\\s*([0-9]+)(?:\\s+(\\S.*?))?\\s*$"),
      QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression kTime(
      QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:\\.[0-9]{1,9})?)?(?:\\s*([AaPp][Mm]))?$"));
  const QString notADate = QStringLiteral("is not a date");
  QString why;
  const QRegularExpressionMatch match = (alone ? kAlone : kInFile).match(text);
  if (reading.sentence.isEmpty()) {
    if (!match.hasMatch() || match.captured(1).size() > 9 || match.captured(2).size() > 9 ||
        match.captured(3).size() > 9) {
      why = notADate;
    } else {
      const int month = match.captured(1).toInt(), day = match.captured(2).toInt();
      const QString yearText = match.captured(3);
      const int year = yearText.toInt();
      bool timeReads = true;
      if (!alone && match.hasCaptured(4)) {
        const QRegularExpressionMatch time = kTime.match(match.captured(4));
        timeReads = time.hasMatch();
        if (timeReads) {
          const int hour = time.captured(1).toInt();
          const bool twelve = time.hasCaptured(4);
          timeReads = (twelve ? hour >= 1 && hour <= 12 : hour <= 23) && time.captured(2).toInt() <= 59 &&
                      (!time.hasCaptured(3) || time.captured(3).toInt() <= 59);
        }
      }
      if (!timeReads || !QDate::isValid(2000, month, day))
        why = notADate;
      else if (yearText.size() < 4)
        why = QStringLiteral("gives its year in fewer than four digits, whose century is not guessed");
      else if (yearText.size() > 4 || !QDate::isValid(year, month, day))
        why = notADate;
      else if (year < 1900)
        why = QStringLiteral("lies before 1900");
      else
        reading.day = QDate(year, month, day);
    }
    if (reading.day.isValid()) {
      reading.kind = DateRuleReading::Day;
      return reading;
    }
    reading.sentence = QStringLiteral("\"%1\" %2").arg(text, why);
  }
  reading.sentence += QStringLiteral("; a date is month/day/year, the year in four digits from 1900 on (12/31/2026)");
  return reading;
}

}  // namespace testsupport
