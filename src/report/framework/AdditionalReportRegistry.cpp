/*
 * Keeps one process-wide list of report definitions and presents it as a file listing, so that
 * registered reports can be grouped like files in folders.
 */
#include "report/framework/AdditionalReportRegistry.h"

#include <utility>

namespace reportframework {

namespace {

QList<std::pair<int, QString>>& Definitions() {
  // Built on first use, so registering during static initialisation works too.
  static QList<std::pair<int, QString>> definitions;
  return definitions;
}

}  // namespace

void CAdditionalReportRegistry::Register(int objectType, const QString& name) {
  if ((objectType != 2 && objectType != 3) || name.isEmpty()) return;
  QString safe = name;
  // Replaced before the duplicate test, so "A/B" and "A_B" count as the same name within a type.
  safe.replace(QLatin1Char('/'), QLatin1Char('_'));
  const std::pair<int, QString> definition{objectType, safe};
  if (!Definitions().contains(definition)) Definitions().append(definition);
}

void CAdditionalReportRegistry::Clear() { Definitions().clear(); }

QList<CListedFile> CAdditionalReportRegistry::Listing(const QString& folder) {
  QList<CListedFile> listing;
  for (const auto& [type, name] : Definitions()) {
    const QString kind = type == 3 ? QStringLiteral("Person") : QStringLiteral("Recipe");
    listing.append({folder + QLatin1Char('/') + kind + QLatin1Char('/') + name + QStringLiteral(".rpt"), false});
  }
  return listing;
}

}  // namespace reportframework
