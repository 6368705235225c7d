#include "labeloptions/OptionValues.h"

#include "labeloptions/LabelDisplayRules.h"
#include "platform/WholeNumber.h"
#include "reference/DecimalText.h"

namespace {

// Options that apply to no single nutrient: an integer value of them refuses a nutrient key.
bool AppliesToNoNutrient(int key) {
  switch (key) {
    case 2007:  // RR_US_VitaminsAndMinerals
    case 4000:  // DO_Canada_ServingSize
    case 4001:  // DO_Canada_ServingsPerContainer
    case 4006:
    case 4016:  // DO_Canada_Vitamins
    case 4020:  // DO_Canada_PercentDVFootnote
    case 4022:  // calories from saturated plus trans fat
    case 5009:  // RR_Canada_VitaminsAndMinerals
      return true;
    default:
      return false;
  }
}

template <class T>
std::unique_ptr<CLOInterface> CloneOf(const T& value) {
  auto copy = CreateOptionValue(value.GetKey(), value.GetDataType(), value.GetNutrientKey(), QString());
  if (copy) copy->CopyFrom(value);
  return copy;
}

}  // namespace

// ---- Values ----------------------------------------------------------------------------------

void CLOInterface::CopyFrom(const CLOInterface& other) {
  m_key = other.m_key;
  m_nutrientKey = other.m_nutrientKey;
}

void CLOInterface::GetRowValues(int& key, int& nutrientKey, QString& text) const {
  key = m_key;
  nutrientKey = m_nutrientKey;
  text = GetText();
}

bool CLOInterface::IsValid() const {
  return m_key >= 0 && m_key <= 7000 && m_key != 513 && m_key != 514 && (m_nutrientKey == -1 || m_nutrientKey >= 0);
}

std::unique_ptr<CLOInterface> CLOInteger::Clone() const { return CloneOf(*this); }

void CLOInteger::CopyFrom(const CLOInterface& other) {
  CLOInterface::CopyFrom(other);
  if (const auto* same = dynamic_cast<const CLOInteger*>(&other)) m_value = same->m_value;
}

QString CLOInteger::GetText() const { return QString::number(m_value); }

void CLOInteger::SetText(const QString& text) { m_value = platform::StrToLong(text); }

bool CLOInteger::IsValid() const {
  if (!CLOInterface::IsValid()) return false;
  return !(GetNutrientKey() >= 0 && AppliesToNoNutrient(GetKey()));
}

std::unique_ptr<CLOInterface> CLORounding::Clone() const { return CloneOf(*this); }
std::unique_ptr<CLOInterface> CLOEnumeration::Clone() const { return CloneOf(*this); }

std::unique_ptr<CLOInterface> CLODouble::Clone() const { return CloneOf(*this); }

void CLODouble::CopyFrom(const CLOInterface& other) {
  CLOInterface::CopyFrom(other);
  if (const auto* same = dynamic_cast<const CLODouble*>(&other)) m_value = same->m_value;
}

QString CLODouble::GetText() const { return FormatDecimal(m_value, kDecimals); }

void CLODouble::SetText(const QString& text) {
  double value = 0.0;
  m_value = ParseDecimal(text, value) ? value : 0.0;
}

std::unique_ptr<CLOInterface> CLOBoolean::Clone() const { return CloneOf(*this); }

void CLOBoolean::CopyFrom(const CLOInterface& other) {
  CLOInterface::CopyFrom(other);
  if (const auto* same = dynamic_cast<const CLOBoolean*>(&other)) m_value = same->m_value;
}

std::unique_ptr<CLOInterface> CLOString::Clone() const { return CloneOf(*this); }

void CLOString::CopyFrom(const CLOInterface& other) {
  CLOInterface::CopyFrom(other);
  if (const auto* same = dynamic_cast<const CLOString*>(&other)) m_value = same->m_value;
}

void CLOString::SetValueBytes(const OptionRawValue& raw) {
  const qsizetype nul = raw.Text.indexOf(QChar(0));
  m_value = nul < 0 ? raw.Text : raw.Text.left(nul);
}

std::unique_ptr<CLOInterface> CreateOptionValue(int key, int dataType, int nutrientKey, const QString& text) {
  std::unique_ptr<CLOInterface> value;
  switch (dataType) {
    case 1:
      value = std::make_unique<CLOEnumeration>(key, nutrientKey);
      break;
    case 2:
      value = std::make_unique<CLORounding>(key, nutrientKey);
      break;
    case 3:
      value = std::make_unique<CLODouble>(key, nutrientKey);
      break;
    case 4:
      value = std::make_unique<CLOBoolean>(key, nutrientKey);
      break;
    case 5:
      value = std::make_unique<CLOInteger>(key, nutrientKey);
      break;
    case 6:
      value = std::make_unique<CLOString>(key, nutrientKey);
      break;
    default:
      return nullptr;
  }
  value->SetText(text);
  if (!value->IsValid()) return nullptr;
  return value;
}

// ---- Sets ------------------------------------------------------------------------------------

CSelectedOption::CSelectedOption(const CLabelDisplayRules* rules) {
  if (!rules) return;
  for (int i = 0; i < rules->GetOptionCount(); ++i) {
    const CLabelDisplayOption* option = rules->GetOptionAt(i);
    if (option->GetKey() == 513 || option->GetKey() == 514) continue;
    auto value =
        CreateOptionValue(option->GetKey(), option->GetDataType(), option->GetNutrientKey(), option->GetDefaultText());
    if (value) Add(std::move(value));
  }
}

std::unique_ptr<CSelectedOption> CSelectedOption::Clone() const {
  auto copy = CreateSelectedOption(GetRuleKey(), nullptr);
  if (copy) copy->CopyFrom(*this);
  return copy;
}

bool CSelectedOption::IsValid() const {
  for (const auto& value : m_values)
    if (!value->IsValid()) return false;
  return true;
}

bool CSelectedOption::ValuesValidInRange(int low, int high) const {
  for (const auto& value : m_values)
    if (!value->IsValid() || value->GetKey() < low || value->GetKey() > high) return false;
  return true;
}

CLOInterface* CSelectedOption::Find(int key) {
  for (const auto& value : m_values)
    if (value->GetKey() == key) return value.get();
  return nullptr;
}

const CLOInterface* CSelectedOption::Find(int key) const { return const_cast<CSelectedOption*>(this)->Find(key); }

const CLOInterface* CSelectedOption::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_values[static_cast<size_t>(index)].get();
}

bool CSelectedOption::Add(std::unique_ptr<CLOInterface>& value) {
  if (!value || !value->IsValid() || Find(value->GetKey())) return false;
  m_values.push_back(std::move(value));
  return true;
}

bool CSelectedOption::Add(std::unique_ptr<CLOInterface>&& value) {
  std::unique_ptr<CLOInterface> held = std::move(value);
  return Add(held);
}

bool CSelectedOption::SetValueBytes(int key, const OptionRawValue& raw) {
  CLOInterface* value = Find(key);
  if (!value) return false;
  value->SetValueBytes(raw);
  return true;
}

void CSelectedOption::CopyFrom(const CSelectedOption& other) {
  if (&other == this) return;
  Clear();
  for (const auto& value : other.m_values)
    if (auto copy = value->Clone()) Add(std::move(copy));
}

std::unique_ptr<CSelectedOption> CreateSelectedOption(int ruleKey, const CLabelDisplayRules* rules) {
  switch (ruleKey) {
    case 0:
      return std::make_unique<CUSSelectedOption>(rules);
    case 1:
      return std::make_unique<CCASelectedOption>(rules);
    case 2:
      return std::make_unique<CCOSelectedOption>(rules);
    default:
      return nullptr;
  }
}

CSelectedOptionAll::CSelectedOptionAll(const CAllDisplayRules* rules) {
  if (!rules) return;
  for (int i = 0; i < rules->GetCount(); ++i) {
    const CLabelDisplayRules* set = rules->GetAt(i);
    Add(CreateSelectedOption(set->GetRuleKey(), set));
  }
}

CSelectedOption* CSelectedOptionAll::GetAt(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_sets[static_cast<size_t>(index)].get();
}

const CSelectedOption* CSelectedOptionAll::GetAt(int index) const {
  return const_cast<CSelectedOptionAll*>(this)->GetAt(index);
}

CSelectedOption* CSelectedOptionAll::FindByRuleKey(int ruleKey) {
  for (const auto& set : m_sets)
    if (set->GetRuleKey() == ruleKey) return set.get();
  return nullptr;
}

const CSelectedOption* CSelectedOptionAll::FindByRuleKey(int ruleKey) const {
  return const_cast<CSelectedOptionAll*>(this)->FindByRuleKey(ruleKey);
}

bool CSelectedOptionAll::Add(std::unique_ptr<CSelectedOption> set) {
  if (!set) return false;
  m_sets.push_back(std::move(set));
  return true;
}

void CSelectedOptionAll::CopyFrom(const CSelectedOptionAll& other) {
  if (&other == this) return;
  Clear();
  for (const auto& set : other.m_sets) Add(set->Clone());
}

std::unique_ptr<CSelectedOptionAll> CSelectedOptionAll::Clone() const {
  auto copy = std::make_unique<CSelectedOptionAll>();
  copy->CopyFrom(*this);
  return copy;
}

bool CSelectedOptionAll::IsValid() const {
  for (const auto& set : m_sets)
    if (!set->IsValid()) return false;
  return true;
}
