#pragma once
// The static nutrient tables of the nutrition labels: which nutrients a panel may show, in
// which order, under which parent, with which daily value, in which block and under which
// names. Four tables: United States adults (index 0), toddlers (1), infants (2) and Canada (3).
// Each ends with a terminating row (nutrient key -1, all flags set).
#include <QString>
#include <cstdint>

// Bits of a definition row.
enum LabelNutrientFlags : std::uint32_t {
  LabelNutrientMandatory = 0x001,  // always gets a line
  LabelNutrientCore = 0x002,       // drawn also in the simplified format
  LabelNutrientCaloriesBlock = 0x100,
  LabelNutrientNutrientBlock = 0x200,
  LabelNutrientVitaminsMinerals = 0x400,
  LabelNutrientTopLevel = 0x800,  // drawn bold
};

// One row of a nutrient table. The texts point at static UTF-8 data; the running forms (the
// names inside a sentence) are null where they are the lower-case form of the names.
struct CLabelNutrientDefinition {
  int RowId = -1;
  int Reserved = 0;
  double DailyValue = -1.0;
  int NutrientKey = -1;
  int ParentKey = -1;
  std::uint32_t Flags = 0xFFFFFFFFu;
  const char* Name = "";
  const char* ShortName = "";
  const char* SecondName = "";
  const char* SecondShortName = "";
  const char* RunningName = nullptr;
  const char* RunningShortName = nullptr;
  const char* SecondRunningName = nullptr;
  const char* SecondRunningShortName = nullptr;

  bool IsTerminator() const { return NutrientKey < 0; }

  QString GetName() const { return QString::fromUtf8(Name); }
  QString GetShortName() const { return QString::fromUtf8(ShortName); }
  QString GetSecondName() const { return QString::fromUtf8(SecondName); }
  QString GetSecondShortName() const { return QString::fromUtf8(SecondShortName); }
  // The running forms: the given text, else the lower-case name.
  QString GetRunningName() const;
  QString GetRunningShortName() const;
  QString GetSecondRunningName() const;
  QString GetSecondRunningShortName() const;
};

// Table indexes of GetLabelNutrientTable.
enum LabelNutrientTableIndex : int {
  NutrientTableUSAdult = 0,
  NutrientTableUSToddlers = 1,
  NutrientTableUSInfants = 2,
  NutrientTableCanada = 3,
};

// The table of an index 0-3 (terminated), null for any other index.
const CLabelNutrientDefinition* GetLabelNutrientTable(int index);
// The terminating row alone: the table of no nutrients.
const CLabelNutrientDefinition* GetEmptyLabelNutrientTable();
// The first row of the key, scanning from the first row; the terminating row when absent.
const CLabelNutrientDefinition& FindLabelNutrientRow(const CLabelNutrientDefinition* table, int nutrientKey);
