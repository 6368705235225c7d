#pragma once
// The INI profile file: single values read and written by section and key, with the semantics
// the program's settings files have always had.
//
// - Section and key names compare without regard to case; blanks around names, around the
//   "=" and at the ends of a value are not part of them.
// - Values are raw text: no quoting, no escapes; a value runs to the end of its line.
// - Lines that are neither "[section]" nor "key=value" (comments among them) are kept as they
//   are; the first of two sections or keys of the same name wins.
// - Every call sees the file as it is, so a change made by another program is seen at the next
//   read. A read takes what an earlier read of the file found only while the file keeps its
//   identity, size and times and its last change is older than the steps its times advance in
//   (a tenth of a second; three seconds where the file system keeps whole seconds); a write of
//   the program's own drops it. A missing file, section or key reads as the caller's default, and so does a
//   file that is not read: a folder, FIFO or device, one larger than 4 MiB, a link to nothing,
//   one in a folder the user may not search; a write never replaces it.
// - Lines end with CR LF, LF or a lone CR. Each line is read as UTF-8, falling back to
//   Windows-1252 for that line alone; a byte-order mark at the start of any line is skipped.
//   UTF-16 is read as UTF-16, with its byte-order mark or without one (platform::Utf16OrderOf).
// - A file holding a NUL character, or text outside any section (no "[section]" line at all), is
//   not read either: its keys would read as their defaults.
// - A write changes only the lines it must: every other line keeps its bytes, lines end with
//   CR LF, new text is UTF-8 (UTF-16 in a UTF-16 file, written whole in its byte order, with a
//   mark when it had one).
// - Writers take an advisory lock around each read, change and replacement, so that writers in
//   several processes lose no key. The lock file lies in a folder of the user's own (the
//   runtime folder, else a private folder in the temporary one), never beside the INI file
//   unless no such folder can be had.
#include <QString>
#include <QStringList>

namespace platform {

// The value of a key, cut to bufferSize - 1 characters, or the default (cut likewise) when
// the file, the section or the key is missing. An empty value is returned as empty.
QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& defaultValue,
                          int bufferSize);

// Sets a key's value, adding the key at the end of its section and the section at the end of
// the file when missing (the file too). The rest of the file keeps its lines. The file is
// replaced whole, so a failed write leaves the old file in place. False when it cannot be
// written (a read-only folder, an empty path, a name or value with a line break, the lock not
// had within ten seconds, or a file there that is not read).
bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value);

// When the file holds no [section] of the name but sets one of the keys in another section (a
// misspelt section name): the number (from 1) of the first line that does, with that section's
// name in where; 0 otherwise.
int ProfileKeyElsewhere(const QString& path, const QString& section, const QStringList& keys, QString& where);

// Whether the file at path is read as a profile file: true when it is there and read, or when
// nothing is there; false with the reason when something is there that reads as empty instead
// (a folder, FIFO or device, one larger than 4 MiB, one this user may not read, a link to
// nothing or a loop of links, one in a folder this user may not search, one holding a NUL or text
// in no section). Never waits on a FIFO.
bool IsProfileFileRead(const QString& path, QString& why);

}  // namespace platform
