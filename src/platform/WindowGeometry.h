#pragma once
// The window geometry records that the settings files keep: a point, a rectangle and the
// placement of a window (its state and its restored, minimised and maximised positions), with
// the field layout the stored texts follow.
#include <cstdint>

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const POINT&) const = default;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const RECT&) const = default;
};

struct WINDOWPLACEMENT {
  uint32_t length = sizeof(WINDOWPLACEMENT);
  uint32_t flags = 0;
  uint32_t showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
  bool operator==(const WINDOWPLACEMENT&) const = default;
};
