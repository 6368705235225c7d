/*
 * Answers the texts, gram weight and fat sums of one product on a label, and stores the product's
 * own texts per language. A text lookup in CLabelItem tries the item's language records first and
 * then calls the base class, which asks the label option of the food; CLabelItemProxy has no
 * records and starts at the option. Both weight methods turn on GetOverrideRecipeSettings, which
 * picks the item's own amount over the recipe's serving. SaveLanguage rewrites the language rows
 * of an item and LoadLanguage reads them back into the same records the lookups use.
 */
#include "label/LabelItem.h"

#include "database/DaxLayer.h"
#include "database/RandomKey.h"
#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "label/LabelValueFormat.h"
#include "labeloptions/LabelOption.h"

namespace {
constexpr int kGrams = 8;
const QString kLanguageTable = QStringLiteral("LabelItemLanguage");
}  // namespace

// ---- CLabelItemInterface ---------------------------------------------------------------------

CLabelItemInterface::CLabelItemInterface(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food)
    : CFoodlistItem(key, yieldKey, type, std::move(food)) {
  // Set directly: a food that does not know the serving measure is kept all the same.
  SetAmountQuantity(1.0);
  SetAmountMeasureKey(CQuantityMeasure::kServingKey);
}

// Null without a food or while the food is not loaded, so each caller tests the result; the texts
// then come out empty and the hide flag false.
CLabelOption* CLabelItemInterface::FoodOption() const {
  CBaseFoodInterface* food = GetFood();
  return food && food->IsLoaded() ? food->GetLabelOption() : nullptr;
}

// The text methods of this class call FoodOption directly, so overriding this method alone does
// not change what they return.
CLabelOption* CLabelItemInterface::GetLabelOption() const { return FoodOption(); }

// CloneItem keeps the object key, and only the item key is drawn anew here. The connection is not
// used, and a failed clone passes through as null.
std::unique_ptr<CFoodlistItem> CLabelItemInterface::CloneWithNewKeys(const daxLayer::ConnectionPtr&) const {
  std::unique_ptr<CLabelItemInterface> copy = CloneItem();
  if (copy) copy->SetItemKey(tarq::CRandomKey::GetKey());
  return copy;
}

// The last resort, the food's name, does not depend on the language, so two languages without an
// alternate heading yield the same text.
QString CLabelItemInterface::GetHeadingText(int language) const {
  const CLabelOption* option = FoodOption();
  QString text = option ? option->GetAlternateHeading(language) : QString();
  if (text.isEmpty() && GetFood() && GetFood()->IsLoaded()) text = GetFood()->GetName(NameKindName);
  return text;
}

QString CLabelItemInterface::GetServingSizeText(int language) const {
  const CLabelOption* option = FoodOption();
  return option ? option->GetServingSizeText(language) : QString();
}

QString CLabelItemInterface::GetServingsPerContainerText(int language) const {
  const CLabelOption* option = FoodOption();
  return option ? option->GetServingsPerContainerText(language) : QString();
}

bool CLabelItemInterface::GetHideServingSizeGramWeight() const {
  const CLabelOption* option = FoodOption();
  return option && option->GetHideGramWeight();
}

// Unlike GetHeadingText this stops at the option and never falls back to the food's name, so an
// empty result means no alternate heading is set.
QString CLabelItemInterface::GetOwnAlternateHeading(int language) const {
  const CLabelOption* option = FoodOption();
  return option ? option->GetAlternateHeading(language) : QString();
}

QString CLabelItemInterface::GetOwnServingSizeText(int language) const { return GetServingSizeText(language); }

QString CLabelItemInterface::GetOwnServingsPerContainerText(int language) const {
  return GetServingsPerContainerText(language);
}

bool CLabelItemInterface::GetOwnHideServingSizeGramWeight() const { return GetHideServingSizeGramWeight(); }

// The override is tested before the object type: with it, a food of any type is weighed at the
// item's amount, while without it anything but a recipe gives -1.
long double CLabelItemInterface::GetServingGramWeight() const {
  if (!IsLoaded()) return -1;
  if (GetOverrideRecipeSettings()) {
    CNutrientFormatOption request(GetAmount(), label::kLabelFormat, CNutrientFormatOption::kStoredElseComputed);
    return GetFood()->GetWeight(request);
  }
  if (GetFood()->GetObjectType() == ObjRecipe) {
    CNutrientFormatOption request(1.0, CQuantityMeasure::kServingKey, label::kLabelFormat,
                                  CNutrientFormatOption::kStoredElseComputed);
    return GetFood()->GetWeight(request);
  }
  return -1;
}

void CLabelItemInterface::ScaleToServing() {
  CQuantityMeasure amount;
  if (GetOverrideRecipeSettings()) {
    amount = GetAmount();
  } else if (GetFoodlist()) {
    CNutrientFormatOption request(1.0, CQuantityMeasure::kServingKey, label::kLabelFormat,
                                  CNutrientFormatOption::kStoredElseComputed);
    const double grams = GetFood()->GetWeight(request);
    // A negative weight means unknown and must not reach the scaling: -1 becomes 0 g, while 55
    // stays 55 g.
    amount = CQuantityMeasure(grams >= 0 ? grams : 0.0, kGrams);
  }
  ScaleToAmount(amount);
}

// A negative amount means unknown, which differs from a known zero: 2 and -1 give 2, 0 and -1 give
// 0, and -1 and -1 give -1.
double CLabelItemInterface::SumOfKnown(int first, int second) const {
  CNutrientFormatOption request(GetAmount(), label::kLabelFormat, CNutrientFormatOption::kStoredElseComputed);
  const double a = GetNutrientValue(first, request);
  const double b = GetNutrientValue(second, request);
  double result = -1;
  if (a >= 0) result = a;
  // The unknown marker has to be replaced by 0 before adding; otherwise -1 and 0.5 would give -0.5
  // instead of 0.5.
  if (b >= 0) result = (result >= 0 ? result : 0.0) + b;
  return result;
}

double CLabelItemInterface::GetItemSatTransFat() const { return SumOfKnown(18, 21); }

double CLabelItemInterface::GetItemSatTransFatCalories() const { return SumOfKnown(1005, 1015); }

labeloptions::BilingualText CLabelItemInterface::GetJoinedHeadingText(int firstLanguage, int secondLanguage) const {
  labeloptions::BilingualText text(GetHeadingText(firstLanguage));
  if (secondLanguage == 0) return text;
  QString second = GetHeadingText(secondLanguage);
  // A second heading that begins with a line break asks for a line of its own: "Cake" and
  // "\r\nKuchen" become "Cake\nKuchen", with no split mark. Without the break the result is "Cake
  // / Kuchen", marked as split before the separator is added.
  if (second.startsWith(QLatin1String("\r\n"))) {
    second.remove(0, 2);
    text += QStringLiteral("\n");
  } else {
    text.MarkSplit();
    text += QStringLiteral(" / ");
  }
  text += second;
  return text;
}

// ---- CLabelItem ------------------------------------------------------------------------------

CLabelItem::CLabelItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food)
    : CLabelItemInterface(key, yieldKey, type, std::move(food)) {}

// The cast refuses any other class, a proxy included, before the base class copies anything. The
// item's own fields follow only once the base copy has succeeded.
bool CLabelItem::Copy(const CBaseFoodInterface& source) {
  const auto* other = dynamic_cast<const CLabelItem*>(&source);
  if (!other || !CLabelItemInterface::Copy(source)) return false;
  m_languages = other->m_languages;
  m_hideServingSizeGramWeight = other->m_hideServingSizeGramWeight;
  m_overrideRecipeSettings = other->m_overrideRecipeSettings;
  return true;
}

// Both tests run before their results are joined, so the language records are checked even when
// the list item already failed.
bool CLabelItem::IsValid() {
  const bool item = CLabelItemInterface::IsValid();
  const bool languages = m_languages.IsValid();
  return item && languages;
}

// The clone carries the same key, yield key and type, so it stands for the same object. It starts
// without a food and receives its contents from Copy; a failed Copy discards it and returns null.
std::unique_ptr<CLabelItemInterface> CLabelItem::CloneItem() const {
  const ObjectKey key = GetObjectKey();
  auto copy = std::make_unique<CLabelItem>(key.GetKey(), key.GetYieldKey(), key.GetType());
  copy->Initialize();
  if (!copy->Copy(*this)) return nullptr;
  return copy;
}

// An empty text counts as not set, here and in the two serving texts below, so an item cannot
// blank out a text that the option supplies.
QString CLabelItem::GetHeadingText(int language) const {
  QString text = m_languages.GetAlternateHeading(language);
  if (text.isEmpty()) return CLabelItemInterface::GetHeadingText(language);
  return text;
}

QString CLabelItem::GetServingSizeText(int language) const {
  const QString own = m_languages.GetServingSize(language);
  return own.isEmpty() ? CLabelItemInterface::GetServingSizeText(language) : own;
}

QString CLabelItem::GetServingsPerContainerText(int language) const {
  const QString own = m_languages.GetServingsPerContainer(language);
  return own.isEmpty() ? CLabelItemInterface::GetServingsPerContainerText(language) : own;
}

// The two flags are joined by or: the item can hide the weight on its own, but its false does not
// show a weight the option hides.
bool CLabelItem::GetHideServingSizeGramWeight() const {
  return m_hideServingSizeGramWeight || CLabelItemInterface::GetHideServingSizeGramWeight();
}

int CLabelItem::SaveLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{.tag = " CLabelItemInterface::SaveLanguage ",
                                           .catchAll = "Unknown error in SaveLanguage"};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    // The table's key is the item and the language, so every row of the item goes, whatever
    // label key it was stamped with; a stray row would otherwise fail each later insert.
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM LabelItemLanguage WHERE PrimaryKey = ?"),
                                  {itemKey});
    // The delete above removed the rows of every language, so only languages 1 to 3 exist after a
    // save. A further language needs this bound raised, or its row is lost at the next save.
    for (int language = 1; language <= 3; ++language) {
      if (m_languages.IsEmpty(language)) continue;
      // The values are bound by position and must stay in the order of the column list; the item
      // key goes into PrimaryKey.
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO LabelItemLanguage (LabelKey, PrimaryKey, LanguageEnum, ServingSize, "
                         "ServingsPerContainer, AlternateHeading) VALUES (?, ?, ?, ?, ?, ?)"),
          {labelKey, itemKey, language, m_languages.GetServingSize(language),
           m_languages.GetServingsPerContainer(language), m_languages.GetAlternateHeading(language)});
    }
  });
}

int CLabelItem::LoadLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{.tag = " CLabelItemInterface::LoadLanguage ",
                                           .catchAll = "Unknown error in LoadLanguage"};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    // The item's rows, whatever label key they carry. A load writes nothing: it holds no lock of
    // the label, and the label's own save stamps the rows with its key (SaveLanguage).
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT * FROM LabelItemLanguage WHERE PrimaryKey = ? ORDER BY LanguageEnum"), {itemKey});
    // Only languages that have a row are set. Texts already held for another language stay, so
    // loading does not clear the records first.
    for (; !rs->IsEOF(); rs->MoveNext()) {
      short language = -1;
      QString servingSize, servings, heading;
      daxLayer::GetField(rs, QStringLiteral("LanguageEnum"), language, short(-1));
      daxLayer::GetField(rs, QStringLiteral("ServingSize"), servingSize, QString());
      daxLayer::GetField(rs, QStringLiteral("ServingsPerContainer"), servings, QString());
      daxLayer::GetField(rs, QStringLiteral("AlternateHeading"), heading, QString());
      m_languages.SetServingSize(servingSize, language);
      m_languages.SetServingsPerContainer(servings, language);
      m_languages.SetAlternateHeading(heading, language);
    }
    Q_UNUSED(labelKey);
  });
}

// ---- CLabelItemProxy -------------------------------------------------------------------------

CLabelItemProxy::CLabelItemProxy(int key, int yieldKey, int type, CBaseFoodInterface* food)
    : CLabelItemInterface(key, yieldKey, type) {
  // The base constructor takes ownership of a food passed to it, so the food is handed over here
  // instead, as borrowed.
  BorrowFood(food);
}

// The new proxy is built without a food, so whatever it holds comes from Copy alone.
std::unique_ptr<CLabelItemInterface> CLabelItemProxy::CloneItem() const {
  const ObjectKey key = GetObjectKey();
  auto copy = std::make_unique<CLabelItemProxy>(key.GetKey(), key.GetYieldKey(), key.GetType());
  copy->Initialize();
  // The copy holds (and frees) a clone of this item's food.
  if (!copy->Copy(*this)) return nullptr;
  return copy;
}
