/*
 * Stores, checks and converts six calorie percentages, with parsing done into local values first
 * so that a failed read never leaves a mix of old and new numbers.
 */
#include "settings/SourceOfCalories.h"

#include "util/CNumbers.h"
#include "util/KeyText.h"

void CSourceOfCalories::Set(int carbohydrate, int fat, int mono, int poly, int saturated, int protein) {
  m_carbohydrate = carbohydrate;
  m_fat = fat;
  m_mono = mono;
  m_poly = poly;
  m_saturated = saturated;
  m_protein = protein;
}

bool CSourceOfCalories::SetFromTexts(const QString& carbohydrate, const QString& fat, const QString& mono,
                                     const QString& poly, const QString& saturated, const QString& protein) {
  // Percents are whole numbers without a sign, read whole ("12.5" is not 12).
  const QString* texts[] = {&carbohydrate, &fat, &mono, &poly, &saturated, &protein};
  // Ranges and sums are not checked here: "120" is stored if all six texts can be read, and
  // IsValid rejects it later.
  int values[6];
  for (int i = 0; i < 6; ++i)
    if (!ReadUnsignedWholeNumberText(*texts[i], values[i])) return false;
  Set(values[0], values[1], values[2], values[3], values[4], values[5]);
  return true;
}

bool CSourceOfCalories::IsValid() const {
  const int values[] = {m_carbohydrate, m_fat, m_mono, m_poly, m_saturated, m_protein};
  for (int v : values)
    if (v < 0 || v > 100) return false;
  // The defaults pass: 55 + 28 + 17 = 100 and 10 + 9 + 9 = 28. The range test above stops values
  // such as 120, -30 and 10, which also add up to 100.
  return m_carbohydrate + m_fat + m_protein == 100 && m_mono + m_poly + m_saturated == m_fat;
}

void CSourceOfCalories::FromText(const QString& text) {
  int values[6];
  if (cnum::ScanInts(text, values, 6) < 6)
    SetDefaults();
  else
    Set(values[0], values[1], values[2], values[3], values[4], values[5]);
}

QString CSourceOfCalories::ToText() {
  // This changes the object itself, so a cleared one becomes, and is written as, "55 28 10 9 9
  // 17".
  if (!IsValid()) SetDefaults();
  return QStringLiteral("%1 %2 %3 %4 %5 %6")
      .arg(m_carbohydrate)
      .arg(m_fat)
      .arg(m_mono)
      .arg(m_poly)
      .arg(m_saturated)
      .arg(m_protein);
}
