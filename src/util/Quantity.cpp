#include "util/Quantity.h"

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
