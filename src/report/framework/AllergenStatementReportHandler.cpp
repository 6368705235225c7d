#include "report/framework/AllergenStatementReportHandler.h"

#include <vector>

#include "food/AllergenStatement.h"
#include "food/AllergenStatementInfo.h"
#include "food/Recipe.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"
#include "util/ObjectKey.h"

bool CAllergenStatementReportHandler::IsShown() { return IsSectionSelected(78, 43); }

void CAllergenStatementReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  const CBaseFoodInterface* food = GetDocumentFood();
  if (!food) return;
  WrapParagraph(canvas, BuildAllergenStatementText(*food), width, m_rows);
}

QString CAllergenStatementReportHandler::BuildAllergenStatementText(const CBaseFoodInterface& food) {
  const bool upper = util::GetAppContext().GetPreferences().GetAllergenStmtForceUpperCase() == 1;
  const auto* recipe = food.GetObjectType() == ObjRecipe ? dynamic_cast<const CRecipe*>(&food) : nullptr;
  std::vector<int> languages{1};
  const util::IAppContext& app = util::GetAppContext();
  if (app.IsLanguageShown(2)) languages.push_back(2);
  if (app.IsLanguageShown(3)) languages.push_back(3);
  const QChar bar(QLatin1Char('|'));
  const QString newLine = QStringLiteral("\r\n");

  QString contains;
  if (recipe && recipe->GetUseStaticAllergenStmt()) {
    for (const int language : languages) {
      const QString text = recipe->GetAllergenStatementInfo().GetText(language, upper);
      const qsizetype cut = text.indexOf(bar);
      const QString part = cut < 0 ? text : text.left(cut);
      contains += language == 1 ? part : newLine + part;
    }
  } else {
    const CAllergenStatement statement(food);
    for (const int language : languages) {
      const QString sentence = statement.GetContainsText(language, true, upper, 0);
      if (language == 1)
        contains = sentence;
      else if (!sentence.isEmpty())
        contains += newLine + sentence;
    }
  }

  QString mayContain;
  if (recipe && recipe->GetUseStaticAdditionalAllergenStmt()) {
    for (const int language : languages) {
      const QString text = recipe->GetAllergenStatementInfo().GetText(language, upper);
      const qsizetype cut = text.indexOf(bar);
      if (cut < 0) continue;
      const QString part = text.mid(cut + 1);
      mayContain += language == 1 ? part : newLine + part;
    }
  } else {
    const CAllergenStatement statement(food);
    for (const int language : languages) {
      const QString sentence = statement.GetMayContainText(language, true, upper);
      if (language == 1)
        mayContain = sentence;
      else if (!sentence.isEmpty())
        mayContain += newLine + sentence;
    }
  }
  return mayContain.isEmpty() ? contains : contains + QStringLiteral("\r\n\r\n") + mayContain;
}
