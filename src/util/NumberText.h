#pragma once
// Numbers, fractions and quantities as text. Quantities are typed by people and read from
// import files as decimals (1.5), simple fractions (3/4) and mixed numbers (1 1/2); these
// functions turn such text into numbers and numbers back into display text.
//
// Everything here works in the C locale, whatever the process's or the user's locale: the
// decimal point written is always '.', and nothing is grouped. Results are growable strings;
// nothing is cut to a fixed buffer. Exact halves round away from zero (see cnum::FormatFixed).
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "util/NarrowString.h"

// The user locale's decimal separator (its first character), for texts shown to a person.
QChar GetDecimalSeparator();

// When the text contains the separator, removes trailing '0' characters and then the
// separator itself if it is left last; texts without the separator are left alone.
void CutTrailingZeros(QString& text, QChar separator);
// The same with '.' and then with ','.
void CutTrailingZeros(QString& text);

// A number as display text:
//   a negative value gives negativeText (callers pass "" or the no-data text);
//   a value above 9.99e13 (or not a number) gives "";
//   exactly 0 gives "0";
//   decimals -2 ("short"): six decimals, one fewer while the text is longer than 7 characters
//     and still has a point, then trailing zeros cut (3.14159265 -> 3.14159, 1234.5678 ->
//     1234.57, 12345678.9 -> 12345679);
//   decimals -3: six decimals with trailing zeros cut;
//   any other count: that many decimals (a negative count is 0), trailing zeros kept.
CNarrowString FormatNumber(double value, int decimals, const QString& negativeText = QString());
void FormatNumber(QString& out, double value, int decimals, const QString& negativeText = QString());
// Empty for 0xFFFFFFFF (no value); decimals <= 0 gives the whole number, else FormatNumber.
CNarrowString FormatUnsignedNumber(quint32 value, int decimals);

// A value as a whole part and the nearest common fraction of eighths and thirds ("2 1/2",
// "1/3"); true when a fraction matched. A fractional part that matches none (0 included)
// leaves the whole part alone ("3", or "" for 0) and gives false.
bool FormatFraction(CNarrowString& out, double value);

// |a - b| <= |a * tolerance|.
bool IsWithinTolerance(double a, double b, double tolerance);
// step * n, where n is (value + step / 2) / step truncated toward zero; a zero step gives
// the value back.
double RoundToMultiple(double value, double step);
inline bool IsPercentInRange(int percent) { return percent >= 0 && percent <= 100; }
// "a.b.c" as a * 1,000,000 + b * 1,000 + c; empty pieces are skipped, each piece is read like
// atoi, further pieces are ignored.
qint64 VersionTextToNumber(const QString& text);

// The one rule for the blanks around a number or a key that a file or a person gives, in every
// reader and in every check of what a reader took: every character that Unicode counts as white
// space (QChar::isSpace), so the no-break spaces that spreadsheets and web pages put beside a
// number ("5<U+00A0>", "<U+202F>5") are blanks as a tab or a line end is.
inline bool IsNumberBlank(QChar c) { return c.isSpace(); }
// The text without the blanks around it.
QStringView TrimNumberText(QStringView text);

// After trimming blanks, not empty and digits with at most one '.' or ',' (a lone point
// passes, as in a number being typed; signs do not).
bool IsNumericText(const QString& text);
// IsNumericText, and every character of the untrimmed text is a digit.
bool IsDigitsText(const QString& text);
inline bool HasSlash(const QString& text) { return text.contains(QLatin1Char('/')); }
inline bool HasDecimalPoint(const QString& text) { return text.contains(QLatin1Char('.')); }
// The largest number the readers take, which is the largest the program shows (FormatNumber
// shows nothing above it): no sum, share or display of the program can keep a larger one.
constexpr double kLargestNumber = 9.99e13;
// The one reader of a decimal number that a file or a person gives: value -1 first; then, with
// blanks around it allowed (IsNumberBlank), digits with at most one decimal separator, '.' or
// ',', and after them an optional exponent ("1e3", "2.5E-2", "1,5E-05" as spreadsheets write
// small values). A comma is a decimal comma ("0,5" is 0.5), except where it may as well part
// thousands (HasThousandsLikeComma: "1,000"), which is refused rather than guessed as 1 or
// 1000. Signs, blanks inside, a second separator, a separator without a digit ("," or "."), a
// number above kLargestNumber and one too small for a double that is not 0 ("1e-400") are not a
// number. The text is read where it stands: a number of up to 64 characters allocates nothing.
// Returns whether the text was read.
bool TextToDouble(QStringView text, double& value);
// Whether a number text holds a comma that may part thousands as well as decimals: one comma
// and no point, one to three digits before it (the first not 0), exactly three after it and
// no exponent ("1,000", "12,500"; not "0,500", "1,5" or "1234,567").
bool HasThousandsLikeComma(QStringView text);

// Quantity texts of fractions are short: one of 50 or more characters, or of 15 or more from
// its first non-blank (trailing blanks aside), is refused.
constexpr int kMaxQuantityTextLength = 49;
constexpr int kMaxFractionTextLength = 14;

// The parser of typed and imported quantities: a decimal (through TextToDouble), "n/d" or
// "w n/d", blanks allowed around the parts. A decimal point is never combined with a
// fraction. "1/" (a fraction being typed) gives -1 and true; malformed text gives -1 and
// false. A zero denominator, an over-long text and a result that is not finite are refused.
bool ParseQuantityText(QStringView text, double& value);
// The reader of a quantity that a file or a person gives (CQuantity, the imports' amounts):
// value -1 first; a decimal or a fraction as ParseQuantityText reads it, and nothing else ("1/"
// is no quantity). True (and the value stored) only for a value that is not negative.
bool ParseQuantity(QStringView text, double& value);
// A quantity that may be negative, as the program's own files write numbers ("-1.000000" for no
// value, a weight to lose each week): the blanks around it by the readers' rule, an optional
// '-' right before the number, then the number as ParseQuantity reads it. False, value untouched,
// for any other text ("+5", "- 5", "1,000", "12abc"). "-0" reads 0.
bool ParseSignedQuantity(QStringView text, double& value);
