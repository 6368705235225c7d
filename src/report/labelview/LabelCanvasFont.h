#pragma once
// The canvas font of a font record at a character height in logical units: its face ("Arial"
// when it names none) and weight (normal when it has none).
#include "platform/Canvas.h"
#include "platform/LogFont.h"
#include "util/LogFontText.h"

namespace labelview {

// Font heights of font texts are screen pixels; the page and the drawing have 1440 units per inch.
inline constexpr int kScreenFontScale = 16;

inline platform::CanvasFont CanvasFontOf(const LOGFONT& font, int height) {
  platform::CanvasFont out;
  out.face = GetLogFontFaceName(font);
  if (out.face.isEmpty()) out.face = QStringLiteral("Arial");
  out.height = height;
  out.weight = font.lfWeight > 0 ? font.lfWeight : 400;
  return out;
}

}  // namespace labelview
