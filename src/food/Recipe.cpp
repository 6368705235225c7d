// The recipe object: its members, copies, rows, load and save order, field texts and validity.
#include "food/Recipe.h"

#include <algorithm>

#include "database/DaxLayer.h"
#include "database/PersistError.h"
#include "food/AllergenStatement.h"
#include "food/FoodItemColumns.h"
#include "food/ImportFieldSettings.h"
#include "food/IngredientStatement.h"
#include "food/NutrientFormatOption.h"
#include "food/RecipeItem.h"
#include "labeloptions/LabelOption.h"
#include "util/KeyText.h"
#include "util/NarrowString.h"

namespace {

// A line holds its food's groups unless it holds none of its food (the one rule of
// CFoodlistItem::HoldsNoneOfItsFood): an allergen is declared in any amount, a pinch too.
bool HoldsItsFood(const CFoodlistItem& item) { return item.IsLoaded() && !item.HoldsNoneOfItsFood(); }

// The fallback's type decides the type the column is read as, unless the caller names it: the
// heading level asks for short, where a plain -1 would make it an int.
template <class T>
T Field(const daxLayer::RecordsetPtr& rs, const char* column, T fallback) {
  T value = fallback;
  daxLayer::GetField(rs, QLatin1String(column), value, fallback);
  return value;
}

bool BoolField(const daxLayer::RecordsetPtr& rs, const char* column) { return Field<int>(rs, column, 0) != 0; }
}  // namespace

// The profile is made here because the methods below use Compare without a null test.
CRecipe::CRecipe(int key, int yieldKey, int type) : CFoodlist(key, yieldKey, type), Compare(NewCompareProfile()) {}

CRecipe::~CRecipe() = default;

// Only another recipe can be the source: any other item fails the cast before a member has
// changed. The base copy comes next, and if it fails the members below keep their values.
bool CRecipe::Copy(const CBaseFoodInterface& source) {
  const auto* other = dynamic_cast<const CRecipe*>(&source);
  if (!other || !CFoodlist::Copy(source)) return false;
  if (other == this) return true;
  YieldFactors = other->YieldFactors;
  // Clone gives this recipe a profile of its own, so a later change to one recipe's profile does
  // not reach the other.
  Compare = other->Compare->Clone();
  YieldAdjustment = other->YieldAdjustment;
  UseStaticIngrStmt = other->UseStaticIngrStmt;
  UseStaticAllergenStmt = other->UseStaticAllergenStmt;
  UseStaticAdditionalAllergenStmt = other->UseStaticAdditionalAllergenStmt;
  SelectedHACCPs.Copy(other->SelectedHACCPs);
  Claims = other->Claims;
  PreparationTime = other->PreparationTime;
  CookTime = other->CookTime;
  CookTemperature = other->CookTemperature;
  CookMethod = other->CookMethod;
  PanSize = other->PanSize;
  PreparationInstructions = other->PreparationInstructions;
  return true;
}

// ---- Items -------------------------------------------------------------------------------------

std::unique_ptr<CFoodlistItem> CRecipe::CreateNewItem() {
  // The factory returns the general interface, and the cast tells whether the object is a list
  // line. Until the cast has succeeded, made stays the owner and frees an object of the wrong
  // kind; after release() the returned pointer is the only owner.
  std::unique_ptr<CBaseFoodInterface> made = ItemFactory.CreateNewItem();
  auto* item = dynamic_cast<CFoodlistItem*>(made.get());
  if (!item) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(item);
}

std::unique_ptr<CFoodlistItem> CRecipe::AllocItem(const ObjectKey& key) {
  // The hand-over is the same as in CreateNewItem, except that the key chooses what the factory
  // makes. If that is not a list line, the caller gets nullptr and has to test for it.
  std::unique_ptr<CBaseFoodInterface> made = ItemFactory.AllocItem(key);
  auto* item = dynamic_cast<CFoodlistItem*>(made.get());
  if (!item) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(item);
}

void CRecipe::NormalizeItemQuantityTexts() {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    // A sub-recipe's line keeps its amount: a count of its servings rounded to a kitchen step
    // (8.6957 to 8 1/2) would take a share of it out of the recipe and move the recipe's values
    // per 100 g, where an ingredient's rounding is the amount a cook measures.
    if (item->IsFoodlist()) continue;
    // The work is done on a copy because quantity and measure can both change. An ingredient's 3.3
    // of a stand-alone unit becomes 3.25 and keeps its measure, while a weight may come back in
    // another measure.
    CQuantityMeasure amount = item->GetAmount();
    // An amount that does not come out valid (its new measure missing from the list) is not set
    // back: the line would drop its food for a measure it does not offer.
    if (amount.NormalizeQuantityText()) item->SetAmount(amount);
  }
}

bool CRecipe::AddProperty(std::unique_ptr<CBaseFoodProperty>& property) {
  // The serving has to be added before the base class gets the property, since the pointer is
  // passed by reference and may be taken over there. A null or invalid property goes on untouched,
  // and the base class decides the result.
  if (property && property->IsValid() && !property->HasMeasure(CQuantityMeasure::kServingKey))
    property->AddMeasure(ProgramMadeServing());
  return CFoodlist::AddProperty(property);
}

// ---- Groups --------------------------------------------------------------------------------------

bool CRecipe::IsInGroup(int groupKey) const {
  // The recipe's own mark is enough. Otherwise the first line whose food is in the group ends the
  // search, and a sub-recipe answers for its own lines in the same way.
  if (CBaseFood::IsInGroup(groupKey)) return true;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (HoldsItsFood(*item) && item->GetFood()->IsInGroup(groupKey)) return true;
  }
  return false;
}

// The recipe's own mark does not count here, unlike in IsInGroup. Each food is asked about its
// ingredients in turn, so a group marked only on this recipe gives false.
bool CRecipe::IngredientIsInGroup(int groupKey) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (HoldsItsFood(*item) && item->GetFood()->IngredientIsInGroup(groupKey)) return true;
  }
  return false;
}

// The test is made part by part, not on the recipe as a whole. With group 5 and others {7}, a line
// in 5 alone gives true even when another line is in both 5 and 7; a test of the whole recipe
// would find the 7 and miss it.
bool CRecipe::HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const {
  // The recipe's own marks are one part, each item another.
  auto ownMark = [this](int key) { return CBaseFood::IsInGroup(key); };
  // With an empty list of others, none_of is true and the recipe's own mark alone decides.
  if (ownMark(groupKey) && std::none_of(others.begin(), others.end(), ownMark)) return true;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (HoldsItsFood(*item) && item->GetFood()->HoldsWithoutAnyOf(groupKey, others)) return true;
  }
  return false;
}

// With selfOnly the mark stays on the recipe. Otherwise it is also set on the food of each loaded
// line, even a line whose amount holds none of its food, because the test here is IsLoaded and not
// HoldsItsFood.
void CRecipe::SetGroup(int groupKey, bool member, bool selfOnly) {
  CBaseFood::SetGroup(groupKey, member);
  if (selfOnly) return;
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    if (!item->IsLoaded()) continue;
    // A sub-recipe gets the call with selfOnly false, so the mark goes on down into its own lines.
    if (auto* recipe = dynamic_cast<CRecipe*>(item->GetFood()))
      recipe->SetGroup(groupKey, member, false);
    else
      item->GetFood()->SetGroup(groupKey, member);
  }
}

namespace {

// The food of each loaded line that is an item of the database.
template <class Visit>
void ForEachLineFood(const CRecipe& recipe, Visit&& visit) {
  // Only the direct lines are walked: a sub-recipe is visited as one food and its lines are not
  // entered. A food that stands on two lines is visited twice, so a visitor has to cope with
  // repeats.
  for (int i = 0; i < recipe.GetItemCount(); ++i) {
    const CFoodlistItem* item = recipe.GetItem(i);
    if (!item->IsLoaded()) continue;
    if (auto* food = dynamic_cast<CBaseFood*>(item->GetFood()); food && food->GetKey() >= 1) visit(*food);
  }
}

}  // namespace

// A line's food is another item, read when the recipe was: its allergens are written only where
// they were changed here, so that what another user or run saved of the others stays.
int CRecipe::SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  // The recipe's own groups are written first, and an error there returns before any line's food
  // is touched.
  if (const int result = CBaseFood::SaveAllGroups(conn, errorText)) return result;
  int result = 0;
  ForEachLineFood(*this, [&](CBaseFood& food) {
    // The walk cannot be broken off, so this test skips the remaining foods after a failure and
    // keeps the first error code as the result.
    if (result == 0) result = food.SaveChangedAllergens(conn, errorText);
  });
  return result;
}

std::vector<std::pair<int, int>> CRecipe::OtherItemsItsSaveWrites() const {
  // The pairs are item key and object type, for the foods that SaveAllGroups has changed allergens
  // to write for. The recipe itself is not among them.
  std::vector<std::pair<int, int>> items;
  ForEachLineFood(*this, [&](const CBaseFood& food) {
    const bool listed =
        std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.first == food.GetKey(); });
    // A food enters the list only when it has changes, so if the first line of a key has none, a
    // later line of the same key is still looked at.
    if (!listed && !food.ChangedAllergens().isEmpty()) items.emplace_back(food.GetKey(), food.GetObjectType());
  });
  return items;
}

void CRecipe::NoteOthersStored() {
  // The walk is the one SaveAllGroups uses, so the foods told here are the foods offered for
  // saving there; those without a change are told too.
  ForEachLineFood(*this, [](CBaseFood& food) { food.NoteGroupsStored(); });
}

// ---- Compare profile -------------------------------------------------------------------------------

double CRecipe::GetCompareValue(int nutrientKey, int* flags) const {
  // The caller's flags are only read, and a null pointer stands for 1, the value that the shorter
  // overload passes.
  return Compare->GetValue(nutrientKey, flags ? *flags : 1);
}

double CRecipe::GetCompareValue(int nutrientKey) const { return Compare->GetValue(nutrientKey, 1); }

bool CRecipe::GetCompareKind(int& kind) const {
  // The kind is handed out even when the result is false, so a caller has to test the result
  // before using it.
  kind = Compare->GetKind();
  return kind == 1 || kind == 2;
}

// ---- Stored values ------------------------------------------------------------------------------------

bool CRecipe::HasStoredValue(int key) const { return GetNutrientList() && GetNutrientList()->HasValue(key); }
// Without a nutrient list the answer is -1.0, the mark of no value, so a caller has to tell it
// from a stored 0.0.
double CRecipe::GetStoredValue(int key) const { return GetNutrientList() ? GetNutrientList()->GetAmount(key) : -1.0; }
bool CRecipe::RemoveStoredValue(int key) { return GetNutrientList() && GetNutrientList()->Remove(key); }
bool CRecipe::PutStoredValue(int key, double amount) {
  return GetNutrientList() && GetNutrientList()->SetNutrientValue(key, amount);
}
// Nothing is returned, so a caller does not learn that a recipe without a nutrient list was left
// as it was.
void CRecipe::ScaleStoredValues(double factor) {
  if (GetNutrientList()) GetNutrientList()->Scale(factor);
}

// ---- Statements -------------------------------------------------------------------------------------

QString IngredientStatementTextOf(const CBaseFoodInterface& item, int language, bool upper, bool lessThanTwoPercent) {
  // The general interface has no parameter for lessThanTwoPercent, so a recipe is picked out to
  // receive it; for any other item the flag is dropped.
  if (const auto* recipe = dynamic_cast<const CRecipe*>(&item))
    return recipe->GetIngredientStatementText(language, upper, lessThanTwoPercent);
  return item.GetIngredientStatementText(language, upper);
}

QString CRecipe::GetIngredientStatementText(int language, bool upper) const {
  return GetIngredientStatementText(language, upper, false);
}

QString CRecipe::GetIngredientStatementText(int language, bool upper, bool lessThanTwoPercent) const {
  // A static statement is the stored text, so lessThanTwoPercent has no effect on it.
  if (UseStaticIngrStmt) return CBaseFood::GetIngredientStatementText(language, upper);
  CIngredientStatement statement;
  // The statement is built anew from the recipe on each call, so a change to the lines shows the
  // next time the text is asked for.
  statement.Build(*this, language, upper);
  return GetIngredientStatementDynamicText(statement, language, upper, lessThanTwoPercent);
}

QString CRecipe::GetAllergenStatementText(int language, bool upper) const {
  // A stored text is the main statement, optionally followed by "|" and the additional one.
  if (UseStaticAllergenStmt && UseStaticAdditionalAllergenStmt)
    return CBaseFood::GetAllergenStatementText(language, upper);
  // As soon as one of the two statements is generated, both come from here, and the static one is
  // cut out of the stored text.
  const AllergenStatementTexts texts = GetAllergenStatements(language, upper, upper);
  // The result has the form of a stored text: "A" and "B" give "A|B", and an empty second
  // statement leaves "A" without a bar.
  return texts.mayContain.isEmpty() ? texts.contains : texts.contains + QLatin1Char('|') + texts.mayContain;
}

AllergenStatementTexts CRecipe::GetAllergenStatements(int language, bool upperContains, bool upperMayContain) const {
  // A stored text is the main statement, optionally followed by "|" and the additional one;
  // without "|" it is the main statement, or the additional one where only that is static.
  const QString stored = CBaseFood::GetAllergenStatementText(language, false);
  // Only the first bar divides the text. For "A|B" the index is 1, so left(1) is "A" and mid(2) is
  // "B"; a further bar would stay in the second part.
  const int bar = stored.indexOf(QLatin1Char('|'));
  // The stored text is fetched in its own case above, because the two halves may be asked for in
  // different cases.
  const auto cased = [](const QString& text, bool upper) { return upper ? text.toUpper() : text; };
  const CAllergenStatement generated(*this);
  // Without a label option the country is 0. It is passed on for the main statement only.
  const int country = GetLabelOption() ? GetLabelOption()->GetCountry() : 0;
  AllergenStatementTexts texts;
  // Where only this statement is static, whatever the stored text has after the bar is left out
  // and the additional statement is generated.
  if (UseStaticAllergenStmt)
    texts.contains = cased(bar < 0 ? stored : stored.left(bar), upperContains);
  else
    texts.contains = generated.GetContainsText(language, true, upperContains, country);
  if (UseStaticAdditionalAllergenStmt) {
    // Where both are static, a text without "|" holds no additional statement.
    if (bar >= 0)
      texts.mayContain = cased(stored.mid(bar + 1), upperMayContain);
    else if (!UseStaticAllergenStmt)
      texts.mayContain = cased(stored, upperMayContain);
  } else {
    texts.mayContain = generated.GetMayContainText(language, true, upperMayContain);
  }
  return texts;
}

// ---- Validity and field texts ---------------------------------------------------------------------------

bool CRecipe::IsValid() {
  // The next two checks run only while the recipe is still valid, the later ones in any case, and
  // each failure replaces the error text. With a bad compare profile and bad claims, the message
  // names the claims.
  bool valid = CFoodlist::IsValid();
  if (valid && !Compare->IsValid()) {
    ErrorTextRef() = QStringLiteral("CCompare is invalid");
    valid = false;
  }
  if (valid && !YieldAdjustment.IsValid()) {
    ErrorTextRef() = QStringLiteral("CYieldAdjustment is invalid");
    valid = false;
  }
  const int servingType = GetServingSizeType();
  if (servingType < 1 || servingType > 3) {
    ErrorTextRef() = QStringLiteral("GetServingSizeType is invalid");
    valid = false;
  }
  if (!SelectedHACCPs.IsValid()) {
    ErrorTextRef() = QStringLiteral("m_SelectedHACCPsList is invalid");
    valid = false;
  }
  if (!Claims.IsValid()) {
    ErrorTextRef() = QStringLiteral("m_NutrientContentClaims is invalid");
    valid = false;
  }
  if (!GetAllergenStatementInfo().IsValid()) {
    ErrorTextRef() = QStringLiteral("m_AllergenStatementInfo is invalid");
    valid = false;
  }
  // A recipe's cost is always computed from its items.
  if (GetStoredValue(nutrientKeys::Cost) >= 0.0) RemoveStoredValue(nutrientKeys::Cost);
  return valid;
}

bool CRecipe::SetFieldFromText(int fieldKey, const QString& rawText, const CImportFieldSettings& settings,
                               QString& errorText) {
  // The text is unqualified once, here, and the cases below work on the result. True means the
  // field was dealt with, which includes columns that change nothing.
  const QString text = UnqualifyText(settings, rawText);
  switch (fieldKey) {
    case 11000:
      // This column is accepted and ignored, so an import that has it goes on without an error.
      return true;
    case 11004:
    case 11005:
    case 11006:
      // Subtracting 11003 turns the keys 11004, 11005 and 11006 into the text numbers 1, 2 and 3.
      // The reading of the stored text and the writing of the new one have to use the same number.
      GetAllergenStatementInfo().SetText(
          CAllergenStatementInfo::TextKeepingStoredCase(text, GetAllergenStatementInfo().GetText(fieldKey - 11003)),
          fieldKey - 11003);
      return true;
    // ReadFlagText sets the member itself when it can read the text, so only a text that is
    // neither blank nor a flag reaches the error.
    case 11007:
      // An empty column says nothing: the recipe keeps its flag.
      if (IsBlankText(text) || ReadFlagText(text, UseStaticAllergenStmt)) return true;
      errorText = QStringLiteral(
                      "\"%1\": Field Allergen Stmts are User Defined is not a valid boolean value. Must be T "
                      "or F")
                      .arg(text);
      return false;
    case 11023:
      CookTime = text;
      return true;
    case 11024:
      PreparationTime = text;
      return true;
    case 11025:
      CookTemperature = text;
      return true;
    case 11026:
      CookMethod = text;
      return true;
    case 11027:
      PanSize = text;
      return true;
    case 11028:
      PreparationInstructions = text;
      return true;
    case 11029:
      if (IsBlankText(text) || ReadFlagText(text, UseStaticAdditionalAllergenStmt)) return true;
      errorText = QStringLiteral(
                      "\"%1\": Field Additional Allergen Stmts are User Defined is not a valid boolean value. Must "
                      "be T or F")
                      .arg(text);
      return false;
    // The keys do not rise with the serving size number: 13001 is 1, 13007 is 2 and 13005 is 3. A
    // recipe without a label option drops the text and still reports success.
    case 13001:
    case 13007:
    case 13005:
      if (CLabelOption* option = GetLabelOption())
        option->SetServingSizeText(text, fieldKey == 13001 ? 1 : (fieldKey == 13007 ? 2 : 3));
      return true;
    // These are the servings per container for the same three numbers: 13002 is 1, 13008 is 2 and
    // 13006 is 3.
    case 13002:
    case 13008:
    case 13006:
      if (CLabelOption* option = GetLabelOption())
        option->SetServingsPerContainerText(text, fieldKey == 13002 ? 1 : (fieldKey == 13008 ? 2 : 3));
      return true;
    default:
      // The qualifier is already off the text, so the base class gets settings without one and
      // cannot strip it a second time. The other two settings pass through unchanged.
      return CFoodlist::SetFieldFromText(
          fieldKey, text, CImportFieldSettings{QString(), settings.ProtectTarqNutrients, settings.NewItems}, errorText);
  }
}

// ---- Rows ----------------------------------------------------------------------------------------------

QString CRecipe::GetItemSelectSQL() const {
  return QStringLiteral("SELECT * FROM RecipeItem WHERE RecipeKey = ? ORDER BY DisplayOrder");
}

// Each column here has its partner in WriteHeaderFields. A field added to only one of them would
// be lost between a save and the next load.
void CRecipe::ReadHeaderFields(const daxLayer::RecordsetPtr& rs) {
  SelectedHACCPs.SetHeadingLevel(Field<short>(rs, "HACCPHeadingLevel", -1));
  UseStaticIngrStmt = BoolField(rs, "UseStaticIngrStmt");
  UseStaticAllergenStmt = BoolField(rs, "UseStaticAllergenStmt");
  UseStaticAdditionalAllergenStmt = BoolField(rs, "UseStaticAdditionalAllergenStmt");
  Claims.SetHasSpecialProcessing(BoolField(rs, "HasSpecialProcessing"));
  Claims.SetReferenceRecipeKey(Field<int>(rs, "ReferenceAmtRecipeKey", -1));
  PreparationTime = Field<QString>(rs, "PreparationTime", QString());
  CookTime = Field<QString>(rs, "CookTime", QString());
  CookTemperature = Field<QString>(rs, "CookTemperature", QString());
  CookMethod = Field<QString>(rs, "CookMethod", QString());
  PanSize = Field<QString>(rs, "PanSize", QString());
  PreparationInstructions = Field<QString>(rs, "PreparationInstructions", QString());
}

// Flags are written as 1 or 0, and BoolField takes any number but 0 as true when it reads them
// back.
void CRecipe::WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const {
  rs->SetValue(QStringLiteral("HACCPHeadingLevel"), SelectedHACCPs.GetHeadingLevel());
  rs->SetValue(QStringLiteral("UseStaticIngrStmt"), UseStaticIngrStmt ? 1 : 0);
  rs->SetValue(QStringLiteral("UseStaticAllergenStmt"), UseStaticAllergenStmt ? 1 : 0);
  rs->SetValue(QStringLiteral("UseStaticAdditionalAllergenStmt"), UseStaticAdditionalAllergenStmt ? 1 : 0);
  rs->SetValue(QStringLiteral("HasSpecialProcessing"), Claims.GetHasSpecialProcessing() ? 1 : 0);
  rs->SetValue(QStringLiteral("ReferenceAmtRecipeKey"), Claims.GetReferenceRecipeKey());
  rs->SetValue(QStringLiteral("PreparationTime"), PreparationTime);
  rs->SetValue(QStringLiteral("CookTime"), CookTime);
  rs->SetValue(QStringLiteral("CookTemperature"), CookTemperature);
  rs->SetValue(QStringLiteral("CookMethod"), CookMethod);
  rs->SetValue(QStringLiteral("PanSize"), PanSize);
  rs->SetValue(QStringLiteral("PreparationInstructions"), PreparationInstructions);
}

void CRecipe::ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) {
  ReadFoodItemColumns(rs, item);
  item.SetItemKey(Field<int>(rs, "RecipeItemKey", -1));
  const int style = Field<int>(rs, "IngredientStatementStyle", -1);
  // A missing style (-1) and a stored 0 both become 2. The line holds 2 from then on, so the next
  // save writes 2 into its row.
  item.SetIngredientStatementStyle(style == -1 || style == 0 ? 2 : style);
}

void CRecipe::WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const {
  rs->SetValue(QStringLiteral("RecipeItemKey"), item.GetItemKey());
  // The key is the recipe's own at the time of writing, so the lines of a recipe whose key has
  // changed are stored under the new one.
  rs->SetValue(QStringLiteral("RecipeKey"), GetKey());
  WriteFoodItemColumns(rs, item);
  rs->SetValue(QStringLiteral("IngredientStatementStyle"), item.GetIngredientStatementStyle());
}

int CRecipe::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                        CIProgressDisplay* progress) {
  // Each step returns its nonzero code at once and the later ones do not run. After a failure the
  // recipe is only partly filled and must not be used as a loaded one.
  if (const int result = CBaseFood::LoadFromDB(amount, conn, errorText, progress)) return result;
  // The list load writes its message to a separate string, which is appended on failure, so a text
  // already in errorText is kept.
  QString listError;
  if (const int result = CFoodlist::LoadFromDB(amount, conn, listError, progress)) {
    errorText += listError;
    return result;
  }
  if (const int result = YieldAdjustment.LoadFromDB2(conn, GetKey(), errorText)) return result;
  if (const int result = SelectedHACCPs.LoadHACCPs(conn, GetKey(), errorText)) return result;
  if (const int result = Claims.LoadClaims(conn, *this, errorText, progress)) return result;
  if (const int result = GetAllergenStatementInfo().LoadFromDB(conn, GetKey(), errorText)) return result;
  SortByDisplayOrder(true);
  // The calculation comes last, when the lines are in display order and the yield adjustment has
  // been read.
  Recalculate();
  return 0;
}

int CRecipe::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  // The check stands before the persist boundary, so an invalid recipe returns 1 with nothing
  // written.
  if (!IsValid()) {
    errorText += QStringLiteral("Invalid Recipe - ") + GetErrorText();
    return 1;
  }
  const daxLayer::PersistBoundary boundary{.tag = " CRecipe::SaveToDB ", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&]() -> int {
    // The base save goes first, and the later steps ask for GetKey() only when they run, so a key
    // set during this step reaches the rows that refer to the recipe.
    if (const int result = CBaseFood::SaveToDB(conn, errorText, mode)) return result;
    // This step also writes changed allergens of the lines' foods, which are other items of the
    // database; OtherItemsItsSaveWrites tells which ones.
    if (const int result = SaveAllGroups(conn, errorText)) return result;
    if (const int result = CFoodlist::SaveToDB(conn, errorText, mode)) return result;
    if (const int result = YieldAdjustment.SaveToDB(conn, GetKey(), errorText)) return result;
    if (const int result = SaveKeywords(conn, errorText, mode)) return result;
    if (const int result = SelectedHACCPs.SaveHACCPs(conn, GetKey(), errorText)) return result;
    if (const int result = Claims.SaveClaims(conn, *this, errorText)) return result;
    return GetAllergenStatementInfo().SaveToDB(conn, GetKey(), errorText);
  });
}
