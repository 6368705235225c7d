#pragma once
// Alignment codes of grid columns and cells, as the column-properties family answers them:
// the horizontal placement in the low bits (0 left, 1 centre, 2 right) and the word-wrap bit.
// A bar-graph column may answer -1 (it draws its cells itself); that reads as left aligned.
#include <Qt>

namespace reportframework {

constexpr int kAlignLeft = 0x00;
constexpr int kAlignCenter = 0x01;
constexpr int kAlignRight = 0x02;
constexpr int kAlignWordBreak = 0x10;

// The header alignment every column gets: centred and word-wrapped.
constexpr int kHeaderAlignment = kAlignCenter | kAlignWordBreak;

inline bool IsWordBreak(int code) { return code != -1 && (code & kAlignWordBreak) != 0; }

// The horizontal placement of a code, vertically centred (the grid's cells are one line high
// unless they wrap).
inline Qt::Alignment QtAlignmentOf(int code) {
  if (code == -1) return Qt::AlignLeft | Qt::AlignVCenter;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (code & kAlignRight)
    horizontal = Qt::AlignRight;
  else if (code & kAlignCenter)
    horizontal = Qt::AlignHCenter;
  return horizontal | Qt::AlignVCenter;
}

}  // namespace reportframework
