/*
 * Turns profile codes into texts, and checks, converts and formats age, height and weight. Entered
 * text is parsed and handed to one range-checking setter per quantity, which stores years,
 * centimetres or kilograms; the getters convert back to the unit asked for. A refused height or
 * weight leaves the old value in place, while a refused age overwrites it.
 */
#include "person/ProfileValues.h"

#include "reference/ReferenceLookups.h"
#include "util/CNumbers.h"
#include "util/NumberText.h"

using namespace profileunit;

QString GenderText(int genderCode) {
  switch (genderCode) {
    case gendercode::kMale:
      return QStringLiteral("Male");
    case gendercode::kFemale:
      return QStringLiteral("Female");
    case gendercode::kPregnant:
      return QStringLiteral("Pregnant");
    case gendercode::kLactating:
      return QStringLiteral("Nursing");
    default:
      return QStringLiteral("Undefined");
  }
}

QString ActivityLevelText(int level) {
  switch (level) {
    case 0:
      return QStringLiteral("Sedentary");
    case 1:
      return QStringLiteral("Lightly Active");
    case 2:
      return QStringLiteral("Moderately Active");
    case 3:
      return QStringLiteral("Very Active");
    default:
      return QStringLiteral("Undefined");
  }
}

QString ActivityLevelName(int level) {
  const CActivityLevelInfo info = GetActivityLevelInfo(level);
  return info.GetKey() < 0 ? QStringLiteral("Undefined") : info.GetName();
}

bool CAgeValue::SetYears(double years) {
  if (years > 0 && years <= 200) {
    m_years = years;
    return true;
  }
  m_years = 200;
  return false;
}

bool CAgeValue::SetFromText(const QString& text) {
  // Starting from -1, which SetYears refuses, lets its range check deal with unreadable text too.
  double years = -1;
  TextToDouble(text, years);
  return SetYears(years);
}

double CAgeValue::FormatYears(QString& text) const {
  // The cast cuts off the fraction, so 5.9 years shows as "5", while the returned number stays
  // unrounded.
  if (m_years < 0)
    text.clear();
  else if (m_years < 5)
    text = cnum::FormatFixed(m_years, 2);
  else
    text = QString::number(static_cast<qint64>(m_years));
  return m_years;
}

double CAgeValue::FormatMonths(QString& text) const {
  const double months = GetMonths();
  // An unset age of -1 year arrives here as -12 months and so gives empty text.
  if (months < 0)
    text.clear();
  else if (months < 1)
    text = QStringLiteral("1");
  else
    text = QString::number(static_cast<qint64>(months));
  return months;
}

int CActivityLevelValue::Get() const {
  // SetValue can store a raw 4, so GetStoredValue answers 4 until the first call of Get or
  // IsValid, and 3 afterwards.
  if (m_level == 4) m_level = 3;
  return m_level;
}

bool CActivityLevelValue::IsValid() const {
  const int level = Get();
  return level >= 0 && level <= 3;
}

bool CHeightValue::SetHeight(double value, int unit) {
  // The limit applies to the number as entered, before conversion. The negated test also refuses
  // NaN, for which both comparisons are false.
  if (!(value > 0 && value <= 5000)) return false;
  if (unit == kPoundsInches)
    m_centimetres = value * kCentimetresPerInch;
  else if (unit == kKilogramsCentimetres)
    m_centimetres = value;
  return true;
}

bool CHeightValue::SetFromText(const QString& text, int unit) {
  double value = -1;
  if (!TextToDouble(text, value)) return false;
  return SetHeight(value, unit);
}

bool CHeightValue::SetFromParts(const QString& first, const QString& second, int unit) {
  if (first.isEmpty() && second.isEmpty()) return false;
  double whole = 0;
  double part = 0;
  // A part that does not parse counts as 0, so "5" with an empty second field in unit 0 is 0 + 5 *
  // 12 = 60 inches, stored as 152.4 cm.
  if (!TextToDouble(first, whole)) whole = 0;
  if (!TextToDouble(second, part)) part = 0;
  if (whole == 0 && part == 0) return false;
  // For another unit the total stays 0, which SetHeight refuses, so this method answers false
  // where SetHeight itself would answer true.
  double total = 0;
  if (unit == kPoundsInches)
    total = part + whole * 12;
  else if (unit == kKilogramsCentimetres)
    total = part + whole * 100;
  return SetHeight(total, unit);
}

double CHeightValue::GetHeight(int unit) const {
  if (unit == kPoundsInches) return m_centimetres / kCentimetresPerInch;
  if (unit == kKilogramsCentimetres) return m_centimetres;
  return 0;
}

double CHeightValue::SplitParts(int& whole, int& part, int unit) const {
  const double height = GetHeight(unit);
  // The small addition keeps 62 inches, stored as 157.48 cm and read back as
  // 61.99999999999999, at 5 feet 2 inches.
  const int v = static_cast<int>(height + 0.001);
  // Another unit leaves whole and part untouched, so callers set them beforehand.
  if (unit == kPoundsInches) {
    whole = v / 12;
    part = v % 12;
  } else if (unit == kKilogramsCentimetres) {
    whole = v / 100;
    part = v % 100;
  }
  return height;
}

void CHeightValue::FormatParts(QString& first, QString& second, int unit) const {
  int whole = 0;
  int part = 0;
  if (unit == kPoundsInches)
    SplitParts(whole, part, unit);
  else
    part = static_cast<int>(m_centimetres);
  // An unset height of -1 cm yields 0 or a negative part, and both become empty text here.
  auto text = [](int n) { return n > 0 ? QString::number(n) : QString(); };
  first = text(whole);
  second = text(part);
}

QString CHeightValue::FeetAndInchesText() const {
  if (!IsValid()) return QString();
  int feet = 0;
  int inches = 0;
  SplitParts(feet, inches, kPoundsInches);
  return QStringLiteral("%1 ft. %2 in.").arg(feet).arg(inches);
}

bool CWeightValue::SetWeight(double value, int unit) {
  if (!(value > 0 && value <= 20000)) return false;
  if (unit == kPoundsInches)
    m_kilograms = value / kPoundsPerKilogram;
  else if (unit == kKilogramsCentimetres)
    m_kilograms = value;
  return true;
}

bool CWeightValue::SetFromText(const QString& text, int unit) {
  double value = -1;
  if (!TextToDouble(text, value)) return false;
  return SetWeight(value, unit);
}

double CWeightValue::GetWeight(int unit) const {
  // Tested before the unit, so an invalid weight answers exactly -1 in pounds as well, and callers
  // can compare with -1.
  if (!IsValid()) return -1;
  if (unit == kPoundsInches) return m_kilograms * kPoundsPerKilogram;
  if (unit == kKilogramsCentimetres) return m_kilograms;
  return 0;
}
