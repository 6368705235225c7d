#pragma once
// A quantity together with the text it was typed as: a fraction such as "1 1/2" keeps its text
// beside the parsed value, so that it shows again the way the user wrote it.
#include "util/NarrowString.h"

class CQuantity {
 public:
  CQuantity() = default;
  explicit CQuantity(double value) { SetValue(value); }
  explicit CQuantity(const QString& text) { SetText(text); }

  // Sets the value and drops the text.
  void SetValue(double value);
  // An empty text clears the quantity. Otherwise the text (trimmed by IsNumberBlank) is parsed with
  // ParseQuantity: a fraction keeps its trimmed text beside the value; a decimal keeps the
  // value alone. Text that does not parse stays as typed with the value unchanged, so that
  // IsConsistent reports the mismatch.
  void SetText(const QString& text);
  void Clear() { SetValue(-1.0); }
  void Multiply(double factor) { SetValue(m_value * factor); }

  double GetValue() const { return m_value; }
  bool IsSet() const { return m_value != -1.0; }
  bool HasText() const { return !m_text.isEmpty(); }
  // The held text, else the value in short form.
  CNarrowString GetText() const;
  // The text a file or the clipboard carries: it reads back (ParseQuantity) to exactly the value
  // held, the typed fraction where it does, else the value with every digit it needs.
  QString GetExactText() const;
  double FormatText(QString& out) const;
  // False for a negative value; true without text; else true only when the text parses
  // (ParseQuantityText) to exactly the held value.
  bool IsConsistent() const;

 private:
  double m_value = -1.0;
  CNarrowString m_text;
};
