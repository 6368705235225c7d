/*
 * Holds the label display options in levels: a collection of rule sets, the options of each set,
 * and the choices of an enumerated option. LoadLabelDisplayRules fills the collection from
 * database records and builds the objects through the Create functions, which give null for an
 * unknown rule key or data type. Each level owns the one below it, and the lookups return bare
 * pointers into it, or null when nothing matches. Such a pointer lasts only until the collection
 * is cleared, which every load does first.
 */
#include "labeloptions/LabelDisplayRules.h"

#include "database/PersistLabelRules.h"
#include "reference/ApplicationText.h"
#include "reference/ReferenceLookups.h"

// ---- CLabelDisplayOption ---------------------------------------------------------------------

CLabelDisplayOption::CLabelDisplayOption(int optionKey, int nutrientKey, const QString& description)
    : m_optionKey(optionKey),
      m_nutrientKey(nutrientKey),
      m_description(description),
      m_extendedDescription(QStringLiteral("no extended description")) {}

// The mark may stand anywhere and replaces the whole text: "Rounding <NEED text>" becomes "...",
// not "Rounding ...".
void CLabelDisplayOption::SetExtendedDescription(const QString& text) {
  // Texts still waiting for their wording are marked "<NEED ...>"; they show as an ellipsis.
  m_extendedDescription = text.contains(QLatin1String("<NEED ")) ? QStringLiteral("...") : text;
}

// Key 0 and key 7000 both pass, 7001 does not. For the nutrient key -1 is the one negative value
// allowed, so -2 fails. Loading does not call this; an option that fails can still be in a set.
bool CLabelDisplayOption::IsValid() const {
  const int type = GetDataType();
  return m_optionKey >= 0 && m_optionKey <= 7000 && type >= 1 && type <= 6 &&
         (m_nutrientKey == -1 || m_nutrientKey >= 0);
}

const CLabelDisplayEnum* CLabelDisplayOptionEnum::GetEnumAt(int index) const {
  if (index < 0 || index >= GetEnumCount()) return nullptr;
  return m_enums[static_cast<size_t>(index)].get();
}

// The first choice with the key wins, so a duplicate added later is kept but not found here.
const CLabelDisplayEnum* CLabelDisplayOptionEnum::FindEnum(int enumKey) const {
  for (const auto& choice : m_enums)
    if (choice->GetEnumKey() == enumKey) return choice.get();
  return nullptr;
}

// A null is dropped, so the loops over the choices can use each entry without a test.
void CLabelDisplayOptionEnum::AddEnum(std::unique_ptr<CLabelDisplayEnum> choice) {
  if (choice) m_enums.push_back(std::move(choice));
}

// The Canadian trans fat and saturated fat choices start at "2" (the short "Trans" and
// "Saturated" captions); every other choice and rounding rule at "0".
QString CLabelDisplayOptionEnumRule::GetDefaultText() const {
  return GetKey() == 4021 || GetKey() == 4023 ? QStringLiteral("2") : QStringLiteral("0");
}

QString CLabelDisplayOptionRounding::GetDefaultText() const { return QStringLiteral("0"); }

// Keys without a case give "-1" here, while the other option classes in this file fall back to
// "0". The answer depends on the class as well as the key: 507 gives "2.0" here but "0" as a
// boolean or an integer.
QString CLabelDisplayOptionDouble::GetDefaultText() const {
  switch (GetKey()) {
    case 506:
      return QStringLiteral("1");
    case 507:
      return QStringLiteral("2.0");
    case 508:
    case 509:
    case 510:
      return QStringLiteral("1.0");
    case 3011:
      return QStringLiteral("0");
    default:
      return QStringLiteral("-1");
  }
}

// Booleans are kept as text, "1" or "0". An option that must start switched on needs its key in
// this list.
QString CLabelDisplayOptionBoolean::GetDefaultText() const {
  switch (GetKey()) {
    case 506:
    case 3009:
    case 3010:
    case 3035:
    case 6000:
      return QStringLiteral("1");
    default:
      return QStringLiteral("0");
  }
}

QString CLabelDisplayOptionInteger::GetDefaultText() const {
  switch (GetKey()) {
    case 514:
    case 3012:
    case 6001:
      return QStringLiteral("1");
    case 3013:
      return QStringLiteral("3");
    case 6002:
      return QStringLiteral("2");
    default:
      return QStringLiteral("0");
  }
}

// ---- CLabelDisplayRules ----------------------------------------------------------------------

const CLabelDisplayOption* CLabelDisplayRules::GetOptionAt(int index) const {
  if (index < 0 || index >= GetOptionCount()) return nullptr;
  return m_options[static_cast<size_t>(index)].get();
}

// A linear search in the order the options were added; the first match is returned and stays owned
// by the set.
const CLabelDisplayOption* CLabelDisplayRules::FindOption(int optionKey) const {
  for (const auto& option : m_options)
    if (option->GetKey() == optionKey) return option.get();
  return nullptr;
}

void CLabelDisplayRules::AddOption(std::unique_ptr<CLabelDisplayOption> option) {
  if (option) m_options.push_back(std::move(option));
}

// Adds to the keys already in the vector without clearing it, so a caller can gather several
// nutrients in one vector; a key already present is not entered twice.
int CLabelDisplayRules::GetKeysForNutrient(int nutrientKey, CLongVector& keys) const {
  for (const auto& option : m_options)
    if (option->GetNutrientKey() == nutrientKey) keys.AddUnique(option->GetKey());
  return GetOptionCount();
}

int CLabelDisplayRules::GetKeysOfDataType(int dataType, CLongVector& keys) const {
  for (const auto& option : m_options)
    if (option->GetDataType() == dataType) keys.AddUnique(option->GetKey());
  return GetOptionCount();
}

// Data type 0 stands for every type, but the nutrient key has to match exactly, so -1 collects
// just the options stored with -1. The list is appended to, and its pointers still belong to the
// set.
void CLabelDisplayRules::CollectOptions(int nutrientKey, int dataType,
                                        std::vector<const CLabelDisplayOption*>& list) const {
  for (const auto& option : m_options)
    if (option->GetNutrientKey() == nutrientKey && (dataType == 0 || option->GetDataType() == dataType))
      list.push_back(option.get());
}

// Both bounds belong to the range, and one option outside it or invalid fails the whole set. A set
// without options passes.
bool CLabelDisplayRules::OptionsValidInRange(int low, int high) const {
  for (const auto& option : m_options)
    if (!option->IsValid() || option->GetKey() < low || option->GetKey() > high) return false;
  return true;
}

// ---- CAllDisplayRules ------------------------------------------------------------------------

const CLabelDisplayRules* CAllDisplayRules::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_rules[static_cast<size_t>(index)].get();
}

void CAllDisplayRules::Add(std::unique_ptr<CLabelDisplayRules> rules) {
  if (rules) m_rules.push_back(std::move(rules));
}

const CLabelDisplayRules* CAllDisplayRules::FindRules(int ruleKey) const {
  for (const auto& rules : m_rules)
    if (rules->GetRuleKey() == ruleKey) return rules.get();
  return nullptr;
}

// Looks in the one named set, so null means either an unknown set or an option that this set
// lacks.
const CLabelDisplayOption* CAllDisplayRules::FindOption(int ruleKey, int optionKey) const {
  const CLabelDisplayRules* rules = FindRules(ruleKey);
  return rules ? rules->FindOption(optionKey) : nullptr;
}

// Sets are tried in the order they were added. When two of them hold the same key, the earlier
// set's option is returned.
const CLabelDisplayOption* CAllDisplayRules::FindOptionInAnySet(int optionKey) const {
  for (const auto& rules : m_rules)
    if (const CLabelDisplayOption* option = rules->FindOption(optionKey)) return option;
  return nullptr;
}

// 0 means that no set has the option; CreateDisplayOption makes nothing for type 0, so it cannot
// be confused with a real type.
int CAllDisplayRules::GetDataType(int optionKey) const {
  const CLabelDisplayOption* option = FindOptionInAnySet(optionKey);
  return option ? option->GetDataType() : 0;
}

const CLabelDisplayEnum* CAllDisplayRules::FindEnum(int ruleKey, int optionKey, int enumKey) const {
  const CLabelDisplayOption* option = FindOption(ruleKey, optionKey);
  // This test has to come before the static_cast, which checks nothing at run time: types 1 and 2
  // are the ones with choices, and casting another option would be undefined behaviour.
  if (!option || (option->GetDataType() != 1 && option->GetDataType() != 2)) return nullptr;
  return static_cast<const CLabelDisplayOptionEnum*>(option)->FindEnum(enumKey);
}

void CAllDisplayRules::CollectOptions(int ruleKey, int nutrientKey, int dataType,
                                      std::vector<const CLabelDisplayOption*>& list) const {
  if (const CLabelDisplayRules* rules = FindRules(ruleKey)) rules->CollectOptions(nutrientKey, dataType, list);
}

// ---- Factories and loading -------------------------------------------------------------------

std::unique_ptr<CLabelDisplayRules> CreateDisplayRules(int ruleKey, const QString& description) {
  switch (ruleKey) {
    case 0:
      return std::make_unique<CLabelDisplayRulesUS>(description);
    case 1:
      return std::make_unique<CLabelDisplayRulesCA>(description);
    case 2:
      return std::make_unique<CLabelDisplayRulesCO>(description);
    default:
      return nullptr;
  }
}

// The data type alone picks the class, and with it the default text and whether the option can
// hold choices. Type 7, for example, gives null.
std::unique_ptr<CLabelDisplayOption> CreateDisplayOption(int optionKey, int dataType, int nutrientKey,
                                                         const QString& description) {
  switch (dataType) {
    case 1:
      return std::make_unique<CLabelDisplayOptionEnumRule>(optionKey, nutrientKey, description);
    case 2:
      return std::make_unique<CLabelDisplayOptionRounding>(optionKey, nutrientKey, description);
    case 3:
      return std::make_unique<CLabelDisplayOptionDouble>(optionKey, nutrientKey, description);
    case 4:
      return std::make_unique<CLabelDisplayOptionBoolean>(optionKey, nutrientKey, description);
    case 5:
      return std::make_unique<CLabelDisplayOptionInteger>(optionKey, nutrientKey, description);
    case 6:
      return std::make_unique<CLabelDisplayOptionString>(optionKey, nutrientKey, description);
    default:
      return nullptr;
  }
}

std::unique_ptr<CLabelDisplayEnum> CreateDisplayEnum(int enumKey, const QString& description) {
  return std::make_unique<CLabelDisplayEnum>(enumKey, description);
}

// Created on the first call and shared by the whole program. The language guards its construction
// against concurrent first calls, but not later loads or reads.
CAllDisplayRules& GetAllDisplayRules() {
  static CAllDisplayRules rules;
  return rules;
}

bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, CApplicationTextList& texts, CAllDisplayRules& rules,
                           QString& errorText) {
  // Cleared before anything is read, so a failed load does not leave the earlier rules in place,
  // and pointers taken from them are no longer valid.
  rules.Clear();
  QVector<CPersist::LabelDisplayRulesRecord> records;
  QString why;
  // The lambda holds a reference to the text list, which therefore has to live through this call;
  // it looks a text up by its option key.
  const int rc = CPersist::LoadLabelDisplayRules(
      conn, records, why, [&texts](int optionKey) { return texts.GetOrAdd(optionKey)->GetText(); });
  // The records hold every rule set that loaded; a failed one is already left out.
  for (const auto& record : records) {
    auto set = CreateDisplayRules(record.RuleKey, record.RuleDescription);
    // An unknown rule key skips the set with all its options and is not reported as an error.
    if (!set) continue;
    for (const auto& optionRecord : record.Options) {
      auto option = CreateDisplayOption(optionRecord.OptionKey, optionRecord.OptionDataType, optionRecord.NutrientKey,
                                        optionRecord.OptionDescription);
      // Only this option is skipped; the rest of its set still loads.
      if (!option) continue;
      option->SetExtendedDescription(optionRecord.ExtendedDescription);
      // The cast is null for options that have no choices, so values recorded for such an option
      // are ignored. The choices go in before the option is moved into the set, whose finders
      // return it as const.
      if (auto* withChoices = dynamic_cast<CLabelDisplayOptionEnum*>(option.get())) {
        for (const auto& value : optionRecord.Values)
          withChoices->AddEnum(CreateDisplayEnum(value.EnumKey, value.EnumDescription));
      }
      set->AddOption(std::move(option));
    }
    rules.Add(std::move(set));
  }
  // The sets built above stay in the collection even on failure, so false can come with usable
  // rules. The reason is appended to errorText, which keeps what the caller already had there.
  if (rc != 0) {
    errorText += why;
    return false;
  }
  return true;
}

// Fills the shared collection but takes its texts from the caller's list.
bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, CApplicationTextList& texts, QString& errorText) {
  return LoadLabelDisplayRules(conn, texts, GetAllDisplayRules(), errorText);
}

// Uses the shared text list and the shared collection; like the other overloads it clears the
// rules first.
bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return LoadLabelDisplayRules(conn, GetApplicationTextList(), GetAllDisplayRules(), errorText);
}
