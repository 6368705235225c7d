#pragma once
// The Modify Day dialog without its window: the name and date of a diet-log or exercise day.
// A name that holds the day's date as month/day/year follows a change of the date. Nothing is
// written anywhere: the caller reads the name and date after OK.
#include <QString>

#include "platform/SystemTime.h"

class CModifyDayPresenter {
 public:
  static constexpr int kMaxNameLength = 60;
  static constexpr const char* kEmptyNameText = "Name is Empty";

  CModifyDayPresenter(const QString& name, const SYSTEMTIME& date)
      : m_name(name), m_newDate(date), m_previousDate(date) {}

  const QString& GetName() const { return m_name; }
  // The edit refuses what passes the longest name.
  void SetName(const QString& name) { m_name = name.left(kMaxNameLength); }
  const SYSTEMTIME& GetDate() const { return m_newDate; }
  // The picker's date changed: the name, trimmed at its end, follows the date.
  void DateChanged(const SYSTEMTIME& date);
  // OK: false with the message when the name is empty.
  bool Accept(QString& message) const;

 private:
  QString m_name;
  SYSTEMTIME m_newDate;
  SYSTEMTIME m_previousDate;
};
