#pragma once
// The INI profile file: single values read and written by section and key, with the semantics
// the program's settings files have always had.
//
// - Section and key names compare without regard to case; blanks around names, around the
//   "=" and at the ends of a value are not part of them.
// - Values are raw text: no quoting, no escapes; a value runs to the end of its line.
// - Lines that are neither "[section]" nor "key=value" (comments among them) are kept as they
//   are; the first of two sections or keys of the same name wins.
// - The file is read anew for every call, so a change made by another program is seen at the
//   next read. A missing file, section or key reads as the caller's default.
// - Written files are UTF-8 with CR LF line ends; a file is read as UTF-8, falling back to
//   Windows-1252, with LF or CR LF line ends.
#include <QString>

namespace platform {

// The value of a key, cut to bufferSize - 1 characters, or the default (cut likewise) when
// the file, the section or the key is missing. An empty value is returned as empty.
QString ReadProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize);

// Sets a key's value, adding the key at the end of its section and the section at the end of
// the file when missing (the file too). The rest of the file keeps its lines. The file is
// replaced whole, so a failed write leaves the old file in place. False when it cannot be
// written (a read-only folder, an empty path, a name with a line break).
bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace platform
