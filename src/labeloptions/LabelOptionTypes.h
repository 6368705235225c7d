#pragma once
// Small shared vocabulary of the label options: countries, label types, option data types and
// the rule keys of the three option sets.

// Country whose labelling rules a label follows.
enum LabelCountry : int { LabelCountryUS = 0, LabelCountryCanada = 1 };

// Kind of label (panel family) within a country.
enum LabelType : int {
  LabelTypeStandard = 1,
  LabelTypeChildToddlers = 2,
  LabelTypeChildInfants = 3,
  LabelTypeChildCombined = 4,
  LabelTypeAggregate = 5,
  LabelTypeDual = 6,
  LabelTypeSupplementStandard = 7,
  LabelTypeSupplementDualRecommendation = 8,
  LabelTypeSupplementAggregate = 9,
  LabelTypeSupplementSplit = 10,
  LabelTypeSupplementLinear = 11,
};

// Data type of an option value and of its display option.
enum OptionDataType : int {
  OptionDataEnumeration = 1,
  OptionDataRounding = 2,
  OptionDataDouble = 3,
  OptionDataBoolean = 4,
  OptionDataInteger = 5,
  OptionDataText = 6,
};

// The three option sets: United States keys 1000-3999, Canada 4000-6999, common 0-999.
enum LabelRuleKey : int { RuleKeyUS = 0, RuleKeyCanada = 1, RuleKeyCommon = 2 };

// Option keys that are no option values: the country and label type stored beside them.
constexpr int kOptionKeyCountry = 513;
constexpr int kOptionKeyLabelType = 514;

// LabelElementType (option 511) and StyleFormat (option 512).
enum LabelElementType : int { LabelElementStandard = 0, LabelElementTabular = 1, LabelElementLinear = 2 };
enum StyleFormat : int { StyleFormatFull = 0, StyleFormatSimplified = 1 };
