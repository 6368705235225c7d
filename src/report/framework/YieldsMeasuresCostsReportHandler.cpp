/*
 * Lays out an item's yields, measures and costs as plain text lines and hands them to a report
 * grid. BuildText walks the properties of the document's food and fills m_rows, with IsShown
 * helping to decide which blocks appear. Refresh passes the stored lines to the grid and does not
 * rebuild them, so BuildText has to run first whenever the item or the preferences have changed.
 */
#include "report/framework/YieldsMeasuresCostsReportHandler.h"

#include "food/BaseFoodInterface.h"
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "reference/ReferenceLookups.h"
#include "report/framework/IReportGrid.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/ObjectKey.h"

namespace {
QString Percent(double value) { return FormatNumberText(value, 0, false) + QLatin1Char('%'); }
}  // namespace

// Costs count only for owner report kind 1. With section 74 selected under another kind, part 2 is
// false and parts 0 and 3 depend on the yields alone.
bool CYieldsMeasuresCostsReportHandler::IsShown(int part) {
  const bool yields = IsSectionSelected(73, 35);
  const bool costs = GetOwnerReportKind() == 1 && IsSectionSelected(74, 0);
  switch (part) {
    case 0:
    case 3:
      return yields || costs;
    case 1:
      return yields;
    case 2:
      return costs;
    default:
      return false;
  }
}

void CYieldsMeasuresCostsReportHandler::BuildText() {
  // Clearing before the food check leaves an empty list, not the previous item's lines, when there
  // is no document food.
  m_rows.Clear();
  CBaseFoodInterface* food = GetDocumentFood();
  if (!food) return;
  const int type = food->GetObjectType();
  const CPreferences& prefs = util::Preferences();
  // An item that is neither a recipe nor an ingredient fails both tests and gets just a name line
  // and a blank line for each yield.
  const bool showYields = (type == ObjRecipe || type == ObjIngredient) && IsShown(1);
  const bool showCosts = type == ObjIngredient && prefs.GetShowCost() != 0 && IsShown(2);
  const int decimals = prefs.GetNumberOfDecimals();

  for (int i = 0; i < food->GetPropertyCount(); ++i) {
    const CBaseFoodProperty* yield = food->GetPropertyAt(i);
    if (!yield) continue;
    // A yield with key 1 carries the food's own name; other keys take their name from the yield
    // reference.
    m_rows.AddText(yield->GetYieldKey() == 1 ? food->GetName() : GetYieldInfo(yield->GetYieldKey()).GetName());
    m_rows.AddText(QString());
    if (showYields) {
      const CCookedYield cooked = yield->GetCookedYield();
      double cookedYield = 0.0, refuse = 0.0;
      cooked.Get(cookedYield, refuse);
      m_rows.AddText(QStringLiteral("    Total Yield: ") + Percent(cooked.GetNetYieldPercent()));
      m_rows.AddText(QStringLiteral("        Cooked Yield: ") + Percent(cookedYield));
      m_rows.AddText(QStringLiteral("        % Refuse: ") + Percent(refuse));
      m_rows.AddText(QString());
      if (yield->GetMeasureCount() > 0) {
        m_rows.AddText(QStringLiteral("    Measures:"));
        for (int m = 0; m < yield->GetMeasureCount(); ++m) {
          const CBaseFoodMeasure measure = yield->GetMeasureAt(m);
          if (measure.LacksGramWeight()) continue;
          m_rows.AddText(QStringLiteral("        ") +
                         FormatMeasureText(measure.GetQuantity(), measure.GetMeasureKey(), measure.GetGramWeight()));
        }
        m_rows.AddText(QString());
      }
    }
    if (showCosts) {
      QString line = QStringLiteral("    Cost: ");
      const CCost cost = yield->GetCost();
      // Without a gram weight the amount stays empty and the line ends after the cost label.
      const QString amount = cost.HasGramWeight() ? FormatNumberText(cost.GetGramWeight(), decimals, false) : QString();
      if (!amount.isEmpty())
        line += amount + QStringLiteral(" per ") + FormatNumberText(cost.GetQuantity(), decimals, false) +
                QLatin1Char(' ') + GetMeasureName(cost.GetMeasureKey());
      m_rows.AddText(line);
      m_rows.AddText(QString());
    }
  }
}

void CYieldsMeasuresCostsReportHandler::Refresh(int flags) {
  reportframework::IReportGrid* grid = GetReportControl();
  if (!grid) return;
  if (flags == kRebuildColumns) BuildColumns(*grid);
  FillRows(*grid);
}

void CYieldsMeasuresCostsReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  BuildTextColumns(grid, m_rows);
}

void CYieldsMeasuresCostsReportHandler::FillRows(reportframework::IReportGrid& grid) { FillTextRecords(grid, m_rows); }
