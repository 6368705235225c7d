#pragma once
// The measured quantities of a person's profile. Each keeps one canonical value (years,
// centimetres, kilograms, a code) and converts, checks, parses and formats it for the user's
// unit system (ProfileUnit: 0 pounds and inches, 1 kilograms and centimetres). -1 (666 for
// the gender) means that the value is not set.
#include <QString>

namespace profileunit {
constexpr int kPoundsInches = 0;
constexpr int kKilogramsCentimetres = 1;
constexpr double kPoundsPerKilogram = 2.204622;
constexpr double kCentimetresPerInch = 2.54;
}  // namespace profileunit

// GenderCode.
namespace gendercode {
constexpr int kMale = 0;
constexpr int kFemale = 1;
constexpr int kPregnant = 2;
constexpr int kLactating = 3;
constexpr int kNotSet = 666;
}  // namespace gendercode

// "Male", "Female", "Pregnant", "Nursing", else "Undefined".
QString GenderText(int genderCode);
// "Sedentary", "Lightly Active", "Moderately Active", "Very Active", else "Undefined" (the
// delimited export's texts and the person report's plain text's).
QString ActivityLevelText(int level);
// The level's name in the activity level list ("Sedentary", "Low Active", "Active", "Very
// Active"), as the Personal page offers it; "Undefined" for a level the list lacks. The person's
// windows and report sections name levels so, so that what is shown agrees with what was chosen.
QString ActivityLevelName(int level);

class CAgeValue {
 public:
  // 0 < years <= 200 is stored (true); anything else stores 200, an age that is not valid.
  bool SetYears(double years);
  // Numeric text is read as a decimal number; other text sets the refused age 200.
  bool SetFromText(const QString& text);
  double GetYears() const { return m_years; }
  double GetMonths() const { return m_years * 12; }
  void SetValue(double years) { m_years = years; }
  bool IsValid() const { return m_years > 0 && m_years < 200; }
  // Under 5 years with two decimals, then whole years; empty for a negative age.
  double FormatYears(QString& text) const;
  // Whole months; under one month "1"; empty for a negative age.
  double FormatMonths(QString& text) const;
  void Assign(const CAgeValue& other) { *this = other; }

 private:
  double m_years = -1;
};

class CGenderValue {
 public:
  int GetCode() const { return m_code; }
  void SetCode(int code) { m_code = code; }
  CGenderValue& SetValue(int code) {
    m_code = code;
    return *this;
  }
  bool IsValid() const { return m_code >= 0 && m_code <= 3; }
  void Assign(const CGenderValue& other) { *this = other; }

 private:
  int m_code = gendercode::kNotSet;
};

// Activity level keys 0 to 3. A stored 4 (what new profiles hold) means 3: reading, setting and
// validating rewrite it, which is why the stored level is mutable.
class CActivityLevelValue {
 public:
  int Get() const;
  void Set(int level) { m_level = level == 4 ? 3 : level; }
  void SetValue(int level) { m_level = level; }
  // The level as stored, without the rewrite.
  int GetStoredValue() const { return m_level; }
  bool IsValid() const;
  void Assign(const CActivityLevelValue& other) { *this = other; }

 private:
  mutable int m_level = 4;
};

class CHeightValue {
 public:
  // 0 < value <= 5000 in the unit's measure; unit 0 takes inches, unit 1 centimetres; another
  // unit stores nothing and answers true.
  bool SetHeight(double value, int unit);
  // Numeric text is read as a decimal number, whole ("70.9" is not 70).
  bool SetFromText(const QString& text, int unit);
  // Feet and inches (unit 0) or metres and centimetres (unit 1).
  bool SetFromParts(const QString& first, const QString& second, int unit);
  // Inches or centimetres; 0 for another unit. The stored value is not checked.
  double GetHeight(int unit) const;
  // The whole feet and inches, or metres and centimetres; answers the height in the unit.
  double SplitParts(int& whole, int& part, int unit) const;
  // The two texts of SplitParts for unit 0; unit 1 gives no first text and the whole
  // centimetres. A part not above 0 gives an empty text.
  void FormatParts(QString& first, QString& second, int unit) const;
  // The height as the person's windows, reports and exports show it in feet and inches: "5 ft.
  // 7 in.", and "6 ft. 0 in." for an exact number of feet (the field texts of FormatParts leave
  // a 0 empty); empty without a height.
  QString FeetAndInchesText() const;
  void SetValue(double centimetres) { m_centimetres = centimetres; }
  bool IsValid() const { return m_centimetres > 0 && m_centimetres < 5000; }
  void Assign(const CHeightValue& other) { *this = other; }

 private:
  double m_centimetres = -1;
};

class CWeightValue {
 public:
  // 0 < value <= 20000 in the unit's measure; unit 0 takes pounds, unit 1 kilograms; another
  // unit stores nothing and answers true.
  bool SetWeight(double value, int unit);
  // Numeric text is read as a decimal number.
  bool SetFromText(const QString& text, int unit);
  // Pounds or kilograms, -1 when not valid, 0 for another unit.
  double GetWeight(int unit) const;
  void SetValue(double kilograms) { m_kilograms = kilograms; }
  double GetValue() const { return m_kilograms; }
  bool IsValid() const { return m_kilograms >= 0 && m_kilograms < 20000; }
  void Assign(const CWeightValue& other) { *this = other; }

 private:
  double m_kilograms = -1;
};
