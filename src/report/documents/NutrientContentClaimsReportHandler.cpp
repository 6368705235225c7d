#include "report/documents/NutrientContentClaimsReportHandler.h"

#include "food/Recipe.h"

void CNutrientContentClaimsReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  const auto* recipe = dynamic_cast<const CRecipe*>(GetDocumentFood());
  if (!recipe) return;
  // A label that takes no claims says why instead: the claims and their disclosure do not apply.
  const QString refusal = recipe->GetClaimsRefusal();
  WrapParagraph(canvas,
                refusal.isEmpty()
                    ? recipe->GetDisclosureStatement() + QStringLiteral("\r\n\r\n") + recipe->GetClaimsText()
                    : refusal,
                width, m_rows);
}
