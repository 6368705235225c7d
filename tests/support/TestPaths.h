#pragma once
// Files of the source tree and of the build folder that tests read or run: fixtures, examples,
// helper scripts, what the build made. Only TestPaths.cpp knows the two folders, so the test
// files compile to the same thing in every checkout and a fresh clone finds them in the shared
// compiler cache.
#include <QString>

namespace testsupport {

// "tests/xml/data/seed.xml" -> "<source folder>/tests/xml/data/seed.xml"
QString SourcePath(const QString& relative);
// "src/main/help" -> "<build folder>/src/main/help"
QString BuildPath(const QString& relative);

}  // namespace testsupport
