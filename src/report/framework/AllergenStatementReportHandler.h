#pragma once
// The allergen statement section (ingredient 78, recipe 43): the contains statement and, after
// an empty line, the may-contain statement, each in English and in the languages shown, and after
// another the allergens the contains statement names without their food source. A
// recipe may carry static statements: per language one text, the contains part before the
// first '|', the may-contain part after it. Both read as every route shows them
// (ShownAllergenStatements).
#include <QStringList>

#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CBaseFoodInterface;

class CAllergenStatementReportHandler : public CParagraphReportHandler {
 public:
  using CParagraphReportHandler::CParagraphReportHandler;

  // The application feature of allergen statements.
  static constexpr int kStatementFeature = 3;

  TextListRows& GetRows() override { return m_rows; }
  // Whether the application offers the statement and the user selected the section of the
  // owner's report kind.
  bool IsShown();
  // Refills the rows with the document item's statement, wrapped at the width.
  void BuildText(platform::Canvas& canvas, int width);

  // The statement text of the item (see above); languages 2 and 3 only when shown.
  static QString BuildAllergenStatementText(const CBaseFoodInterface& food);
  // The lines that say which of tree nuts, fish and crustacean shellfish the made contains
  // statement names without their food source (none for a recipe's static text).
  static QStringList SourceNotices(const CBaseFoodInterface& food);

 private:
  TextListRows m_rows;
};
