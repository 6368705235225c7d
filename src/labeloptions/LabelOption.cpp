/*
 * Holds the settings of one label and answers questions about its nutrients. The typed getters and
 * setters check a key against the ranges of its data type, pick the option set from the key's
 * number and go through GetOptionValue and SetOptionValue; a getter supplies its own fallback when
 * nothing is stored. Nutrient questions are answered from the static table that the subclass
 * chooses by GetNutrientTableIndex. The nutrient lines are derived from that table, the selected
 * nutrients and the comments, so they have to be rebuilt when these change. Both walking methods
 * share one cursor, which ResetNutrientLineWalk puts back to the first line.
 */
#include "labeloptions/LabelOption.h"

#include <algorithm>

#include "labeloptions/LabelDisplayRules.h"
#include "reference/NutrientList.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {

// The option set a key belongs to: common 0-999, United States 1000-3999, Canada 4000-6999.
int RuleKeyOf(int key) {
  if (key >= 0 && key <= 999) return RuleKeyCommon;
  if (key >= 1000 && key <= 3999) return RuleKeyUS;
  if (key >= 4000 && key <= 6999) return RuleKeyCanada;
  // Keys in the gaps, such as 7000, belong to no set.
  return -1;
}

bool InRange(int key, int low, int high) { return key >= low && key <= high; }

// The six key predicates from here on split the option keys by data type, and no key passes two of
// them. They guard the typed accessors: a key of another type makes a getter return its default
// and a setter do nothing. The enumeration keys have gaps at 1019, 1022 and 4006. A new option
// needs its key added to the predicate of its type, or its value can be neither read nor written
// through the typed accessors.
bool IsEnumKey(int key) {
  return (InRange(key, 1000, 1018) || key == 1020 || key == 1021 || key == 1023 || key == 1024) ||
         InRange(key, 4000, 4005) || InRange(key, 4007, 4023);
}

bool IsRoundingKey(int key) { return InRange(key, 2000, 2010) || InRange(key, 5000, 5009); }

bool IsDoubleKey(int key) { return InRange(key, 507, 510) || key == 3000 || key == 3001; }

bool IsBooleanKey(int key) {
  return InRange(key, 500, 506) || InRange(key, 515, 518) || key == 3002 || InRange(key, 3004, 3010) ||
         InRange(key, 3014, 3016) || InRange(key, 3018, 3024) || key == 3034 || key == 3035 || key == 6000 ||
         key == 6003;
}

bool IsIntegerKey(int key) {
  return key == 511 || key == 512 || InRange(key, 3011, 3013) || key == 3017 || key == 3036 || key == 6001 ||
         key == 6002;
}

bool IsTextKey(int key) { return InRange(key, 3025, 3033); }

// Text option values come back cut to this many characters.
constexpr int kTextOptionLength = 200;

// Parents of a nutrient row are followed at most this far, so that a table fault never loops.
constexpr int kMaxIndentLevel = 16;

}  // namespace

// The collection exists from construction on, so the methods below use the pointer without a null
// check.
CLabelOption::CLabelOption() : m_SelectedOptions(std::make_unique<CSelectedOptionAll>(&GetAllDisplayRules())) {}

CLabelOption::~CLabelOption() = default;

// ---- Virtual operations with a base behaviour -----------------------------------------------

QString CLabelOption::GetFootnoteMarker(int index) const {
  return index == 1 ? QStringLiteral("**") : QStringLiteral("*");
}

bool CLabelOption::IsNutrientHidden(int) const { return false; }

// The insignificant nutrients, the title mode, the calorie-diet flag and the secondary footnote
// flag are not copied; this object keeps its own. The position of the line walk is copied.
bool CLabelOption::CopyFrom(const CLabelOption& other) {
  if (&other == this) return true;
  m_NutrientComments = other.m_NutrientComments;
  m_SelectedOptions->CopyFrom(*other.m_SelectedOptions);
  m_SelectedNutrients.Assign(other.m_SelectedNutrients);
  m_SupplementArray.CopyFrom(other.m_SupplementArray);
  m_NutrientLineIndex = other.m_NutrientLineIndex;
  m_Languages = other.m_Languages;
  m_SpecialPercentDVUsedTwice = other.m_SpecialPercentDVUsedTwice;
  m_SpecialPercentDVUsed = other.m_SpecialPercentDVUsed;
  // Comes last: a rebuild through BuildNutrientLinesFromTable reads the selected nutrients and
  // comments copied above, and would otherwise make lines from the old ones.
  SetDefaultNutrientLines();
  return true;
}

bool CLabelOption::GetShowProteinPercentDV() const { return GetBooleanOption(3008); }

bool CLabelOption::IsNutrientAllowed(int) const { return true; }

int CLabelOption::GetLanguage(int which, int country) const {
  // An unknown country or position gives 1 without reading an option. With nothing stored, the
  // second language is 3 for the United States and 2 for Canada, by the fallbacks of
  // GetIntegerOption.
  if ((country != LabelCountryUS && country != LabelCountryCanada) || (which != 1 && which != 2)) return 1;
  if (country == LabelCountryUS) return GetIntegerOption(which == 1 ? 3012 : 3013);
  return GetIntegerOption(which == 1 ? 6001 : 6002);
}

bool CLabelOption::GetBilingual() const { return GetBooleanOption(505); }

bool CLabelOption::GetHideFatDetails() const { return GetBooleanOption(3016); }

bool CLabelOption::IsStyleFormatAvailable(int styleFormat) {
  if (styleFormat == -1) {
    // Called for its side effect, with the result dropped: a stored style of 2 switches the two
    // footnote options.
    GetStyleFormat();
    return false;
  }
  return styleFormat == StyleFormatSimplified;
}

void CLabelOption::SetDefaultSupplementNutrients() {}

// Stops at the first invalid option set; the languages and the supplement elements are tested only
// after every set has passed.
bool CLabelOption::IsValid() const {
  for (int i = 0; i < m_SelectedOptions->GetCount(); ++i)
    if (!m_SelectedOptions->GetAt(i)->IsValid()) return false;
  return m_Languages.IsValid() && m_SupplementArray.IsValid();
}

// ---- Option values ---------------------------------------------------------------------------

bool CLabelOption::SetOptionValue(int ruleKey, int key, int dataType, const OptionRawValue& raw) {
  // Works in two steps: find or make the set of the rule key, then find or make the value in it.
  // False therefore does not mean failure, since an update of an existing value gives it too.
  const CAllDisplayRules& rules = GetAllDisplayRules();
  CSelectedOption* set = m_SelectedOptions->FindByRuleKey(ruleKey);
  if (!set) {
    auto made = CreateSelectedOption(ruleKey, rules.FindRules(ruleKey));
    if (!made) return false;
    // The plain pointer is taken before the move hands ownership to the collection; afterwards it
    // can no longer be had from the local variable.
    set = made.get();
    m_SelectedOptions->Add(std::move(made));
  }
  // Looked up also in a set just made, because its defaults may already hold the key. An existing
  // value keeps its type, and dataType is not used for it.
  if (CLOInterface* value = set->Find(key)) {
    value->SetValueBytes(raw);
    return false;
  }
  // A key the display rules do not describe is still stored, with -1 as its nutrient key.
  const CLabelDisplayOption* option = rules.FindOption(ruleKey, key);
  auto value = CreateOptionValue(key, dataType, option ? option->GetNutrientKey() : -1, QString());
  if (!value) return false;
  value->SetValueBytes(raw);
  return set->Add(std::move(value));
}

bool CLabelOption::GetOptionValue(int ruleKey, int key, OptionRawValue& raw) const {
  // Reading creates neither a set nor a value, so a missing option stays missing and each typed
  // getter can apply its own default.
  const CSelectedOption* set = m_SelectedOptions->FindByRuleKey(ruleKey);
  const CLOInterface* value = set ? set->Find(key) : nullptr;
  if (!value) return false;
  value->GetValueBytes(raw);
  return true;
}

// A missing value reads 0, the same as a stored 0; use GetOptionValue where the difference
// matters.
int CLabelOption::GetEnumOption(int key) const {
  OptionRawValue raw;
  if (!IsEnumKey(key) || !GetOptionValue(RuleKeyOf(key), key, raw)) return 0;
  return raw.Int;
}

void CLabelOption::SetEnumOption(int key, int value) {
  if (!IsEnumKey(key)) return;
  OptionRawValue raw;
  raw.Int = value;
  SetOptionValue(RuleKeyOf(key), key, OptionDataEnumeration, raw);
}

int CLabelOption::GetRoundingOption(int key) const {
  OptionRawValue raw;
  if (!IsRoundingKey(key) || !GetOptionValue(RuleKeyOf(key), key, raw)) return 0;
  return raw.Int;
}

void CLabelOption::SetRoundingOption(int key, int value) {
  if (!IsRoundingKey(key)) return;
  OptionRawValue raw;
  raw.Int = value;
  SetOptionValue(RuleKeyOf(key), key, OptionDataRounding, raw);
}

// The -1.0 for a missing value is turned into a usable number by the layout getters, for example
// 2.0 in GetSpacingWidth.
double CLabelOption::GetDoubleOption(int key) const {
  OptionRawValue raw;
  if (!IsDoubleKey(key) || !GetOptionValue(RuleKeyOf(key), key, raw)) return -1.0;
  return raw.Double;
}

void CLabelOption::SetDoubleOption(int key, double value) {
  if (!IsDoubleKey(key)) return;
  OptionRawValue raw;
  raw.Double = value;
  SetOptionValue(RuleKeyOf(key), key, OptionDataDouble, raw);
}

// A missing value reads false. For an option stored as its negation this means on: while 516 is
// missing, GetShowStandardFootnote gives true.
bool CLabelOption::GetBooleanOption(int key) const {
  OptionRawValue raw;
  if (!IsBooleanKey(key) || !GetOptionValue(RuleKeyOf(key), key, raw)) return false;
  return raw.Bool;
}

void CLabelOption::SetBooleanOption(int key, bool value) {
  if (!IsBooleanKey(key)) return;
  OptionRawValue raw;
  raw.Bool = value;
  SetOptionValue(RuleKeyOf(key), key, OptionDataBoolean, raw);
}

int CLabelOption::GetIntegerOption(int key) const {
  if (!IsIntegerKey(key)) return -1;
  // Keys without a case below keep -1 when missing, and their own getters map it: 511 and 512
  // become 0, 3011 becomes 1 and 3017 becomes 0. The language fallbacks equal the values
  // SetLanguageOption puts in place of language 0, so the two have to change together.
  int fallback = -1;
  switch (key) {
    case 3012:
    case 6001:
      fallback = 1;
      break;
    case 3013:
      fallback = 3;
      break;
    case 6002:
      fallback = 2;
      break;
    case 3036:
      fallback = 18;
      break;
    default:
      break;
  }
  OptionRawValue raw;
  if (!GetOptionValue(RuleKeyOf(key), key, raw)) return fallback;
  // The plain-text title needs a positive point size.
  if (key == 3036 && raw.Int <= 0) return fallback;
  return raw.Int;
}

void CLabelOption::SetIntegerOption(int key, int value) {
  if (!IsIntegerKey(key)) return;
  OptionRawValue raw;
  raw.Int = value;
  SetOptionValue(RuleKeyOf(key), key, OptionDataInteger, raw);
}

QString CLabelOption::GetStringOption(int key) const {
  OptionRawValue raw;
  if (!IsTextKey(key) || !GetOptionValue(RuleKeyOf(key), key, raw)) return QString();
  // The setter passes the text on uncut; the limit is applied here, on reading.
  return raw.Text.left(kTextOptionLength);
}

void CLabelOption::SetStringOption(int key, const QString& text) {
  if (!IsTextKey(key)) return;
  OptionRawValue raw;
  raw.Text = text;
  SetOptionValue(RuleKeyOf(key), key, OptionDataText, raw);
}

// ---- Languages and layout --------------------------------------------------------------------

void CLabelOption::SetLanguage(int language, int which, int country) {
  if (country != LabelCountryUS && country != LabelCountryCanada) return;
  SetLanguageOption(language, which, country == LabelCountryCanada);
}

// Language 0 asks for the default of the position: 1 for the first language, and for the second 2
// in Canada or 3 in the United States. A position other than 1 or 2 changes nothing.
void CLabelOption::SetLanguageOption(int language, int which, bool canada) {
  if (which == 1) {
    if (language == 0) language = 1;
    SetIntegerOption(canada ? 6001 : 3012, language);
  } else if (which == 2) {
    if (language == 0) language = canada ? 2 : 3;
    SetIntegerOption(canada ? 6002 : 3013, language);
  }
}

void CLabelOption::SetLabelFormat(int elementType, int styleFormat) {
  SetLabelElementType(elementType);
  SetStyleFormat(styleFormat);
}

int CLabelOption::GetLabelElementType() const {
  const int value = GetIntegerOption(511);
  return value >= 0 && value <= 2 ? value : 0;
}

void CLabelOption::SetLabelElementType(int elementType) {
  // Type 3 leaves the stored type as it is, while other values outside 0-2 store 0.
  if (elementType == 3) return;
  SetIntegerOption(511, elementType >= 0 && elementType <= 2 ? elementType : 0);
}

// Not const, because reading a stored 2 changes options 516 and 3019. Option 512 itself keeps the
// 2, so the two footnote options are set again on every call until SetStyleFormat stores another
// style.
int CLabelOption::GetStyleFormat() {
  const int value = GetIntegerOption(512);
  if (value == 2) {
    // The older full form: the full style with the older footnote instead of the standard one.
    SetShowStandardFootnote(false);
    SetOlderFullFormFootnote(true);
    return 0;
  }
  // Only 0 and 1 pass through here, since 2 has returned above; a missing value (-1) becomes 0.
  return value >= 0 && value <= 2 ? value : 0;
}

// A 2 is not stored: it becomes style 0 plus the two footnote options, the same result
// GetStyleFormat gives for a 2 already stored. Other values outside 0-2 become 0 and leave the
// footnote options alone.
void CLabelOption::SetStyleFormat(int styleFormat) {
  if (styleFormat < 0 || styleFormat > 2) styleFormat = 0;
  if (styleFormat == 2) {
    SetShowStandardFootnote(false);
    SetOlderFullFormFootnote(true);
    styleFormat = 0;
  }
  SetIntegerOption(512, styleFormat);
}

double CLabelOption::GetSpacingWidth() const {
  const double inches = GetDoubleOption(507);
  return inches < 0 ? 2.0 : inches;
}

void CLabelOption::SetSpacingWidth(double inches) { SetDoubleOption(507, inches); }

double CLabelOption::GetWrapTextPercent() const {
  const double share = GetDoubleOption(508);
  return share < 0.49 || share > 1.0 ? 1.0 : share;
}

void CLabelOption::SetWrapTextPercent(double share) { SetDoubleOption(508, std::clamp(share, 0.49, 1.0)); }

// A missing value (-1.0) is clamped like any other and reads 0.2.
double CLabelOption::GetFirstColPercent() const { return std::clamp(GetDoubleOption(509), 0.2, 1.0); }

void CLabelOption::SetFirstColPercent(double share) { SetDoubleOption(509, std::clamp(share, 0.2, 1.0)); }

// A share out of range becomes the full 1.0 and not the nearest limit: 0.1 is stored as 1.0, where
// SetFirstColPercent would store 0.2.
void CLabelOption::SetNutrFactsAreaPercent(double share) {
  SetDoubleOption(510, share < 0.2 || share > 1.0 ? 1.0 : share);
}

int CLabelOption::GetFootnoteOrientation() const {
  const int value = GetIntegerOption(3011);
  return value <= 0 || value > 3 ? 1 : value;
}

void CLabelOption::SetFootnoteOrientation(int value) { SetIntegerOption(3011, value <= 0 || value > 3 ? 1 : value); }

// A missing value (-1) gives 0 decimals.
int CLabelOption::GetSupplementAmountPrecision() const { return std::clamp(GetIntegerOption(3017), 0, 4); }

bool CLabelOption::ShowsProteinQualityFootnote() const {
  return GetShowProteinPercentDV() && IsProteinQualityLow() && GetShowProteinQualityFootnote();
}

// ---- Run-time flags --------------------------------------------------------------------------

void CLabelOption::UpdateCalorieDietFootnote() {
  // Cleared first, so that a flag from an earlier run does not outlive the removal of its element.
  m_HasCalorieDietFootnote = false;
  for (int i = 0; i < m_SupplementArray.GetCount(); ++i) {
    const CSupplementElement* element = m_SupplementArray.GetAt(i);
    // Leaves the loop at the first element that is not a standard nutrient. The scan relies on the
    // standard ones standing at the front; one placed after another kind is not seen.
    if (element->GetSupplementTypeFlag() != SupplementNutrientStandard) break;
    switch (element->GetIdentifierKey()) {
      case 1:   // protein
      case 2:   // total carbohydrate
      case 3:   // dietary fiber
      case 17:  // total fat
      case 18:  // saturated fat
        m_HasCalorieDietFootnote = true;
        // Ends the switch and not the loop; the remaining elements are still visited but cannot
        // clear the flag.
        break;
      default:
        break;
    }
  }
}

// The added 1 keeps 0 free to mean that no marker is needed: a stored choice of 0 gives 1, and so
// does a missing one.
int CLabelOption::GetCalorieDietFootnoteMarker() const {
  return m_HasCalorieDietFootnote ? GetEnumOption(1023) + 1 : 0;
}

// ---- Nutrient definitions --------------------------------------------------------------------

const CLabelNutrientDefinition* CLabelOption::GetNutrientTable(int index) { return GetLabelNutrientTable(index); }

// Gives a terminated table even for an index without one, so callers can step through the rows
// without a null check.
const CLabelNutrientDefinition* CLabelOption::Table() const {
  const CLabelNutrientDefinition* table = GetLabelNutrientTable(GetNutrientTableIndex());
  return table ? table : GetEmptyLabelNutrientTable();
}

// The reference points into static data and stays valid; an absent key gives the terminating row,
// whose flags are all set, so test IsTerminator before reading flags.
const CLabelNutrientDefinition& CLabelOption::FindRow(int nutrientKey) const {
  return FindLabelNutrientRow(Table(), nutrientKey);
}

// Steps row by row because the end of a table is marked only by its terminating row. A negative
// index gives the first row.
CLabelNutrientDefinition CLabelOption::GetNutrientDefinitionAt(int index) const {
  const CLabelNutrientDefinition* table = Table();
  // Positions beyond the terminating row answer the terminating row.
  for (int i = 0; i < index; ++i) {
    if (table->IsTerminator()) break;
    ++table;
  }
  return *table;
}

CLabelNutrientDefinition CLabelOption::FindNutrientDefinition(int nutrientKey) const { return FindRow(nutrientKey); }

bool CLabelOption::IsNutrientDefined(int nutrientKey) const { return !FindRow(nutrientKey).IsTerminator(); }

double CLabelOption::GetDailyValue(int nutrientKey) const {
  const CLabelNutrientDefinition& row = FindRow(nutrientKey);
  return row.IsTerminator() ? -1.0 : row.DailyValue;
}

// Counts the parents above the nutrient: a row without a parent is at level 0, its child at 1 and
// that child's child at 2. A parent key that is itself absent from the table still counts as one
// level.
int CLabelOption::GetNutrientIndentLevel(int nutrientKey) const {
  int level = 0;
  int key = nutrientKey;
  while (level < kMaxIndentLevel) {
    const CLabelNutrientDefinition& row = FindRow(key);
    if (row.ParentKey < 0) break;
    ++level;
    key = row.ParentKey;
  }
  return level;
}

namespace {
// The terminating row has every flag set, so without the first test a nutrient the table lacks
// would count as mandatory, top level and everything else. With several bits in flag, one match is
// enough.
bool HasFlag(const CLabelNutrientDefinition& row, std::uint32_t flag) {
  return !row.IsTerminator() && (row.Flags & flag) != 0;
}
}  // namespace

bool CLabelOption::IsMandatoryNutrient(int nutrientKey) const {
  return HasFlag(FindRow(nutrientKey), LabelNutrientMandatory);
}

// Not simply the opposite of IsMandatoryNutrient: a nutrient absent from the table is neither
// mandatory nor voluntary.
bool CLabelOption::IsVoluntaryNutrient(int nutrientKey) const {
  const CLabelNutrientDefinition& row = FindRow(nutrientKey);
  return !row.IsTerminator() && (row.Flags & LabelNutrientMandatory) == 0;
}

bool CLabelOption::IsVitaminMineralNutrient(int nutrientKey) const {
  return HasFlag(FindRow(nutrientKey), LabelNutrientVitaminsMinerals);
}

QString CLabelOption::GetListedAmountText(int nutrientKey, double value, int decimals, const QString& noDataText) {
  double rounded = -1.0, percentDV = -1.0;
  QString amountText, percentDVText;
  RoundValue(nutrientKey, value, rounded, percentDV, amountText, percentDVText);
  // The rounded text is taken only for a defined nutrient outside the vitamins and minerals; the
  // other cases use the rounded number, where codes such as -1 and -6 count as negative.
  if (IsNutrientDefined(nutrientKey) && !IsVitaminMineralNutrient(nutrientKey)) return amountText;
  QString text;
  FormatNumber(text, rounded, decimals, noDataText);
  return text;
}

int CLabelOption::CaloriesFatKey(int nutrientKey) const {
  if (nutrientKey == 1004) return 17;
  if (nutrientKey == 1005 && GetCountry() == 0) return 18;
  return -1;
}

// Not const, because RoundValue is not. The result is an amount the caller still has to round,
// except where it is already 0 or the calories shown.
double CLabelOption::DeclaredAmount(int nutrientKey, double value, const std::function<double(int key)>& valueOf) {
  const int fatKey = CaloriesFatKey(nutrientKey);
  // Leaves before valueOf is called, so other nutrients and amounts of zero or less cost no
  // lookup.
  if (fatKey < 0 || value <= 0) return value;
  auto roundedOf = [this](int key, double amount) {
    double rounded = -1.0, percentDV = -1.0;
    QString amountText, percentDVText;
    RoundValue(key, amount, rounded, percentDV, amountText, percentDVText);
    return rounded;
  };
  const double fatValue = valueOf(fatKey);
  // A negative fat amount means that it is not known, and the check is then passed over. This test
  // comes before the calories because a fat declared as 0 settles the answer alone.
  if (fatValue >= 0 && roundedOf(fatKey, fatValue) == 0) return 0.0;
  // Calories from fat are part of the calories: never more than the calories shown ("Calories 0"
  // beside "Calories from Fat 5" where the two round their amounts below 5 by different options).
  // The calories shown round to themselves in steps of 5 and 10.
  const double calories = valueOf(nutrientKeys::Energy);
  if (calories < 0) return value;
  const double shownCalories = roundedOf(nutrientKeys::Energy, calories);
  // The comparison uses rounded amounts, but the unrounded value is returned when it fits. If 4.8
  // calories from fat round to 5 while the calories shown are 0, the result is 0; if the calories
  // shown are 100, it stays 4.8 for the caller to round. A negative shown amount, meaning no rule,
  // sets no limit.
  return shownCalories >= 0 && roundedOf(nutrientKey, value) > shownCalories ? shownCalories : value;
}

bool CLabelOption::IsCaloriesBlockNutrient(int nutrientKey) const {
  return HasFlag(FindRow(nutrientKey), LabelNutrientCaloriesBlock);
}

bool CLabelOption::IsSimplifiedFormatNutrient(int nutrientKey) const {
  return HasFlag(FindRow(nutrientKey), LabelNutrientCore);
}

bool CLabelOption::IsTopLevelNutrient(int nutrientKey) const {
  return HasFlag(FindRow(nutrientKey), LabelNutrientTopLevel);
}

// ---- Nutrient lines --------------------------------------------------------------------------

void CLabelOption::AddNutrientLine(std::unique_ptr<LabelLineInfo> line) {
  // Null is dropped here, which lets the other line methods dereference each entry unchecked.
  if (line) m_NutrientLines.push_back(std::move(line));
}

// Pointers given out by FindNutrientLine dangle after this. The walk position is not reset, so
// call ResetNutrientLineWalk before walking the new lines.
void CLabelOption::DeleteNutrientLines() { m_NutrientLines.clear(); }

bool CLabelOption::GetNutrientLineAt(int index, LabelLineInfo& line) const {
  if (index < 0 || index >= GetNutrientLineCount()) return false;
  line.CopyFrom(*m_NutrientLines[static_cast<size_t>(index)]);
  return true;
}

bool CLabelOption::GetNutrientLine(int nutrientKey, LabelLineInfo& line) const {
  for (const auto& owned : m_NutrientLines) {
    if (owned->GetNutrientKey() == nutrientKey) {
      line.CopyFrom(*owned);
      return true;
    }
  }
  return false;
}

// The line stays owned by this option, and changes through the pointer alter the list. Do not keep
// it across a rebuild, which SetNutrientSelected and CopyFrom ask for. GetNutrientLine gives a
// copy instead.
LabelLineInfo* CLabelOption::FindNutrientLine(int nutrientKey) {
  for (const auto& owned : m_NutrientLines)
    if (owned->GetNutrientKey() == nutrientKey) return owned.get();
  return nullptr;
}

// -1 means either that there is no such line or that the line still has the second key
// FillNutrientLine gave it.
int CLabelOption::GetNutrientLineOrder(int nutrientKey) const {
  for (const auto& owned : m_NutrientLines)
    if (owned->GetNutrientKey() == nutrientKey) return owned->GetSecondKey();
  return -1;
}

bool CLabelOption::GetNextNutrientLine(LabelLineInfo& line) {
  if (m_NutrientLineIndex < 0 || m_NutrientLineIndex >= GetNutrientLineCount()) return false;
  // The cursor moves on only after a successful read, so calls at the end keep giving false.
  line.CopyFrom(*m_NutrientLines[static_cast<size_t>(m_NutrientLineIndex++)]);
  return true;
}

// Flags of 0 mean no filter. With several bits, a line matches when its row has at least one of
// them.
bool CLabelOption::GetNextNutrientLineWithFlags(LabelLineInfo& line, std::uint32_t flags) {
  if (flags == 0) return GetNextNutrientLine(line);
  if (m_NutrientLineIndex < 0) m_NutrientLineIndex = 0;
  while (m_NutrientLineIndex < GetNutrientLineCount()) {
    // The cursor also passes the lines that do not match. If only the third line fits, it stands
    // at 3 afterwards, and a walk with other flags misses the first two unless it is reset before.
    const LabelLineInfo& candidate = *m_NutrientLines[static_cast<size_t>(m_NutrientLineIndex++)];
    // Tested on the table row and not on the flags held by the line, so a line whose key the table
    // lacks is skipped by every filter.
    if (HasFlag(FindRow(candidate.GetNutrientKey()), flags)) {
      line.CopyFrom(candidate);
      return true;
    }
  }
  return false;
}

void CLabelOption::BuildNutrientLinesFromTable() {
  DeleteNutrientLines();
  for (const CLabelNutrientDefinition* row = Table(); !row->IsTerminator(); ++row) {
    // Lines follow the order of the table, whatever the order of selection. A mandatory nutrient
    // needs no selection, so deselecting it does not remove its line here.
    if (!IsMandatoryNutrient(row->NutrientKey) && !IsNutrientSelected(row->NutrientKey)) continue;
    auto line = std::make_unique<LabelLineInfo>();
    FillNutrientLine(*line, *row);
    AddNutrientLine(std::move(line));
  }
}

void CLabelOption::FillNutrientLine(LabelLineInfo& line, const CLabelNutrientDefinition& row) {
  line.SetNutrientKey(row.NutrientKey);
  line.SetFlags(row.Flags);
  line.SetMeasureText(GetNutrientInfo(row.NutrientKey).GetUnitOfMeasure());
  line.SetSecondKey(-1);
  line.SetIndentLevel(GetNutrientIndentLevel(row.NutrientKey));
  line.SetFlag(false);
  // The subclass writes the texts after key, flags, unit and indent are set, but before the weight
  // and the comment, so it cannot rely on those two.
  SetNutrientLineTexts(line, row);
  // Weight 700 is bold and 400 is normal.
  line.SetFontWeight(IsTopLevelNutrient(row.NutrientKey) ? 700 : 400);
  QString comment;
  if (GetNutrientComment(row.NutrientKey, comment)) line.SetComment(comment);
}

// ---- Selected nutrients and comments ---------------------------------------------------------

bool CLabelOption::SetNutrientSelected(int nutrientKey, bool on) {
  const bool changed = on ? m_SelectedNutrients.AddUnique(nutrientKey) : m_SelectedNutrients.Remove(nutrientKey);
  // Runs only on a real change, because a rebuild invalidates line pointers and discards edits
  // made to the lines.
  if (changed) SetDefaultNutrientLines();
  return changed;
}

void CLabelOption::SetNutrientComment(int nutrientKey, const QString& text) {
  // emplace does nothing for a key already present, so replacing a text takes
  // RemoveNutrientComment first. Lines already built keep their old comment until they are
  // rebuilt.
  m_NutrientComments.emplace(nutrientKey, text);
}

bool CLabelOption::GetNutrientComment(int nutrientKey, QString& text) const {
  const auto found = m_NutrientComments.find(nutrientKey);
  if (found == m_NutrientComments.end()) return false;
  text = found->second;
  return true;
}

// Looks at elements of every kind, unlike UpdateCalorieDietFootnote, which stops at the first that
// is not standard.
bool CLabelOption::HasSupplementElement(int identifierKey) const {
  for (int i = 0; i < m_SupplementArray.GetCount(); ++i)
    if (m_SupplementArray.GetAt(i)->GetIdentifierKey() == identifierKey) return true;
  return false;
}

// ---- Helpers ---------------------------------------------------------------------------------

bool LabelTypeFromStyleFormat(int styleFormat, int& labelType) {
  switch (styleFormat) {
    case 3:
      labelType = 6;
      return true;
    case 4:
      labelType = 5;
      return true;
    case 5:
      labelType = 7;
      return true;
    case 16:
    case 17:
    case 18:
    case 19:
      // A fixed distance of 8 maps the four codes in a row: 16 gives 8 and 19 gives 11.
      labelType = styleFormat - 8;
      return true;
    default:
      return false;
  }
}

// The range 7-11 holds the types that LabelTypeFromStyleFormat gives for the codes 5 and 16-19.
bool IsUSSupplementLabel(int country, int labelType) {
  return country == LabelCountryUS && labelType >= 7 && labelType <= 11;
}

bool IsChildLabelType(int labelType) { return labelType >= 2 && labelType <= 4; }

bool IsSupplementOptionKey(int key) {
  return InRange(key, 1018, 1024) || key == 3009 || key == 3010 || key == 3017 || key == 3018 ||
         InRange(key, 3025, 3035);
}

std::unique_ptr<CLabelOption> ResetLabelOption(const CLabelOption* current, int labelType) {
  if (!current) return nullptr;
  // Only the label type is taken from the current option; its values, selected nutrients and
  // comments are not carried over. Since 0 means to keep the type, type 0 cannot be asked for
  // explicitly.
  return CreateLabelOption(LabelCountryUS, labelType == 0 ? current->GetLabelType() : labelType);
}

bool IsNutrientInLabelOption(const CLabelOption& option, int nutrientKey) {
  // The loop needs no upper bound because the table ends in a row with a negative key. Each
  // GetNutrientRow call walks from the first row again, which suits short tables.
  for (int i = 0;; ++i) {
    const CLabelNutrientDefinition row = option.GetNutrientRow(i);
    if (row.NutrientKey < 0) return false;
    if (row.NutrientKey == nutrientKey) return true;
  }
}
