#pragma once
// The command line of an unattended run: "/File doc.vdp [DontClose] [overrides]".
//
// An argument beginning with '-' is always a switch. One beginning with '/' is a switch only
// when the rest is one of the program's switch names (File, IgnoreUsers, Vintrellomark, without
// regard to case); any other such argument is a parameter, so absolute paths such as
// "/srv/x/a.vdp" name files. Everything else is a parameter.
//
// Parameters count only after a File switch that no unrecognised switch has followed (what is
// passed over before it is kept in IgnoredArguments, for the run to name). The first
// becomes the settings document; after it come "DontClose" and the overrides, each in a short
// and a long form (IEF= / ImportExportFile= ...), each at most once, and only when the document's
// name ends in ".vdp". A parameter that matches nothing makes the whole command line invalid.
// The values are kept exactly as given; the document's runs interpret them.
#include <QMap>
#include <QString>
#include <QStringList>

class CVDCommandLine {
 public:
  // -1 no File switch yet; 0 a File switch was given; 1 an unrecognised switch came after the
  // last File switch (or without any).
  int ParseState = -1;
  int FileSwitch = 0;
  int IgnoreUsers = 0;
  int Vintrellomark = 0;
  QString FileName;
  QString ImportExportFile;
  QString ErrorLogFile;
  QString CreationFrom;
  QString CreationTo;
  QString ModifiedFrom;
  QString ModifiedTo;
  QString UserCode;
  QString KeyFile;
  QString NutritionFacts;
  int InvalidParameter = 0;
  // The first parameter that matched nothing, for the message that says which.
  QString UnmatchedParameter;
  // The arguments passed over without making the command line invalid, as given: a switch the
  // program does not know that a File switch followed, and a parameter before the File switch
  // (or after such a switch). The run says in its log that each is not used.
  QStringList IgnoredArguments;
  // The switch the program does not know that came after the last File switch (or without
  // one), as given, for the message that says which; empty when none did.
  QString UnknownSwitch;
  // The date options given with nothing after their prefix, by their short prefix ("CF="):
  // no date is not the document's date, so the command line is refused (BadDateMessage).
  QStringList EmptyDates;
  // The other options given so ("UC="): nothing is no user code, file or folder of the
  // document's either, and taken for none the option would not apply at all (BadOptionMessage).
  QStringList EmptyOptions;
  // The form each option was first given in, by its short prefix: "CF=" or "CreationFrom=",
  // "UC=" or "UserCode=", so that a refusal or a warning names the option as the command line
  // gave it.
  QMap<QString, QString> OptionNames;
  // The option of the short prefix as the command line gave it; the short prefix where it was
  // not given.
  QString OptionName(const char* shortPrefix) const;
  int CloseWhenDone = 1;

  // Parses the arguments after the program's name, in order.
  static CVDCommandLine Parse(const QStringList& arguments);

  // The message for the first date override (CF=, CT=, MF=, MT=, in that order) whose text is
  // not a calendar date in month/day/year form with a year of four digits from 1900 on, and
  // nothing after it, an empty text among them; empty when every date given is one.
  QString BadDateMessage() const;
  // The message for the first option given with nothing after its prefix that is no date option
  // ("UC=", "UserCode="), else BadDateMessage's; empty when every option gives its value.
  QString BadOptionMessage() const;

  // One argument: a switch (its name without the switch character) goes to ParseFlag,
  // anything else to ParseParameter. isLast is not used.
  void ParseParam(const QString& text, bool isSwitch, bool isLast);
  void ParseFlag(const QString& name);
  void ParseParameter(const QString& parameter);
  // Fills the target with what follows the short or else the long prefix (without regard to
  // case) when the target is still empty; true when it did, with the prefix that matched in
  // matched (if given).
  static bool MatchOption(const QString& parameter, const QString& shortPrefix, const QString& longPrefix,
                          QString& target, QString* matched = nullptr);

  // Whether an argument is a switch, and its name: "-Name" always; "/Name" only for the
  // program's own switch names.
  static bool IsSwitchArgument(const QString& argument, QString& name);
  // File, IgnoreUsers or Vintrellomark, without regard to case.
  static bool IsKnownSwitchName(const QString& name);
};

// What a parsed command line asks for before any document is opened.
enum CommandLineResult { CommandLineNone = 0, CommandLineRan = 1, CommandLineError = 2 };

// The checks of a command line before its document is opened, in the order the program makes
// them: no File switch at all gives CommandLineNone (an interactive start); a parameter that
// matched nothing, an unrecognised switch after the last File switch (or without one) and a
// missing file name give CommandLineError with the message to show; a command line that may
// go ahead gives CommandLineRan and leaves the message alone. A date option that is not a
// month/day/year date, or an option with nothing after its name (BadOptionMessage), is a parameter
// error too, checked last.
CommandLineResult CheckCommandLine(const CVDCommandLine& commandLine, QString& message);
