#include "report/documents/RecipeHACCPReportHandler.h"

#include "app/HACCPSelectionService.h"
#include "food/Recipe.h"

void CRecipeHACCPReportHandler::BuildLines() {
  m_lines.Clear();
  auto* recipe = dynamic_cast<CRecipe*>(GetDocumentFood());
  if (!recipe) return;
  CSelectedHACCPsList& list = recipe->GetSelectedHACCPs();
  // A list that stays stale could not be read (the reason was shown): no lines.
  if (list.AreGroupsStale() && !haccp::RebuildGroupsOrReport(list)) return;
  if (list.AreGroupsStale()) return;
  for (int group = 0; group < list.GetGroupCount(); ++group) {
    // Points without a heading (heading level 0) stand alone, as the text export writes them.
    if (!list.GetGroupHeading(group).isEmpty()) m_lines.AddText(list.GetGroupHeading(group));
    for (int point = 0; point < list.GetGroupItemCount(group); ++point)
      m_lines.AddText(QLatin1String(kPointPrefix) + list.GetGroupItem(group, point));
  }
}
