#pragma once
// Runs an additional report that the reports menu chose for an open recipe or person: the
// definition the listing path names, the profile question of a recipe's bar graph and MyPlate
// reports, the report's rows written, then its window in the frame's window area.
#include <QIcon>
#include <QString>

class CBaseFoodDocument;
class QMdiArea;

namespace reportoutput {

// The window carries the icon given, as the frame's other windows on the document do. False
// when nothing opened (the reason was shown, or the user declined the profile question).
bool RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath, QMdiArea* area,
                         const QIcon& icon = QIcon());

}  // namespace reportoutput
