#include "app/YieldServingNotice.h"

#include <QDateTime>

#include "database/DaxException.h"
#include "food/PersistYieldServings.h"
#include "settings/PersistPreferences.h"

namespace yieldservings {

QStringList NameOnce(const daxLayer::ConnectionPtr& conn) {
  if (!conn) return {};
  QString named;
  QString errorText;
  if (CPersist::LoadPreference(conn, 0, kYieldServingsNamedPreference, named, errorText, QString()) != 0 ||
      !named.isEmpty())
    return {};
  std::vector<FurtherYieldServing> found;
  try {
    found = FindFurtherYieldServingsOfOne(conn);
  } catch (const daxLayer::CAPIException&) {
    return {};
  }
  // Noted also when none is found: the servings the program makes from now on are its own.
  QString saveError;
  CPersist::SavePreference(conn, 0, kYieldServingsNamedPreference,
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate), saveError);
  return NoticeLines(found);
}

QString ShownText(const QStringList& lines, int shown) {
  if (lines.isEmpty()) return {};
  QString text = lines.first() + QStringLiteral("\n");
  const int names = static_cast<int>(lines.size()) - 1;
  for (int i = 1; i <= names && i <= shown; ++i) text += QStringLiteral("\n") + lines[i];
  if (names > shown)
    text += QStringLiteral("\n... and %1 more (the README says how to list them all).").arg(names - shown);
  return text;
}

}  // namespace yieldservings
