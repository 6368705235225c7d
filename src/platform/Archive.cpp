/*
 * Turns integers and strings into archive bytes and back. The writer appends to one growing
 * buffer; each read goes through Take, the one place that checks the bytes left and moves the
 * position. The first failure is kept and makes later reads fail, so a caller may read several
 * values and ask once at the end. Values carry no type mark, so they must be read in the order
 * they were written.
 */
#include "platform/Archive.h"

#include <QtEndian>

#include "platform/TextCodec.h"

namespace platform {

void ArchiveWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

// Fixes the byte order whatever the machine's own is: 0x1234 is stored as 34 12.
void ArchiveWriter::WriteUInt16(uint16_t value) {
  char b[2];
  qToLittleEndian(value, b);
  m_bytes.append(b, 2);
}

void ArchiveWriter::WriteUInt32(uint32_t value) {
  char b[4];
  qToLittleEndian(value, b);
  m_bytes.append(b, 4);
}

// 0xFF marks a longer prefix and the words 0xFFFE and 0xFFFF are taken as marks, so those lengths
// move up to the next form. 300 becomes FF 2C 01, and 65534 becomes FF FF FF FE FF 00 00.
void ArchiveWriter::WriteLength(uint32_t length) {
  if (length < 0xFF) {
    WriteByte(static_cast<uint8_t>(length));
  } else if (length < 0xFFFE) {
    WriteByte(0xFF);
    WriteUInt16(static_cast<uint16_t>(length));
  } else {
    WriteByte(0xFF);
    WriteUInt16(0xFFFF);
    WriteUInt32(length);
  }
}

void ArchiveWriter::WriteString(const QString& text) {
  bool fits = true;
  const QByteArray single = ToWindows1252(text, &fits);
  if (fits) {
    WriteLength(static_cast<uint32_t>(single.size()));
    m_bytes.append(single);
    return;
  }
  // The Unicode tag. A text of two UTF-16 units starts FF FE FF 02 and four bytes of characters
  // follow; a surrogate pair counts as two units.
  WriteByte(0xFF);
  WriteUInt16(0xFFFE);
  WriteLength(static_cast<uint32_t>(text.size()));
  for (QChar c : text) WriteUInt16(c.unicode());
}

// Keeps only the first reason, as later failures merely follow from it. Returns false so that
// callers can fail and return in one statement.
bool ArchiveReader::Fail(const QString& why) {
  if (!m_failed) {
    m_failed = true;
    m_failure = why;
  }
  return false;
}

// The pointer handed out leads into the reader's own bytes and is not a copy. On failure the
// position stays where it was.
bool ArchiveReader::Take(qsizetype count, const char*& data) {
  if (m_failed) return false;
  if (count < 0 || count > BytesLeft())
    return Fail(QStringLiteral("the file ends at byte %1 where %2 more bytes were expected").arg(m_pos).arg(count));
  data = m_bytes.constData() + m_pos;
  m_pos += count;
  return true;
}

bool ArchiveReader::ReadByte(uint8_t& value) {
  const char* d = nullptr;
  if (!Take(1, d)) return false;
  value = static_cast<uint8_t>(*d);
  return true;
}

bool ArchiveReader::ReadUInt16(uint16_t& value) {
  const char* d = nullptr;
  if (!Take(2, d)) return false;
  value = qFromLittleEndian<uint16_t>(d);
  return true;
}

bool ArchiveReader::ReadUInt32(uint32_t& value) {
  const char* d = nullptr;
  if (!Take(4, d)) return false;
  value = qFromLittleEndian<uint32_t>(d);
  return true;
}

bool ArchiveReader::ReadInt32(int32_t& value) {
  uint32_t u = 0;
  if (!ReadUInt32(u)) return false;
  value = static_cast<int32_t>(u);
  return true;
}

// The caller passes unicode as false; it is set when the tag is met. The call to itself then reads
// the real length and refuses a second tag, so it goes at most one level deep.
bool ArchiveReader::ReadLength(uint32_t& length, bool& unicode) {
  uint8_t b = 0;
  if (!ReadByte(b)) return false;
  if (b < 0xFF) {
    length = b;
    return true;
  }
  uint16_t w = 0;
  if (!ReadUInt16(w)) return false;
  if (w == 0xFFFE) {
    // The Unicode tag: the length follows again, and may not carry the tag a second time.
    if (unicode) return Fail(QStringLiteral("a string at byte %1 carries its Unicode tag twice").arg(m_pos - 3));
    unicode = true;
    return ReadLength(length, unicode);
  }
  if (w < 0xFFFF) {
    length = w;
    return true;
  }
  return ReadUInt32(length);
}

bool ArchiveReader::ReadString(QString& text) {
  const qsizetype start = m_pos;
  uint32_t length = 0;
  bool unicode = false;
  if (!ReadLength(length, unicode)) return false;
  // Doubled in 64 bits: a length of 0x80000000 would wrap to 0 in 32 bits and pass the check
  // below.
  const uint64_t bytes = unicode ? uint64_t(length) * 2 : uint64_t(length);
  if (bytes > uint64_t(BytesLeft()))
    return Fail(QStringLiteral("a string at byte %1 claims %2 bytes but only %3 are left")
                    .arg(start)
                    .arg(bytes)
                    .arg(BytesLeft()));
  const char* d = nullptr;
  if (!Take(static_cast<qsizetype>(bytes), d)) return false;
  if (unicode) {
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (uint32_t i = 0; i < length; ++i) out[i] = QChar(qFromLittleEndian<uint16_t>(d + 2 * i));
    // A surrogate without its pair is no character: kept, it would be written out as another one.
    for (qsizetype i = 0; i < out.size(); ++i) {
      if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
        ++i;
      } else if (out[i].isSurrogate()) {
        return Fail(QStringLiteral("a string at byte %1 holds at byte %2 half of a UTF-16 character (0x%3) without "
                                   "its other half")
                        .arg(start)
                        .arg(d - m_bytes.constData() + 2 * i)
                        .arg(QString::number(out[i].unicode(), 16).toUpper()));
      }
    }
    // Assigned only after the whole string has passed, so a refused one leaves the caller's text
    // as it was.
    text = out;
  } else {
    text = FromWindows1252(QByteArray(d, static_cast<qsizetype>(bytes)));
  }
  return true;
}

}  // namespace platform
