#include "dialogs/editing/IngredientStatementLists.h"

#include "food/IngredientStatementInfo.h"

namespace statementlists {

QStringList LanguageTabs(bool french, bool spanish) {
  QStringList tabs{QStringLiteral("English")};
  if (french) tabs << QStringLiteral("French");
  if (spanish) tabs << QStringLiteral("Spanish");
  return tabs;
}

int TabLanguage(const QString& tabText) {
  if (tabText.compare(QStringLiteral("French"), Qt::CaseInsensitive) == 0) return 2;
  if (tabText.compare(QStringLiteral("Spanish"), Qt::CaseInsensitive) == 0) return 3;
  return 1;
}

std::vector<Column> Columns(int clientWidth, bool french, bool spanish) {
  const int quarter = static_cast<int>(clientWidth * 0.25);
  if (!french && !spanish)
    return {{QStringLiteral("Alternate Name"), quarter},
            {QStringLiteral("Ingredient Statement Text"), static_cast<int>(clientWidth * 0.75)}};
  std::vector<Column> columns{{QStringLiteral("English Alternate"), quarter},
                              {QStringLiteral("English Text"), quarter}};
  if (french) {
    columns.push_back({QStringLiteral("French Alternate"), quarter});
    columns.push_back({QStringLiteral("French Text"), quarter});
  }
  if (spanish) {
    columns.push_back({QStringLiteral("Spanish Alternate"), quarter});
    columns.push_back({QStringLiteral("Spanish Text"), quarter});
  }
  return columns;
}

QStringList Cells(const CIngredientStatementInfo& statement, bool french, bool spanish) {
  QStringList cells{statement.GetAltName(1), statement.GetText(1)};
  if (french) cells << statement.GetAltName(2) << statement.GetText(2);
  if (spanish) cells << statement.GetAltName(3) << statement.GetText(3);
  return cells;
}

bool RowLess(const CIngredientStatementInfo& a, const CIngredientStatementInfo& b) {
  const int byName = a.GetAltName(1).compare(b.GetAltName(1), Qt::CaseInsensitive);
  if (byName != 0) return byName < 0;
  return a.GetText(1).compare(b.GetText(1), Qt::CaseInsensitive) < 0;
}

}  // namespace statementlists
