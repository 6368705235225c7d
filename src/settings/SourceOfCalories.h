#pragma once
// CSourceOfCalories: how a day's energy is meant to divide among carbohydrate, fat (and its
// mono-, polyunsaturated and saturated parts) and protein, as whole percentages; -1 is unset.
// Persons keep one in their profile and the preferences keep the user's default.
#include <QString>

class CSourceOfCalories {
 public:
  CSourceOfCalories() = default;

  int GetCarbohydratePercent() const { return m_carbohydrate; }
  int GetFatPercent() const { return m_fat; }
  int GetMonounsaturatedFatPercent() const { return m_mono; }
  int GetPolyunsaturatedFatPercent() const { return m_poly; }
  int GetSaturatedFatPercent() const { return m_saturated; }
  int GetProteinPercent() const { return m_protein; }

  // Stores the six values unchecked, in the order carbohydrate, fat, mono, poly, saturated, protein.
  void Set(int carbohydrate, int fat, int mono, int poly, int saturated, int protein);
  void Clear() { Set(-1, -1, -1, -1, -1, -1); }
  void SetDefaults() { Set(55, 28, 10, 9, 9, 17); }
  // Six texts in field order: when each is numeric, each is read as a whole number and all six
  // are stored (true); otherwise nothing changes (false).
  bool SetFromTexts(const QString& carbohydrate, const QString& fat, const QString& mono, const QString& poly,
                    const QString& saturated, const QString& protein);

  // Each value 0 to 100, carbohydrate + fat + protein = 100, mono + poly + saturated = fat.
  bool IsValid() const;

  // Six numbers separated by blanks ("%d %d %d %d %d %d"); fewer than six read give the defaults.
  void FromText(const QString& text);
  // The text form; values that are not valid are first reset to the defaults.
  QString ToText();
  // The same two under the names the preferences use.
  void FromString(const QString& text) { FromText(text); }
  QString ToString() { return ToText(); }

  void Assign(const CSourceOfCalories& other) { *this = other; }
  bool operator==(const CSourceOfCalories&) const = default;

 private:
  int m_carbohydrate = -1;
  int m_fat = -1;
  int m_mono = -1;
  int m_poly = -1;
  int m_saturated = -1;
  int m_protein = -1;
};
