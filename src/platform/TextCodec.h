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
// as such, and anything else falls back to Windows-1252. A text of one line; a file of several
// goes through DecodeTextLines, which decodes each line on its own.
QString DecodeText(const QByteArray& bytes);
// The lines of a text file, each decoded on its own as DecodeText does, so that one line pasted
// from a Windows-1252 file does not turn every other line of a UTF-8 file into other characters.
// Lines end at LF or CR LF (in a file without any LF, at CR alone, as old Macintosh programs
// write them), and a last line without an end counts as well (a last line end opens no line). A
// byte-order mark (U+FEFF) at a line's start is no part of the line: two files joined together
// leave the second's mark there. A CR that ends no line (one not before an LF in a file of LF line
// ends) stays in its line's text; strayCRLine, when given, gets the number (from 1) of the first
// line that holds one, 0 when none does.
QStringList DecodeTextLines(const QByteArray& bytes, int* strayCRLine = nullptr);

// The lines of a text file in the encoding it is in: UTF-16 (by its byte-order mark, or told by
// Utf16OrderOf without one) as UTF-16, with the line ends and the marks at line starts that
// DecodeTextLines takes; any other bytes as DecodeTextLines reads them. False, with no lines, when
// text marked as UTF-16 does not decode as UTF-16 (an odd last byte, a surrogate without its
// pair): *badLine and *badByte (each from 1, the byte counted in the file) then name where.
bool DecodeTextFileLines(const QByteArray& bytes, QStringList& lines, int* badLine = nullptr,
                         qsizetype* badByte = nullptr);

// The line decoded as UTF-8 when it is valid UTF-8, else as Windows-1252 (the fallback is said
// through *windows1252 when given). No byte-order mark is taken off.
QString DecodeTextLine(QByteArrayView bytes, bool* windows1252 = nullptr);

// Decodes bytes that must be UTF-8 (a command-line argument, a file name): true with the text
// when they are; false with the offset (from 0) of the first byte that is not, and the text
// left as it was.
bool DecodeUtf8Strictly(QByteArrayView bytes, QString& text, qsizetype* badByte = nullptr);

// The line that refuses a command-line argument (number from 1) that is not UTF-8.
QString NotUtf8ArgumentText(int number, QByteArrayView bytes, qsizetype badByte);

// Bytes as a person reads them in a message: printable ASCII as it stands, every other byte as
// \xHH.
QString EscapedBytes(QByteArrayView bytes);

// True when the bytes start with a UTF-16 (either order) byte-order mark.
bool HasUtf16Bom(const QByteArray& bytes);
bool HasUtf8Bom(const QByteArray& bytes);

// The byte order of UTF-16 text, with its byte-order mark or without one.
enum class Utf16Order { None, LittleEndian, BigEndian };
// Text without a mark is taken for UTF-16 when its byte count is even, at least half of its
// two-byte units hold a NUL in the same half (as every ASCII character of UTF-16 text does, and
// the line ends and brackets of every text file of the program are ASCII), at most a quarter as
// many hold one in the other half, and the whole decodes as UTF-16 in that order. A text of one or two characters
// is not told apart.
Utf16Order Utf16OrderOf(const QByteArray& bytes);
// "UTF-16 text (LE, without a byte-order mark)" and the like, for the messages of readers that
// refuse UTF-16; empty when the bytes are not UTF-16.
QString Utf16Description(const QByteArray& bytes);

}  // namespace platform
