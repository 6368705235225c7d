#pragma once
// Nutrient files (.nut): a saved list of the nutrients to view. Text, one entry per line:
//   - a line that starts with '[' sets the selection's limit count: the whole number between '['
//     and the first ']' (0 without a ']' or a whole number); the line after it is then read as a
//     key line at once;
//   - every other line is one nutrient key, read as every whole number a file gives is
//     (util/KeyText.h). A blank line is none; one that is no whole number ("12abc") or names no
//     nutrient of the program is no key, and is said: read as 0 it would add energy (key 0),
//     read by its leading digits another nutrient.
// The key lines keep the selection's order. Lines end with LF or CR LF; files are written with
// CR LF, the limit line "[n]" first when the limit count is above 0. A file is read in its
// encoding (platform::DecodeTextFileLines): UTF-8, UTF-16 with its mark or without, a line that
// is not UTF-8 as Windows-1252.
#include <QString>
#include <QStringList>

class CNutrientSelection;

namespace nutrientfile {

// The file that holds the default nutrients to view.
constexpr const char* kDefaultFileName = "DefaultNutrients.nut";
// A file of every nutrient key takes a few kilobytes.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Reads the file into the selection: false when it cannot be read (missing, a folder, FIFO or
// device, larger than kMaxFileBytes, or marked as UTF-16 but no UTF-16 text, which unread then
// names by its line and byte; the selection is left as it was); otherwise the
// selection is cleared and filled and the result is true. unread (when given) gets a text for
// each line that did not read, "line 3 \"12abc\" is not a whole number", which the caller says.
bool Read(CNutrientSelection& selection, const QString& path, QStringList* unread = nullptr);
// The warning that names the lines of a file that did not read; empty for none.
QString UnreadLinesText(const QString& path, const QStringList& unread);

// Writes the selection's limit count (when above 0) and its keys that name loaded nutrients, one
// per line; false when the file cannot be written (nothing is left half-written).
bool Write(const CNutrientSelection& selection, const QString& path);

}  // namespace nutrientfile
