#include "util/Quantity.h"

#include <QLocale>

#include "util/NumberText.h"

void CQuantity::SetValue(double value) {
  m_value = value;
  m_text.clear();
}

void CQuantity::SetText(const QString& text) {
  m_text = text;
  if (text.isEmpty()) {
    Clear();
    return;
  }
  // Trimmed by the number readers' rule, so that a no-break space after a fraction is not kept.
  const QString trimmed = TrimNumberText(text).toString();
  double value = -1;
  if (!ParseQuantity(trimmed, value)) return;
  if (HasSlash(trimmed)) {
    m_value = value;
    m_text = trimmed;
  } else {
    SetValue(value);
  }
}

CNarrowString CQuantity::GetText() const {
  if (HasText()) return m_text;
  return FormatNumber(m_value, -2, QString());
}

QString CQuantity::GetExactText() const {
  if (HasText() && IsConsistent()) return m_text;
  if (m_value < 0.0) return FormatNumber(m_value, -2, QString());
  // The fewest digits that read back to the value, never in exponent form (0.000004, not 4e-06).
  return QString::number(m_value, 'f', QLocale::FloatingPointShortest);
}

double CQuantity::FormatText(QString& out) const {
  out = GetText();
  return m_value;
}

bool CQuantity::IsConsistent() const {
  if (m_value < 0) return false;
  if (!HasText()) return true;
  double parsed = -1;
  return ParseQuantityText(m_text, parsed) && parsed == m_value;
}
