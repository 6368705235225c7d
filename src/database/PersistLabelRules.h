#pragma once
// Label display rules and the option rules of one label.
//
// The display rules come from three reference tables: the rule sets (0 United States,
// 1 Canada, 2 common to both), their options (by data type: 1 enumeration, 2 rounding,
// 3 double, 4 boolean, 5 integer, 6 string) and the allowed values of the enumerated ones
// (types 1 and 2). They load here into plain records, which the label model turns into its
// rule objects; a rule key or data type that makes no object is skipped.
//
// Failures replace the error text (failure text, then the provider errors, no name) and give 1.
#include <QString>
#include <QVector>
#include <functional>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

struct LabelDisplayEnumRecord {
  int EnumKey = -1;
  QString EnumDescription;
};

struct LabelDisplayOptionRecord {
  int OptionKey = -1;
  int OptionDataType = -1;
  int NutrientKey = -1;
  QString OptionDescription;
  QString ExtendedDescription;
  QVector<LabelDisplayEnumRecord> Values;  // data types 1 and 2 only
};

struct LabelDisplayRulesRecord {
  int RuleKey = -1;
  QString RuleDescription;
  QVector<LabelDisplayOptionRecord> Options;
};

// The extended description of an option: the application text whose category is the option
// key (the application-text list's find-or-add, which adds " " for a missing category).
using ExtendedTextLookup = std::function<QString(int optionKey)>;

// Every rule set with its options and values. A rule set whose options failed to load, or an
// option whose values failed to load, is left out, and the load then reports the failure (1,
// the error text holding the last nested failure); the rest stays loaded.
int LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, QVector<LabelDisplayRulesRecord>& allRules,
                          QString& errorText, const ExtendedTextLookup& extendedText);
// The options of one rule set (replacing the ones it held).
int LoadLabelDisplayOptions(const daxLayer::ConnectionPtr& conn, int ruleKey, LabelDisplayRulesRecord& rules,
                            QString& errorText, const ExtendedTextLookup& extendedText);
// The values of one enumerated option (replacing the ones it held).
int LoadLabelDisplayEnums(const daxLayer::ConnectionPtr& conn, int optionKey, LabelDisplayOptionRecord& option,
                          QString& errorText);

// The label country and label type of a label: from its one LabelOption row (older form), or
// from its LabelOptionSelected rows 513 and 514 under rule 2 (newer form; country 0 and type 1
// when it has none). 1 with " Unexpected row count in LoadLabelOptionRules " for several
// LabelOption rows.
int LoadLabelOptionRules(const daxLayer::ConnectionPtr& conn, int labelKey, int& country, int& labelType,
                         QString& errorText);
// The two forms; they catch nothing.
int LoadLabelOptionRulesFat(const daxLayer::ConnectionPtr& conn, int labelKey, int& country, int& labelType,
                            QString& errorText);
int LoadLabelOptionRulesThin(const daxLayer::ConnectionPtr& conn, int labelKey, int& country, int& labelType,
                             QString& errorText);

}  // namespace CPersist
