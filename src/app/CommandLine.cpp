#include "app/CommandLine.h"

#include "util/DateText.h"

namespace {

const char kParametersInvalid[] = "Command line parameters are invalid. Program will end.";

bool SameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A date of the command line is read as every date a file gives (ReadDateText), with nothing
// around it: a text that is not that date, blanks, a time or anything else after the year
// included, would select by a date nobody gave.
DateTextReading ReadCommandLineDate(const QString& text) {
  SYSTEMTIME date;
  const DateTextReading reading = ReadDateText(text, date, DateTextForm::Alone);
  return reading == DateTextReading::Blank ? DateTextReading::NotADate : reading;
}

}  // namespace

CVDCommandLine CVDCommandLine::Parse(const QStringList& arguments) {
  CVDCommandLine record;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString name;
    const bool isSwitch = IsSwitchArgument(arguments[i], name);
    record.ParseParam(isSwitch ? name : arguments[i], isSwitch, i + 1 == arguments.size());
  }
  return record;
}

QString CVDCommandLine::OptionName(const char* shortPrefix) const {
  return OptionNames.value(QLatin1String(shortPrefix), QLatin1String(shortPrefix));
}

QString CVDCommandLine::BadDateMessage() const {
  const struct {
    const char* prefix;
    const QString& text;
  } dates[] = {{"CF=", CreationFrom}, {"CT=", CreationTo}, {"MF=", ModifiedFrom}, {"MT=", ModifiedTo}};
  for (const auto& d : dates) {
    // An option with nothing after it selects by no date at all, which nobody asked for either.
    const bool empty = EmptyDates.contains(QLatin1String(d.prefix));
    if (!empty && d.text.isEmpty()) continue;
    const DateTextReading reading = empty ? DateTextReading::NotADate : ReadCommandLineDate(d.text);
    if (reading != DateTextReading::Date)
      return QStringLiteral("The date of the command-line parameter %1: %2.")
          .arg(OptionName(d.prefix), DateTextProblem(empty ? QString() : d.text, reading));
  }
  return QString();
}

QString CVDCommandLine::BadOptionMessage() const {
  if (!EmptyOptions.isEmpty())
    return QStringLiteral("The command-line parameter %1 gives nothing after its name; give its value, or leave it out.")
        .arg(OptionName(qUtf8Printable(EmptyOptions.front())));
  return BadDateMessage();
}

bool CVDCommandLine::IsKnownSwitchName(const QString& name) {
  return SameName(name, "File") || SameName(name, "IgnoreUsers") || SameName(name, "Vintrellomark");
}

bool CVDCommandLine::IsSwitchArgument(const QString& argument, QString& name) {
  if (argument.isEmpty()) return false;
  const QChar first = argument.front();
  if (first == QLatin1Char('-')) {
    name = argument.mid(1);
    return true;
  }
  // On this system '/' also starts every absolute path: it makes a switch only of the
  // program's own names.
  if (first == QLatin1Char('/') && IsKnownSwitchName(argument.mid(1))) {
    name = argument.mid(1);
    return true;
  }
  return false;
}

void CVDCommandLine::ParseParam(const QString& text, bool isSwitch, bool /*isLast*/) {
  if (isSwitch)
    ParseFlag(text);
  else
    ParseParameter(text);
}

void CVDCommandLine::ParseFlag(const QString& name) {
  if (SameName(name, "File")) {
    FileSwitch = 1;
    ParseState = 0;
    UnknownSwitch.clear();
  } else if (SameName(name, "IgnoreUsers")) {
    IgnoreUsers = 1;
  } else if (SameName(name, "Vintrellomark")) {
    Vintrellomark = 1;
  } else {
    ParseState = 1;
    // Only '-' makes an unknown name a switch ("/Name" is then a parameter).
    IgnoredArguments << QLatin1Char('-') + name;
    if (UnknownSwitch.isEmpty()) UnknownSwitch = QLatin1Char('-') + name;
  }
}

bool CVDCommandLine::MatchOption(const QString& parameter, const QString& shortPrefix, const QString& longPrefix,
                                 QString& target, QString* matched) {
  if (!target.isEmpty()) return false;
  for (const QString* prefix : {&shortPrefix, &longPrefix}) {
    if (parameter.startsWith(*prefix, Qt::CaseInsensitive)) {
      target = parameter.mid(prefix->size());
      if (matched) *matched = *prefix;
      return true;
    }
  }
  return false;
}

void CVDCommandLine::ParseParameter(const QString& parameter) {
  if (ParseState != 0) {
    IgnoredArguments << parameter;
    return;
  }
  if (FileName.isEmpty()) {
    FileName = parameter;
    return;
  }
  bool matched = false;
  if (CloseWhenDone == 1 && SameName(parameter, "DontClose")) {
    CloseWhenDone = 0;
    matched = true;
  }
  if (FileName.endsWith(QLatin1String(".vdp"), Qt::CaseInsensitive)) {
    struct Option {
      const char* shortPrefix;
      const char* longPrefix;
      QString CVDCommandLine::*target;
      bool date;
    };
    static const Option kOptions[] = {
        {"IEF=", "ImportExportFile=", &CVDCommandLine::ImportExportFile, false},
        {"ELF=", "ErrorLogFile=", &CVDCommandLine::ErrorLogFile, false},
        {"CF=", "CreationFrom=", &CVDCommandLine::CreationFrom, true},
        {"CT=", "CreationTo=", &CVDCommandLine::CreationTo, true},
        {"MF=", "ModifiedFrom=", &CVDCommandLine::ModifiedFrom, true},
        {"MT=", "ModifiedTo=", &CVDCommandLine::ModifiedTo, true},
        {"UC=", "UserCode=", &CVDCommandLine::UserCode, false},
        {"Key=", "KeyFile=", &CVDCommandLine::KeyFile, false},
        {"NutrFacts=", "NutritionFacts=", &CVDCommandLine::NutritionFacts, false},
    };
    for (const Option& option : kOptions) {
      QString given;
      if (MatchOption(parameter, QLatin1String(option.shortPrefix), QLatin1String(option.longPrefix),
                      this->*option.target, &given)) {
        matched = true;
        const QString shortPrefix = QLatin1String(option.shortPrefix);
        if (!OptionNames.contains(shortPrefix)) OptionNames.insert(shortPrefix, given);
        QStringList& empty = option.date ? EmptyDates : EmptyOptions;
        if ((this->*option.target).isEmpty() && !empty.contains(shortPrefix)) empty << shortPrefix;
        break;
      }
    }
  }
  if (!matched) {
    InvalidParameter = 1;
    if (UnmatchedParameter.isEmpty()) UnmatchedParameter = parameter;
  }
}

CommandLineResult CheckCommandLine(const CVDCommandLine& commandLine, QString& message) {
  if (commandLine.ParseState == -1) return CommandLineNone;
  if (commandLine.InvalidParameter == 1) {
    message = QLatin1String(kParametersInvalid);
    return CommandLineError;
  }
  if (commandLine.ParseState != 0) {
    message = QStringLiteral("Command line is invalid. Program will end.");
    return CommandLineError;
  }
  if (commandLine.FileName.isEmpty()) {
    message = QStringLiteral("Command line is invalid. File name is missing. Program will end.");
    return CommandLineError;
  }
  // A date option that is no date would select by a date nobody gave; an option with nothing
  // after it names nothing.
  if (!commandLine.BadOptionMessage().isEmpty()) {
    message = QLatin1String(kParametersInvalid);
    return CommandLineError;
  }
  return CommandLineRan;
}
