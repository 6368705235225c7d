#pragma once
// What the ingredient statement page and dialogs share, without widgets: the language tabs,
// the columns and cells of a statement list and its order.
#include <QString>
#include <QStringList>
#include <vector>

class CIngredientStatementInfo;

namespace statementlists {

// "English", then "French" and "Spanish" when shown.
QStringList LanguageTabs(bool french, bool spanish);
// The language of a tab by its text, without regard to case: "French" 2, "Spanish" 3,
// anything else 1 (English).
int TabLanguage(const QString& tabText);

struct Column {
  QString caption;
  int width;
};
// The columns for a list of the client width: the alternate names a quarter each, the text
// three quarters with English only, else a quarter.
std::vector<Column> Columns(int clientWidth, bool french, bool spanish);
// The cells of a statement's row, in the order of Columns (never upper-cased).
QStringList Cells(const CIngredientStatementInfo& statement, bool french, bool spanish);
// The list order: English alternate names without regard to case, then English texts.
bool RowLess(const CIngredientStatementInfo& a, const CIngredientStatementInfo& b);

}  // namespace statementlists
