#pragma once
// Names once, when the program first opens a database of before, the recipes whose further yield
// holds a serving of 1 as the release before this one stored it (food/PersistYieldServings.h):
// that release could not tell a typed "1" from the program's own serving, and this one reads both
// as the program's. The database notes that it was said (a row of the shared owner's preferences,
// kYieldServingsNamedPreference), so that the program's own servings of later yields are never
// named as servings of before.
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"
#include "food/PersistYieldServings.h"

namespace yieldservings {

// The row of owner 0 in UPreferences that notes that the notice was given (its text the time).
inline const QString kYieldServingsNamedPreference = QStringLiteral("FurtherYieldServingsNamed");

// The notice that names them: a line that says what changed and what to do, then a line per
// recipe and yield ("Chili: yield 3, Cooked"); empty for none.
QStringList NoticeLines(const std::vector<FurtherYieldServing>& servings);

// The notice's lines (NoticeLines) the first time the database is opened, noting it; empty when
// it was given before, when the database holds none, or when it cannot be read. A note that
// cannot be written leaves the notice to be given again.
QStringList NameOnce(const daxLayer::ConnectionPtr& conn);

// The notice as a window (or standard error) shows it: its first line, then at most the first
// shown lines of recipes and yields, and how many more the list holds.
QString ShownText(const QStringList& lines, int shown = 25);

}  // namespace yieldservings
