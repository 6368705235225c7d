/*
 * Gives a one-time notice per database and shapes its text. NameOnce uses a stored preference as
 * its guard, searches, writes the guard and returns what NoticeLines makes of the findings.
 * ShownText shortens that list for display, relying on its order: the explanation first, then the
 * names.
 */
#include "app/YieldServingNotice.h"

#include <QDateTime>

#include "database/DaxException.h"
#include "settings/PersistPreferences.h"

namespace yieldservings {

QStringList NameOnce(const daxLayer::ConnectionPtr& conn) {
  if (!conn) return {};
  QString named;
  QString errorText;
  // A nonzero result ends here with no note written, so a later call tries again; text in the row
  // means the notice was given.
  if (CPersist::LoadPreference(conn, 0, kYieldServingsNamedPreference, named, errorText, QString()) != 0 ||
      !named.isEmpty())
    return {};
  std::vector<FurtherYieldServing> found;
  try {
    found = FindFurtherYieldServingsOfOne(conn);
  } catch (const daxLayer::CAPIException&) {
    // Leaves before the note is saved, so a failed search does not use up the notice.
    return {};
  }
  // Noted also when none is found: the servings the program makes from now on are its own.
  QString saveError;
  CPersist::SavePreference(conn, 0, kYieldServingsNamedPreference,
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate), saveError);
  return NoticeLines(found);
}

QStringList NoticeLines(const std::vector<FurtherYieldServing>& servings) {
  if (servings.empty()) return {};
  QStringList lines{
      QStringLiteral("These recipes hold a serving of 1 at a further yield, which the release before this one stored "
                     "as the serving the program makes where a yield states none, and this release reads as such: "
                     "these yields now count the base yield's servings; type 1 again if one serving is the whole "
                     "yield.")};
  for (const FurtherYieldServing& serving : servings) {
    QString yield = QStringLiteral("yield %1").arg(serving.yieldKey);
    if (!serving.yield.trimmed().isEmpty()) yield += QStringLiteral(", ") + serving.yield.trimmed();
    lines << serving.recipe + QStringLiteral(": ") + yield;
  }
  return lines;
}

QString ShownText(const QStringList& lines, int shown) {
  if (lines.isEmpty()) return {};
  QString text = lines.first() + QStringLiteral("\n");
  // The explanation is not counted as a name: 31 lines are 30 names, and with shown at 25 the text
  // ends with "and 5 more".
  const int names = static_cast<int>(lines.size()) - 1;
  for (int i = 1; i <= names && i <= shown; ++i) text += QStringLiteral("\n") + lines[i];
  if (names > shown)
    text += QStringLiteral("\n... and %1 more (the README says how to list them all).").arg(names - shown);
  return text;
}

}  // namespace yieldservings
