/*
 * Sorts measure keys into two systems by a fixed list, so a new key gives -1 until it is listed
 * here, and prints a key to a stream.
 */
#include "util/MeasureInfo.h"

int CMeasureInfo::GetMeasureSystem() const {
  switch (MeasureKey) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 10:
    case 13:
    case 14:
    case 15:
      return 0;
    case 8:
    case 9:
    case 11:
    case 12:
    case 16:
    case 17:
      return 1;
    default:
      return -1;
  }
}

void CMeasureInfo::Dump(std::FILE* stream) const {
  if (stream) std::fprintf(stream, "Measure: %d", MeasureKey);
}
