/*
 * Keeps a date written in the day's name in step with the chosen date.
 */
#include "app/ModifyDayPresenter.h"

#include "util/DisplayTexts.h"

void CModifyDayPresenter::DateChanged(const SYSTEMTIME& date) {
  m_newDate = date;
  QString name = m_name;
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  // m_previousDate is the date searched for in the name, so it moves on only after this.
  m_name = ReplaceDateInText(name, m_previousDate, m_newDate).left(kMaxNameLength);
  m_previousDate = m_newDate;
}

bool CModifyDayPresenter::Accept(QString& message) const {
  if (!m_name.isEmpty()) return true;
  message = QString::fromLatin1(kEmptyNameText);
  return false;
}
