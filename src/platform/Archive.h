#pragma once
// The binary archive of settings files: little-endian integers and length-prefixed strings,
// written and read value by value in a fixed order, with no header and no checksum.
//
// A string is a length prefix and then its characters: one byte for a length below 255; else
// 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length. Single-byte
// strings hold Windows-1252 characters. A Unicode string starts with 0xFF and the word 0xFFFE,
// then the length prefix again, counting UTF-16 units of two bytes each.
//
// The reader trusts no length or count: each is checked against the bytes left before anything
// is read, and a read that would go past the end fails, leaves its target alone and puts the
// reader in the failed state, in which every later read fails too.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

class ArchiveWriter {
 public:
  void WriteInt32(int32_t value);
  void WriteUInt16(uint16_t value);
  void WriteUInt32(uint32_t value);
  void WriteByte(uint8_t value) { m_bytes.append(static_cast<char>(value)); }
  // Single-byte (Windows-1252) when every character fits, else the Unicode form.
  void WriteString(const QString& text);

  const QByteArray& Bytes() const { return m_bytes; }

 private:
  void WriteLength(uint32_t length);
  QByteArray m_bytes;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(const QByteArray& bytes) : m_bytes(bytes) {}

  bool ReadInt32(int32_t& value);
  bool ReadUInt16(uint16_t& value);
  bool ReadUInt32(uint32_t& value);
  bool ReadByte(uint8_t& value);
  // Either form; a malformed or cut prefix or a length beyond the bytes left fails.
  bool ReadString(QString& text);

  qsizetype Position() const { return m_pos; }
  qsizetype BytesLeft() const { return m_bytes.size() - m_pos; }
  bool AtEnd() const { return m_pos >= m_bytes.size(); }
  bool Failed() const { return m_failed; }
  // Why the read failed, for the message of whoever refuses the file.
  QString FailureText() const { return m_failure; }

 private:
  bool Take(qsizetype count, const char*& data);
  bool Fail(const QString& why);
  bool ReadLength(uint32_t& length, bool& unicode);

  QByteArray m_bytes;
  qsizetype m_pos = 0;
  bool m_failed = false;
  QString m_failure;
};

}  // namespace platform
