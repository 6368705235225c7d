#pragma once
// Many values of one kind bound as one value, so that a statement's text and its one bound
// value serve any number of them: a PostgreSQL array (compared with = ANY, unpacked with
// unnest), or a JSON list that SQLite unpacks with json_each. A text ends at its first NUL, as a
// bound text does.
#include <QList>
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {

QString BoundTextList(Backend backend, const QStringList& texts);
QString BoundNumberList(Backend backend, const QList<qint64>& numbers);
QString BoundNumberList(Backend backend, const QList<int>& numbers);

}  // namespace daxLayer
