#pragma once
// Conversions between QString and the byte encodings that files and archives use:
// UTF-8 for text files (with a Windows-1252 fallback for bytes that are not UTF-8) and
// Windows-1252 where a format holds single-byte text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Windows-1252 bytes of a text. Characters the code page lacks become '?', as the
// system's default character; *allFit (if given) tells whether every character fitted.
QByteArray ToWindows1252(const QString& text, bool* allFit = nullptr);
QString FromWindows1252(const QByteArray& bytes);

// True when every character of the text has a Windows-1252 byte.
bool FitsWindows1252(const QString& text);

// Decodes the bytes of a text file: a UTF-8 byte-order mark is skipped, valid UTF-8 is read
// as such, and anything else falls back to Windows-1252.
QString DecodeText(const QByteArray& bytes);
// The lines of a text file decoded as DecodeText does: lines end at LF or CR LF (in a file
// without any LF, at CR alone, as old Macintosh programs write them), and a last line without an
// end counts as well (a last line end opens no line). A CR that ends no line (one not before an LF
// in a file of LF line ends) stays in its line's text; strayCRLine, when given, gets the number
// (from 1) of the first line that holds one, 0 when none does.
QStringList DecodeTextLines(const QByteArray& bytes, int* strayCRLine = nullptr);

// True when the bytes start with a UTF-16 (either order) byte-order mark.
bool HasUtf16Bom(const QByteArray& bytes);
bool HasUtf8Bom(const QByteArray& bytes);

}  // namespace platform
