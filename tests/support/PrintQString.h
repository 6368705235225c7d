#pragma once
// Readable test output for Qt texts: GoogleTest prints a QString as its quoted text instead of
// its bytes. Every test that compares texts includes this, directly or through DbTest.h.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
