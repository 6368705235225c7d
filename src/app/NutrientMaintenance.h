#pragma once
// The user-nutrient page's rules without its window: the nutrient dialog's field checks, New
// while the list holds fewer nutrients than the limit, and the message that tells which items
// keep a nutrient from being removed.
#include <QString>
#include <QStringList>

namespace maintenance {

// The first failed check's message, in the dialog's order; empty when the fields are valid.
// `failed` is set on any failure, also on the one without a message (no category chosen).
QString CheckNutrientFields(const QString& name, const QString& abbreviation, const QString& unit, bool categoryChosen,
                            bool& failed);

inline bool CanAddNutrient(int rows, int limit) { return rows < limit; }

// "The item ... is used by n other record(s)..." with the first five names, then the count of
// the rest ("\t...and 1 more item." / "items.").
QString NutrientInUseMessage(const QString& name, int count, const QStringList& names);

// A maker's nutrient cannot be removed; a user nutrient's failed removal names the supplement
// labels only when they use it.
QString NutrientRemovalReason(const QString& name, bool inUse);

}  // namespace maintenance
