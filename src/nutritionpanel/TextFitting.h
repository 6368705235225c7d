#pragma once
// Breaking panel texts into lines for the width of their column by writing line feeds into
// them, before they become text elements. A text is measured as one line in the font of the
// call (line feeds count as ordinary characters); it fits when it is not wider than the width.
#include <QString>

#include "labeloptions/BilingualText.h"
#include "platform/Canvas.h"

namespace nutritionpanel {

// Breaks a text to the width: first between its languages at a "/" (never a fraction's slash
// between digits), then each part greedily at blanks. A text that already holds a line feed is
// left alone unless forced. True when a line feed was written.
bool FitTextToWidth(platform::Canvas& dc, int width, QString& text, int points, int weight, bool force,
                    const QString& face);

// The same for a bilingual text whose language split is recorded: the break between the
// languages is the slash of " / " at the split. Never forced.
bool FitBilingualTextToWidth(platform::Canvas& dc, int width, labeloptions::BilingualText& text, int points, int weight,
                             const QString& face);

// The word wrap of the supplement formats. Carriage returns go; with keepBreaks the text's own
// line feeds end lines, without it a text holding a line feed is left alone. lastWidth, when
// given, receives the width of the last line measured that fits; a value of -1 on entry breaks
// only the first line. True when a line was broken at a blank.
bool WrapTextToWidth(platform::Canvas& dc, int width, QString& text, int points, int weight, bool keepBreaks,
                     const QString& face, int* lastWidth = nullptr);

}  // namespace nutritionpanel
