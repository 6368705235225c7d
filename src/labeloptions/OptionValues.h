#pragma once
// Typed option values of a label option (one class per OptionDataType), the set of values of
// one display rule set, and the list of those sets that a label option owns.
#include <QString>
#include <memory>
#include <vector>

class CLabelDisplayRules;
class CAllDisplayRules;

// The raw value handed between an option value and the label option's typed accessors: the
// integer kinds use Int, a double Double, a boolean Bool, a text Text.
struct OptionRawValue {
  int Int = 0;
  double Double = 0.0;
  bool Bool = false;
  QString Text;
};

// One option value: option key, nutrient key (-1 none) and the typed value.
class CLOInterface {
 public:
  CLOInterface(int key, int nutrientKey) : m_key(key), m_nutrientKey(nutrientKey) {}
  virtual ~CLOInterface() = default;
  CLOInterface(const CLOInterface&) = delete;
  CLOInterface& operator=(const CLOInterface&) = delete;

  // A new value of the same class and contents; null when no value can be made for the key.
  virtual std::unique_ptr<CLOInterface> Clone() const = 0;
  // Key, nutrient key and (from a value of the same class) the value.
  virtual void CopyFrom(const CLOInterface& other);
  virtual int GetDataType() const = 0;
  // The OptionKey, NutrientKey and OptionData columns of one LabelOptionSelected row.
  virtual void GetRowValues(int& key, int& nutrientKey, QString& text) const;
  virtual void GetValueBytes(OptionRawValue& raw) const = 0;
  virtual QString GetText() const = 0;
  virtual void SetText(const QString& text) = 0;
  virtual void SetValueBytes(const OptionRawValue& raw) = 0;
  // Key 0-7000 and neither 513 nor 514; nutrient key -1 or not negative.
  virtual bool IsValid() const;

  int GetKey() const { return m_key; }
  int GetNutrientKey() const { return m_nutrientKey; }

 private:
  int m_key;
  int m_nutrientKey;
};

class CLOInteger : public CLOInterface {
 public:
  using CLOInterface::CLOInterface;
  std::unique_ptr<CLOInterface> Clone() const override;
  void CopyFrom(const CLOInterface& other) override;
  int GetDataType() const override { return 5; }
  void GetValueBytes(OptionRawValue& raw) const override { raw.Int = m_value; }
  // Decimal digits, "-" for negatives.
  QString GetText() const override;
  // The leading decimal number of the text; 0 for an empty text or one without a number.
  void SetText(const QString& text) override;
  void SetValueBytes(const OptionRawValue& raw) override { m_value = raw.Int; }
  // Besides the base test: the options that apply to no single nutrient refuse a nutrient key.
  bool IsValid() const override;

  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_value = 0;
};

class CLORounding : public CLOInteger {
 public:
  using CLOInteger::CLOInteger;
  std::unique_ptr<CLOInterface> Clone() const override;
  int GetDataType() const override { return 2; }
};

class CLOEnumeration : public CLOInteger {
 public:
  using CLOInteger::CLOInteger;
  std::unique_ptr<CLOInterface> Clone() const override;
  int GetDataType() const override { return 1; }
};

class CLODouble : public CLOInterface {
 public:
  using CLOInterface::CLOInterface;
  std::unique_ptr<CLOInterface> Clone() const override;
  void CopyFrom(const CLOInterface& other) override;
  int GetDataType() const override { return 3; }
  void GetValueBytes(OptionRawValue& raw) const override { raw.Double = m_value; }
  // Two decimals at most, shortest form: 0.5 -> ".5", 2.0 -> "2".
  QString GetText() const override;
  // A text that is not exactly one number gives 0.
  void SetText(const QString& text) override;
  void SetValueBytes(const OptionRawValue& raw) override { m_value = raw.Double; }

  double GetValue() const { return m_value; }

 private:
  static constexpr int kDecimals = 2;
  double m_value = 0.0;
};

class CLOBoolean : public CLOInterface {
 public:
  using CLOInterface::CLOInterface;
  std::unique_ptr<CLOInterface> Clone() const override;
  void CopyFrom(const CLOInterface& other) override;
  int GetDataType() const override { return 4; }
  void GetValueBytes(OptionRawValue& raw) const override { raw.Bool = m_value; }
  QString GetText() const override { return m_value ? QStringLiteral("1") : QStringLiteral("0"); }
  // Only "0" is false; every other text, the empty one included, is true.
  void SetText(const QString& text) override { m_value = text != QLatin1String("0"); }
  void SetValueBytes(const OptionRawValue& raw) override { m_value = raw.Bool; }

  bool GetValue() const { return m_value; }

 private:
  bool m_value = false;
};

class CLOString : public CLOInterface {
 public:
  using CLOInterface::CLOInterface;
  std::unique_ptr<CLOInterface> Clone() const override;
  void CopyFrom(const CLOInterface& other) override;
  int GetDataType() const override { return 6; }
  void GetValueBytes(OptionRawValue& raw) const override { raw.Text = m_value; }
  QString GetText() const override { return m_value; }
  void SetText(const QString& text) override { m_value = text; }
  // A text ends at its first NUL, as a stored text does.
  void SetValueBytes(const OptionRawValue& raw) override;

 private:
  QString m_value;
};

// A value of the data type (1-6) with the key, nutrient key and text; null for another data
// type or when the value is not valid.
std::unique_ptr<CLOInterface> CreateOptionValue(int key, int dataType, int nutrientKey, const QString& text);

// The values of one display rule set, in insertion order, each key at most once.
class CSelectedOption {
 public:
  // Empty; with a rule set, one default value per display option (keys 513 and 514 excepted).
  explicit CSelectedOption(const CLabelDisplayRules* rules = nullptr);
  virtual ~CSelectedOption() = default;
  CSelectedOption(const CSelectedOption&) = delete;
  CSelectedOption& operator=(const CSelectedOption&) = delete;

  virtual int GetRuleKey() const = 0;
  virtual std::unique_ptr<CSelectedOption> Clone() const;
  // Every value valid and within the set's key range.
  virtual bool IsValid() const;

  CLOInterface* Find(int key);
  const CLOInterface* Find(int key) const;
  int GetCount() const { return static_cast<int>(m_values.size()); }
  const CLOInterface* GetAt(int index) const;
  // Refuses (false, the value stays the caller's: it comes back in `value`) an invalid value
  // or one whose key is present; otherwise takes it.
  bool Add(std::unique_ptr<CLOInterface>& value);
  bool Add(std::unique_ptr<CLOInterface>&& value);
  bool SetValueBytes(int key, const OptionRawValue& raw);
  void Clear() { m_values.clear(); }
  void CopyFrom(const CSelectedOption& other);

 protected:
  bool ValuesValidInRange(int low, int high) const;

 private:
  std::vector<std::unique_ptr<CLOInterface>> m_values;
};

class CUSSelectedOption : public CSelectedOption {
 public:
  using CSelectedOption::CSelectedOption;
  int GetRuleKey() const override { return 0; }
  bool IsValid() const override { return ValuesValidInRange(1000, 3999); }
};

class CCASelectedOption : public CSelectedOption {
 public:
  using CSelectedOption::CSelectedOption;
  int GetRuleKey() const override { return 1; }
  bool IsValid() const override { return ValuesValidInRange(4000, 6999); }
};

class CCOSelectedOption : public CSelectedOption {
 public:
  using CSelectedOption::CSelectedOption;
  int GetRuleKey() const override { return 2; }
  bool IsValid() const override { return ValuesValidInRange(0, 999); }
};

// The set of a rule key (0-2) made from the rule set (or empty); null for another rule key.
std::unique_ptr<CSelectedOption> CreateSelectedOption(int ruleKey, const CLabelDisplayRules* rules);

// The option sets of one label option, at most one per rule key.
class CSelectedOptionAll {
 public:
  // Empty; with the display rules, one defaulted set per rule set in their order.
  explicit CSelectedOptionAll(const CAllDisplayRules* rules = nullptr);
  virtual ~CSelectedOptionAll() = default;
  CSelectedOptionAll(const CSelectedOptionAll&) = delete;
  CSelectedOptionAll& operator=(const CSelectedOptionAll&) = delete;

  int GetCount() const { return static_cast<int>(m_sets.size()); }
  CSelectedOption* GetAt(int index);
  const CSelectedOption* GetAt(int index) const;
  CSelectedOption* FindByRuleKey(int ruleKey);
  const CSelectedOption* FindByRuleKey(int ruleKey) const;
  // False for null; otherwise appends and takes the set.
  bool Add(std::unique_ptr<CSelectedOption> set);
  void Clear() { m_sets.clear(); }
  void CopyFrom(const CSelectedOptionAll& other);
  std::unique_ptr<CSelectedOptionAll> Clone() const;
  bool IsValid() const;

 private:
  std::vector<std::unique_ptr<CSelectedOption>> m_sets;
};
