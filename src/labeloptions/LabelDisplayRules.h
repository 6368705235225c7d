#pragma once
// The label display rules: which label options exist, of which data type, for which nutrient,
// with which default, and which choices an enumerated or rounding option offers. They come
// from the reference tables ULabelDisplayRule, ULabelDisplayOption and ULabelDisplayEnum, are
// loaded once at start-up into the process-wide CAllDisplayRules and only read afterwards.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "util/LongVector.h"

class CApplicationTextList;

// One choice of an enumerated or rounding option.
class CLabelDisplayEnum {
 public:
  CLabelDisplayEnum(int enumKey, const QString& description) : m_description(description), m_enumKey(enumKey) {}
  virtual ~CLabelDisplayEnum() = default;

  int GetEnumKey() const { return m_enumKey; }
  QString GetDescription() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text; }

 private:
  QString m_description;
  int m_enumKey;
};

// The definition of one option. The data type is the class.
class CLabelDisplayOption {
 public:
  CLabelDisplayOption(int optionKey, int nutrientKey, const QString& description);
  virtual ~CLabelDisplayOption() = default;
  CLabelDisplayOption(const CLabelDisplayOption&) = delete;
  CLabelDisplayOption& operator=(const CLabelDisplayOption&) = delete;

  virtual int GetDataType() const = 0;
  // The text of a new option value of this option.
  virtual QString GetDefaultText() const = 0;

  int GetKey() const { return m_optionKey; }
  int GetNutrientKey() const { return m_nutrientKey; }
  QString GetDescription() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text; }
  QString GetExtendedDescription() const { return m_extendedDescription; }
  // A text still marked "<NEED " anywhere is stored as "...".
  void SetExtendedDescription(const QString& text);
  // Key 0-7000, data type 1-6, nutrient key -1 or not negative.
  bool IsValid() const;

 private:
  int m_optionKey;
  int m_nutrientKey;
  QString m_description;
  QString m_extendedDescription;
};

// An option with choices (data types 1 and 2); it owns them, in row order.
class CLabelDisplayOptionEnum : public CLabelDisplayOption {
 public:
  using CLabelDisplayOption::CLabelDisplayOption;

  int GetEnumCount() const { return static_cast<int>(m_enums.size()); }
  // Null outside 0 .. count - 1.
  const CLabelDisplayEnum* GetEnumAt(int index) const;
  const CLabelDisplayEnum* FindEnum(int enumKey) const;
  void AddEnum(std::unique_ptr<CLabelDisplayEnum> choice);
  void ClearEnums() { m_enums.clear(); }

 private:
  std::vector<std::unique_ptr<CLabelDisplayEnum>> m_enums;
};

class CLabelDisplayOptionEnumRule : public CLabelDisplayOptionEnum {
 public:
  using CLabelDisplayOptionEnum::CLabelDisplayOptionEnum;
  int GetDataType() const override { return 1; }
  QString GetDefaultText() const override;
};

class CLabelDisplayOptionRounding : public CLabelDisplayOptionEnum {
 public:
  using CLabelDisplayOptionEnum::CLabelDisplayOptionEnum;
  int GetDataType() const override { return 2; }
  QString GetDefaultText() const override;
};

class CLabelDisplayOptionDouble : public CLabelDisplayOption {
 public:
  using CLabelDisplayOption::CLabelDisplayOption;
  int GetDataType() const override { return 3; }
  QString GetDefaultText() const override;
};

class CLabelDisplayOptionBoolean : public CLabelDisplayOption {
 public:
  using CLabelDisplayOption::CLabelDisplayOption;
  int GetDataType() const override { return 4; }
  QString GetDefaultText() const override;
};

class CLabelDisplayOptionInteger : public CLabelDisplayOption {
 public:
  using CLabelDisplayOption::CLabelDisplayOption;
  int GetDataType() const override { return 5; }
  QString GetDefaultText() const override;
};

class CLabelDisplayOptionString : public CLabelDisplayOption {
 public:
  using CLabelDisplayOption::CLabelDisplayOption;
  int GetDataType() const override { return 6; }
  QString GetDefaultText() const override { return QString(); }
};

// One display rule set: its options in row order (owned) and its description.
class CLabelDisplayRules {
 public:
  explicit CLabelDisplayRules(const QString& description) : m_description(description) {}
  virtual ~CLabelDisplayRules() = default;
  CLabelDisplayRules(const CLabelDisplayRules&) = delete;
  CLabelDisplayRules& operator=(const CLabelDisplayRules&) = delete;

  virtual int GetRuleKey() const = 0;
  // The rule key is the class's, every option is valid and lies in the class's key range.
  virtual bool IsValid() const { return true; }

  QString GetDescription() const { return m_description; }
  void SetDescription(const QString& text) { m_description = text; }
  int GetOptionCount() const { return static_cast<int>(m_options.size()); }
  const CLabelDisplayOption* GetOptionAt(int index) const;
  const CLabelDisplayOption* FindOption(int optionKey) const;
  void AddOption(std::unique_ptr<CLabelDisplayOption> option);
  void Clear() { m_options.clear(); }

  // Adds (unique, in option order) the key of every option of the nutrient; gives the number
  // of options in the set.
  int GetKeysForNutrient(int nutrientKey, CLongVector& keys) const;
  // The same for every option of the data type.
  int GetKeysOfDataType(int dataType, CLongVector& keys) const;
  // Appends every option of the nutrient key and data type (0: every data type).
  void CollectOptions(int nutrientKey, int dataType, std::vector<const CLabelDisplayOption*>& list) const;

 protected:
  bool OptionsValidInRange(int low, int high) const;

 private:
  std::vector<std::unique_ptr<CLabelDisplayOption>> m_options;
  QString m_description;
};

class CLabelDisplayRulesUS : public CLabelDisplayRules {
 public:
  using CLabelDisplayRules::CLabelDisplayRules;
  int GetRuleKey() const override { return 0; }
  bool IsValid() const override { return OptionsValidInRange(1000, 3999); }
};

class CLabelDisplayRulesCA : public CLabelDisplayRules {
 public:
  using CLabelDisplayRules::CLabelDisplayRules;
  int GetRuleKey() const override { return 1; }
  bool IsValid() const override { return OptionsValidInRange(4000, 6999); }
};

class CLabelDisplayRulesCO : public CLabelDisplayRules {
 public:
  using CLabelDisplayRules::CLabelDisplayRules;
  int GetRuleKey() const override { return 2; }
  bool IsValid() const override { return OptionsValidInRange(0, 999); }
};

// Every display rule set, in ULabelDisplayRule row order, at most one per rule key.
class CAllDisplayRules {
 public:
  CAllDisplayRules() = default;
  virtual ~CAllDisplayRules() = default;
  CAllDisplayRules(const CAllDisplayRules&) = delete;
  CAllDisplayRules& operator=(const CAllDisplayRules&) = delete;

  int GetCount() const { return static_cast<int>(m_rules.size()); }
  const CLabelDisplayRules* GetAt(int index) const;
  void Add(std::unique_ptr<CLabelDisplayRules> rules);
  void Clear() { m_rules.clear(); }

  const CLabelDisplayRules* FindRules(int ruleKey) const;
  const CLabelDisplayOption* FindOption(int ruleKey, int optionKey) const;
  const CLabelDisplayOption* FindOptionInAnySet(int optionKey) const;
  // 0 when no set defines the key.
  int GetDataType(int optionKey) const;
  // The choice of an option of data type 1 or 2; null otherwise.
  const CLabelDisplayEnum* FindEnum(int ruleKey, int optionKey, int enumKey) const;
  void CollectOptions(int ruleKey, int nutrientKey, int dataType, std::vector<const CLabelDisplayOption*>& list) const;

 private:
  std::vector<std::unique_ptr<CLabelDisplayRules>> m_rules;
};

// Factories; null for a rule key outside 0-2 or a data type outside 1-6.
std::unique_ptr<CLabelDisplayRules> CreateDisplayRules(int ruleKey, const QString& description);
std::unique_ptr<CLabelDisplayOption> CreateDisplayOption(int optionKey, int dataType, int nutrientKey,
                                                         const QString& description);
std::unique_ptr<CLabelDisplayEnum> CreateDisplayEnum(int enumKey, const QString& description);

// The process-wide display rules (empty until loaded).
CAllDisplayRules& GetAllDisplayRules();

// The start-up step (ReferenceStartup::loadDisplayRules): the process-wide rules from the
// process-wide application texts. True when every rule set loaded.
bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, QString& errorText);
// Fills the process-wide rules from the three reference tables, taking each option's extended
// description from the application texts (a key without a text gets a single blank, which the
// list adds). True when every rule set loaded; on a failure the failed rule set is left out and
// its text appended to errorText.
bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, CApplicationTextList& texts, QString& errorText);
// The same into a given rule list (tests and tools).
bool LoadLabelDisplayRules(const daxLayer::ConnectionPtr& conn, CApplicationTextList& texts, CAllDisplayRules& rules,
                           QString& errorText);
