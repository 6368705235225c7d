#pragma once
// The font-setting text that the preferences keep for report and label fonts:
// "face,points,weight,flags", the flags being the italic, underline, strike-out and character
// set bytes of the font read as one little-endian integer (italic alone gives 1).
#include <QString>

#include "platform/LogFont.h"

// Face name of a font record (at most 31 characters are kept).
QString GetLogFontFaceName(const LOGFONT& font);
void SetLogFontFaceName(LOGFONT& font, const QString& face);

// The text of a font; the point size is the height measured at the screen's resolution.
QString FormatLogFontString(const LOGFONT& font);

// Reads a font text into a zeroed record. Pieces that are empty or read as the number 0 are
// dropped, so the later numbers move up a place ("Arial,10,0,1" has weight 1 and no italic).
// Two to four remaining pieces give face, points, weight and the italic byte; anything else
// fails and leaves the record zeroed.
bool ParseLogFontString(const QString& text, LOGFONT& font);

LOGFONT& CopyLogFont(const LOGFONT& font, LOGFONT& destination);
int GetLogFontPointSize(const LOGFONT& font);
// A face name and a height other than 0.
bool IsLogFontSet(const LOGFONT& font);
inline bool IsLogFontValid(const LOGFONT& font) { return IsLogFontSet(font); }
