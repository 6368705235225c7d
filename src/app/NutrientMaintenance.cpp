/*
 * Checks the fields of a nutrient and words the messages about removing one. The functions keep no
 * state and show nothing themselves: each result goes back to the caller as text.
 */
#include "app/NutrientMaintenance.h"

#include <algorithm>

namespace maintenance {

QString CheckNutrientFields(const QString& name, const QString& abbreviation, const QString& unit, bool categoryChosen,
                            bool& failed) {
  // Set before the checks so that each early return below already reports a failure.
  failed = true;
  if (name.isEmpty() || name.size() > 50) return QStringLiteral("Name is empty or too long");
  if (abbreviation.isEmpty() || abbreviation.size() > 15) return QStringLiteral("Abbreviated name is empty too long");
  if (unit.size() > 4) return QStringLiteral("Unit of measure is too long");
  // A missing category fails with an empty text, so a caller must test failed and not the message.
  failed = !categoryChosen;
  return {};
}

QString NutrientInUseMessage(const QString& name, int count, const QStringList& names) {
  QString text = QStringLiteral(
                     "The item \"%1\" is used by %2 other record(s).\nYou will need to first remove all references to "
                     "this item before it can be deleted.\n\nRecords using this item:\n")
                     .arg(name)
                     .arg(count);
  // Bounded by the names given as well as by count, which may be larger. With count 7 and five
  // names, five are listed and "...and 2 more items." follows; count 6 ends in "1 more item."
  for (int i = 0; i < std::min<int>(count, 5) && i < names.size(); ++i)
    text += QLatin1Char('\t') + names[i] + QLatin1Char('\n');
  if (count > 5)
    text += QStringLiteral("\t...and %1 more%2")
                .arg(count - 5)
                .arg(count - 5 == 1 ? QStringLiteral(" item.") : QStringLiteral(" items."));
  return text;
}

QString NutrientRemovalReason(const QString& name, bool inUse) {
  return inUse ? name + QStringLiteral(" may be used in 1 or more Supplement Labels")
               : QStringLiteral("Failed to delete ") + name + QLatin1Char('.');
}

}  // namespace maintenance
