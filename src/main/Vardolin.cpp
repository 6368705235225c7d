// vardolin: the program. Without arguments it opens the main window with the welcome dialog
// (the window program, vardolin-window, takes its place). With the settings-document command
// line ("/File doc.vdp [DontClose] [overrides]") it runs the document unattended and headless:
// no window is created, every message goes to standard error (and to the run's error log while
// the document runs), and every question takes its safe answer. Exit status: 0 done with no
// error line, 1 done with error lines in the log, 2 command-line or document error, 3 start-up
// or database failure. "--help", "-h", "/help" or "/?" anywhere prints the usage.
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PanelModule.h"
#include "QuietMessages.h"
#include "app/CommandLine.h"
#include "app/VardolinApp.h"
#include "database/DaxConnection.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/CommandLineRun.h"
#include "importexport/ExportKeep.h"
#include "importexport/ExportLabel.h"
#include "importexport/ProgramServices.h"
#include "label/PanelImages.h"
#include "platform/Module.h"
#include "platform/Prompt.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kCommandLineError = 2;
constexpr int kStartupFailure = 3;
constexpr char kWindowProgram[] = "vardolin-window";

// The window program is an executable of its own beside this one: a run without a document
// becomes it, so that an unattended run loads no window libraries. Its status when it cannot
// be started.
int RunWindowProgram(char** argv) {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  QByteArray program = length > 0 ? QByteArray(self, static_cast<int>(length)) : QByteArray(argv[0]);
  const qsizetype slash = program.lastIndexOf('/');
  program = (slash >= 0 ? program.left(slash + 1) : QByteArray()) + kWindowProgram;
  execv(program.constData(), argv);
  std::fprintf(stderr, "vardolin: cannot start the window program %s: %s\n", program.constData(), std::strerror(errno));
  return kStartupFailure;
}

// What --help, -h, /help and /? print.
constexpr char kUsage[] =
    "Usage:\n"
    "  vardolin                                    opens the desktop program\n"
    "  vardolin /File DOCUMENT.vdp [OPTION ...]    runs a settings document unattended, without a window\n"
    "  vardolin --help | -h | /help | /?           prints this text\n"
    "\n"
    "Options of an unattended run, after the document, each at most once, in the short or the long form:\n"
    "  IEF=FILE          ImportExportFile=FILE   the import's source or the export's destination\n"
    "  ELF=FILE          ErrorLogFile=FILE       the run's error log\n"
    "  CF=M/D/YYYY       CreationFrom=M/D/YYYY   first day of the creation dates (*)\n"
    "  CT=M/D/YYYY       CreationTo=M/D/YYYY     last day of the creation dates (*)\n"
    "  MF=M/D/YYYY       ModifiedFrom=M/D/YYYY   first day of the modified dates (*)\n"
    "  MT=M/D/YYYY       ModifiedTo=M/D/YYYY     last day of the modified dates (*)\n"
    "  UC=CODE           UserCode=CODE           exports the item of this user code alone\n"
    "  Key=FILE          KeyFile=FILE            the key file of an export that selects by key file\n"
    "  NutrFacts=FOLDER  NutritionFacts=FOLDER   the folder of a label export's panel images\n"
    "  /IgnoreUsers      an import goes on while other sessions use the database\n"
    "  /Vintrellomark    the customer mode of exports\n"
    "  DontClose         accepted; it does nothing in an unattended run, which opens no window\n"
    "(*) only for an export that selects by criteria, without UC=; an end not given is the document's;\n"
    "    the year in four digits; CF= and the others with no date after them are command-line errors.\n"
    "/IgnoreUsers and /Vintrellomark are read wherever they stand, before /File as well. Any other\n"
    "argument before /File, and an option or switch given where it does not apply, is not used: the\n"
    "run says so in a warning, which leaves the exit status as it is.\n"
    "A relative path lies in the current folder. The database is the one of the settings\n"
    "(VardolinSQL.ini). The run's messages go to standard error and to its error log (standard error\n"
    "takes the log's first 100 lines). Exit status: 0 done, 1 done with error lines in the run's\n"
    "error log (warnings do not count), 2 command-line or document error, 3 start-up or database\n"
    "failure.\n";

// An argument that asks for the usage: "--help" and "-h" as this system's programs take them,
// and the program's own switch forms "/help", "/?", "-help" and "-?" (any case), which would
// otherwise open the desktop program or be a command-line error. It asks wherever it stands
// ("vardolin /File doc.vdp /help" as well), but for the argument after the File switch, which
// names the document whatever it looks like.
bool IsHelpArgument(const QByteArray& argument) {
  if (argument == "--help" || argument == "-h") return true;
  if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return false;
  const QByteArray name = argument.mid(1).toLower();
  return name == "help" || name == "?";
}

bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray previous = i > 1 ? QByteArray(argv[i - 1]).toLower() : QByteArray();
    if (previous == "/file" || previous == "-file") continue;
    if (IsHelpArgument(QByteArray(argv[i]))) return true;
  }
  return false;
}

// The panel module, for a run that writes panel images; null with the reason when it cannot be
// loaded.
const PanelModule* LoadPanelModule(QString& why) {
  return platform::LoadModuleTable<PanelModule>(kPanelModuleFile, kPanelModuleEntry, why);
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A file name is bytes on this system, and the program names files by text: an argument that is
  // not UTF-8 would name another file (its bytes replaced by U+FFFD). It is refused, naming it.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    QString argument;
    qsizetype bad = 0;
    if (!platform::DecodeUtf8Strictly(QByteArrayView(argv[i]), argument, &bad)) {
      std::fprintf(stderr, "%s\n", platform::NotUtf8ArgumentText(i, QByteArrayView(argv[i]), bad).toUtf8().constData());
      return kCommandLineError;
    }
    arguments << argument;
  }
  const CVDCommandLine commandLine = CVDCommandLine::Parse(arguments);
  if (commandLine.ParseState == -1) return RunWindowProgram(argv);

  QuietHeadlessMessages();
  // A run killed while it copied an export over its file in place (a folder that takes no new
  // file) may have left that file cut: its previous bytes are put back first, whatever this run
  // does and wherever it stops. What is done is said on standard error and in the run's log.
  QStringList settled;
  importexport::SettleUnfinishedExports([&settled](const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    settled << line;
  });
  // The document says, before the run, what the run needs: a run that writes no panel image
  // draws nothing and makes a plain Qt application, without Qt Gui; one that does loads the
  // panel module, whose application draws without a display.
  const CommandLineRunNeeds needs = GetCommandLineRunNeeds(commandLine);
  const PanelModule* panels = nullptr;
  if (needs.drawsPanels) {
    QString why;
    panels = LoadPanelModule(why);
    if (!panels) {
      std::fprintf(stderr, "vardolin: cannot draw nutrition facts panels: %s\n", why.toLocal8Bit().constData());
      return kStartupFailure;
    }
  }
  const std::unique_ptr<QCoreApplication> qt(panels ? panels->makeApplication(argc, argv)
                                                    : new QCoreApplication(argc, argv));

  // The unattended run's composition root. Every service not named here keeps its headless
  // default: messages go to standard error, questions take their safe answers.
  CVardolinApp app;
  app.SetCommandLineRun(commandLine.FileSwitch == 1);
  // A run on ingredients alone touches no label option, so it does without the label rules.
  app.SetLoadsLabelRules(needs.labelRules);
  // The settings documents' host: documents open and close without windows.
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);
  // Label-rounded exports see each recipe as a label, with its nutrition facts panel, drawn by
  // the panel module where the run writes panel images.
  SetExportLabelMaker(MakeRecipeExportLabel);
  if (panels) label::SetPanelImages(panels->images);

  // A start-up that fails says why on standard error, and in the error log of the run that did
  // not start.
  StartupMessages startupMessages(platform::Prompts());
  bool started = false;
  {
    const platform::ScopedPromptService scoped(&startupMessages);
    started = app.InitInstance();
    if (started && !importexport::BuildProgramFieldLists(app)) {
      app.ExitInstance();
      started = false;
    }
  }
  if (!started) {
    LogStartupFailure(commandLine, startupMessages.Lines(), settled);
    importexport::SetDocumentHost(nullptr);
    return kStartupFailure;
  }
  bool runHadErrors = false;
  bool databaseFailed = false;
  QString errorLogFile;
  const CommandLineResult result =
      RunCommandLine(commandLine, &runHadErrors, settled + app.TakeRunLogNotice(), &databaseFailed, &errorLogFile);
  {
    // What the program says as it ends after the run (its last changes that could not go into
    // the database file) goes into the run's log too, after the lines of the run.
    StartupMessages endMessages(platform::Prompts());
    {
      const platform::ScopedPromptService scoped(&endMessages);
      app.ExitInstance();
    }
    QString why;
    if (app.LeftLogsUnwritten() && !LogRunEnd(errorLogFile, endMessages.Lines(), why))
      platform::ShowMessage(QStringLiteral("The run's error log %1 could not be written: %2").arg(errorLogFile, why),
                            platform::PromptIcon::Error);
  }
  importexport::SetDocumentHost(nullptr);
  label::SetPanelImages(nullptr);
  // The run's last changes that could not go into the database file (it changed, moved or was
  // removed under the run) stay in its log: the run said so as it ended, and fails as on a
  // database failure.
  return CommandLineExitStatus(result, runHadErrors, databaseFailed || app.LeftLogsUnwritten());
}
