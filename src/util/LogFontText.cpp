/*
 * Converts a font record to and from its comma-separated setting text. Formatting packs four style
 * bytes into one integer; parsing first filters the pieces and then assigns them by position.
 * Parsing stores the height negated and the point size getter negates it back.
 */
#include "util/LogFontText.h"

#include <QStringList>
#include <algorithm>

#include "util/CNumbers.h"
#include "util/NumberText.h"

QString GetLogFontFaceName(const LOGFONT& font) {
  // The bound of 31 ends the scan even when no zero character turns up earlier.
  qsizetype n = 0;
  while (n < 31 && font.lfFaceName[n] != 0) ++n;
  return QString::fromUtf16(font.lfFaceName, n);
}

void SetLogFontFaceName(LOGFONT& font, const QString& face) {
  // Clearing the whole array supplies the terminating zero, as at most 31 characters are copied.
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), char16_t(0));
  const qsizetype n = std::min<qsizetype>(face.size(), 31);
  for (qsizetype i = 0; i < n; ++i) font.lfFaceName[i] = face[i].unicode();
}

int GetLogFontPointSize(const LOGFONT& font) {
  return -platform::MulDiv(font.lfHeight, 72, platform::kDesktopLogPixelsY);
}

QString FormatLogFontString(const LOGFONT& font) {
  const uint32_t flags = uint32_t(font.lfItalic) | (uint32_t(font.lfUnderline) << 8) |
                         (uint32_t(font.lfStrikeOut) << 16) | (uint32_t(font.lfCharSet) << 24);
  // The flags are written as a signed number, so a character set byte of 128 or more makes them
  // negative.
  return QStringLiteral("%1,%2,%3,%4")
      .arg(GetLogFontFaceName(font))
      .arg(GetLogFontPointSize(font))
      .arg(font.lfWeight)
      .arg(static_cast<int32_t>(flags));
}

bool ParseLogFontString(const QString& text, LOGFONT& font) {
  font = LOGFONT{};
  QStringList kept;
  QList<int> values;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    // The -1 keeps a non-numeric piece, such as a face name, from being dropped as a zero.
    const int value = IsNumericText(piece) ? cnum::StrToLong(piece) : -1;
    if (piece.isEmpty() || value == 0) continue;
    kept << piece;
    values << value;
  }
  if (kept.size() < 2 || kept.size() > 4) return false;
  SetLogFontFaceName(font, kept[0]);
  font.lfHeight = -platform::MulDiv(values[1], platform::kDesktopLogPixelsY, 72);
  if (kept.size() > 2) font.lfWeight = values[2];
  // The mask keeps the italic byte; the other style bytes stay zero.
  if (kept.size() > 3) font.lfItalic = static_cast<uint8_t>(values[3] & 0xFF);
  return true;
}

LOGFONT& CopyLogFont(const LOGFONT& font, LOGFONT& destination) {
  destination = font;
  return destination;
}

bool IsLogFontSet(const LOGFONT& font) { return font.lfFaceName[0] != 0 && font.lfHeight != 0; }
