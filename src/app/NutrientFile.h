#pragma once
// Nutrient files (.nut): a saved list of the nutrients to view. Text, one entry per line:
//   - a line that starts with '[' sets the selection's limit count: the number between '[' and
//     the first ']' (0 without a ']'); the line after it is then read as a key line at once;
//   - every other line is one nutrient key, read like atoi (a line without digits reads as 0).
// The key lines keep the selection's order. Lines end with LF or CR LF; files are written with
// CR LF.
#include <QString>

class CNutrientSelection;
class CLongVector;

namespace nutrientfile {

// The file that holds the default nutrients to view.
constexpr const char* kDefaultFileName = "DefaultNutrients.nut";

// Reads the file into the selection: false when it cannot be opened (the selection is left as
// it was); otherwise the selection is cleared and filled (keys of nutrients that the nutrient
// list lacks are skipped by the selection) and the result is true.
bool Read(CNutrientSelection& selection, const QString& path);

// Writes the keys that name loaded nutrients, one per line; false when the file cannot be
// written (nothing is left half-written).
bool Write(const CLongVector& keys, const QString& path);

}  // namespace nutrientfile
