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

// C++ text without its comments and the insides of its string literals, for the tests that
// count the calls a source makes (a comment or a message may name a call without making it).
QString CodeOf(const QString& text);
// The code (CodeOf) of the source file at path; empty when it cannot be read.
QString CodeOfFile(const QString& path);

}  // namespace testsupport
