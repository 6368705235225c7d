#pragma once
// The font record and the colour value that settings keep: a font by face name, height in
// device units, weight and style bytes; a colour as red in the low byte, then green, then blue.
#include <QColor>
#include <cstdint>

struct LOGFONT {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[32] = {};  // zero-terminated, at most 31 characters
  bool operator==(const LOGFONT&) const = default;
};

using COLORREF = uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

namespace platform {

// The colour of a COLORREF (0x00BBGGRR), opaque; the top byte is ignored.
inline QColor ColorFromColorRef(COLORREF ref) {
  return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                static_cast<int>((ref >> 16) & 0xFF));
}
// The COLORREF of a colour (alpha dropped).
inline COLORREF ColorRefFromColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

// Logical pixels per inch of the screen that font heights are measured against. Fonts are
// kept device-independent in their texts (points), so one fixed resolution serves.
constexpr int kDesktopLogPixelsY = 96;

// a * b / c rounded half away from zero, computed in 64 bits; -1 when c is 0.
constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -static_cast<int64_t>(c) : c;
  int64_t q = (ap + ac / 2) / ac;
  return static_cast<int32_t>(negative ? -q : q);
}

}  // namespace platform
