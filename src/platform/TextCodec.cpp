/*
 * Turns bytes into text and back, choosing between UTF-8, Windows-1252 and UTF-16 by the bytes
 * themselves. DecodeTextFileLines asks Utf16OrderOf first and rewrites UTF-16 as UTF-8, so that
 * DecodeTextLines alone splits lines and DecodeTextLine picks the encoding of a single one. The
 * UTF-16 question has to come first because ASCII text in UTF-16 is also valid UTF-8, full of
 * NULs, and would be accepted as such.
 */
#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace platform {
namespace {
// Code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char16_t c) {
  // These ranges have the same numbers in both encodings. U+0000 returns here, so it can never
  // match a 0 that marks an unassigned byte in the table.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}
}  // namespace

QByteArray ToWindows1252(const QString& text, bool* allFit) {
  QByteArray out;
  out.reserve(text.size());
  bool fit = true;
  // Works by UTF-16 unit, one byte out for each, so a character stored as a surrogate pair becomes
  // two '?'.
  for (QChar ch : text) {
    int b = ByteOf(ch.unicode());
    if (b < 0) {
      fit = false;
      b = '?';
    }
    out.append(static_cast<char>(b));
  }
  if (allFit) *allFit = fit;
  return out;
}

QString FromWindows1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and miss
    // the table. An unassigned byte becomes the code point of the same number, so decoding has no
    // failure case.
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0)
      out.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(b));
    else
      out.append(QChar(b));
  }
  return out;
}

bool FitsWindows1252(const QString& text) {
  for (QChar ch : text)
    if (ByteOf(ch.unicode()) < 0) return false;
  return true;
}

bool HasUtf8Bom(const QByteArray& b) { return b.startsWith("\xEF\xBB\xBF"); }

bool HasUtf16Bom(const QByteArray& b) { return b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"); }

bool DecodeUtf8Strictly(QByteArrayView bytes, QString& text, qsizetype* badByte) {
  if (bytes.isValidUtf8()) {
    // The output is written on this path only.
    text = QString::fromUtf8(bytes);
    return true;
  }
  if (badByte) {
    // The longest valid start; the byte after it is the first that does not decode.
    qsizetype good = 0, bad = bytes.size();
    while (good < bad) {
      const qsizetype mid = (good + bad + 1) / 2;
      if (bytes.first(mid).isValidUtf8())
        good = mid;
      else
        bad = mid - 1;
    }
    *badByte = good;
  }
  return false;
}

QString EscapedBytes(QByteArrayView bytes) {
  QString out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // The backslash is escaped as well, to \x5C, so a \x in the result always begins an escape and
    // cannot be mistaken for text of the input.
    if (b >= 0x20 && b < 0x7F && b != '\\')
      out += QLatin1Char(static_cast<char>(b));
    else
      out += QStringLiteral("\\x%1").arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
  }
  return out;
}

QString NotUtf8ArgumentText(int number, QByteArrayView bytes, qsizetype badByte) {
  // All four values go into one arg call, which replaces the markers in a single pass. With
  // chained calls, a "%3" inside the argument's own text would be replaced too. badByte counts
  // from 0 and must lie inside bytes; the message counts from 1.
  return QStringLiteral(
             "Argument %1 \"%2\" is not UTF-8 text (its byte %3, 0x%4, does not decode), so the file or value it "
             "names cannot be told; give it in UTF-8 (rename a file whose name is in another encoding).")
      .arg(QString::number(number), EscapedBytes(bytes), QString::number(badByte + 1),
           QString::number(static_cast<unsigned char>(bytes[badByte]), 16)
               .toUpper()
               .rightJustified(2, QLatin1Char('0')));
}

QString DecodeTextLine(QByteArrayView bytes, bool* windows1252) {
  // One byte that is not UTF-8 sends the whole view to Windows-1252, so callers pass a single line
  // where mixed encodings may occur.
  const bool utf8 = bytes.isValidUtf8();
  if (windows1252) *windows1252 = !utf8;
  return utf8 ? QString::fromUtf8(bytes) : FromWindows1252(bytes.toByteArray());
}

QString DecodeText(const QByteArray& bytes) {
  return DecodeTextLine(HasUtf8Bom(bytes) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes));
}

QStringList DecodeTextLines(const QByteArray& bytes, int* strayCRLine) {
  // CR ends lines only when the file has no LF at all; a single LF anywhere makes LF the line end
  // throughout.
  const bool crLines = !bytes.contains('\n') && bytes.contains('\r');
  const char end = crLines ? '\r' : '\n';
  QStringList lines;
  if (strayCRLine) *strayCRLine = 0;
  const QByteArrayView all(bytes);
  qsizetype at = 0;
  // "a\nb\n" gives two lines, since the last LF moves at to the size and ends the loop; "a\n\n"
  // gives "a" and an empty line. Empty input gives no lines.
  while (at < all.size()) {
    qsizetype stop = all.indexOf(end, at);
    if (stop < 0) stop = all.size();
    // Marks are taken off before decoding, because a line that falls back to Windows-1252 would
    // turn each into three visible characters.
    QByteArrayView raw = all.sliced(at, stop - at);
    // A mark of a file's start (of the file, or of one joined to it) is no part of its line.
    while (raw.startsWith("\xEF\xBB\xBF")) raw = raw.sliced(3);
    // The CR of a CR LF line end; any other CR ends no line of the file.
    if (!crLines && raw.endsWith('\r')) raw.chop(1);
    QString line = DecodeTextLine(raw);
    while (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    if (strayCRLine && *strayCRLine == 0 && line.contains(QLatin1Char('\r')))
      *strayCRLine = static_cast<int>(lines.size() + 1);
    lines << line;
    at = stop + 1;
  }
  return lines;
}

bool DecodeTextFileLines(const QByteArray& bytes, QStringList& lines, int* badLine, qsizetype* badByte) {
  lines.clear();
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order == Utf16Order::None) {
    lines = DecodeTextLines(bytes);
    return true;
  }
  const bool big = order == Utf16Order::BigEndian;
  // The offset stays relative to the file, so the mark's two bytes are included in a reported
  // badByte.
  const qsizetype from = HasUtf16Bom(bytes) ? 2 : 0;
  QString text;
  text.reserve((bytes.size() - from) / 2);
  int line = 1;
  for (qsizetype at = from; at < bytes.size(); at += 2) {
    // Reads two bytes, so the caller must have checked that i + 1 is inside the array. 41 00 is
    // U+0041 in little-endian order and U+4100 in big-endian order.
    const auto unitAt = [&](qsizetype i) {
      const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
      return static_cast<char16_t>(big ? (first << 8 | second) : (second << 8 | first));
    };
    bool whole = at + 1 < bytes.size();
    char16_t unit = whole ? unitAt(at) : 0;
    if (whole && QChar::isHighSurrogate(unit)) {
      // A high surrogate needs a whole low one in the next two bytes. Once found, at moves here
      // and again in the loop header, 4 bytes in all; otherwise at stays, and the error names the
      // high surrogate's first byte.
      whole = at + 3 < bytes.size() && QChar::isLowSurrogate(unitAt(at + 2));
      if (whole) {
        text += QChar(unit);
        at += 2;
        unit = unitAt(at);
      }
    } else if (whole && QChar::isLowSurrogate(unit)) {
      whole = false;
    }
    if (!whole) {
      // Only text with a mark can get here: without one, Utf16OrderOf has already checked the
      // length and the surrogate pairs.
      if (badLine) *badLine = line;
      if (badByte) *badByte = at + 1;
      return false;
    }
    if (unit == u'\n') ++line;
    text += QChar(unit);
  }
  // The lines as a UTF-8 file of the same text gives them: its line ends and marks are the same.
  lines = DecodeTextLines(text.toUtf8());
  return true;
}

Utf16Order Utf16OrderOf(const QByteArray& bytes) {
  // A mark settles the order without a look at the rest, so the text behind it may still fail to
  // decode.
  if (bytes.startsWith("\xFF\xFE")) return Utf16Order::LittleEndian;
  if (bytes.startsWith("\xFE\xFF")) return Utf16Order::BigEndian;
  const qsizetype units = bytes.size() / 2;
  if (units < 3 || bytes.size() % 2 != 0) return Utf16Order::None;
  qsizetype lowNul = 0, highNul = 0;  // a NUL in the first, in the second byte of a unit
  for (qsizetype i = 0; i < units; ++i) {
    if (bytes[2 * i] == '\0') ++lowNul;
    if (bytes[2 * i + 1] == '\0') ++highNul;
  }
  // Of 8 units, 5 with a NUL in the second byte and 1 in the first pass as little-endian (10 >= 8,
  // 4 <= 5); with 2 in the first, 8 <= 5 fails and the order stays None.
  Utf16Order order = Utf16Order::None;
  // A few characters of the other half's NUL (U+0100, U+4E00 ...) do not change the order.
  if (highNul * 2 >= units && lowNul * 4 <= highNul)
    order = Utf16Order::LittleEndian;
  else if (lowNul * 2 >= units && highNul * 4 <= lowNul)
    order = Utf16Order::BigEndian;
  if (order == Utf16Order::None) return order;
  // Only text that decodes whole and encodes back to the same bytes: a surrogate without its pair
  // is no text.
  const auto encoding = order == Utf16Order::LittleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return Utf16Order::None;
  // A proper pair is stepped over as one; any surrogate met outside a pair rejects the bytes.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    else if (text[i].isSurrogate())
      return Utf16Order::None;
  }
  // Each two-byte unit must have given exactly one QChar; a different count means the decoder
  // dropped or added something.
  return text.size() == units ? order : Utf16Order::None;
}

QString Utf16Description(const QByteArray& bytes) {
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order == Utf16Order::None) return QString();
  return QStringLiteral("UTF-16 text (%1, %2 a byte-order mark)")
      .arg(order == Utf16Order::LittleEndian ? QStringLiteral("LE") : QStringLiteral("BE"),
           HasUtf16Bom(bytes) ? QStringLiteral("with") : QStringLiteral("without"));
}

}  // namespace platform
