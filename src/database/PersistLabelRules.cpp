/*
 * Reads the label display rules into nested records, and the country and type of a single label.
 * LoadLabelDisplayRules walks the rule sets, LoadOptions fills each with its options, and
 * LoadLabelDisplayEnums adds the values of the enumerated ones. Each of these levels has its own
 * RunPersist, so a failure below arrives as a return code and the level above can carry on with
 * the rest. LoadLabelOptionRules stands apart: it counts the label's LabelOption rows and hands
 * over to the reader for that form.
 */
#include "database/PersistLabelRules.h"

#include "database/DaxLayer.h"
#include "platform/WholeNumber.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::GetField;
using daxLayer::RunPersist;

namespace {

// Passed to every RunPersist call below, so nested levels sharing one errorText overwrite it
// rather than add to it.
const daxLayer::PersistBoundary kReplacing{.replacing = true};

// The fallback key -1 lies outside the range, so a row that yields it is skipped; the same holds
// for data types in MakesOption.
bool MakesRuleSet(int ruleKey) { return ruleKey >= 0 && ruleKey <= 2; }
bool MakesOption(int dataType) { return dataType >= 1 && dataType <= 6; }
bool IsEnumerated(int dataType) { return dataType == 1 || dataType == 2; }

// The options of a rule set: 1 when they could not be read. An enumerated option whose values
// could not be read is left out and flagged in valuesFailed.
int LoadOptions(const ConnectionPtr& conn, int ruleKey, LabelDisplayRulesRecord& rules, QString& errorText,
                const ExtendedTextLookup& extendedText, bool& valuesFailed) {
  // Emptied before the read, so a failure leaves no options of an earlier load.
  rules.Options.clear();
  // The result covers only the reading of the options themselves. Lost values show in valuesFailed
  // alone, which is raised here but never reset, so the caller must start it at false.
  return RunPersist(conn, errorText, kReplacing, [&] {
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM ULabelDisplayOption WHERE RuleKey=?"),
                                        daxLayer::adLockOptimistic, {ruleKey});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      LabelDisplayOptionRecord option;
      GetField(rs, QStringLiteral("OptionKey"), option.OptionKey, -1);
      GetField(rs, QStringLiteral("OptionDataType"), option.OptionDataType, -1);
      GetField(rs, QStringLiteral("NutrientKey"), option.NutrientKey, -1);
      GetField(rs, QStringLiteral("OptionDescription"), option.OptionDescription, QString());
      // Tested before the text lookup, which may add an entry for a key it doesn't know; a skipped
      // option thus leaves no trace there.
      if (!MakesOption(option.OptionDataType)) continue;
      // Without a lookup the option gets the same single blank that the application-text list
      // gives a missing category.
      option.ExtendedDescription = extendedText ? extendedText(option.OptionKey) : QStringLiteral(" ");
      // Types 3 to 6 stop at the first test, cost no further query and are kept with empty Values.
      if (IsEnumerated(option.OptionDataType) &&
          LoadLabelDisplayEnums(conn, option.OptionKey, option, errorText) != 0) {
        valuesFailed = true;
        continue;
      }
      rules.Options << option;
    }
  });
}

}  // namespace

int LoadLabelDisplayRules(const ConnectionPtr& conn, QVector<LabelDisplayRulesRecord>& allRules, QString& errorText,
                          const ExtendedTextLookup& extendedText) {
  allRules.clear();
  return RunPersist(conn, errorText, kReplacing, [&]() -> int {
    auto rs =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM ULabelDisplayRule"), daxLayer::adLockOptimistic);
    // One flag for all rule sets, also passed down as valuesFailed. If the options of set 1 can't
    // be read and set 2 loses one option, allRules holds sets 0 and 2 and the result is 1.
    bool nestedFailed = false;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      LabelDisplayRulesRecord rules;
      GetField(rs, QStringLiteral("RuleKey"), rules.RuleKey, -1);
      GetField(rs, QStringLiteral("RuleDescription"), rules.RuleDescription, QString());
      if (!MakesRuleSet(rules.RuleKey)) continue;
      // A rule set whose options could not be read is left out; one that lost only an option
      // of unreadable values keeps the rest of its options.
      if (LoadOptions(conn, rules.RuleKey, rules, errorText, extendedText, nestedFailed) == 0)
        allRules << rules;
      else
        nestedFailed = true;
    }
    return nestedFailed ? 1 : 0;
  });
}

// Folds both kinds of failure into 1, so after a 1 the record may still hold the options that did
// load. RuleKey and RuleDescription are left as the caller set them.
int LoadLabelDisplayOptions(const ConnectionPtr& conn, int ruleKey, LabelDisplayRulesRecord& rules, QString& errorText,
                            const ExtendedTextLookup& extendedText) {
  bool valuesFailed = false;
  const int rc = LoadOptions(conn, ruleKey, rules, errorText, extendedText, valuesFailed);
  return rc != 0 || valuesFailed ? 1 : 0;
}

int LoadLabelDisplayEnums(const ConnectionPtr& conn, int optionKey, LabelDisplayOptionRecord& option,
                          QString& errorText) {
  option.Values.clear();
  return RunPersist(conn, errorText, kReplacing, [&] {
    // The statement names no order, so the values come in whatever order the database returns
    // them.
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM ULabelDisplayEnum WHERE OptionKey=?"),
                                        daxLayer::adLockOptimistic, {optionKey});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      LabelDisplayEnumRecord value;
      GetField(rs, QStringLiteral("EnumKey"), value.EnumKey, -1);
      GetField(rs, QStringLiteral("EnumDescription"), value.EnumDescription, QString());
      option.Values << value;
    }
  });
}

int LoadLabelOptionRules(const ConnectionPtr& conn, int labelKey, int& country, int& labelType, QString& errorText) {
  return RunPersist(conn, errorText, kReplacing, [&]() -> int {
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM LabelOption WHERE PrimaryKey=?"),
                                        daxLayer::adLockOptimistic, {labelKey});
    // The number of rows tells the form: none means the newer one, exactly one the older. Both
    // readers let exceptions through, and when called from here this RunPersist catches them.
    switch (rs->RecordCount()) {
      case 0:
        return LoadLabelOptionRulesThin(conn, labelKey, country, labelType, errorText);
      case 1:
        return LoadLabelOptionRulesFat(conn, labelKey, country, labelType, errorText);
      default:
        errorText = QStringLiteral(" Unexpected row count in LoadLabelOptionRules ");
        return 1;
    }
  });
}

// The defaults are set first and stand when the label has no rows under rule 2, which counts as
// success. Once there are rows, both 513 and 514 must be among them: with only 513 holding "1",
// country becomes 1, labelType stays 1 and the result is 1, with no error text.
int LoadLabelOptionRulesThin(const ConnectionPtr& conn, int labelKey, int& country, int& labelType, QString&) {
  country = 0;
  labelType = 1;
  auto rs = daxLayer::GetRecordsetPtr(
      conn, QStringLiteral("SELECT * FROM LabelOptionSelected WHERE PrimaryKey=? AND RuleKey=2"),
      daxLayer::adLockOptimistic, {labelKey});
  if (rs->RecordCount() == 0) return 0;
  bool haveCountry = false;
  bool haveType = false;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int optionKey = -1;
    QString data;
    GetField(rs, QStringLiteral("OptionKey"), optionKey, -1);
    GetField(rs, QStringLiteral("OptionData"), data, QString());
    // Other option keys are passed over, and if a key came twice the later row would win.
    if (optionKey == 513) {
      country = platform::StrToLong(data);
      haveCountry = true;
    } else if (optionKey == 514) {
      labelType = platform::StrToLong(data);
      haveType = true;
    }
  }
  return haveCountry && haveType ? 0 : 1;
}

int LoadLabelOptionRulesFat(const ConnectionPtr& conn, int labelKey, int& country, int& labelType, QString& errorText) {
  auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM LabelOption WHERE PrimaryKey=?"),
                                      daxLayer::adLockOptimistic, {labelKey});
  // Checked again because this reader can also be called directly; it then returns 1 without a
  // text.
  if (rs->RecordCount() != 1) return 1;
  GetField(rs, QStringLiteral("CountryKey"), country, -1);
  int style = -1;
  GetField(rs, QStringLiteral("StyleFormat"), style, -1);
  // Translates the stored style into the label type: style 4 gives 5, style 16 gives 8. Styles 6
  // to 15 and the fallback -1 have no case and fail; country is already set by then, while
  // labelType keeps its old value.
  switch (style) {
    case 0:
    case 1:
    case 2:
      labelType = 1;  // adult
      break;
    case 3:
      labelType = 6;  // dual
      break;
    case 4:
      labelType = 5;  // aggregate
      break;
    case 5:
      labelType = 7;  // supplement standard
      break;
    case 16:
      labelType = 8;  // supplement dual recommendation
      break;
    case 17:
      labelType = 9;  // supplement aggregate
      break;
    case 18:
      labelType = 10;  // supplement split
      break;
    case 19:
      labelType = 11;  // supplement linear
      break;
    default:
      errorText = QStringLiteral(" Unknown style in LoadLabelOptionRulesFat ");
      return 1;
  }
  return 0;
}

}  // namespace CPersist
