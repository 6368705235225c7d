#pragma once
// The labelling daily value of a nutrient for one audience, read from the nutrient tables of
// the label options. Small value objects: a reference to a static table.
#include <memory>

#include "labeloptions/LabelNutrientDefinition.h"

class CLabelDV {
 public:
  virtual ~CLabelDV() = default;

  // Takes the other object's table. True.
  virtual bool CopyFrom(const CLabelDV& other);
  virtual std::unique_ptr<CLabelDV> Clone() const = 0;
  // 1 US adults, 2 US toddlers, 3 Canada, 4 Canada children (no table), 5 US infants.
  virtual int GetAudienceCode() const = 0;

  // The row at an index; callers stay within the table (an index past it gives the terminator).
  CLabelNutrientDefinition GetRow(int index) const;
  // The first row of the key, or the terminating row.
  CLabelNutrientDefinition FindRow(int nutrientKey) const;
  // -1 for a nutrient without a daily value or one the table lacks.
  double GetDailyValue(int nutrientKey) const;

 protected:
  explicit CLabelDV(const CLabelNutrientDefinition* table) : m_table(table) {}

 private:
  const CLabelNutrientDefinition* m_table;
};

class CLabelDVUSAdult : public CLabelDV {
 public:
  CLabelDVUSAdult() : CLabelDV(GetLabelNutrientTable(NutrientTableUSAdult)) {}
  std::unique_ptr<CLabelDV> Clone() const override;
  int GetAudienceCode() const override { return 1; }
};

class CLabelDVUSChildToddlers : public CLabelDV {
 public:
  CLabelDVUSChildToddlers() : CLabelDV(GetLabelNutrientTable(NutrientTableUSToddlers)) {}
  std::unique_ptr<CLabelDV> Clone() const override;
  int GetAudienceCode() const override { return 2; }
};

class CLabelDVCanadaAdult : public CLabelDV {
 public:
  CLabelDVCanadaAdult() : CLabelDV(GetLabelNutrientTable(NutrientTableCanada)) {}
  std::unique_ptr<CLabelDV> Clone() const override;
  int GetAudienceCode() const override { return 3; }
};

class CLabelDVCanadaChild : public CLabelDV {
 public:
  CLabelDVCanadaChild() : CLabelDV(GetEmptyLabelNutrientTable()) {}
  std::unique_ptr<CLabelDV> Clone() const override;
  int GetAudienceCode() const override { return 4; }
};

class CLabelDVUSChildInfants : public CLabelDV {
 public:
  CLabelDVUSChildInfants() : CLabelDV(GetLabelNutrientTable(NutrientTableUSInfants)) {}
  std::unique_ptr<CLabelDV> Clone() const override;
  int GetAudienceCode() const override { return 5; }
};
