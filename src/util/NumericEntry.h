#pragma once
// What a number field lets through, without widgets: the rules of CNumericEdit. A typed
// character is judged against the text and the selection it would replace; pasted or dropped
// text is held to the same rules, as if its characters were typed one after the other.
#include <QChar>
#include <QString>

class CNumericEntryRules {
 public:
  // Flag bits: bit 0 allows the decimal separator; bits 3 and 12 each forbid the minus sign.
  enum : int { AllowDecimal = 0x1, NoMinus = 0x8, NoMinusToo = 0x1000, DefaultFlags = 0x1009 };

  // The separator is the user's (GetDecimalSeparator) unless one is given.
  CNumericEntryRules();
  explicit CNumericEntryRules(QChar separator) : Separator(separator) {}

  int GetFlags() const { return Flags; }
  void SetFlags(int flags) { Flags = flags; }
  // Bounds the text examined for an existing separator (one character fewer is read).
  int GetTextLength() const { return TextLength; }
  void SetTextLength(int length) { TextLength = length; }
  QChar GetSeparator() const { return Separator; }
  bool IsMinusAllowed() const { return (Flags & (NoMinus | NoMinusToo)) == 0; }

  // A typed character: control characters (below 0x20) and digits always; "-" when allowed; the
  // separator when allowed and the text holds none yet, or the one it holds lies inside the
  // selection that the character replaces.
  bool AcceptsChar(QChar c, const QString& text, int selectionStart, int selectionLength) const;
  // Inserted text (a paste or a drop) replacing the selection: accepted when every character of
  // it would be accepted typed in turn. Control characters inserted as text are never accepted.
  bool AcceptsInsert(const QString& inserted, const QString& text, int selectionStart, int selectionLength) const;

 private:
  int Flags = DefaultFlags;
  int TextLength = 10;
  QChar Separator;
};
