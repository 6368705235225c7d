/*
 * Decides which characters a number field takes. AcceptsInsert replays inserted text through
 * AcceptsChar on a working copy, so typing and pasting share one set of rules; the caller's text
 * is never changed.
 */
#include "util/NumericEntry.h"

#include "util/NumberText.h"

CNumericEntryRules::CNumericEntryRules() : Separator(GetDecimalSeparator()) {}

bool CNumericEntryRules::AcceptsChar(QChar c, const QString& text, int selectionStart, int selectionLength) const {
  if (c.unicode() < 0x20 || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
  if (c == QLatin1Char('-')) return IsMinusAllowed();
  if (c != Separator || (Flags & AllowDecimal) == 0) return false;
  const int existing = static_cast<int>(text.left(qMax(0, TextLength - 1)).indexOf(Separator));
  if (existing < 0) return true;
  return selectionLength > 0 && existing >= selectionStart && existing < selectionStart + selectionLength;
}

bool CNumericEntryRules::AcceptsInsert(const QString& inserted, const QString& text, int selectionStart,
                                       int selectionLength) const {
  // The start is bounded first because the room left for the length depends on it.
  selectionStart = qBound(0, selectionStart, static_cast<int>(text.size()));
  selectionLength = qBound(0, selectionLength, static_cast<int>(text.size()) - selectionStart);
  QString current = text;
  int cursor = selectionStart;
  int replaced = selectionLength;
  for (const QChar c : inserted) {
    if (c.unicode() < 0x20 || !AcceptsChar(c, current, cursor, replaced)) return false;
    // The first character replaces the selection and later ones are inserted behind it. Pasting
    // "1.2.3" into an empty field thus fails at the second point, when the copy holds "1.2".
    current.replace(cursor, replaced, c);
    ++cursor;
    replaced = 0;
  }
  return true;
}
