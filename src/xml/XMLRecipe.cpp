/*
 * Turns a CRecipe into attributes and child nodes of a CXMLDataNode and fills a CRecipe from such
 * a node. WriteToNode and ReadFromNode let CXMLBaseFood handle the common part first, then pass
 * node and recipe to a helper for each larger section. Reading depends on its order: nutrient data
 * comes before the yield adjustments, which ask about stored values, and the reference recipe is
 * loaded before the claims, which look up its values. A refused yield adjustment or recipe line
 * fails the whole recipe, while an unresolved HACCP point or an incomplete claim is only left out.
 */
#include "xml/XMLRecipe.h"

#include <climits>
#include <memory>

#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/Product.h"
#include "util/NumberText.h"
#include "xml/XMLDataNode.h"

const char* const CXMLRecipe::kOverriddenValueQuestion =
    "The value for \"%1\" has also been overridden, the yield adjustment will not have any effect.\n\nChoose Ok "
    "to clear the override value and proceed.\nTo edit the override value choose Cancel and go to Recipe->Edit "
    "Recipe->Nutrients. ";

namespace {

// The position in this table is the recipe's yield type number: moisture 0, fat 1, processing 2.
// WriteYieldAdjustments indexes the table and ReadYieldAdjustment searches it, so a new order or
// spelling would change how existing files are read.
const char* const kYieldTypes[] = {"moisture", "fat", "processing"};
// The position is the value of CYield::GetClass() in the same way: loss 0, target 1, gain 2.
const char* const kYieldOperations[] = {"loss", "target", "gain"};
// The nutrient whose overridden value a moisture (0) or fat (1) adjustment would not change.
int AdjustedNutrientKey(int type) { return type == 0 ? 23 : 17; }

// The parameter is a reference to an array of exactly three texts, so a table of another length
// does not compile and the loop bound stays right. Case is ignored: "Fat" finds entry 1 of the
// yield types.
int IndexOfText(const QString& text, const char* const (&texts)[3]) {
  for (int i = 0; i < 3; ++i)
    if (text.compare(QLatin1String(texts[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

bool CXMLRecipe::IsItemOfType(const CBaseFoodInterface& item) const {
  return dynamic_cast<const CRecipe*>(&item) != nullptr;
}

// ---- Writing ---------------------------------------------------------------------------------------

bool CXMLRecipe::WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) {
  // An item that is no recipe is refused before anything is added to the element.
  auto* recipe = dynamic_cast<CRecipe*>(&item);
  if (!recipe) return false;
  CXMLBaseFood::WriteToNode(element, item);
  WriteAllergenStatements(element, *recipe);
  WriteNutrientData(element, item);
  // Only a valid recipe gets its yield adjustments written; the sections after this one are
  // written for an invalid recipe too.
  if (recipe->IsValid()) WriteYieldAdjustments(element, *recipe);
  // The result is not used: when the HACCP trees cannot be loaded, the recipe is written without a
  // HACCPData element and the export goes on.
  WriteHACCPData(element, *recipe);
  WriteClaims(element, *recipe);
  element.SetAttribute(QStringLiteral("useStaticIngrStmt"), recipe->GetUseStaticIngrStmt());
  element.SetAttribute(QStringLiteral("useStaticAllergenStmt"), recipe->GetUseStaticAllergenStmt());
  element.SetAttribute(QStringLiteral("useStaticAdditionalAllergenStmt"), recipe->GetUseStaticAdditionalAllergenStmt());
  element.SetAttribute(QStringLiteral("HasSpecialProcessing"), recipe->GetHasSpecialProcessing());
  element.SetAttribute(QStringLiteral("ReferenceAmtRecipeKey"), recipe->GetReferenceAmtRecipeKey());
  element.SetAttribute(QStringLiteral("HACCPHeadingLevel"), recipe->GetHACCPHeadingLevel());
  element.SetAttribute(QStringLiteral("PreparationTime"), recipe->GetPreparationTime());
  element.SetAttribute(QStringLiteral("CookTime"), recipe->GetCookTime());
  element.SetAttribute(QStringLiteral("CookTemperature"), recipe->GetCookTemperature());
  element.SetAttribute(QStringLiteral("CookMethod"), recipe->GetCookMethod());
  element.SetAttribute(QStringLiteral("PanSize"), recipe->GetPanSize());
  // An empty text adds no element. CDATA lets characters such as < and & stand in the instructions
  // as they were typed.
  if (!recipe->GetPreparationInstructions().isEmpty()) {
    CXMLDataNode* instructions = element.AddChild(QStringLiteral("PreparationInstructions"));
    instructions->SetText(recipe->GetPreparationInstructions());
    instructions->SetCData(true);
  }
  WriteRecipeItems(element, *recipe);
  return true;
}

void CXMLRecipe::WriteAllergenStatements(CXMLDataNode& element, CRecipe& recipe) {
  // The stored texts as the user wrote them: the case a display preference gives them is the
  // reading program's to apply.
  for (int language = 1; language <= 3; ++language) {
    // A language without a text gets its node as well. ReadAllergenStatements accepts the same
    // numbers, 1 to 3.
    CXMLDataNode* node = element.AddChild(QStringLiteral("AllergenStmt"));
    node->SetAttribute(QStringLiteral("languageEnum"), language);
    node->SetAttribute(QStringLiteral("AllergenStmtText"), recipe.GetAllergenStatementInfo().GetText(language, false));
  }
}

bool CXMLRecipe::WriteNutrientData(CXMLDataNode& element, CBaseFoodInterface& item) {
  auto* recipe = dynamic_cast<CRecipe*>(&item);
  if (!recipe) return false;
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const CNutrientInfo nutrient = GetNutrientInfoAt(i);
    const int key = nutrient.GetNutrientKey();
    if (nutrient.IsCalculated() || !recipe->HasStoredValue(key)) continue;
    const double value = recipe->GetStoredValue(key);
    // A stored 0 is written and a negative value is not, so a nutrient at zero stays distinct in
    // the file from one without a value.
    if (value < 0.0) continue;
    CXMLDataNode* data = element.AddChild(QStringLiteral("nutrientData"));
    data->SetAttribute(QStringLiteral("nutrientId"), key);
    data->SetAttribute(QStringLiteral("value"), value);
    // The file defines the user nutrients that recipes use as well.
    NoteUserNutrient(key);
  }
  return true;
}

void CXMLRecipe::WriteYieldAdjustments(CXMLDataNode& element, CRecipe& recipe) {
  const CYieldAdjustment adjustments = recipe.GetYieldAdjustmentCopy();
  // The nodes go out as fat, moisture, processing, and ReadFromNode applies them in the order it
  // finds them.
  for (const int type : {1, 0, 2}) {
    const CYield* yield = adjustments.GetYield(type);
    // The class indexes kYieldOperations below, so the range test keeps that index within the
    // table's three entries.
    if (!yield || !yield->IsSet() || yield->GetClass() < 0 || yield->GetClass() > 2) continue;
    CXMLDataNode* node = element.AddChild(QStringLiteral("YieldAdjustment"));
    node->SetAttribute(QStringLiteral("yieldType"), kYieldTypes[type]);
    node->SetAttribute(QStringLiteral("yieldAmount"), yield->GetValue());
    node->SetAttribute(QStringLiteral("yieldUnit"), yield->GetMeasure());
    node->SetAttribute(QStringLiteral("yieldOperation"), kYieldOperations[yield->GetClass()]);
  }
}

void CXMLRecipe::WriteClaims(CXMLDataNode& element, CRecipe& recipe) {
  // The element is written also without entries, so that readers find the place.
  CXMLDataNode* data = element.AddChild(QStringLiteral("NCCData"));
  const CNutrientContentClaims& claims = recipe.GetNutrientContentClaims();
  for (int i = 0; i < CNutrientContentClaims::kClaimNutrientCount; ++i) {
    const int key = CNutrientContentClaims::GetClaimNutrientKey(i);
    ContentClaimEntry claim;
    // A claim id of 0 counts as no claim, so such a nutrient gets no entry.
    if (!claims.GetClaim(key, claim) || claim.ContentClaimId == 0) continue;
    CXMLDataNode* entry = data->AddChild(QStringLiteral("NCCEntry"));
    entry->SetAttribute(QStringLiteral("nutrientId"), key);
    entry->SetAttribute(QStringLiteral("claimId"), claim.ContentClaimId);
    entry->SetAttribute(QStringLiteral("selected"), claim.ShowClaim);
    // -1 stands for "the reference recipe's own value", which the reading side looks up anew.
    const double amount = claim.ReferenceAmount;
    // With a reference value of 140, an amount of 140 is written as -1 and an amount of 120 as
    // 120. The comparison is exact, so an amount that differs only slightly goes out as an
    // override.
    entry->SetAttribute(QStringLiteral("override"), amount == claims.GetReferenceValue(key) ? -1.0 : amount);
  }
}

void CXMLRecipe::ReadClaims(CXMLDataNode& element, CRecipe& recipe) {
  // Without the NCCData element the recipe's claims stay as they are.
  const CXMLDataNode* data = element.FindChild(QStringLiteral("NCCData"));
  if (!data) return;
  CNutrientContentClaims& claims = recipe.GetNutrientContentClaims();
  for (const CXMLDataNode* entry : data->FindChildren(QStringLiteral("NCCEntry"))) {
    int key = -1;
    int claimId = 0;
    bool selected = false;
    double amount = -1.0;
    if (!entry->GetAttribute(QStringLiteral("nutrientId"), key) ||
        !entry->GetAttribute(QStringLiteral("claimId"), claimId) ||
        !entry->GetAttribute(QStringLiteral("selected"), selected) ||
        !entry->GetAttribute(QStringLiteral("override"), amount))
      continue;
    // The value comes from the reference recipe that ReadFromNode has loaded by now. If the file
    // says -1 and that recipe now gives 150, the amount becomes 150, whatever it was at the time
    // of writing.
    if (amount == -1.0) amount = claims.GetReferenceValue(key);
    claims.SetClaimId(key, claimId);
    claims.SetShowClaim(key, selected);
    claims.SetReferenceAmount(key, amount);
  }
}

void CXMLRecipe::WriteRecipeItems(CXMLDataNode& element, CRecipe& recipe) {
  for (int i = 0; i < recipe.GetItemCount(); ++i) {
    const CFoodlistItem* item = recipe.GetItem(i);
    if (!item) continue;
    CXMLDataNode* node = element.AddChild(QStringLiteral("RecipeItem"));
    node->SetAttribute(QStringLiteral("ItemName"), item->GetName(NameKindName));
    node->SetAttribute(QStringLiteral("itemKey"), item->GetKey());
    node->SetAttribute(QStringLiteral("itemYieldKey"), item->GetYieldKey());
    const CQuantityMeasure amount = item->GetAmount();
    node->SetAttribute(QStringLiteral("itemQuantity"), amount.GetQuantity());
    node->SetAttribute(QStringLiteral("itemMeasureKey"), amount.GetMeasureKey());
    // The typed text goes beside the number, not in its place: ReadRecipeItems needs both to
    // compare them.
    if (amount.GetQuantityValue().HasText()) {
      const QString text = amount.GetQuantityValue().GetText();
      if (!text.isEmpty()) node->SetAttribute(QStringLiteral("itemQuantityText"), text);
    }
    node->SetAttribute(QStringLiteral("itemTarqCode"), item->GetTarqCode());
    node->SetAttribute(QStringLiteral("itemDataType"), item->GetKeyType());
    node->SetAttribute(QStringLiteral("itemDisplayOrder"), item->GetDisplayOrder());
    node->SetAttribute(QStringLiteral("itemIngrStmtStyle"), item->GetIngredientStatementStyle());
    node->SetAttribute(QStringLiteral("itemMemo"), item->GetNote());
  }
}

// ---- Reading ---------------------------------------------------------------------------------------

bool CXMLRecipe::ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  auto* recipe = dynamic_cast<CRecipe*>(&item);
  if (!recipe) return false;
  // The result is only kept here and tested near the end, so a failure in the common part does not
  // stop the other sections from being read and adding their own errors.
  const bool baseRead = CXMLBaseFood::ReadFromNode(element, item, errorText);
  ReadAllergenStatements(element, *recipe);
  for (CXMLDataNode* data : element.FindChildren(QStringLiteral("nutrientData"))) ReadNutrientData(*data, item);
  bool flag = false;
  // Each setter runs only if its attribute could be read, so a record without the attribute leaves
  // the recipe's value alone. This holds for the flags and the texts below as well.
  if (element.GetAttribute(QStringLiteral("useStaticIngrStmt"), flag)) recipe->SetUseStaticIngrStmt(flag);
  if (element.GetAttribute(QStringLiteral("useStaticAllergenStmt"), flag)) recipe->SetUseStaticAllergenStmt(flag);
  if (element.GetAttribute(QStringLiteral("useStaticAdditionalAllergenStmt"), flag))
    recipe->SetUseStaticAdditionalAllergenStmt(flag);
  if (element.GetAttribute(QStringLiteral("HasSpecialProcessing"), flag)) recipe->SetHasSpecialProcessing(flag);
  int number = 0;
  if (element.GetAttribute(QStringLiteral("ReferenceAmtRecipeKey"), number)) {
    CNutrientContentClaims& claims = recipe->GetNutrientContentClaims();
    daxLayer::ConnectionPtr conn;
    recipe->SetReferenceAmtRecipeKey(number);
    QString loadError;
    // A key of -1 means no reference recipe. For another key, a missing connection or a failed
    // load shows a warning and falls back to -1 with the reference values cleared; the recipe
    // itself is still read.
    if (number != -1 && (!GetConnection(conn) || !claims.LoadReferenceRecipe(conn, loadError, nullptr))) {
      platform::ShowMessage(QStringLiteral("Failed to load reference recipe with key: %1").arg(number),
                            platform::PromptIcon::Warning);
      recipe->SetReferenceAmtRecipeKey(-1);
      claims.TakeReferenceValues(nullptr);
    } else if (number == -1) {
      claims.TakeReferenceValues(nullptr);
    }
    // Runs for a loaded, a failed and an absent reference alike, and has to stay ahead of
    // ReadClaims, which sets the amounts the file gives.
    claims.ResetReferenceAmounts();
  }
  // The level is kept as a short, -1 for none.
  if (GetRangedAttribute(element, "HACCPHeadingLevel", number, -1, 32767)) recipe->SetHACCPHeadingLevel(number);
  QString text;
  if (element.GetAttribute(QStringLiteral("PreparationTime"), text)) recipe->SetPreparationTime(text);
  if (element.GetAttribute(QStringLiteral("CookTime"), text)) recipe->SetCookTime(text);
  if (element.GetAttribute(QStringLiteral("CookTemperature"), text)) recipe->SetCookTemperature(text);
  if (element.GetAttribute(QStringLiteral("CookMethod"), text)) recipe->SetCookMethod(text);
  if (element.GetAttribute(QStringLiteral("PanSize"), text)) recipe->SetPanSize(text);
  if (const CXMLDataNode* instructions = element.FindChild(QStringLiteral("PreparationInstructions")))
    recipe->SetPreparationInstructions(instructions->GetText());
  for (CXMLDataNode* adjustment : element.FindChildren(QStringLiteral("YieldAdjustment"))) {
    // The first refused adjustment ends the reading, so claims and recipe lines are not reached.
    // An adjustment the user cancels returns 0 and does not count as refused.
    if (ReadYieldAdjustment(*adjustment, *recipe) != 0) {
      errorText += QStringLiteral("Bad yield adjustment data: ") + ElementText(*adjustment);
      return false;
    }
  }
  if (const CXMLDataNode* haccps = element.FindChild(QStringLiteral("HACCPData")))
    for (CXMLDataNode* point : haccps->FindChildren(QStringLiteral("HACCP"))) ReadHACCPPath(*point, *recipe, errorText);
  ReadClaims(element, *recipe);
  if (!ReadRecipeItems(element, *recipe, errorText)) return false;
  if (!baseRead) return false;
  // Validity is judged last, when the lines and the other sections are in the recipe.
  if (recipe->IsValid()) return true;
  errorText += recipe->GetErrorText();
  return false;
}

void CXMLRecipe::ReadAllergenStatements(CXMLDataNode& element, CRecipe& recipe) {
  daxLayer::ConnectionPtr conn;
  const std::vector<CXMLDataNode*> nodes = element.FindChildren(QStringLiteral("AllergenStmt"));
  // An update record without statements leaves them as they are.
  if (!GetConnection(conn) || nodes.empty()) return;
  // The set starts new and is handed over whole at the end. The recipe's present text for a
  // language serves only to restore the case of a text the file gives, and is not copied for a
  // language the file leaves out.
  CAllergenStatementInfo statements;
  for (const CXMLDataNode* node : nodes) {
    int language = -1;
    node->GetAttribute(QStringLiteral("languageEnum"), language);
    // A node without a language is passed over silently, while one with a number such as 4 is also
    // noted in the log.
    if (language < 1 || language > 3) {
      if (node->HasAttribute(QStringLiteral("languageEnum")))
        NoteElementNotRead(*node, QStringLiteral("is in no language of the program (1 to 3)"));
      continue;
    }
    // A file of an earlier release may hold a text in the case its display preference gave it.
    statements.SetText(
        CAllergenStatementInfo::TextKeepingStoredCase(node->GetAttribute(QStringLiteral("AllergenStmtText")),
                                                      recipe.GetAllergenStatementInfo().GetText(language)),
        language);
  }
  recipe.SetAllergenStatementInfo(statements);
}

int CXMLRecipe::ReadYieldAdjustment(CXMLDataNode& adjustment, CRecipe& recipe) {
  QString typeText;
  double amount = 0.0;
  int unit = 0;
  QString operationText;
  // Code 4 is returned when one of the four attributes is missing or the amount is out of range,
  // before the user is asked anything.
  if (!adjustment.GetAttribute(QStringLiteral("yieldType"), typeText) ||
      !GetRangedAttribute(adjustment, "yieldAmount", amount, 0.0, kLargestNumber) ||
      !adjustment.GetAttribute(QStringLiteral("yieldUnit"), unit) ||
      !adjustment.GetAttribute(QStringLiteral("yieldOperation"), operationText))
    return 4;
  // A word outside the tables becomes -1 and goes on to SetYieldAdjustment, whose return code then
  // decides.
  const int type = IndexOfText(typeText, kYieldTypes);
  const int operation = IndexOfText(operationText, kYieldOperations);
  if (unit == 0) unit = CYield::kPercent;
  bool clearOverride = false;
  // Only moisture and fat have a nutrient whose stored value can stand in the way; a processing
  // adjustment goes through without a question.
  if ((type == 0 || type == 1) && recipe.HasStoredValue(AdjustedNutrientKey(type))) {
    const QString name = GetNutrientInfo(AdjustedNutrientKey(type)).GetName();
    // Yes applies the adjustment and clears the stored value, No applies it and keeps the value,
    // and any other answer leaves the adjustment out but reports success, so that the import
    // continues.
    switch (platform::AskYesNoCancel(QString::fromUtf8(kOverriddenValueQuestion).arg(name),
                                     platform::PromptAnswer::Cancel)) {
      case platform::PromptAnswer::Yes:
        clearOverride = true;
        break;
      case platform::PromptAnswer::No:
        break;
      default:
        return 0;
    }
  }
  return recipe.SetYieldAdjustment(type, operation, amount, unit, clearOverride);
}

// A line that cannot be held is counted and the loop goes on, so that the log can name further
// ones; a failed food lookup returns at once. Good lines are added as they are met, so after a
// false result the recipe may hold some of them and must not be used as complete.
bool CXMLRecipe::ReadRecipeItems(CXMLDataNode& element, CRecipe& recipe, QString& errorText) {
  // A recipe without one of its lines would hold other figures, another statement and label than
  // the file's: a line that is not read refuses the recipe, as the other imports of recipes do.
  int unread = 0;
  for (const CXMLDataNode* node : element.FindChildren(QStringLiteral("RecipeItem"))) {
    std::unique_ptr<CFoodlistItem> item = recipe.CreateNewItem();
    if (!item) continue;
    int number = 0;
    QString text;
    if (node->GetAttribute(QStringLiteral("itemKey"), number)) item->SetKey(number);
    if (node->GetAttribute(QStringLiteral("itemYieldKey"), number)) item->SetYieldKey(number);
    if (node->GetAttribute(QStringLiteral("ItemName"), text)) item->SetName(text);
    double quantity = -1.0;
    int measureKey = -1;
    // Quantity and measure stay at -1 when their attributes are missing, so an absent quantity is
    // not mistaken for 0.
    node->GetAttribute(QStringLiteral("itemQuantity"), quantity);
    node->GetAttribute(QStringLiteral("itemMeasureKey"), measureKey);
    item->SetAmount(CQuantityMeasure(quantity, measureKey));
    // The text is what the user typed, and gives the quantity; a text that is no quantity leaves
    // the quantity beside it, and one that gives another quantity is said.
    if (node->GetAttribute(QStringLiteral("itemQuantityText"), text) && AmountTextReads(*node, quantity, text))
      item->SetAmountText(text);
    // A code is -1 (none) or more.
    if (GetRangedAttribute(*node, "itemTarqCode", number, -1, INT_MAX)) item->SetTarqCode(number);
    // The food is an ingredient (1) or a recipe (2): a line of another type, or of none, names no
    // food the recipe can load.
    number = 0;
    // The variable is set back to 0 first because it still holds what an earlier attribute left
    // there: a leftover 1 or 2 would pass as a type on a line without itemDataType.
    node->GetAttribute(QStringLiteral("itemDataType"), number);
    if (number != ObjIngredient && number != ObjRecipe) {
      NoteElementNotRead(*node, QStringLiteral("is no line the recipe can hold: its itemDataType, the type of its "
                                               "food, is 1 (an ingredient) or 2 (a recipe)"));
      ++unread;
      continue;
    }
    item->SetKeyType(number);
    if (node->GetAttribute(QStringLiteral("itemDisplayOrder"), number)) item->SetDisplayOrder(number);
    // A sub-recipe shows in the statement by its name (1), its items (2), both (3) or its own
    // statement (4); -1 and 0 are none, the items, as the database reads them.
    if (GetRangedAttribute(*node, "itemIngrStmtStyle", number, -1, 4))
      item->SetIngredientStatementStyle(number < 1 ? 2 : number);
    if (node->GetAttribute(QStringLiteral("itemMemo"), text)) item->SetNote(text);
    if (!item->IsValid()) {
      NoteElementNotRead(*node, QStringLiteral("is no line the recipe can hold: an item's key and a quantity of 0 or "
                                               "more of a measure of the program"));
      ++unread;
      continue;
    }
    // Only a line that passed IsValid gets here, so the food is looked up with a key, type and
    // measure already checked.
    switch (JudgeLineFood(*node, item->GetKey(), item->GetKeyType(), item->GetYieldKey(), item->GetAmountMeasureKey(),
                          errorText)) {
      case LineFood::Read:
        recipe.AddItem(item);
        break;
      case LineFood::NotRead:
        ++unread;
        break;
      case LineFood::Failed:
        return false;
    }
  }
  // One unread line is enough: with 5 lines of which 2 are unread, the other 3 are in the recipe
  // and it is refused all the same.
  if (unread == 0) return true;
  errorText += QStringLiteral(
                   "The recipe is not imported: %1 of its lines, named in this log, are no line it can hold, "
                   "and without them it would hold other figures than the file's.")
                   .arg(unread);
  return false;
}

// ---- HACCP paths -----------------------------------------------------------------------------------

bool CXMLRecipe::LoadHACCPTrees() {
  daxLayer::ConnectionPtr conn;
  // Both directions call this before they use the HACCP tree, and both give up when it returns
  // false.
  if (!GetConnection(conn)) return false;
  CLongVector types;
  types.Add(1);
  types.Add(2);
  QString error;
  return kvb::LoadPrimaryRecipeHACCPs(conn, types, error);
}

bool CXMLRecipe::WriteHACCPData(CXMLDataNode& element, CRecipe& recipe) {
  if (!LoadHACCPTrees()) return false;
  CXMLDataNode* data = element.AddChild(QStringLiteral("HACCPData"));
  const CHACCPTree& tree = GetHACCPTree();
  const CSelectedHACCPsList& selected = recipe.GetSelectedHACCPs();
  for (int i = 0; i < selected.GetCount(); ++i) {
    std::unique_ptr<CXMLDataNode> inner;
    int key = selected.GetKey(i);
    // Builds the path from the selected point upwards, wrapping the steps so far in a node for the
    // parent. For point 7 under top point 3, the node for 7 is made first and then placed inside
    // the node for 3. The limit of 64 ends the walk if the parent keys form a circle; that path is
    // then dropped.
    for (int depth = 0; depth < 64; ++depth) {
      CHACCPInfo point;
      // A key that is not in the tree discards the steps built so far, so no partial path is
      // written; the next selected point is still handled.
      if (!FindHACCPInTree(key, tree, point)) {
        inner.reset();
        break;
      }
      auto step = std::make_unique<CXMLDataNode>(QStringLiteral("HACCP"));
      step->SetAttribute(QStringLiteral("HACCPString"), point.GetName());
      if (inner) step->AddChild(std::move(inner));
      inner = std::move(step);
      // Only at a top point is the finished path attached to HACCPData, which then owns it.
      if (point.GetParentKey() == -1) {
        data->AddChild(std::move(inner));
        break;
      }
      key = point.GetParentKey();
    }
  }
  return true;
}

bool CXMLRecipe::ReadHACCPPath(CXMLDataNode& point, CRecipe& recipe, QString& errorText) {
  if (point.GetAttribute(QStringLiteral("HACCPString")).isEmpty() || !LoadHACCPTrees()) return false;
  // Names are resolved from the outside in: the outermost under the top key, each following one
  // under the key just found. The same name under two parents therefore leads to two different
  // points.
  int key = ResolveHACCPName(point.GetAttribute(QStringLiteral("HACCPString")), kTopHACCPParentKey, errorText);
  CXMLDataNode* step = &point;
  for (int depth = 0; key != -1 && depth < 64; ++depth) {
    // Follows the first nested HACCP only, matching the single chain WriteHACCPData builds. When
    // no further step is nested, the key holds the innermost point, which is the one to select.
    step = step->FindChild(QStringLiteral("HACCP"));
    if (!step) break;
    // A nested step without a name refuses the whole path rather than selecting its parent
    // instead.
    if (step->GetAttribute(QStringLiteral("HACCPString")).isEmpty()) return false;
    key = ResolveHACCPName(step->GetAttribute(QStringLiteral("HACCPString")), key, errorText);
  }
  if (key == -1) return false;
  // Paths that lead to the same point select it once.
  if (!recipe.GetSelectedHACCPs().HasKey(key)) recipe.GetSelectedHACCPs().AddKey(key);
  return true;
}
