#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace platform {
namespace {
// Code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char16_t c) {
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

QString DecodeText(const QByteArray& bytes) {
  QByteArray body = HasUtf8Bom(bytes) ? bytes.mid(3) : bytes;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(body);
  if (!utf8.hasError()) return text;
  return FromWindows1252(body);
}

QStringList DecodeTextLines(const QByteArray& bytes, int* strayCRLine) {
  const bool crLines = !bytes.contains('\n') && bytes.contains('\r');
  QStringList lines = DecodeText(bytes).split(crLines ? QLatin1Char('\r') : QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (strayCRLine) *strayCRLine = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString& line = lines[i];
    if (!crLines && line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (strayCRLine && *strayCRLine == 0 && line.contains(QLatin1Char('\r'))) *strayCRLine = static_cast<int>(i + 1);
  }
  return lines;
}

}  // namespace platform
