#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <limits>

#include "support/PrintQString.h"
#include "util/CNumbers.h"
#include "util/DateText.h"
#include "util/NumberText.h"
#include "util/Quantity.h"

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// The number texts must read the same whatever the process's locale. Every test of this file
// runs once more under a decimal-comma locale (see NumberTextInADecimalCommaLocale below).

struct FormatCase {
  double value;
  int decimals;
  const char* text;
};

const FormatCase kFormatCases[] = {
    {3.14159265, -2, "3.14159"},
    {1234.5678, -2, "1234.57"},
    {12345678.9, -2, "12345679"},
    {2.5, -2, "2.5"},
    {0.0, -2, "0"},
    {0.0, 2, "0"},
    {-1.0, -2, "n/a"},
    {1e14, -2, ""},
    {9.99e13, 0, "99900000000000"},
    {2.5, 2, "2.50"},
    {0.125, -3, "0.125"},
    {1.0 / 3, -3, "0.333333"},
    {100.0, -3, "100"},
    {2.5, -7, "3"},  // a negative count other than -2 and -3 is 0 decimals
    {1.0, 30, "1.000000000000000000000000000000"},
    // Exact halves round away from zero, at every position.
    {0.5, 0, "1"},
    {1.5, 0, "2"},
    {2.5, 0, "3"},
    {3.5, 0, "4"},
    {0.125, 2, "0.13"},
    {0.375, 2, "0.38"},
    {0.0625, 3, "0.063"},
    {1.25, 1, "1.3"},
    {1.35, 1, "1.4"},    // not a half in binary (1.350000000000000088...): nearer wins
    {2.675, 2, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
    {1234.5, -2, "1234.5"},
    {12345678.5, -2, "12345679"},
    {0.0000005, -2, "0"},  // 4.99999999999999977e-7: below half a millionth,
};

TEST(NumberText, FormatNumberCases) {
  for (const FormatCase& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals, Q("n/a")), Q(c.text)) << c.value << " " << c.decimals;
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), QString());
  QString out = Q("old");
  FormatNumber(out, 7.0, 1);
  EXPECT_EQ(out, Q("7.0"));
}

TEST(NumberText, FixedFormattingOfHalvesBothSigns) {
  EXPECT_EQ(cnum::FormatFixed(-2.5, 0), Q("-3"));
  EXPECT_EQ(cnum::FormatFixed(-0.125, 2), Q("-0.13"));
  EXPECT_EQ(cnum::FormatFixed(0.1234567, 6), Q("0.123457"));
  // The longest fixed text: a sign, 309 digits, the point and 340 decimals.
  const QString longest = cnum::FormatFixed(-std::numeric_limits<double>::max(), 400);
  EXPECT_EQ(longest.size(), 651);
  EXPECT_TRUE(longest.startsWith(Q("-17976931348623157"))) << qPrintable(longest.left(20));
  EXPECT_TRUE(longest.endsWith(Q(".") + QString(340, QLatin1Char('0'))));
  EXPECT_EQ(cnum::FormatGeneral(0.000123456, 3), Q("0.000123"));
  EXPECT_EQ(cnum::FormatGeneral(1234567.0, 5), Q("1.2346e+06"));
}

TEST(NumberText, UnsignedNumbersAndTrailingZeros) {
  EXPECT_EQ(FormatUnsignedNumber(0xFFFFFFFFu, 2), QString());
  EXPECT_EQ(FormatUnsignedNumber(4000000000u, 0), Q("4000000000"));
  EXPECT_EQ(FormatUnsignedNumber(12, 2), Q("12.00"));
  struct {
    const char* in;
    const char* out;
  } cuts[] = {{"12.500", "12.5"}, {"12.000", "12"}, {"1200", "1200"}, {"3,250", "3,25"}, {"0.0", "0"}};
  for (const auto& c : cuts) {
    QString t = Q(c.in);
    CutTrailingZeros(t);
    EXPECT_EQ(t, Q(c.out)) << c.in;
  }
}

TEST(NumberText, FormatFractionCases) {
  struct {
    double value;
    const char* text;
    bool matched;
  } cases[] = {
      {2.5, "2 1/2", true},
      {0.333333, "1/3", true},
      {0.125, "1/8", true},
      {3.2, "3", false},
      {0.0, "", false},
      {1.75, "1 3/4", true},
      {0.66, "2/3", true},
      {7.875, "7 7/8", true},
      {0.9999999, "1", false},  // six decimals round it to a whole number
      {5e11 + 0.5, "500000000000 1/2", true},
      {1e20, "100000000000000000000", false},
  };
  for (const auto& c : cases) {
    CNarrowString out = Q("junk");
    EXPECT_EQ(FormatFraction(out, c.value), c.matched) << c.value;
    EXPECT_EQ(out, Q(c.text)) << c.value;
  }
}

TEST(NumberText, ParseQuantityTextCases) {
  struct {
    const char* text;
    double value;
    bool ok;
  } cases[] = {
      {"1 1/2", 1.5, true},
      {"3/4", 0.75, true},
      {" 2.25 ", 2.25, true},
      {"1/", -1, true},  // unfinished, not malformed
      {"1/  ", -1, true},
      {"1/x", -1, false},
      {"1 2 3/4", -1, false},
      {"abc", -1, false},
      {"1.5/2", -1, false},  // a decimal point is not combined with a fraction
      {"  10  3 / 8 ", 10.375, true},
      {"/4", -1, false},   // a fraction starts with a digit
      {"1/0", -1, false},  // no division by zero
      {"0/0", -1, false},
      {"1 1/2x", -1, false},
      {"12345678901234567890/3", -1, false},   // over-long
      {"1 1/2                  ", 1.5, true},  // trailing blanks do not count
      {"", -1, false},
      {"12,5", 12.5, true},  // a decimal comma
  };
  for (const auto& c : cases) {
    double v = 99;
    EXPECT_EQ(ParseQuantityText(Q(c.text), v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  double v = 0;
  EXPECT_FALSE(ParseQuantityText(QString(400, QLatin1Char('9')), v));  // would be infinite
  EXPECT_EQ(v, -1);
}

// The one reader of a file's or a person's decimal number: a point or a decimal comma, an
// exponent as spreadsheets write small values, and a comma that may part thousands refused
// rather than guessed; never the whole part of a text it does not read whole.
TEST(NumberText, TextToDoubleReadsEveryNumberWholeOrNotAtAll) {
  const struct {
    const char* text;
    double value;  // -1: not read
    bool thousandsLike;
  } cases[] = {
      {"12.5", 12.5, false},
      {" 0.5\t", 0.5, false},
      {"0,5", 0.5, false},
      {"1,5", 1.5, false},
      {"3,50", 3.5, false},
      {",5", 0.5, false},
      {"5,", 5, false},
      {"0,500", 0.5, false},          // a thousands separator never follows a lone 0
      {"1234,567", 1234.567, false},  // nor four digits
      {"1,0000", 1, false},           // nor stands before four
      {"1,000", -1, true},            // 1 or 1000: refused
      {"12,500", -1, true},
      {"999,999", -1, true},
      {"1,000,000", -1, false},  // two separators
      {"1,000.5", -1, false},
      {"1e3", 1000, false},
      {"1E3", 1000, false},
      {"2.5e-2", 0.025, false},
      {"1,5E-05", 0.000015, false},  // a decimal-comma spreadsheet's small value
      {"1,000e3", 1000, false},      // no thousands separator stands in a number with an exponent
      {"1e+2", 100, false},
      {".5e1", 5, false},
      {"1e", -1, false},
      {"e3", -1, false},
      {"1e3.5", -1, false},
      {"1e999", -1, false},  // beyond any double
      {"-3", -1, false},
      {"+3", -1, false},
      {"1 000", -1, false},
      {"12abc", -1, false},
      {"0x10", -1, false},
      {"inf", -1, false},
      {"nan", -1, false},
      {".", -1, false},  // a separator without a digit is no number
      {",", -1, false},
      {".e3", -1, false},
      {"", -1, false},
      {"  ", -1, false},
      // The blanks of every reader, no-break spaces among them as spreadsheets and web pages
      // write them; never inside the number.
      {"\u00A05", 5, false},
      {"5\u00A0", 5, false},
      {"\u202F2,5\u2007", 2.5, false},
      {"\t1e3\r\n", 1000, false},
      {"1\u00A0000", -1, false},
      {"1\u202F000,5", -1, false},
      // Numbers no figure of the program can keep: above the largest it shows, or too small
      // for a double yet not 0.
      {"99900000000000", 9.99e13, false},
      {"9.99E13", 9.99e13, false},
      {"99900000000001", -1, false},
      {"1.7976931348623157e308", -1, false},
      {"1e-400", -1, false},
      {"0,0000001e-400", -1, false},
      {"0e-400", 0, false},
      {"0.000", 0, false},
      {"1e-300", 1e-300, false},
  };
  for (const auto& c : cases) {
    double v = 99;
    EXPECT_EQ(TextToDouble(Q(c.text), v), c.value >= 0) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(HasThousandsLikeComma(Q(c.text)), c.thousandsLike) << c.text;
    // A quantity without a fraction is the same number.
    EXPECT_EQ(ParseQuantityText(Q(c.text), v), c.value >= 0) << c.text;
  }
}

// The quantities of files and people: a decimal or a fraction read whole, never its readable
// part.
TEST(NumberText, ParseQuantityCases) {
  struct {
    const char* text;
    double value;
    bool ok;
  } cases[] = {
      {"1.6/2", -1, false},  // a decimal point is not combined with a fraction
      {"0/4", 0, true},
      {"x 1/2", -1, false},
      {"1 /2", 0.5, true},  // blanks around the parts
      {"2 1/4", 2.25, true},
      {"2\u00A01/4\u00A0", 2.25, true},
      {"1/0", -1, false},
      {"1/", -1, false},  // a fraction being typed is no quantity
      {"3", 3, true},
      {"3\u00A0", 3, true},
      {"-3", -1, false},
      {"1/2/3", -1, false},
      {"\u00BD", -1, false},
      {"123456789 1/2", 123456789.5, true},
      {"12345678901 1/2", -1, false},  // over-long
      // The length of a fraction is judged without the blanks around it, by the readers' rule.
      {"\u00A0\u00A0\u00A0123456789 1/2\u202F\u00A0", 123456789.5, true},
  };
  for (const auto& c : cases) {
    double v = 99;
    EXPECT_EQ(ParseQuantity(Q(c.text), v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

// The program's own files' numbers (every real number of an XML element, the measures' and the
// nutrients' alike; barcode data): the blanks of every number reader, the writers' '-' sign, a
// decimal or a fraction; never a '+', a blank after the sign, or a text read by its readable part.
TEST(NumberText, SignedQuantitiesAreReadAsTheProgramsFilesWriteThem) {
  const struct {
    const char* text;
    bool read;
    double value;
  } cases[] = {
      {"5", true, 5},     {"-1.000000", true, -1}, {"-0", true, 0},      {"1/2", true, 0.5},   {"1 1/2", true, 1.5},
      {"0,5", true, 0.5}, {"2.5E-1", true, 0.25},  {"\u00A05", true, 5}, {"5\u00A0", true, 5}, {"-\u202F", false, 0},
      {"- 5", false, 0},  {"+5", false, 0},        {"--5", false, 0},    {"1,000", false, 0},  {"12abc", false, 0},
      {"1/", false, 0},   {"-2.5", true, -2.5},    {"1e-400", false, 0}, {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 99;
    EXPECT_EQ(ParseSignedQuantity(QString::fromUtf8(c.text), value), c.read);
    EXPECT_EQ(value, c.read ? c.value : 99.0);
    EXPECT_EQ(std::signbit(value), c.value < 0);  // "-0" is 0, not -0
  }
}

TEST(NumberText, NumericTests) {
  EXPECT_TRUE(IsNumericText(Q("12,5")));
  EXPECT_TRUE(IsNumericText(Q(" 12.5\t")));
  EXPECT_TRUE(IsNumericText(Q(".")));
  EXPECT_FALSE(IsNumericText(Q("1.2.3")));
  EXPECT_FALSE(IsNumericText(Q("1.2,3")));
  EXPECT_FALSE(IsNumericText(Q("-3")));
  EXPECT_FALSE(IsNumericText(Q("   ")));
  EXPECT_TRUE(IsDigitsText(Q("123")));
  EXPECT_FALSE(IsDigitsText(Q("123 ")));
  EXPECT_FALSE(IsDigitsText(Q("1.5")));
  EXPECT_TRUE(IsNumericText(Q("\u00A012,5\u202F")));
  double v = 0;
  EXPECT_FALSE(TextToDouble(QString(400, QLatin1Char('9')), v));  // beyond any double
  EXPECT_EQ(v, -1);
  // A long number is read as well as a short one.
  EXPECT_TRUE(TextToDouble(QStringLiteral("0.") + QString(300, QLatin1Char('0')) + QStringLiteral("5e300"), v));
  EXPECT_DOUBLE_EQ(v, 0.5);
}

TEST(NumberText, SmallHelpers) {
  EXPECT_EQ(VersionTextToNumber(Q("3.10.2")), 3010002);
  EXPECT_EQ(VersionTextToNumber(Q("2")), 2000000);
  EXPECT_EQ(VersionTextToNumber(Q("1..5")), 1005000);
  EXPECT_EQ(VersionTextToNumber(Q("1.2.3.4")), 1002003);
  EXPECT_DOUBLE_EQ(RoundToMultiple(7.4, 0.5), 7.5);
  EXPECT_DOUBLE_EQ(RoundToMultiple(-7.4, 0.5), -7.0);
  EXPECT_DOUBLE_EQ(RoundToMultiple(7.4, 0), 7.4);
  EXPECT_TRUE(IsWithinTolerance(100, 101, 0.01));
  EXPECT_FALSE(IsWithinTolerance(100, 101.5, 0.01));
  EXPECT_TRUE(IsPercentInRange(0));
  EXPECT_TRUE(IsPercentInRange(100));
  EXPECT_FALSE(IsPercentInRange(101));
}

TEST(Quantity, KeepsTypedFractions) {
  CQuantity q(Q(" 1 1/2 "));
  EXPECT_DOUBLE_EQ(q.GetValue(), 1.5);
  EXPECT_EQ(q.GetText(), Q("1 1/2"));
  EXPECT_TRUE(q.IsConsistent());

  q.SetText(Q("2.50"));
  EXPECT_DOUBLE_EQ(q.GetValue(), 2.5);
  EXPECT_FALSE(q.HasText());
  EXPECT_EQ(q.GetText(), Q("2.5"));

  q.SetText(QString());
  EXPECT_FALSE(q.IsSet());

  q.SetValue(4);
  q.SetText(Q("abc"));  // kept as typed, value unchanged: inconsistent
  EXPECT_EQ(q.GetValue(), 4);
  EXPECT_EQ(q.GetText(), Q("abc"));
  EXPECT_FALSE(q.IsConsistent());

  CQuantity m(Q("3/4"));
  m.Multiply(2);
  EXPECT_DOUBLE_EQ(m.GetValue(), 1.5);
  EXPECT_FALSE(m.HasText());
  QString text;
  EXPECT_DOUBLE_EQ(m.FormatText(text), 1.5);
  EXPECT_EQ(text, Q("1.5"));
  EXPECT_FALSE(CQuantity(-2.0).IsConsistent());
}

// What a file or the clipboard carries of a quantity reads back to the amount held, not to its
// display rounding: a typed fraction as typed, any other value with every digit it needs and
// never in exponent form.
TEST(Quantity, TheExactTextReadsBackToTheValueHeld) {
  const struct {
    CQuantity quantity;
    const char* text;
  } cases[] = {{CQuantity(0.000004), "0.000004"},
               {CQuantity(1.0 / 3.0), "0.3333333333333333"},
               {CQuantity(Q("1/3")), "1/3"},
               {CQuantity(Q("1 1/2")), "1 1/2"},
               {CQuantity(0.123456789), "0.123456789"},
               {CQuantity(150.0), "150"},
               {CQuantity(0.0), "0"},
               {CQuantity(1e-12), "0.000000000001"},
               {CQuantity(123456789.125), "123456789.125"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = c.quantity.GetExactText();
    EXPECT_EQ(text, Q(c.text));
    double value = -1;
    ASSERT_TRUE(ParseQuantity(text, value));
    EXPECT_EQ(value, c.quantity.GetValue());
  }
  // The display keeps its rounding.
  EXPECT_EQ(CQuantity(0.000004).GetText(), Q("0"));
}

TEST(DateText, ParsesAndFormatsMonthDayYear) {
  for (const char* text : {"12/31/2005", "12-31-2005", "12\\31\\2005"}) {
    const SYSTEMTIME st = ParseDateText(Q(text));
    EXPECT_EQ(st, (SYSTEMTIME{2005, 12, 1, 31, 1, 1, 1, 1})) << text;
    EXPECT_EQ(FormatSystemDate(st), Q("12/31/2005"));
  }
  // No real calendar date gives no date, never a stored impossible one.
  // A part that is no whole number without a sign gives no date, never the date of its digits.
  for (const char* text : {"13/1/2005", "0/1/2005", "1/0/2005", "4/31/2005", "2/29/2005", "12/31", "", "a/b/c",
                           "12abc/31/2005", "12/31abc/2005", "12/31/2005abc", "12.5/31/2005", "+12/31/2005",
                           "12/31/0x7d5", "12/31/2005.5"})
    EXPECT_EQ(ParseDateText(Q(text)), SYSTEMTIME{}) << text;
  // Blanks beside the parts, and a time after the year, leave the date as it reads.
  for (const char* text : {" 12 / 31 / 2005 ", "12/31/2005 10:30", "12/31/2005 10:30 PM", "\u00A012/31/2005"})
    EXPECT_EQ(FormatSystemDate(ParseDateText(Q(text))), Q("12/31/2005")) << text;
  EXPECT_EQ(ParseDateText(Q("2/29/2004")).wDay, 29);
  EXPECT_EQ(FormatSystemDate(SYSTEMTIME{}), QString());
}

TEST(DateText, ParsesADateWithItsTimeOfDay) {
  // year, month, day of week (not compared), day, hour, minute, second, milliseconds.
  const struct {
    const char* text;
    SYSTEMTIME time;
  } cases[] = {
      {"12/31/2005", {2005, 12, 1, 31, 0, 0, 0, 0}},
      {"12/31/2005 23:59:58", {2005, 12, 1, 31, 23, 59, 58, 0}},
      {" 1-2-2003 4:05 ", {2003, 1, 1, 2, 4, 5, 0, 0}},
      {"1/2/2003 4:05:09 PM", {2003, 1, 1, 2, 16, 5, 9, 0}},
      {"1/2/2003 12:00:01 am", {2003, 1, 1, 2, 0, 0, 1, 0}},
      {"1/2/2003 12:30 PM", {2003, 1, 1, 2, 12, 30, 0, 0}},
      {"1/2/2003 10:00:00.25", {2003, 1, 1, 2, 10, 0, 0, 250}},
  };
  for (const auto& c : cases) {
    SYSTEMTIME read{};
    EXPECT_EQ(ReadDateText(Q(c.text), read), DateTextReading::Date) << c.text;
    read.wDayOfWeek = 1;
    EXPECT_EQ(read, c.time) << c.text;
  }
  for (const char* text : {"2/30/2003 1:00", "1/2/2003 24:00", "1/2/2003 1:60", "1/2/2003 13:00 PM", "1/2/2003 0:10 AM",
                           "1/2/2003 noon", "1/2/2003 1:2:3:4", "1/2/2003 1:-2", "1/2/2003 1:00."}) {
    SYSTEMTIME read{};
    EXPECT_EQ(ReadDateText(Q(text), read), DateTextReading::NotADate) << text;
  }
}

TEST(DateText, CompareAndAddOneDay) {
  const SYSTEMTIME a{2005, 2, 0, 28, 10, 0, 0, 0};
  SYSTEMTIME b = a;
  b.wSecond = 1;
  EXPECT_EQ(CompareSystemDates(a, b), 0);
  EXPECT_EQ(CompareSystemDateTimes(a, b), -1);
  b.wMilliseconds = 5;
  b.wSecond = 0;
  EXPECT_EQ(CompareSystemDateTimes(a, b), 0);
  EXPECT_EQ(CompareSystemDates(SYSTEMTIME{2006, 1, 0, 1}, a), 1);

  SYSTEMTIME d = a;
  d.wMilliseconds = 7;
  ASSERT_TRUE(AddOneDay(d));
  EXPECT_EQ(d, (SYSTEMTIME{2005, 3, 2, 1, 10, 0, 0, 0}));  // a Tuesday
  SYSTEMTIME e{2005, 12, 0, 31};
  ASSERT_TRUE(AddOneDay(e));
  EXPECT_EQ(e.wYear, 2006);
  EXPECT_EQ(e.wMonth, 1);
  EXPECT_EQ(e.wDay, 1);
  SYSTEMTIME bad{2005, 13, 0, 1};
  EXPECT_FALSE(AddOneDay(bad));
  EXPECT_EQ(bad, (SYSTEMTIME{2005, 13, 0, 1}));
  EXPECT_TRUE(IsValidYear(SYSTEMTIME{1891, 1, 0, 1}));
  EXPECT_FALSE(IsValidYear(SYSTEMTIME{1890, 1, 0, 1}));
  EXPECT_FALSE(IsValidYear(SYSTEMTIME{3000, 1, 0, 1}));
}

TEST(DateText, TimeZoneConversions) {
  const SYSTEMTIME old = UTCToLocalTime(SYSTEMTIME{1800, 6, 0, 1, 12, 30, 15, 0});
  EXPECT_EQ(old.wYear, 1900);
  EXPECT_EQ(old.wMonth, 12);
  EXPECT_EQ(old.wDay, 12);
  const SYSTEMTIME utc{2005, 7, 0, 14, 12, 30, 15, 0};
  SYSTEMTIME back = LocalTimeToUTC(UTCToLocalTime(utc));
  back.wDayOfWeek = 0;
  EXPECT_EQ(back, utc);
  EXPECT_EQ(UTCToLocalTime(SYSTEMTIME{2005, 2, 0, 30}), SYSTEMTIME{});
  EXPECT_EQ(LocalTimeToUTC(SYSTEMTIME{}), SYSTEMTIME{});
}

// The same texts under a decimal-comma locale, set both for the C run time and for Qt. When
// the machine has no such locale, C.UTF-8 stands in (the Qt default locale still uses a
// comma), and the test says so.
TEST(NumberText, NumberTextInADecimalCommaLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const QLocale savedQt;
  const char* used = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (!used) {
    used = std::setlocale(LC_ALL, "C.UTF-8");
    std::fprintf(stderr, "note: de_DE.UTF-8 is not installed; the C run time runs under %s\n", used ? used : "C");
  }
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  for (const FormatCase& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals, Q("n/a")), Q(c.text)) << c.value << " " << c.decimals;
  CNarrowString f;
  EXPECT_TRUE(FormatFraction(f, 2.5));
  EXPECT_EQ(f, Q("2 1/2"));
  double v = 0;
  EXPECT_TRUE(ParseQuantityText(Q("2.25"), v));
  EXPECT_EQ(v, 2.25);
  EXPECT_TRUE(ParseQuantity(Q("1 1/2"), v));
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(cnum::Atof(u"1.5e3"), 1500.0);
  EXPECT_EQ(FormatSystemDate(ParseDateText(Q("1/2/2003"))), Q("1/2/2003"));
  EXPECT_EQ(GetDecimalSeparator(), QLatin1Char(','));  // shown texts may follow the user

  QLocale::setDefault(savedQt);
  std::setlocale(LC_ALL, saved.c_str());
}
