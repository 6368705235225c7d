#pragma once
// Fonts of the grids from the font records the preferences keep. Heights are pixels at 96 per
// inch (platform::kDesktopLogPixelsY), the resolution of the grid's layout on every device, so a
// grid measures alike with a screen, on an image and without any screen.
#include <QFont>

#include "platform/LogFont.h"

namespace reportframework {

// The font of a record: a negative height is the character height, a positive one the cell
// height (character height plus internal leading), 0 the default 10 points.
QFont FontFromLogFont(const LOGFONT& font);
// The height of a line of text in the font (ascent plus descent), at 96 pixels per inch.
int TextHeight(const QFont& font);
// The width of a single line of text in the font, at 96 pixels per inch.
int TextWidth(const QFont& font, const QString& text);

}  // namespace reportframework
