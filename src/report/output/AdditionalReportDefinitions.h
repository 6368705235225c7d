#pragma once
// The built-in additional reports: one definition per data type, listed in the reports menu's
// additional group of the kinds it serves and found again from the listing path that the menu
// hands back. A definition's page carries the header and footer slots of every additional
// report and a body of the rows its data type writes (AdditionalReportLayout.h).
#include <QList>
#include <QString>
#include <QVector>

namespace reportoutput {

struct AdditionalReportDefinition {
  int dataType = 0;
  QString name;
  // 2 recipes, 3 persons.
  QList<int> objectTypes;
  // The spreadsheet's wide rows go across the page.
  bool landscape = false;

  bool Serves(int objectType) const { return objectTypes.contains(objectType); }
};

// The definitions of data types 1 to 8, in that order.
const QVector<AdditionalReportDefinition>& AdditionalReportDefinitions();
// The definition of the data type; null for another.
const AdditionalReportDefinition* FindAdditionalReportDefinition(int dataType);
// The definition that a listing path ("<folder>/<Person|Recipe>/<name>.rpt") names; null when
// the path names none or a kind the definition does not serve.
const AdditionalReportDefinition* FindAdditionalReportDefinition(const QString& listingPath);
// Lists every definition in the additional group of each kind it serves (listed true), or
// empties the group again (false).
void ListAdditionalReports(bool listed);

}  // namespace reportoutput
