#include "support/TestPaths.h"

namespace testsupport {

QString SourcePath(const QString& relative) { return QStringLiteral(VARDOLIN_SOURCE_ROOT "/") + relative; }

QString BuildPath(const QString& relative) { return QStringLiteral(VARDOLIN_BUILD_ROOT "/") + relative; }

}  // namespace testsupport
