#pragma once
// Estimated average requirements: the daily amount of a nutrient that meets the need of half of
// the people of an age band, gender and life stage. Protein and nineteen vitamins and minerals;
// every other key answers -1.
class CPersonProfile;

class CRecommendationsEAR {
 public:
  // The profile must outlive this object.
  explicit CRecommendationsEAR(const CPersonProfile* profile) : m_profile(profile) {}
  virtual ~CRecommendationsEAR() = default;

  // Per day in the nutrient's unit, or -1.
  double GetValue(int nutrientKey) const;

 private:
  double GetProtein() const;

  const CPersonProfile* m_profile;
};
