/*
 * Runs argument lists through CVDCommandLine::Parse, which records what was given, and then
 * through CheckCommandLine, which turns the record into a result and, on an error, a message for
 * the user. The first test is a table of whole command lines, with a closer look at the record
 * where the result alone says too little. The second crosses the date options with good and bad
 * dates. The record keeps its own details of bad options and dates, read through BadOptionMessage
 * and BadDateMessage, beside the general message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CommandLine.h"

namespace {

// One row of the table: the arguments, the result expected and, where it matters, a check of the
// record. A row without a check leaves the function empty.
struct Case {
  const char* name;
  QStringList args;
  CommandLineResult result;
  const char* message;  // for CommandLineError
  std::function<void(const CVDCommandLine&)> check;
};

// Three texts for three causes: a parameter after File that matches nothing, is repeated or has a
// bad value; an unknown switch; and File with no name after it.
const char* kInvalidParameters = "Command line parameters are invalid. Program will end.";
const char* kInvalid = "Command line is invalid. Program will end.";
const char* kMissingName = "Command line is invalid. File name is missing. Program will end.";

QStringList Args(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* a : list) out << QString::fromUtf8(a);
  return out;
}

// The place of an argument decides its meaning. After File, the first argument that is not a
// switch becomes the file name, even "IEF=b", which leaves "a.vdp" as a parameter that matches
// nothing. Options are matched only once the name ends in .vdp, so "IEF=b" after "a.txt" is an
// error too.
TEST(CommandLineTest, ArgumentListsGiveTheirRecordAndResult) {
  const std::vector<Case> cases = {
      {"no arguments", {}, CommandLineNone, nullptr, nullptr},
      {"only parameters", Args({"a.vdp", "IEF=b"}), CommandLineNone, nullptr,
       [](const CVDCommandLine& c) { EXPECT_TRUE(c.FileName.isEmpty()); }},
      {"unknown switch and a parameter before File are passed over, and kept to be named",
       Args({"IEF=b", "-x", "/File", "a.vdp"}), CommandLineRan, nullptr,
       [](const CVDCommandLine& c) {
         EXPECT_EQ(c.FileName, "a.vdp");
         // "IEF=b" stood before File, so it is kept among the ignored arguments and its value is
         // not taken.
         EXPECT_TRUE(c.ImportExportFile.isEmpty());
         EXPECT_EQ(c.IgnoredArguments, QStringList({"IEF=b", "-x"}));
       }},
      {"unknown switch after File, kept to be named", Args({"/File", "a.vdp", "-x", "-y"}), CommandLineError, kInvalid,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.UnknownSwitch, "-x"); }},
      {"unknown switch alone", Args({"-x"}), CommandLineError, kInvalid,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.UnknownSwitch, "-x"); }},
      {"the known switches are read before File", Args({"-x", "/IgnoreUsers", "-Vintrellomark", "/File", "a.vdp"}),
       CommandLineRan, nullptr,
       [](const CVDCommandLine& c) {
         // The unknown "-x" at the front does not stop the reading: both known switches after it
         // count. As File follows, "-x" ends up among the ignored arguments and not as the unknown
         // switch, so the line still runs.
         EXPECT_EQ(c.IgnoreUsers, 1);
         EXPECT_EQ(c.Vintrellomark, 1);
         EXPECT_TRUE(c.UnknownSwitch.isEmpty());
         EXPECT_EQ(c.IgnoredArguments, QStringList({"-x"}));
       }},
      {"'/' with a name that is no switch is a parameter", Args({"/x"}), CommandLineNone, nullptr, nullptr},
      {"'/x' after the document is a parameter that matches nothing", Args({"/File", "a.vdp", "/x"}), CommandLineError,
       kInvalidParameters, nullptr},
      {"an absolute path is the document", Args({"/File", "/srv/x/a.vdp", "ELF=/var/log/run.txt"}), CommandLineRan,
       nullptr,
       [](const CVDCommandLine& c) {
         // A leading '/' makes a switch only when a known switch name follows; otherwise the text
         // is taken as it stands, here as a path. The next row shows the other side: "/file" is
         // the switch again, so the file name is missing.
         EXPECT_EQ(c.FileName, "/srv/x/a.vdp");
         EXPECT_EQ(c.ErrorLogFile, "/var/log/run.txt");
       }},
      {"an absolute path named like a switch after File is still a switch", Args({"/File", "/file"}), CommandLineError,
       kMissingName, nullptr},
      {"file name not .vdp: options match nothing", Args({"/File", "a.txt", "IEF=b"}), CommandLineError,
       kInvalidParameters, nullptr},
      {"an option first becomes the file name", Args({"/File", "IEF=b", "a.vdp"}), CommandLineError, kInvalidParameters,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.FileName, "IEF=b"); }},
      {"an option given twice", Args({"/File", "a.vdp", "IEF=b", "ief=c"}), CommandLineError, kInvalidParameters,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.ImportExportFile, "b"); }},
      // "UC=" with nothing exported every item of the document's selection, as if not given.
      {"an empty value is none, even when the option comes again", Args({"/File", "a.vdp", "IEF=", "IEF=c"}),
       CommandLineError, kInvalidParameters,
       [](const CVDCommandLine& c) {
         // An empty value does not count as given, so "IEF=c" is stored. With two filled values,
         // as in the row above, the first one stays. The line is refused all the same, because the
         // empty option is remembered for the message.
         EXPECT_EQ(c.ImportExportFile, "c");
         EXPECT_EQ(c.BadOptionMessage(),
                   "The command-line parameter IEF= gives nothing after its name; give its value, or leave it out.");
       }},
      {"an empty user code is named in the form given", Args({"/File", "a.vdp", "UserCode=", "CF=13/1/2020"}),
       CommandLineError, kInvalidParameters,
       [](const CVDCommandLine& c) {
         // The line also holds a date with month 13, yet this message names the empty option alone
         // and in its long form, as it was typed.
         EXPECT_EQ(c.BadOptionMessage(), "The command-line parameter UserCode= gives nothing after its name; give its "
                                         "value, or leave it out.");
       }},
      {"long prefix", Args({"/File", "a.vdp", "KeyFile=k.txt"}), CommandLineRan, nullptr,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.KeyFile, "k.txt"); }},
      {"DontClose once", Args({"/File", "a.vdp", "dontclose"}), CommandLineRan, nullptr,
       [](const CVDCommandLine& c) { EXPECT_EQ(c.CloseWhenDone, 0); }},
      {"DontClose twice", Args({"/File", "a.vdp", "DontClose", "DontClose"}), CommandLineError, kInvalidParameters,
       nullptr},
      {"names and the .vdp test ignore case, '-' is a switch", Args({"/FILE", "A.VDP", "-IgnoreUsers"}), CommandLineRan,
       nullptr,
       [](const CVDCommandLine& c) {
         // The switches are counted, so 1 means given once. The option was read at all because
         // "A.VDP" passes as a .vdp name.
         EXPECT_EQ(c.IgnoreUsers, 1);
         EXPECT_EQ(c.FileSwitch, 1);
       }},
      {"a switch name without its character", Args({"/File", "a.vdp", "IgnoreUsers"}), CommandLineError,
       kInvalidParameters, nullptr},
      {"File without a name", Args({"/File"}), CommandLineError, kMissingName, nullptr},
      {"every override in both forms",
       Args({"-file", "d.vdp", "IEF=i", "ErrorLogFile=e", "cf=1/2/2020", "CreationTo=3/4/2021", "MF=5/6/2022",
             "ModifiedTo=7/8/2023", "UC=u 1", "Key=k", "NutritionFacts=/srv/panels/", "/Vintrellomark"}),
       CommandLineRan, nullptr,
       [](const CVDCommandLine& c) {
         // Short and long names fill the same fields, and the mix here covers both. The space
         // inside "u 1" belongs to the value, as the quotes of a shell would already be gone.
         EXPECT_EQ(c.ImportExportFile, "i");
         EXPECT_EQ(c.ErrorLogFile, "e");
         EXPECT_EQ(c.CreationFrom, "1/2/2020");
         EXPECT_EQ(c.CreationTo, "3/4/2021");
         EXPECT_EQ(c.ModifiedFrom, "5/6/2022");
         EXPECT_EQ(c.ModifiedTo, "7/8/2023");
         EXPECT_EQ(c.UserCode, "u 1");
         EXPECT_EQ(c.KeyFile, "k");
         EXPECT_EQ(c.NutritionFacts, "/srv/panels/");
         EXPECT_EQ(c.Vintrellomark, 1);
         // 1 is the value when DontClose is not given; the row with "dontclose" shows it going to
         // 0.
         EXPECT_EQ(c.CloseWhenDone, 1);
       }},
      {"a second File switch resets the state, not the name", Args({"/File", "a.vdp", "-x", "/File", "b.vdp"}),
       CommandLineError, kInvalidParameters, [](const CVDCommandLine& c) { EXPECT_EQ(c.FileName, "a.vdp"); }},
      {"an empty date is no date, even when the option comes again",
       Args({"/File", "a.vdp", "CreationFrom=", "CF=1/2/2020"}), CommandLineError, kInvalidParameters,
       [](const CVDCommandLine& c) {
         // As with IEF, the empty date leaves room for the later one, which is stored, but the
         // empty one still makes the line an error.
         EXPECT_EQ(c.CreationFrom, "1/2/2020");
         // Named as it was given.
         EXPECT_TRUE(
             c.BadDateMessage().startsWith("The date of the command-line parameter CreationFrom=: \"\" is not a date"));
       }},
      {"dates with each separator", Args({"/File", "a.vdp", "CF=1/2/2020", "CT=3-4-2021", "MF=5\\6\\2022"}),
       CommandLineRan, nullptr,
       [](const CVDCommandLine& c) {
         // Slash, hyphen and backslash all separate the parts of a date; the doubled backslashes
         // in the source are single ones in the argument.
         EXPECT_TRUE(c.BadDateMessage().isEmpty());
         EXPECT_TRUE(c.IgnoredArguments.isEmpty());
       }},
      {"a path with a backslash and spaces is kept as given", Args({"/File", "C:\\My Docs\\a.vdp", "IEF= x "}),
       CommandLineRan, nullptr, [](const CVDCommandLine& c) { EXPECT_EQ(c.ImportExportFile, " x "); }},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since the rows share the same expectations.
    SCOPED_TRACE(c.name);
    const CVDCommandLine record = CVDCommandLine::Parse(c.args);
    // A marker text: it must survive a call that gives no error, which shows that the message is
    // written only on an error. It is set anew for each row.
    QString message = QStringLiteral("untouched");
    EXPECT_EQ(CheckCommandLine(record, message), c.result);
    EXPECT_EQ(message, c.result == CommandLineError ? QString::fromUtf8(c.message) : QStringLiteral("untouched"));
    // Calling an empty std::function throws, so rows without a check are passed over.
    if (c.check) c.check(record);
  }
}

// Every date option, short and long, reads its date as every date of a file is read, with
// nothing around it: a text that is not month/day/year with a year of four digits from 1900 on is
// refused, named in the form the option was given and with the reason the file readers give. The
// reader alone took "12/17/26" as the year 26 (then 1 January 1970) and "1/1/2020x" as 2020, and
// an option with nothing after it was no date at all.
TEST(CommandLineTest, EveryDateOptionRefusesWhatIsNoFourDigitYearDate) {
  // Each pair holds the short and the long name of one option, with the '=' that the message
  // repeats.
  const char* const options[][2] = {
      {"CF=", "CreationFrom="}, {"CT=", "CreationTo="}, {"MF=", "ModifiedFrom="}, {"MT=", "ModifiedTo="}};
  const char* notADate = "is not a date";
  // The year is judged by its digits before its value: "1/1/05" has too few digits, while
  // "1/1/0026" has four and is refused as lying before 1900.
  const char* shortYear = "gives its year in fewer than four digits, whose century is not guessed";
  const char* before1900 = "lies before 1900";
  // The rows sit on both sides of the limits: 12/31/1899 is refused and 1-1-1900 taken, 2/30/2024
  // refused and the leap day 2/29/2024 taken. A blank before or after the date is enough to refuse
  // it, and so are digits of another script.
  const struct {
    const char* date;
    const char* refused;  // the reason, else null: taken
  } dates[] = {
      {"12/17/26", shortYear},      {"1/1/05", shortYear},        {"1/1/2020x", notADate},    {"2/30/2024", notADate},
      {"1/1/0026", before1900},     {"1/1/1899", before1900},     {"12/31/1899", before1900}, {"1/1/20201", notADate},
      {"1/1/2020 ", notADate},      {" 1/1/2020", notADate},      {"1/1", notADate},          {"2020-01-01", notADate},
      {"+1/1/2020", notADate},      {"01/01/２０２０", notADate}, {"13/45/2005", notADate},   {"31.12.05", notADate},
      {"1/1/2020 10:30", notADate}, {"12/17/2026", nullptr},      {"01/07/2024", nullptr},    {"2/29/2024", nullptr},
      {"1-1-1900", nullptr},        {"12\\31\\9999", nullptr},    {"12-31-2005", nullptr},    {"", notADate},
  };
  // Four options in two forms with 24 dates give 192 command lines.
  for (const auto& option : options) {
    for (const char* prefix : option) {
      for (const auto& d : dates) {
        SCOPED_TRACE(std::string(prefix) + d.date);
        // The date option is the only one on the line, so the result rests on its text alone.
        // fromUtf8 is needed for the row whose year is not written in ASCII digits.
        const CVDCommandLine record =
            CVDCommandLine::Parse({"/File", "a.vdp", QString::fromUtf8(prefix) + QString::fromUtf8(d.date)});
        // Starts empty and must stay empty for a date that is taken.
        QString message;
        EXPECT_EQ(CheckCommandLine(record, message), d.refused ? CommandLineError : CommandLineRan);
        EXPECT_EQ(message, d.refused ? QString::fromUtf8(kInvalidParameters) : QString());
        // The name and the date are repeated as typed, so the user can find them on the line.
        // Giving arg the three texts in one call puts them in together, so that a percent sign in
        // one would not be taken for a place to fill. A date that is taken gives an empty text.
        EXPECT_EQ(record.BadDateMessage(),
                  d.refused ? QStringLiteral("The date of the command-line parameter %1: \"%2\" %3; a date is "
                                             "month/day/year, the year in four digits from 1900 on (12/31/2026).")
                                  .arg(QLatin1String(prefix), QString::fromUtf8(d.date), QLatin1String(d.refused))
                            : QString());
      }
    }
  }
}

}  // namespace
