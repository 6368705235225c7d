/*
 * Holds the fixed table of additional reports and answers lookups in it by data type or by listing
 * path. ListAdditionalReports copies the table's names into the menu registry, and the path lookup
 * resolves such a name together with its folder back to the definition.
 */
#include "report/output/AdditionalReportDefinitions.h"

#include <QFileInfo>

#include "platform/ServiceRegistry.h"
#include "report/framework/AdditionalReportRegistry.h"

namespace reportoutput {

namespace {
constexpr int kRecipe = 2;
constexpr int kPerson = 3;
}  // namespace

const QVector<AdditionalReportDefinition>& AdditionalReportDefinitions() {
  // The table is built once and stays constant, so pointers to its entries remain valid. The data
  // type also selects the body in LayOutAdditionalReport: a new entry without a case there would
  // show only the document block between header and footer.
  static const QVector<AdditionalReportDefinition> definitions{
      {1, QStringLiteral("Spreadsheet"), {kRecipe, kPerson}, true},
      {2, QStringLiteral("Analysis"), {kRecipe, kPerson}, false},
      {3, QStringLiteral("Single Nutrient"), {kRecipe, kPerson}, false},
      {4, QStringLiteral("Recipe Card"), {kRecipe}, false},
      {5, QStringLiteral("Bar Graph"), {kRecipe, kPerson}, false},
      {6, QStringLiteral("Dairy Density"), {kRecipe}, false},
      {7, QStringLiteral("MyPlate"), {kRecipe, kPerson}, false},
      {8, QStringLiteral("Protein Quality"), {kRecipe, kPerson}, false},
  };
  return definitions;
}

const AdditionalReportDefinition* FindAdditionalReportDefinition(int dataType) {
  for (const AdditionalReportDefinition& definition : AdditionalReportDefinitions())
    if (definition.dataType == dataType) return &definition;
  return nullptr;
}

const AdditionalReportDefinition* FindAdditionalReportDefinition(const QString& listingPath) {
  const QFileInfo file(listingPath);
  if (file.suffix().compare(QLatin1String("rpt"), Qt::CaseInsensitive) != 0) return nullptr;
  const QString kind = QFileInfo(file.path()).fileName();
  // The folder directly above the file gives the kind; another folder yields 0, which no
  // definition serves. "Person/Bar Graph.rpt" finds data type 5, while "Person/Recipe Card.rpt"
  // finds nothing because that report serves recipes only.
  const int objectType = kind == QLatin1String("Person") ? kPerson : kind == QLatin1String("Recipe") ? kRecipe : 0;
  for (const AdditionalReportDefinition& definition : AdditionalReportDefinitions())
    if (definition.name == file.completeBaseName() && definition.Serves(objectType)) return &definition;
  return nullptr;
}

void ListAdditionalReports(bool listed) {
  // Clearing first keeps a repeated call from listing the reports twice.
  reportframework::CAdditionalReportRegistry::Clear();
  if (!listed) return;
  for (const AdditionalReportDefinition& definition : AdditionalReportDefinitions())
    for (int objectType : definition.objectTypes)
      reportframework::CAdditionalReportRegistry::Register(objectType, definition.name);
}

VARDOLIN_REGISTER_SERVICE("additional reports listed", [] {
  return !reportframework::CAdditionalReportRegistry::Listing(QStringLiteral("AdditionalReports")).isEmpty();
});

}  // namespace reportoutput
