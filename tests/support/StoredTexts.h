#pragma once
// Texts holding the characters that a layer below treats specially, each of which must be stored
// as given and read back as stored on both backends: U+FFFE (which SQLite takes for a byte-order
// mark at the start of a text bound in UTF-16, and reads as U+FFFD anywhere in UTF-16), U+FFFF, a
// mark inside a text, a character outside the basic plane, control characters. None has a tab or
// a line end, nor white space at either end, so every one is a name an item may have.
#include <QString>
#include <QStringList>

namespace testsupport {

inline QStringList StoredTexts() {
  const QChar swapped(0xFFFE), mark(0xFEFF), none(0xFFFF);
  const QString butter = QString::fromUcs4(U"\U0001F9C8");
  return {
      swapped + QStringLiteral("Butter"),
      QStringLiteral("But") + swapped + QStringLiteral("ter"),
      QStringLiteral("Butter") + swapped,
      QString(swapped),
      QString(swapped) + swapped + mark,
      QStringLiteral("But") + mark + QStringLiteral("ter"),
      none + QStringLiteral("Butter") + none,
      QString(QChar(0xFFFD)) + QStringLiteral("Butter"),
      QStringLiteral("Cr\u00E8me ") + butter + QStringLiteral(" br\u00FBl\u00E9e"),
      butter,
      QStringLiteral("a\x01\x1F\x7F") + QChar(0x85) + QChar(0x9F) + QStringLiteral("b"),
      QStringLiteral("\u00C9CLAIR \u039F\u0394\u039F\u03A3"),
  };
}

}  // namespace testsupport
