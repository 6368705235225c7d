#pragma once
// Cooking a recipe loses water, fat and weight. A recipe states up to three yield adjustments,
// one per kind: moisture (0), fat (1) and processing (2). Each removes a stated amount (class
// 0 with a measure), a percentage (class 0, measure -2) or brings its nutrient to a target
// percentage of the weight (class 1, measure -2). CYieldFactors holds the per-nutrient loss
// fractions that the recipe computes from them.
#include <QString>
#include <map>
#include <memory>

#include "database/DaxConnectionFwd.h"

class CRecipe;

class CYield {
 public:
  static constexpr int kPercent = -2;  // the value is a percentage

  CYield(int type, int adjustmentClass, double value, int measure)
      : AdjustmentValue(value), AdjustmentMeasure(measure), AdjustmentType(type), AdjustmentClass(adjustmentClass) {}
  CYield(const CYield&) = default;
  CYield& operator=(const CYield&) = default;
  virtual ~CYield() = default;

  // A new moisture, fat or processing adjustment for type 0, 1 or 2; null for other types.
  static std::unique_ptr<CYield> Create(int type);

  // Whether a loss of this kind changes the nutrient.
  virtual bool AffectsNutrient(int) const { return false; }
  // The loss of the adjusted nutrient expressed as a loss of the nutrient key.
  virtual double ConvertLoss(double, int, double) const { return -1.0; }
  // Type 0 to 3, class 0 to 2, a measure key or -2, and 0 to 100 for a percentage. An
  // adjustment that fails is cleared and its status becomes 4.
  virtual bool IsValid();

  void Set(int type, int adjustmentClass, double value, int measure);
  void Clear();
  int GetType() const { return AdjustmentType; }
  int GetClass() const { return AdjustmentClass; }
  double GetValue() const { return AdjustmentValue; }
  int GetMeasure() const { return AdjustmentMeasure; }
  void SetType(int type) { AdjustmentType = type; }
  void SetClass(int adjustmentClass) { AdjustmentClass = adjustmentClass; }
  void SetValue(double value) { AdjustmentValue = value; }
  void SetMeasure(int measure) { AdjustmentMeasure = measure; }
  // The reason of the last failed validity test (0 none, 4 not valid, 2 a processing
  // adjustment of another class), reset by reading it.
  int TakeStatus();
  // Type and class given, a value above 0 and a measure other than 0.
  bool IsSet() const;
  // Stated amounts (class 0 with a measure) scale with the recipe; percentages do not.
  void Scale(double factor);

  // One row of RecipeYieldAdjustment per recipe and type.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int recipeKey);
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int recipeKey) const;

 protected:
  int Status = 0;

 private:
  double AdjustmentValue;
  int AdjustmentMeasure;
  int AdjustmentType;
  int AdjustmentClass;
};

class CMoistureYield : public CYield {
 public:
  CMoistureYield() : CYield(0, 0, -1.0, kPercent) {}
  bool AffectsNutrient(int key) const override;
  double ConvertLoss(double loss, int key, double amount) const override;
};

class CFatYield : public CYield {
 public:
  CFatYield() : CYield(1, 0, -1.0, kPercent) {}
  bool AffectsNutrient(int key) const override;
  double ConvertLoss(double loss, int key, double amount) const override;
};

class CProcessingYield : public CYield {
 public:
  CProcessingYield() : CYield(2, 0, -1.0, kPercent) {}
  bool AffectsNutrient(int key) const override { return key != 1000; }
  double ConvertLoss(double loss, int, double) const override { return loss; }
  // Only losses: a processing adjustment of another class sets status 2.
  bool IsValid() override;
};

// The moisture, fat and processing adjustments of a recipe.
class CYieldAdjustment {
 public:
  CYieldAdjustment() = default;
  CYieldAdjustment(const CYieldAdjustment&) = default;
  CYieldAdjustment& operator=(const CYieldAdjustment&) = default;
  virtual ~CYieldAdjustment() = default;

  CYield* GetYield(int type);
  const CYield* GetYield(int type) const;
  // 0; 4 for a type outside 0 to 2 or an adjustment that is not valid; 2 for a processing
  // adjustment of another class. An adjustment that is not set (value 0, say) removes it.
  int SetYield(int type, int adjustmentClass, double value, int measure);
  void GetYieldValues(int type, int& adjustmentClass, double& value, int& measure) const;
  bool HasYield(int type) const;
  bool HasAny() const { return HasYield(0) || HasYield(1) || HasYield(2); }
  bool HasYieldOfClass(int type, int adjustmentClass) const;
  void ClearYield(int type);
  // The change of the adjusted nutrient's amount (grams, 0 or negative) from the amount and
  // the recipe's weight; never more than the whole amount.
  double ComputeLoss(int type, double amount, double weight) const;
  double ComputeConvertedLoss(int type, int key, double amount, double weight) const;
  void Scale(double factor);
  bool IsValid() const;

  // 0, or 1 with the failure's text appended.
  int LoadFromDB2(const daxLayer::ConnectionPtr& conn, int recipeKey, QString& errorText);
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int recipeKey, QString& errorText) const;

 private:
  // A validity test clears an adjustment that fails it, also when only asked.
  mutable CMoistureYield Moisture;
  mutable CFatYield Fat;
  mutable CProcessingYield Processing;
};

// The fraction of each nutrient that the adjustments remove.
class CYieldFactors {
 public:
  double GetMoistureLoss(int key) const;
  double GetFatLoss(int key) const;
  double GetProcessingLoss(int key) const;
  // The sum of the three; 0 when it lies outside 0 to 1.
  double GetTotalLoss(int key) const;
  void Recalculate(const CRecipe& recipe);
  void Clear();
  void Assign(const CYieldFactors& other) { *this = other; }

 private:
  double DefaultProcessingLoss = 0.0;
  std::map<int, double> MoistureLoss;
  std::map<int, double> FatLoss;
  std::map<int, double> ProcessingLoss;
};
