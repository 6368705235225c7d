#include "report/documents/NutrientContentClaimsReportHandler.h"

#include "food/Recipe.h"

void CNutrientContentClaimsReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  const auto* recipe = dynamic_cast<const CRecipe*>(GetDocumentFood());
  if (!recipe) return;
  WrapParagraph(canvas, recipe->GetDisclosureStatement() + QStringLiteral("\r\n\r\n") + recipe->GetClaimsText(), width,
                m_rows);
}
