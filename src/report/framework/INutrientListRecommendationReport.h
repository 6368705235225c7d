#pragma once
// What an analysis report answers the value columns of its nutrient list (NutrientListColumn
// Properties.h) for a nutrient key. The analysis reports implement it.
class INutrientListRecommendationReport {
 public:
  virtual ~INutrientListRecommendationReport() = default;
  // The value shown per serving; -1 when missing. stored: it came from stored values; missing:
  // some contained item had no value.
  virtual double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const = 0;
  // The value compared with the recommendation; override: an analysis override supplied it.
  virtual double GetAnalysisValue(int nutrientKey, bool& override) const = 0;
  // The recommendation; 0 or less when there is none.
  virtual double GetRecommendation(int nutrientKey) const = 0;
};
