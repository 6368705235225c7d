/*
 * Holds what labels of different kinds share: the list of product items, the choice of label
 * option, the joined serving texts, the nutrient amounts and the walk over nutrient lines. Rules
 * that depend on country and label type are left to the CLabelOption from GetLabelOption();
 * without one, the methods return a neutral default or do nothing. Amounts pass from the item's
 * raw value through the option's declared value to rounding, formatting or the insignificance
 * test. The position of the nutrient line walk is kept in the option, so a walk starts with
 * ResetNutrientLines and two walks on one label cannot be interleaved.
 */
#include "label/LabelInterface.h"

#include <algorithm>

#include "database/RandomKey.h"
#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "label/LabelItem.h"
#include "label/LabelValueFormat.h"
#include "labeloptions/LabelOption.h"

namespace {

// Texts joined with one blank between them; empty pieces add nothing, so a serving without a
// household text reads "Serving Size (60g)", not with two blanks.
QString JoinWithBlank(const QString& first, const QString& second) {
  if (first.isEmpty()) return second;
  if (second.isEmpty()) return first;
  return first + QLatin1Char(' ') + second;
}
}

CLabelInterface::~CLabelInterface() = default;

// ---- Items ---------------------------------------------------------------------------------------

bool CLabelInterface::AddFoodItem(CBaseFoodInterface* food) {
  if (!food) return false;
  const ObjectKey key = food->GetObjectKey();
  auto item = std::make_unique<CLabelItemProxy>(key.GetKey(), key.GetYieldKey(), key.GetType(), food);
  item->Initialize();
  return AddLabelItem(std::move(item));
}

// Draws a key for each item without comparing it with the other items or the database; for a
// stored label, CLabel::MakeItemKeysUnique does that during the save.
void CLabelInterface::AssignNewItemKeys() {
  for (auto& item : m_items) item->SetItemKey(tarq::CRandomKey::GetKey());
}

// An index out of range gives null, which the callers here rely on instead of testing the index
// themselves. The list keeps ownership, so the pointer ends with the item's removal.
CLabelItemInterface* CLabelInterface::GetLabelItem(int index) const {
  if (index < 0 || index >= GetLabelItemCount()) return nullptr;
  return m_items[index].get();
}

// Destroys the item and moves later ones down by one index; their display orders and item keys
// stay as they are.
void CLabelInterface::RemoveLabelItem(int index) {
  if (index < 0 || index >= GetLabelItemCount()) return;
  m_items.erase(m_items.begin() + index);
}

// How many items the label type makes use of, which can be fewer than the list holds. With three
// items, types 5 and 9 give 3, type 6 gives 2 and any other type 1, including the -1 of a label
// without an option.
int CLabelInterface::GetProductCount() const {
  const int count = GetLabelItemCount();
  if (count == 0) return 0;
  switch (GetLabelType()) {
    case 5:
    case 9:
      return count;
    case 6:
      return std::min(count, 2);
    default:
      return 1;
  }
}

// Takes ownership whatever the result: an item that could not be added is destroyed on return.
bool CLabelInterface::AddLabelItem(std::unique_ptr<CLabelItemInterface> item) {
  if (!item) return false;
  try {
    // A negative display order means none was set. The count is read before the item goes in, so
    // the first item gets 1 and the next 2; an order already set is kept.
    if (item->GetDisplayOrder() < 0) item->SetDisplayOrder(GetLabelItemCount() + 1);
    m_items.push_back(std::move(item));
    return true;
  } catch (...) {
    return false;
  }
}

void CLabelInterface::DeleteAllLabelItems() { m_items.clear(); }

bool CLabelInterface::CopyLabelItems(const CLabelInterface& other) {
  // Without this test, copying a label onto itself would clear the very items it is about to
  // clone.
  if (&other == this) return true;
  DeleteAllLabelItems();
  for (const auto& item : other.m_items) AddLabelItem(item->CloneItem());
  return true;
}

bool CLabelInterface::IsBaseFoodValid() {
  CBaseFoodInterface* food = GetBaseFood();
  return food && food->IsValid();
}

// Returns the size of the whole vector, not the number this product added: with two entries from
// earlier products and one more here, the answer is 3. An item without a foodlist adds nothing.
int CLabelInterface::FindFoodlistItemsInProduct(int foodKey, std::vector<CFoodlistItem*>& found, int itemIndex,
                                                bool firstOnly) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  if (const CFoodlist* list = item ? item->GetFoodlist() : nullptr) list->FindItemsByFoodKey(foodKey, found, firstOnly);
  return static_cast<int>(found.size());
}

int CLabelInterface::FindFoodlistItems(int foodKey, std::vector<CFoodlistItem*>& found, int itemIndex,
                                       bool firstOnly) const {
  // A negative index searches every item in the list, not just the GetProductCount() ones.
  if (itemIndex >= 0) return FindFoodlistItemsInProduct(foodKey, found, itemIndex, firstOnly);
  for (int i = 0; i < GetLabelItemCount(); ++i) {
    FindFoodlistItemsInProduct(foodKey, found, i, firstOnly);
    if (firstOnly && !found.empty()) break;
  }
  return static_cast<int>(found.size());
}

// Returns the first hit over all products. When asked for, foodlist receives the hit's own
// foodlist, which is null for a plain ingredient; without a hit the caller's pointer is left as it
// was, so the return value has to be tested first.
CFoodlistItem* CLabelInterface::FindFoodlistItem(int foodKey, CFoodlist** foodlist) const {
  std::vector<CFoodlistItem*> found;
  if (FindFoodlistItems(foodKey, found, -1, true) == 0) return nullptr;
  CFoodlistItem* item = found.front();
  if (foodlist) {
    *foodlist = item->GetFoodlist();
    // Sorts the recipe's own list in place, so indexes into it taken before this call no longer
    // hold.
    if (*foodlist) (*foodlist)->SortByNutrientValue(1001, false);
  }
  return item;
}

// Looks only at the products the label type uses, so an ingredient of a further item is not found
// here although FindFoodlistItems would find it by food key.
CFoodlistItem* CLabelInterface::FindFoodlistItemByItemKey(int itemKey) const {
  for (int i = 0; i < GetProductCount(); ++i) {
    const CLabelItemInterface* item = GetLabelItem(i);
    const CFoodlist* list = item ? item->GetFoodlist() : nullptr;
    if (!list || list->GetItemCount() == 0) continue;
    int index = 0;
    if (CFoodlistItem* hit = list->FindItemByItemKey(itemKey, index, true)) return hit;
  }
  return nullptr;
}

// ---- Page ------------------------------------------------------------------------------------------

CLabelPageLayout* CLabelInterface::PanelObject() const {
  const CLabelPageLayoutList* list = GetPageLayoutList();
  return list ? list->FindByObjectType(LabelObjectLabel) : nullptr;
}

void CLabelInterface::SetLayoutWidth(double inches) {
  if (CLabelPageLayout* o = PanelObject()) o->SetWidth(inches);
}

double CLabelInterface::GetLayoutWidth() const {
  const CLabelPageLayout* o = PanelObject();
  return o ? o->GetWidth() : 2.0;
}

void CLabelInterface::SetLayoutHeight(double inches) {
  if (CLabelPageLayout* o = PanelObject()) o->SetHeight(inches);
}

double CLabelInterface::GetLayoutHeight() const {
  const CLabelPageLayout* o = PanelObject();
  return o ? o->GetHeight() : 4.0;
}

bool CLabelInterface::IsNutrientHidden(int nutrientKey) const {
  const CLabelOption* option = GetLabelOption();
  return option && option->IsNutrientHidden(nutrientKey);
}

// ---- Country, type, format, languages ------------------------------------------------------------

int CLabelInterface::GetCountry() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetCountry() : -1;
}

int CLabelInterface::GetLabelType() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetLabelType() : -1;
}

// Replaces the option by one made for the new country and type, carrying over the old settings. An
// unchanged pair returns early and keeps the present option object; a pair for which no option can
// be created leaves the old one in place.
void CLabelInterface::SetCountryAndLabelType(int country, int labelType) {
  const CLabelOption* old = GetLabelOption();
  if (old && old->GetCountry() == country && old->GetLabelType() == labelType) return;
  std::unique_ptr<CLabelOption> option = CreateLabelOption(country, labelType);
  if (!option) return;
  // The settings must be copied before SetLabelOption, which takes the new option in place of the
  // old; old is not to be used after that.
  if (old) option->CopyFrom(*old);
  // The raw pointer is kept because the move below empties option.
  CLabelOption* installed = option.get();
  SetLabelOption(std::move(option));
  // Set after the copy, so that these values win over the ones carried over from the old option.
  installed->SetProgramCalculatesLabelSize(true);
  if (country == 1) installed->SetFootnoteOrientation(1);
  // The default nutrients are filled in only if the old option brought none, so a list the user
  // already has survives the change of type.
  if (installed->GetLabelType() == 7 && installed->GetSupplementElementCount() == 0)
    installed->SetDefaultSupplementNutrients();
}

int CLabelInterface::GetLabelElementType() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetLabelElementType() : 0;
}

void CLabelInterface::SetLabelElementType(int value) {
  CLabelOption* option = GetLabelOption();
  // A value of 3 is ignored and the present type stays, while other values outside the range fall
  // back to 0: 2 is stored as 2, and both -1 and 4 as 0.
  if (!option || value == 3) return;
  option->SetLabelElementType(value < 0 || value > 3 ? 0 : value);
}

int CLabelInterface::GetStyleFormat() const {
  CLabelOption* option = GetLabelOption();
  return option ? option->GetStyleFormat() : 0;
}

void CLabelInterface::SetStyleFormat(int value) {
  if (CLabelOption* option = GetLabelOption()) option->SetStyleFormat(value);
}

// The two parts are set independently: an element type of 3 changes nothing, yet the style still
// takes effect.
void CLabelInterface::SetLabelFormat(int elementType, int style) {
  SetLabelElementType(elementType);
  SetStyleFormat(style);
}

// Without an option both languages are 1 and GetBilingual() is false, so the joined texts come out
// in one language.
int CLabelInterface::GetPrimaryLanguage() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetPrimaryLanguage() : 1;
}

int CLabelInterface::GetSecondaryLanguage() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetSecondaryLanguage() : 1;
}

bool CLabelInterface::GetBilingual() const {
  const CLabelOption* option = GetLabelOption();
  return option && option->GetBilingual();
}

void CLabelInterface::SetBilingual(bool on) {
  if (CLabelOption* option = GetLabelOption()) option->SetBilingual(on);
}

QString CLabelInterface::GetAbbreviatedDVText(int language) { return CLabelOption::GetAbbreviatedDVText(language); }

// ---- Joined texts ----------------------------------------------------------------------------------

QString CLabelInterface::GetNutritionFactsText() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetNutritionFactsLine() : QString();
}

QString CLabelInterface::GetSupplementFactsText() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetSupplementFactsLine() : QString();
}

QString CLabelInterface::GetAmountPerServingText(bool shortText) const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetAmountPerServingLine(shortText) : QString();
}

QString CLabelInterface::GetPercentDailyValueText(bool shortText) const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetPercentDailyValueLine(shortText) : QString();
}

QString CLabelInterface::GetNotSignificantProteinLine() const {
  const CLabelOption* option = GetLabelOption();
  return option ? option->GetNotSignificantProteinLine() : QString();
}

// Calls part once for each language and joins the results with " / ". The flag decides what an
// empty second text does: with "Cup" and nothing, true gives "Cup" and false gives "Cup / ".
// MarkSplit() is called before the separator is added, so the mark falls at the end of the first
// language.
template <class F>
labeloptions::BilingualText CLabelInterface::JoinLanguages(F part, bool onlyWhenSecondNotEmpty) const {
  labeloptions::BilingualText text(part(GetPrimaryLanguage()));
  if (!GetBilingual()) return text;
  const QString second = part(GetSecondaryLanguage());
  if (onlyWhenSecondNotEmpty && second.isEmpty()) return text;
  text.MarkSplit();
  text += QStringLiteral(" / ");
  text += second;
  return text;
}

// Passes false, so a bilingual label keeps the separator even where the second heading is empty.
labeloptions::BilingualText CLabelInterface::GetItemHeadingText(int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  return JoinLanguages([item](int l) { return item ? item->GetHeadingText(l) : QString(); }, false);
}

labeloptions::BilingualText CLabelInterface::GetLabelServingSizeLine() const {
  const CLabelOption* option = GetLabelOption();
  return JoinLanguages(
      [option](int l) {
        return option ? JoinWithBlank(option->GetServingSizeCaption(l), option->GetServingSizeText(l)) : QString();
      },
      false);
}

// The weight is joined inside the callback and so appears in both languages. The second language
// is therefore dropped only when its serving text and the weight are both empty.
labeloptions::BilingualText CLabelInterface::GetItemServingSizeLine(int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  return JoinLanguages(
      [this, item, itemIndex](int l) {
        if (!item) return QString();
        QString text = item->GetServingSizeText(l);
        if (!item->GetHideServingSizeGramWeight()) text = JoinWithBlank(text, FormatItemServingValue(itemIndex, true));
        return text;
      },
      true);
}

labeloptions::BilingualText CLabelInterface::GetLabelServingsPerContainerLine() const {
  const CLabelOption* option = GetLabelOption();
  return JoinLanguages(
      [option](int l) {
        if (!option || option->GetHideServingsPerContainer()) return QString();
        return JoinWithBlank(option->GetServingsPerContainerCaption(l), option->GetServingsPerContainerText(l));
      },
      false);
}

// The item's text without the option's caption; GetServingsPerContainerText is the one that adds
// captions.
labeloptions::BilingualText CLabelInterface::GetItemServingsPerContainerText(int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  return JoinLanguages([item](int l) { return item ? item->GetServingsPerContainerText(l) : QString(); }, true);
}

// Does not look at any hide flag; callers test that themselves. Needs both an item for the weight
// and an option for its format, or the text is empty.
QString CLabelInterface::FormatItemServingValue(int itemIndex, bool inParentheses) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  const CLabelOption* option = GetLabelOption();
  if (!item || !option) return QString();
  return option->FormatServingValue(item->GetServingGramWeightValue(), inParentheses);
}

// Builds caption, serving text and weight for one product, with a negative index meaning the
// first. Unlike the lines built by JoinLanguages, the second language may go on a line of its own.
labeloptions::BilingualText CLabelInterface::GetServingSizeText(int itemIndex) const {
  if (itemIndex < 0) itemIndex = 0;
  const CLabelOption* option = GetLabelOption();
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  // A label without products has no serving to describe.
  if (!option || !item) return labeloptions::BilingualText();
  // A serving text set on the option takes precedence in its language; the item's text is used
  // only where that one is empty.
  auto servingText = [option, item](int language) {
    const QString own = option->GetServingSizeText(language);
    return own.isEmpty() ? item->GetServingSizeText(language) : own;
  };
  const int first = option->GetPrimaryLanguage();
  QString firstText = JoinWithBlank(option->GetServingSizeCaption(first), servingText(first));
  if (!item->GetHideServingSizeGramWeight()) firstText = JoinWithBlank(firstText, FormatItemServingValue(itemIndex, true));
  labeloptions::BilingualText text(firstText);
  if (!option->GetBilingual()) return text;
  const int second = option->GetSecondaryLanguage();
  QString secondText = servingText(second);
  // A second text that begins with a line break asks for its own line. The break is cut off and
  // put in front of the caption, so "\r\n1 taza" yields a new line, the caption, then "1 taza";
  // left in place, it would separate the caption from its text. In this branch no split is marked,
  // as the line break already parts the languages.
  if (secondText.startsWith(QLatin1String("\r\n"))) {
    secondText.remove(0, 2);
    text += QStringLiteral("\n");
  } else {
    text.MarkSplit();
    text += QStringLiteral(" / ");
  }
  QString secondLine = JoinWithBlank(option->GetServingSizeCaption(second), secondText);
  if (!option->GetHideGramWeight()) secondLine = JoinWithBlank(secondLine, FormatItemServingValue(itemIndex, true));
  text += secondLine;
  return text;
}

// A negative index takes the texts of the option, any other index those of that item; the captions
// come from the option in both cases. An index beyond the list leaves the caption with an empty
// text. The result is a plain string without a split mark, and its separator is " // ".
QString CLabelInterface::GetServingsPerContainerText(int itemIndex) const {
  const CLabelOption* option = GetLabelOption();
  if (!option) return QString();
  const CLabelItemInterface* item = itemIndex < 0 ? nullptr : GetLabelItem(itemIndex);
  auto perContainer = [&](int language) {
    if (itemIndex < 0) return option->GetServingsPerContainerText(language);
    return item ? item->GetServingsPerContainerText(language) : QString();
  };
  const int first = option->GetPrimaryLanguage();
  QString text = option->GetServingsPerContainerCaption(first) + QLatin1Char(' ') + perContainer(first);
  if (!option->GetBilingual()) return text;
  const int second = option->GetSecondaryLanguage();
  QString secondText = perContainer(second);
  // The same leading line break convention as in GetServingSizeText: the break moves ahead of the
  // second caption and replaces the separator.
  if (secondText.startsWith(QLatin1String("\r\n"))) {
    secondText.remove(0, 2);
    text += QStringLiteral("\n");
  } else {
    text += QStringLiteral(" // ");
  }
  return text + option->GetServingsPerContainerCaption(second) + QLatin1Char(' ') + secondText;
}

// ---- Nutrient amounts --------------------------------------------------------------------------------

double CLabelInterface::GetNutrientValue(int nutrientKey, int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  if (!item) return -1.0;
  CNutrientFormatOption request(item->GetAmount(), label::kLabelFormat, CNutrientFormatOption::kStoredElseComputed);
  return item->GetNutrientValue(nutrientKey, request);
}

// The amount the label declares, before rounding. The option may need other nutrients of the same
// product, so it gets a callback; that callback reads raw values, since asking for declared ones
// would call back into this method. Without an option the raw value is returned.
double CLabelInterface::GetDeclaredValue(int nutrientKey, int itemIndex) const {
  const double value = GetNutrientValue(nutrientKey, itemIndex);
  CLabelOption* option = GetLabelOption();
  if (!option) return value;
  return option->DeclaredAmount(nutrientKey, value,
                                [this, itemIndex](int fatKey) { return GetNutrientValue(fatKey, itemIndex); });
}

// Rounds the declared amount, not the raw one, and keeps only the number; the percent and the two
// texts are filled because RoundValue needs somewhere to put them.
double CLabelInterface::GetRoundedNutrientValue(int nutrientKey, int itemIndex) const {
  CLabelOption* option = GetLabelOption();
  if (!option || !GetLabelItem(itemIndex)) return -1.0;
  double rounded = -1.0, percent = -1.0;
  QString amountText, percentText;
  option->RoundValue(nutrientKey, GetDeclaredValue(nutrientKey, itemIndex), rounded, percent, amountText, percentText);
  return rounded;
}

// The results are the two texts; the return value is 0 on both paths and tells nothing about
// success. Without an option the texts keep what the caller put in.
int CLabelInterface::FormatNutrientAmount(int nutrientKey, int itemIndex, QString& amountText, QString& percentText,
                                          int flag, const QString* specialPercentText) const {
  CLabelOption* option = GetLabelOption();
  if (!option) return 0;
  option->FormatNutrientAmount(GetDeclaredValue(nutrientKey, itemIndex), nutrientKey, amountText, percentText, flag,
                               specialPercentText);
  return 0;
}

double CLabelInterface::GetSatTransFatSum(int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  return item ? item->GetItemSatTransFat() : -1.0;
}

// Formats the value exactly as given, without the step through GetDeclaredValue, for amounts the
// caller has worked out itself.
void CLabelInterface::FormatAmount(int nutrientKey, double value, QString& amountText, QString& percentText) const {
  CLabelOption* option = GetLabelOption();
  if (!option) return;
  option->FormatNutrientAmount(value, nutrientKey, amountText, percentText, 0, nullptr);
}

// The option chooses the basis of the percentage: the item's own sum of the two fats, or the sum
// of the two amounts after each was rounded. The text is cleared first, so it is empty when there
// is no option.
void CLabelInterface::FormatSatTransFatPercentDV(int itemIndex, QString& percentText) const {
  percentText.clear();
  CLabelOption* option = GetLabelOption();
  if (!option) return;
  double value = -1.0;
  if (option->GetCalcPercentDVFromRaw()) {
    value = GetSatTransFatSum(itemIndex);
  } else {
    const double saturated = GetRoundedNutrientValue(18, itemIndex);
    const double trans = GetRoundedNutrientValue(21, itemIndex);
    // A missing fat counts as 0 as long as the other is known: 2.5 and -1 give 2.5, where plain
    // addition would give 1.5. If both are missing, value stays -1.
    if (saturated >= 0 || trans >= 0) value = std::max(saturated, 0.0) + std::max(trans, 0.0);
  }
  option->FormatSatTransFatPercentDV(value, percentText);
}

double CLabelInterface::GetSatTransFatCaloriesSum(int itemIndex) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  return item ? item->GetItemSatTransFatCalories() : -1.0;
}

bool CLabelInterface::IsNutrientInsignificant(int nutrientKey) const {
  CLabelOption* option = GetLabelOption();
  if (!option) return false;
  // The options test the unrounded amount (Canada's rounds it itself): a rounded one would make
  // cholesterol of 2.4 mg, declared "0mg" by its rounding to 5, "not a significant source",
  // where the rule's limit is 2 mg.
  const double v = GetDeclaredValue(nutrientKey, 0);
  // Only saturated fat (18) and trans fat (21) depend on the country. For country 1 each is judged
  // together with the declared amount of the other, and for countries other than 0 and 1 neither
  // is ever insignificant. The judgement rests on the first product alone.
  if (nutrientKey != 18 && nutrientKey != 21) return option->IsInsignificant(v, nutrientKey);
  switch (GetCountry()) {
    case 0:
      return option->IsInsignificant(v, nutrientKey);
    case 1:
      return option->IsInsignificantWithPartner(v, nutrientKey, GetDeclaredValue(nutrientKey == 18 ? 21 : 18, 0));
    default:
      return false;
  }
}

// Rebuilds the option's list from nothing, so nutrients that have since become significant do not
// linger. It resets and uses up the shared line walk, so it must not be called in the middle of
// another one.
void CLabelInterface::CollectInsignificantNutrients() {
  CLabelOption* option = GetLabelOption();
  if (!option) return;
  option->ClearInsignificantNutrients();
  ResetNutrientLines();
  LabelLineInfo line;
  // Mode 0 is needed here: with style 1, mode 1 would leave out the insignificant lines, the very
  // ones being collected. Mode 0 does not test whether a nutrient is allowed, so the loop does.
  while (GetNextShownLine(line, 0, 0)) {
    const int key = line.GetNutrientKey();
    if (option->IsNutrientAllowed(key) && IsNutrientInsignificant(key)) option->AddInsignificantNutrient(key);
  }
}

// The order of the tests matters. A nutrient of the simplified format is shown even if it is not
// allowed or is insignificant; after that a nutrient must be allowed, and only style 1 also drops
// the insignificant ones.
bool CLabelInterface::IsNutrientLineShown(int nutrientKey) const {
  CLabelOption* option = GetLabelOption();
  if (!option) return false;
  if (option->IsSimplifiedFormatNutrient(nutrientKey)) return true;
  if (!option->IsNutrientAllowed(nutrientKey)) return false;
  if (option->GetStyleFormat() == 1) return !IsNutrientInsignificant(nutrientKey);
  return true;
}

bool CLabelInterface::IsMandatoryNutrient(int nutrientKey) const {
  const CLabelOption* option = GetLabelOption();
  return option && option->IsMandatoryNutrient(nutrientKey);
}

bool CLabelInterface::IsNutrientSelected(int nutrientKey) const {
  const CLabelOption* option = GetLabelOption();
  return option && option->IsNutrientSelected(nutrientKey);
}

void CLabelInterface::ResetNutrientLines() {
  if (CLabelOption* option = GetLabelOption()) option->ResetNutrientLineWalk();
}

// Moves the option's walk on to the next line that passes the filter. Hidden nutrients are skipped
// in both modes, and mode 1 also applies IsNutrientLineShown; any other mode ends at once. Skipped
// lines are used up too, and after false the content of line is not a result.
bool CLabelInterface::GetNextShownLine(LabelLineInfo& line, int mode, std::uint32_t flags) {
  CLabelOption* option = GetLabelOption();
  if (!option || (mode != 0 && mode != 1)) return false;
  while (option->GetNextNutrientLineWithFlags(line, flags)) {
    const int key = line.GetNutrientKey();
    if (IsNutrientHidden(key)) continue;
    if (mode == 1 && !IsNutrientLineShown(key)) continue;
    return true;
  }
  return false;
}

// Collects the shown lines and decides where a second column begins. It starts its own walk, so
// any walk under way is lost. Fewer than 7 lines stay in one column, and an empty list gives one
// column with a count of 0.
void CLabelInterface::SplitNutrientBlockLines(std::vector<LabelLineInfo>& lines, int& columns, int& firstColumnCount) {
  lines.clear();
  ResetNutrientLines();
  LabelLineInfo line;
  while (GetNextNutrientBlockLine(line, 1)) lines.push_back(line);
  const int n = static_cast<int>(lines.size());
  if (n < 7) {
    columns = 1;
    firstColumnCount = n;
    return;
  }
  columns = 2;
  // The first column takes the odd line: 7 lines split into 4 and 3, 8 into 4 and 4. The loop
  // below then moves the break past indented lines, so they are not cut off from the line they
  // belong to: with 9 lines the break starts at 5, and if the lines at index 5 and 6 are indented
  // it ends at 7. If all the remaining lines are indented, the first column takes them all while
  // columns stays 2.
  firstColumnCount = n / 2 + n % 2;
  while (firstColumnCount < n && lines[firstColumnCount].GetIndentLevel() > 0) ++firstColumnCount;
}
