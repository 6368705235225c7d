#pragma once
// How much of a nutrient a day is recommended for a profile. The two label profiles answer the
// label daily values; every other profile is computed: energy from the estimated energy
// requirement equations with the planned weekly weight change, protein from body weight or its
// share of energy, the macronutrients from energy and the profile's source of calories, and
// vitamins, minerals, water, choline and the essential fatty acids from tables by age band,
// gender and life stage. -1 means no recommendation.
#include <QString>

class CPerson;
class CPersonProfile;

class CRecommendationCalculator {
 public:
  // The profile must outlive the calculator. An override of -1 is computed.
  explicit CRecommendationCalculator(const CPersonProfile* profile, double energyOverride = -1,
                                     double proteinOverride = -1);

  double GetValue(int nutrientKey) const;

  // kcal per day, with the weekly weight-change correction.
  double GetEnergy() const;
  double GetProtein(double energy) const;
  double GetCarbohydrate(double energy) const;
  double GetFiber(double energy) const;
  double GetFat(double energy) const;
  double GetSaturatedFat(double energy) const;
  double GetMonounsaturatedFat(double energy) const;
  double GetPolyunsaturatedFat(double energy) const;
  // The table values of keys 30, 31 and 32; the energy is not used.
  double GetThiamin(double energy) const;
  double GetRiboflavin(double energy) const;
  double GetNiacin(double energy) const;
  // The table value of key 34; the protein is not used.
  double GetVitaminB6(double protein) const;

  // The stage a pregnant or lactating profile's energy is estimated for. A profile states none (its
  // gender says only pregnant or lactating), so the energy is the one of these stages.
  static constexpr int kDefaultTrimester = 2;
  static constexpr int kDefaultLactationHalfYear = 1;
  // The kcal that a pregnancy or lactation adds to the woman's own requirement at that stage; 0
  // for any other gender.
  static double StageEnergy(int gender);
  // What the energy of a pregnant or lactating profile is estimated for, as a report names it
  // ("estimated for the second trimester of pregnancy ..."); empty for any other gender.
  static QString EnergyStageText(int gender);
  // The same for a person, as every report of her names it: empty also where her energy was given
  // as her own, which is no estimate and has no stage.
  static QString EnergyStageText(const CPerson& person);
  // The caption the reports give that text.
  static constexpr const char* kEnergyStageCaption = "Energy:";

  // The profile key answered from the label daily values.
  static constexpr int kUSLabelProfileKey = 100;
  static constexpr int kCanadaLabelProfileKey = 4700;

 private:
  double EstimatedEnergyRequirement() const;
  double WithWeightChange(double energy) const;
  double TableValue(int nutrientKey) const;

  const CPersonProfile* m_profile;
  double m_energyOverride;
  double m_proteinOverride;
};

// Keys whose recommendation follows from energy: protein, carbohydrate, fibre, the fats and the
// calories from fat.
bool IsEnergyBasedRecommendation(int nutrientKey, int recommendationMethod);
// No key follows from protein.
bool IsProteinBasedRecommendation(int nutrientKey, int recommendationMethod);
// Calories from fat and from saturated fat.
bool IsCaloriesFromFatKey(int nutrientKey);
