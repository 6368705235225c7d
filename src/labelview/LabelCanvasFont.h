#pragma once
// The canvas font of a font record at a character height in logical units: its face ("Arial"
// when it names none) and weight (normal when it has none).
#include "platform/Canvas.h"
#include "platform/LogFont.h"
#include "util/LogFontText.h"

namespace labelview {

inline platform::CanvasFont CanvasFontOf(const LOGFONT& font, int height) {
  platform::CanvasFont out;
  out.face = GetLogFontFaceName(font);
  if (out.face.isEmpty()) out.face = QStringLiteral("Arial");
  out.height = height;
  out.weight = font.lfWeight > 0 ? font.lfWeight : 400;
  return out;
}

}  // namespace labelview
