/*
 * Searches, edits and trims the text inherited from QString, and splits search texts into words.
 * The methods that take parts return new strings, while the editing and trimming ones change the
 * string in place. SearchTextWords::Parse ties several helpers together: it trims with the
 * character-set overloads, lower-cases, then cuts wherever IsSearchSeparator says so. A write
 * through StringGetBuffer is completed by StringReleaseBuffer, which settles the length.
 */
#include "util/NarrowString.h"

#include <cstdarg>
#include <stdexcept>

#include "util/CNumbers.h"

namespace {
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
QChar LowerAscii(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}
}  // namespace

CNarrowString CNarrowString::StringLeft(int n) const {
  // QString::left returns the whole text for a negative count; the clamp makes that an empty text
  // instead.
  return CNarrowString(QString::left(Clamp(n, 0, static_cast<int>(size()))));
}

CNarrowString CNarrowString::StringMid(int first, int count) const {
  const int len = static_cast<int>(size());
  // Moving a negative start to 0 does not shorten the count: first -2 and count 3 on "abcdef" give
  // "abc".
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first >= len) return CNarrowString();
  // Comparing with len - first avoids the sum first + count, which could overflow for a huge
  // count.
  if (count > len - first) count = len - first;
  return CNarrowString(QString::mid(first, count));
}

CNarrowString CNarrowString::StringRight(int n) const {
  return CNarrowString(QString::right(Clamp(n, 0, static_cast<int>(size()))));
}

int CNarrowString::StringFind(const QString& text) const {
  if (text.isEmpty()) return 0;
  return static_cast<int>(indexOf(text, 0, Qt::CaseSensitive));
}

int CNarrowString::StringFindChar(QChar c, int start) const {
  if (start < 0) start = 0;
  if (start >= size()) return -1;
  return static_cast<int>(indexOf(c, start, Qt::CaseSensitive));
}

int CNarrowString::StringFindOneOf(const QString& charSet) const {
  for (int i = 0; i < size(); ++i)
    if (charSet.contains(at(i))) return i;
  return -1;
}

int CNarrowString::StringReplace(const QString& oldText, const QString& newText) {
  if (oldText.isEmpty()) return 0;
  QString out;
  int count = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype hit = indexOf(oldText, from, Qt::CaseSensitive);
    if (hit < 0) break;
    // Space is reserved only once a match is known, so a text without one costs no allocation.
    if (count == 0) out.reserve(size());
    out += QStringView(*this).mid(from, hit - from);
    out += newText;
    // The search runs over the unchanged source, so a new text containing the old one cannot be
    // matched again: replacing "a" by "aa" turns "aba" into "aabaa".
    from = hit + oldText.size();
    ++count;
  }
  if (count == 0) return 0;
  out += QStringView(*this).mid(from);
  // The result is stored only after the loop, so both arguments are still intact while they are
  // read, even if one is this string.
  QString::operator=(std::move(out));
  return count;
}

int CNarrowString::StringReplaceChar(QChar oldChar, QChar newChar) {
  int count = 0;
  for (qsizetype i = 0; i < size(); ++i) {
    if (at(i) == oldChar) {
      (*this)[i] = newChar;
      ++count;
    }
  }
  return count;
}

int CNarrowString::StringRemove(QChar c) {
  const qsizetype before = size();
  remove(c, Qt::CaseSensitive);
  return static_cast<int>(before - size());
}

int CNarrowString::StringInsert(int i, const QString& text) {
  if (i < 0 || i >= size())
    append(text);
  else
    insert(i, text);
  return static_cast<int>(size());
}

int CNarrowString::StringDelete(int i, int count) {
  if (i < 0) i = 0;
  const int len = static_cast<int>(size());
  if (i < len) {
    // Here i lies before the end, so len - i is at least 1. Deleting 9 characters at 2 from
    // "abcde" cuts the count to 3 and leaves "ab".
    if (count < 0 || count > len - i) count = len - i;
    remove(i, count);
  }
  return static_cast<int>(size());
}

void CNarrowString::StringAssign(const QString& other) {
  if (&other == this) return;
  QString::operator=(other);
}

// The index is not checked. data() first detaches the text from shared copies, so writing through
// the reference changes this string alone; the reference must not be kept across a later change of
// the string.
QChar& CNarrowString::StringGetAt(int i) { return data()[i]; }

QChar CNarrowString::StringCharAt(int i) const {
  if (i < 0 || i >= size()) throw std::out_of_range("CNarrowString::StringCharAt");
  return at(i);
}

int CNarrowString::StringCompareNoCase(const QString& text) const {
  const qsizetype n = size();
  for (qsizetype i = 0;; ++i) {
    // Past its end each text reads as zero, so "ab" against "abc" ends with 0 - 99 = -99. A zero
    // character inside this string ends the comparison too.
    const int a = i < n ? LowerAscii(at(i)).unicode() : 0;
    const int b = i < text.size() ? LowerAscii(text.at(i)).unicode() : 0;
    if (a == 0 || a != b) return a - b;
  }
}

QChar* CNarrowString::StringGetBuffer(int minimumLength) {
  // The added zero characters count as text until StringReleaseBuffer cuts them off. The pointer
  // returned is good only until the string is next changed in another way.
  if (size() < minimumLength) resize(minimumLength, QChar(0));
  return data();
}

void CNarrowString::StringReleaseBuffer(int newLength) {
  if (newLength < 0) {
    const qsizetype zero = indexOf(QChar(0));
    newLength = static_cast<int>(zero < 0 ? size() : zero);
  }
  // The length can only shrink here; a newLength beyond the present size changes nothing.
  if (newLength < size()) truncate(newLength);
}

CNarrowString& CNarrowString::TrimLeft() {
  qsizetype i = 0;
  while (i < size() && cnum::IsCSpace(at(i))) ++i;
  remove(0, i);
  return *this;
}

CNarrowString& CNarrowString::TrimRight() {
  qsizetype n = size();
  while (n > 0 && cnum::IsCSpace(at(n - 1))) --n;
  truncate(n);
  return *this;
}

CNarrowString& CNarrowString::TrimLeft(QChar c) { return TrimLeft(QString(c)); }
CNarrowString& CNarrowString::TrimRight(QChar c) { return TrimRight(QString(c)); }

CNarrowString& CNarrowString::TrimLeft(const QString& charSet) {
  qsizetype i = 0;
  while (i < size() && charSet.contains(at(i))) ++i;
  remove(0, i);
  return *this;
}

CNarrowString& CNarrowString::TrimRight(const QString& charSet) {
  qsizetype n = size();
  while (n > 0 && charSet.contains(at(n - 1))) --n;
  truncate(n);
  return *this;
}

CNarrowString& CNarrowString::TrimString() {
  TrimLeft();
  return TrimRight();
}

CNarrowString& CNarrowString::StringFormat(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  QString::operator=(QString::vasprintf(format, ap));
  va_end(ap);
  return *this;
}

std::wstring StringToWString(const QString& s) { return s.toStdWString(); }
CNarrowString WStringToString(const std::wstring& w) { return CNarrowString(w); }

bool IsBlankText(const char* text) {
  if (!text) return true;
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}

bool IsBlankText(const QString& text) {
  for (QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

void TrimSpaces(QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
  // Cutting the end first leaves fewer characters to move when the front is removed.
  text.truncate(n);
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
  text.remove(0, i);
}

void ReplaceCharInText(QString& text, QChar oldChar, QChar newChar) { text.replace(oldChar, newChar); }

CNarrowString StripTextQualifier(const CNarrowString& text, QChar qualifier) {
  if (text.isEmpty() || text.front() != qualifier || text.back() != qualifier) return text;
  CNarrowString out = text;
  out.chop(1);
  // For a lone qualifier the chop has already emptied the text, hence the test.
  if (!out.isEmpty()) out.remove(0, 1);
  return out;
}

bool IsSearchSeparator(QChar c) {
  switch (c.unicode()) {
    case u' ':
    case u',':
    case u'/':
    case u'\\':
    case u'-':
    case u'\0':
      return true;
    default:
      return false;
  }
}

void TrimSearchSeparators(CNarrowString& text) {
  static const QString kSet = QStringLiteral(" ,/\\-");
  text.TrimLeft(kSet);
  text.TrimRight(kSet);
}

void SearchTextWords::Parse(const CNarrowString& text) {
  // Clears all four words, so that a reused object keeps none from an earlier text.
  for (QString& w : m_words) w.clear();
  m_count = 1;
  CNarrowString trimmed = text;
  TrimSearchSeparators(trimmed);
  // Lower-cased the Unicode way, so that the words do not depend on the process's locale.
  const QString buffer = trimmed.left(kMaxTextLength).toLower();
  const qsizetype n = buffer.size();
  qsizetype start = 0;
  // Each round takes the word at start, then skips the whole run of separators after it. "Milk,
  // 2%/low-fat dry" gives "milk", "2%", "low" and "fat"; "dry" is dropped because the fourth word
  // ends the loop.
  for (int w = 0; w < kMaxWords; ++w) {
    qsizetype i = start;
    while (i < n && !IsSearchSeparator(buffer.at(i))) ++i;
    m_words[w] = buffer.mid(start, i - start);
    m_count = w + 1;
    if (i >= n || w == kMaxWords - 1) return;
    while (i < n && IsSearchSeparator(buffer.at(i))) ++i;
    // Trimming came before the cut to the maximum length, so the cut can leave separators at the
    // end; without this return they would add an empty word.
    if (i >= n) return;  // only separators were left
    start = i;
  }
}

// HasWord limits the index to the word count, which is at most four, so the array is not read
// outside its bounds.
QString SearchTextWords::GetWord(int index) const { return HasWord(index) ? m_words[index] : QString(); }
