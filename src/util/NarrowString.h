#pragma once
// The text type of the business objects and utilities: a QString with the editing and
// searching members that the framework's code is written against (left, middle and right
// parts, replace, remove, find, insert, delete, trim, case-insensitive compare, direct buffer
// access). It adds no data and no virtual operations; copies are those of QString.
//
// Lengths and indexes are ints; "not found" is -1. Where a member trims white space it means
// the C locale's space characters: blank, tab, line feed, vertical tab, form feed and carriage
// return. Text is Unicode inside; byte encodings (UTF-8, Windows-1252) belong to the file
// boundaries (platform/TextCodec.h).
#include <QString>
#include <string>

class CNarrowString : public QString {
 public:
  CNarrowString() = default;
  CNarrowString(const QString& s) : QString(s) {}
  CNarrowString(QString&& s) : QString(std::move(s)) {}
  CNarrowString(const char* utf8) : QString(QString::fromUtf8(utf8)) {}
  CNarrowString(QLatin1String s) : QString(s) {}
  // From a wide string (a database or system text): empty when it is empty.
  explicit CNarrowString(const std::wstring& wide) : QString(QString::fromStdWString(wide)) {}

  // New strings of parts. Counts are clamped to what the string holds.
  CNarrowString StringLeft(int n) const;
  CNarrowString StringMid(int first, int count) const;
  CNarrowString StringRight(int n) const;

  // Searching.
  int StringFind(const QString& text) const;          // an empty text is found at 0
  int StringFindChar(QChar c, int start = 0) const;   // -1 also for a start past the end
  int StringFindOneOf(const QString& charSet) const;  // an empty set gives -1

  // Editing. Counts returned are the number of replacements or removals.
  // Replaces every occurrence left to right; the search resumes after the inserted text. An
  // empty old text replaces nothing; an empty (or null) new text removes the occurrences.
  int StringReplace(const QString& oldText, const QString& newText);
  int StringReplaceChar(QChar oldChar, QChar newChar);
  int StringRemove(QChar c);
  // Inserts before index i; a negative i or one at or past the end appends. New length.
  int StringInsert(int i, const QString& text);
  // A negative i is taken as 0; from an i before the end removes count characters (a negative
  // count, or one past the end, removes to the end). New length.
  int StringDelete(int i, int count = 1);
  void StringAssign(const QString& other);

  // Reference to the character at i; i must lie in 0..length (i == length is the
  // terminating zero).
  QChar& StringGetAt(int i);
  // The character at i; an index outside the text throws std::out_of_range.
  QChar StringCharAt(int i) const;

  // Compares with a text, both lower-cased from A-Z only (the C locale's rule); stops at the
  // end of this string or at the first difference and returns the difference of the two
  // lower-cased characters (their code values): 0 when equal, negative when this sorts first.
  int StringCompareNoCase(const QString& text) const;

  // Direct writing: the string is grown to the minimum length with zero characters when
  // shorter; ReleaseBuffer sets the length afterwards, to newLength or, when negative, to the
  // characters before the first zero character.
  QChar* StringGetBuffer(int minimumLength);
  void StringReleaseBuffer(int newLength = -1);

  CNarrowString& TrimLeft();
  CNarrowString& TrimRight();
  CNarrowString& TrimLeft(QChar c);
  CNarrowString& TrimRight(QChar c);
  CNarrowString& TrimLeft(const QString& charSet);
  CNarrowString& TrimRight(const QString& charSet);
  CNarrowString& TrimString();

  // Replaces the text by the printf-style formatting of the arguments (in the C locale; "%s"
  // takes UTF-8). Any length.
  CNarrowString& StringFormat(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
};

// Wide-string conversions for the places that hand text to and from wide APIs.
std::wstring StringToWString(const QString& s);
CNarrowString WStringToString(const std::wstring& w);

// True when the text is null, empty or blanks (character 32) only.
bool IsBlankText(const char* text);
bool IsBlankText(const QString& text);
// Removes leading and trailing blanks (character 32 only, not tabs).
void TrimSpaces(QString& text);
// Replaces every occurrence of a character, in place.
void ReplaceCharInText(QString& text, QChar oldChar, QChar newChar);
// When both the first and the last character are the qualifier, removes them (a lone
// qualifier becomes empty); otherwise the text is returned unchanged.
CNarrowString StripTextQualifier(const CNarrowString& text, QChar qualifier);

// Search texts: blank, comma, slash, backslash, hyphen and the zero character separate words.
bool IsSearchSeparator(QChar c);
void TrimSearchSeparators(CNarrowString& text);

// The words of a search text, at most four, which become the criteria texts of the item
// searches. The text is trimmed of separators, cut to 69 characters and lower-cased; the first
// word always exists (empty for an empty text), the others only when the text has them.
class SearchTextWords {
 public:
  static constexpr int kMaxWords = 4;
  static constexpr int kMaxTextLength = 69;

  void Parse(const CNarrowString& text);
  // The word at 0..3; an empty text for a missing word or an index outside 0..3.
  QString GetWord(int index) const;
  bool HasWord(int index) const { return index >= 0 && index < m_count; }
  int WordCount() const { return m_count; }

 private:
  QString m_words[kMaxWords];
  int m_count = 1;
};
