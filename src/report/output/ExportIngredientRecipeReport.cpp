/*
 * Turns one food item into plain-text blocks: nutrients, statements, yields and costs, groups,
 * notes, audit, MyPlate and exchanges. Each export operation asks GetItem for the item again and
 * keeps nothing between calls, so the operations can be called in any order. The three nutrient
 * lists differ only in their keys and in whether a unit follows, and share NutrientValueLines. The
 * ingredient and allergen statements both walk the list from StatementLanguages. The allergen
 * export also reloads the allergen groups first, so it does more than read the item.
 */
#include "report/output/ExportIngredientRecipeReport.h"

#include <vector>

#include "app/MaintenancePageServices.h"
#include "food/AllergenStatement.h"
#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "food/IngredientStatement.h"
#include "food/IngredientStatementInfo.h"
#include "food/Recipe.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "report/framework/AllergenStatementReportHandler.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/output/ReportTextBlocks.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/LongVector.h"
#include "windowbase/WaitCursor.h"

using reportoutput::kLineEnd;
using reportoutput::NumberText;

namespace {

// The exchange nutrients, in the order they are listed.
constexpr int kExchangeKeys[] = {550, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 564, 565};

const CPreferences& Preferences() { return util::Preferences(); }

// The languages the statements are written in: English, then French and Spanish when shown.
std::vector<int> StatementLanguages() {
  // Language 1 is put in unconditionally and first, so the list is never empty, and callers can
  // use "language != 1" to mean "not the first pass". With only language 3 shown the list is {1,
  // 3}.
  std::vector<int> languages{1};
  if (util::Product().IsLanguageShown(2)) languages.push_back(2);
  if (util::Product().IsLanguageShown(3)) languages.push_back(3);
  return languages;
}

// The default branch serves language 1, and would also label any further language as English until
// it gets a case of its own.
QString AltNamePrefix(int language) {
  switch (language) {
    case 2:
      return QStringLiteral("French Alt. Name: ");
    case 3:
      return QStringLiteral("Spanish Alt. Name: ");
    default:
      return QStringLiteral("English Alt. Name: ");
  }
}

// A recipe's statement may gather its small ingredients; other items have one statement.
QString StatementOf(const CBaseFoodInterface& item, int language, bool upper, bool lessThan2) {
  // The pointer form of the cast gives null for an item that is not a recipe, which then takes the
  // call below, where lessThan2 has no effect.
  if (const auto* recipe = dynamic_cast<const CRecipe*>(&item))
    return recipe->GetIngredientStatementText(language, upper, lessThan2);
  return item.GetIngredientStatementText(language, upper);
}

// Nothing is scaled here: the value must already be a percentage, 85 and not 0.85.
QString YieldPercent(double value) { return NumberText(value, 0) + QLatin1Char('%'); }

// Name, separator and the item's value of each nutrient, one line each; a partial value is
// marked as the grids mark it.
QString NutrientValueLines(const CBaseFoodInterface& item, const CLongVector& keys, QChar separator, bool withUnit) {
  const bool flagMissing = Preferences().FlagMissingValues != 0;
  QString lines;
  for (const int key : keys) {
    // Both flags are declared inside the loop so that each nutrient starts from false and cannot
    // inherit the mark of the one before.
    const CNutrientInfo info = GetNutrientInfo(key);
    bool stored = false;
    bool partial = false;
    const double value = item.GetNutrientValue(key, 1, stored, &partial);
    // The mark needs all three conditions: the preference is on, the value is partial, and it is
    // not a stored one. A partial value that is also stored is therefore written unmarked. With
    // ';' as separator a line reads name;value, or name;value;unit when withUnit is set.
    lines += info.GetName() + separator + MarkPartialValue(NumberText(value), flagMissing && partial && !stored);
    if (withUnit) lines += separator + info.GetUnitOfMeasure();
    lines += kLineEnd;
  }
  return lines;
}

}  // namespace

CExportIngredientRecipeReport::CExportIngredientRecipeReport(CDocumentReportHandler* owner) : m_owner(owner) {}

CExportIngredientRecipeReport::~CExportIngredientRecipeReport() = default;

// Null when the owner, its document handler or the document's object is missing; every caller has
// to allow for that.
CBaseFoodInterface* CExportIngredientRecipeReport::GetItem() const {
  CReportDocumentHandler* adaptor = m_owner ? m_owner->GetReportDocumentHandler() : nullptr;
  return adaptor ? adaptor->GetDocumentObject() : nullptr;
}

QString CExportIngredientRecipeReport::ExportNutrients(QChar separator) {
  QString text = QStringLiteral("Nutrients") + kLineEnd;
  const CBaseFoodInterface* item = GetItem();
  const CNutrientSelection* viewed = util::Product().GetNutrientSelection();
  // Without a viewing selection the block is the same as without an item: title and closing line
  // ends.
  if (item && viewed) text += NutrientValueLines(*item, viewed->GetSelectedKeys(), separator, true);
  return text + kLineEnd + kLineEnd;
}

QString CExportIngredientRecipeReport::ExportIngredientStatement() {
  QString text = QStringLiteral("Ingredient Statement") + kLineEnd;
  if (const CBaseFoodInterface* item = GetItem()) {
    // Only the value 1 switches either option on; any other setting counts as off.
    const bool upper = Preferences().GetIngredientStmtForceUpperCase() == 1;
    const bool lessThan2 = Preferences().GetIngredientStmtLessThan2Pct() == 1;
    const CIngredientStatementInfo info = item->GetIngredientStatementInfo();
    for (const int language : StatementLanguages()) {
      // No line end is added after a statement, so this one separates it from the next language's
      // name line.
      if (language != 1) text += kLineEnd;
      text += AltNamePrefix(language) + info.GetAltName(language) + kLineEnd + GetIngredientStatementHeading(language) +
              StatementOf(*item, language, upper, lessThan2);
    }
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportIngredientRecipeReport::ExportAllergenStatement() {
  {
    // The statements name the allergen groups as the database holds them now.
    windowbase::WaitCursor wait;
    // A result of 0 is reported as a missing connection but does not end the export: the block is
    // still written afterwards. The enclosing braces limit the wait cursor to the reload and this
    // message.
    if (ReloadAllergenGroups() == 0) maintenance::ReportNoConnection();
  }
  QString text = QStringLiteral("Allergen Statement") + kLineEnd;
  if (const CBaseFoodInterface* item = GetItem()) {
    const QString heading = QStringLiteral("Additional Allergen Statement") + kLineEnd;
    // Starts out equal to the heading, so the comparison after the loop tells whether any language
    // added a may-contain statement; if none did, the heading is left out too.
    QString additional = heading;
    for (const int language : StatementLanguages()) {
      if (language != 1) text += kLineEnd;
      const AllergenStatementTexts texts = ShownAllergenStatements(*item, language);
      // The contains statements go straight into the main text, while the may-contain ones are
      // collected apart, so that they follow as one group after the last language.
      text += texts.contains;
      if (!texts.mayContain.isEmpty()) additional += texts.mayContain + kLineEnd;
    }
    if (additional != heading) text += kLineEnd + kLineEnd + additional;
    // The notices depend on the item and not on a language, hence one call after the loop.
    const QStringList notices = CAllergenStatementReportHandler::SourceNotices(*item);
    if (!notices.isEmpty()) text += kLineEnd + kLineEnd + notices.join(kLineEnd);
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportIngredientRecipeReport::ExportYieldsMeasuresCosts(int yields, int costs) {
  // Both arguments are flags to be passed as 0 or 1: the title is chosen by testing for 0, while
  // the parts below are written only for exactly 1.
  if (yields == 0 && costs == 0) return QString();
  QString text;
  if (costs == 0)
    text = QStringLiteral("Yields And Measures");
  else if (yields != 0)
    text = QStringLiteral("Yields, Measures and Costs");
  else
    text = QStringLiteral("Costs");
  text += kLineEnd;

  const CBaseFoodInterface* item = GetItem();
  // The item is tested in the loop condition, so a null item gives no pass and leaves the title
  // alone.
  for (int i = 0; item && i < item->GetPropertyCount(); ++i) {
    const CBaseFoodProperty* property = item->GetPropertyAt(i);
    if (!property) continue;
    const int yieldKey = property->GetYieldKey();
    // Yield key 1 is headed with the item's own name; other keys take their name from the yield
    // lookup.
    text += (yieldKey == 1 ? item->GetName(NameKindName) : GetYieldInfo(yieldKey).GetName()) + kLineEnd;
    if (yields == 1) {
      const CCookedYield cooked = property->GetCookedYield();
      double cookedYield = 0.0, refuse = 0.0;
      // Get fills both variables by reference; the net percentage is asked of the same object and
      // not worked out here from the two.
      cooked.Get(cookedYield, refuse);
      text += QStringLiteral("    Total Yield: ") + YieldPercent(cooked.GetNetYieldPercent()) + kLineEnd;
      text += QStringLiteral("        Cooked Yield: ") + YieldPercent(cookedYield) + kLineEnd;
      text += QStringLiteral("        % Refuse: ") + YieldPercent(refuse) + kLineEnd + kLineEnd;
      if (property->GetMeasureCount() > 0) {
        text += QStringLiteral("    Measures:") + kLineEnd;
        for (int m = 0; m < property->GetMeasureCount(); ++m) {
          const CBaseFoodMeasure measure = property->GetMeasureAt(m);
          // The line is built from the gram weight, so a measure that lacks one is left out.
          if (measure.LacksGramWeight()) continue;
          text += QStringLiteral("        ") +
                  FormatMeasureText(measure.GetQuantity(), measure.GetMeasureKey(), measure.GetGramWeight()) + kLineEnd;
        }
        text += kLineEnd;
      }
    }
    if (costs == 1) {
      text += QStringLiteral("    Cost: ");
      const CCost cost = property->GetCost();
      // In a cost the gram weight field carries the price. The empty text doubles as the sign that
      // there is no price, and then "Cost: " stands with nothing after it. A price of 4 for
      // quantity 2 gives "4 per 2" and the measure's name.
      const QString price = cost.HasGramWeight() ? NumberText(cost.GetGramWeight()) : QString();
      if (!price.isEmpty())
        text += price + QStringLiteral(" per ") + NumberText(cost.GetQuantity()) + QLatin1Char(' ') +
                GetMeasureName(cost.GetMeasureKey());
      text += kLineEnd;
    }
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportIngredientRecipeReport::ExportGroups() {
  const CBaseFoodInterface* item = GetItem();
  // A missing item is passed on as an empty list, so GroupsBlock is called either way and needs no
  // null case.
  return reportoutput::GroupsBlock(QStringLiteral("Groups"), item ? item->GetGroups() : CLongVector());
}

QString CExportIngredientRecipeReport::ExportNotes() {
  const CBaseFoodInterface* item = GetItem();
  return reportoutput::TextBlock(QStringLiteral("Notes"), item ? item->GetMemo() : QString());
}

QString CExportIngredientRecipeReport::ExportAudit() {
  CBaseFoodInterface* item = GetItem();
  return reportoutput::TextBlock(QStringLiteral("Audit"), item ? item->GetAuditHandler().GetAuditText() : QString());
}

QString CExportIngredientRecipeReport::ExportMyPlate(QChar separator) {
  QString text = QStringLiteral("MyPlate") + kLineEnd;
  if (const CBaseFoodInterface* item = GetItem()) {
    CLongVector keys;
    // The keys are fetched for each export, so the lines follow what the lookup returns at that
    // time.
    GetMyPlateNutrientKeys(keys);
    text += NutrientValueLines(*item, keys, separator, false);
  }
  return text + kLineEnd + kLineEnd;
}

QString CExportIngredientRecipeReport::ExportExchanges(QChar separator) {
  QString text = QStringLiteral("Exchanges") + kLineEnd;
  if (const CBaseFoodInterface* item = GetItem()) {
    CLongVector keys;
    // The order of the array is the order of the lines: 550 comes first, then 554 and on to 565.
    for (const int key : kExchangeKeys) keys.Add(key);
    text += NutrientValueLines(*item, keys, separator, false);
  }
  return text + kLineEnd + kLineEnd;
}
