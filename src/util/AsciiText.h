#pragma once
// Whether a text is plain ASCII: every character below 128. A text of plain ASCII compares
// without regard to case as its lower case does, in the program and in the database's ci() and
// lower() alike, so a lookup may answer it from texts lowered in memory; and its bytes are its
// characters in UTF-8, Latin-1 and UTF-16 alike.
#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <cstring>

namespace util {

// Eight bytes, or four UTF-16 characters, at a time: a word holds a character of 128 or more
// exactly when it has a bit of the high mask set.
inline bool IsPlainAscii(QByteArrayView bytes) {
  constexpr quint64 kHighBits = 0x8080808080808080ULL;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    quint64 word;
    std::memcpy(&word, data + i, sizeof word);
    if ((word & kHighBits) != 0) return false;
  }
  for (; i < size; ++i)
    if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
  return true;
}

inline bool IsPlainAscii(QStringView text) {
  constexpr quint64 kHighBits = 0xFF80FF80FF80FF80ULL;
  const char16_t* units = text.utf16();
  const qsizetype size = text.size();
  qsizetype i = 0;
  for (; i + 4 <= size; i += 4) {
    quint64 word;
    std::memcpy(&word, units + i, sizeof word);
    if ((word & kHighBits) != 0) return false;
  }
  for (; i < size; ++i)
    if (units[i] >= 0x80) return false;
  return true;
}

}  // namespace util
