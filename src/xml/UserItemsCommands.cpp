/*
 * Runs the import and the export of user items from the choice of files to the closing message. An
 * import asks for instructions per file, stores them in the preferences and hands the file to the
 * XML or the text reader by its extension. An export turns the chosen criteria into a search, and
 * the rows found are loaded one by one, added to a writer and saved in one go at the end. Both
 * commands share the stored selection, and both show progress through ProgressScope, which closes
 * the display on each way out.
 */
#include "xml/UserItemsCommands.h"

#include <QFileInfo>
#include <QLocale>

#include "database/StartupReads.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemSearch.h"
#include "food/ProxyBaseFood.h"
#include "platform/Prompt.h"
#include "settings/DataAccess.h"
#include "settings/ItemLoading.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/RunReporting.h"
#include "util/ProgressDisplay.h"
#include "xml/ExportUserItems.h"
#include "xml/ImportInstructions.h"
#include "xml/ImportTextRecipe.h"
#include "xml/XMLImportExport.h"

namespace useritems {

namespace {

const char* const kExportCancelled = "The user data export has been cancelled.";
const char* const kFailedToLoad = "Failed to load object.";

// The progress display of the application for the scope.
class ProgressScope {
 public:
  // The display may be null, so ExportItemsToXml tests it before use.
  explicit ProgressScope(const QString& title) : m_display(util::RunReporting().OpenProgress(title)) {}
  ~ProgressScope() { Close(); }
  // A copy would close the same progress display a second time.
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  CIProgressDisplay* Display() const { return m_display; }
  // May be called more than once: the first call closes the display and the destructor then does
  // nothing. The export calls it ahead of its failure and cancel messages, so that they do not
  // appear while the progress is still open.
  void Close() {
    if (m_open) util::RunReporting().CloseProgress();
    m_open = false;
  }

 private:
  CIProgressDisplay* m_display;
  bool m_open = true;
};

}  // namespace

QString ProposedExportFileName(const QDateTime& localTime) {
  // The C locale keeps the day and month names in English whatever language the user's system has.
  const QLocale c = QLocale::c();
  return QStringLiteral("UserData_%1.tqx").arg(c.toString(localTime, QStringLiteral("hhmmAP_ddd-MMM-dd-yyyy")));
}

bool OffersPersons() { return util::Product().HasPersons() || util::Preferences().ArePersonsOffered(); }

void ImportUserItems(const UserItemsWindows& windows) {
  // Calling an empty std::function would throw, so both windows must be given before anything
  // starts.
  if (!windows.chooseImportFiles || !windows.askImportInstructions) return;
  CPreferences& preferences = util::Preferences();
  for (const QString& path : windows.chooseImportFiles()) {
    // The suffix is what follows the last dot, compared in capitals: "soup.v2.txt" gives "TXT" and
    // counts as a text file.
    const QString extension = QFileInfo(path).suffix().toUpper();
    const bool textFile = extension == QLatin1String("TXT");
    CXMLImportInstructions choices(textFile, OffersPersons(), util::Product().HasLabels());
    choices.SetFilePath(path);
    // The preferences are written back inside the loop, so the choices made for one file are the
    // starting point for the next.
    choices.SetChoices(preferences.XMLImportAllItems, preferences.XMLImportOverwrite);
    // Cancel passes over this file alone; the loop still asks about the files after it.
    if (!windows.askImportInstructions(path, textFile, choices)) continue;
    int selection = 0;
    int matchMode = 0;
    choices.GetChoices(selection, matchMode);
    preferences.XMLImportAllItems = selection;
    preferences.XMLImportOverwrite = matchMode;
    // Opened after the instructions are answered and closed at the end of each turn, so every
    // imported file has a progress display of its own.
    ProgressScope progress(QStringLiteral("Importing XML File"));
    if (extension == QLatin1String("XML") || extension == QLatin1String("TQX")) {
      const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
      if (conn)
        ImportXmlFile(path, conn, matchMode, choices.Recipes != 0, choices.Persons != 0, choices.Ingredients != 0,
                      choices.Labels != 0, OffersPersons(), util::Product().HasLabels(), progress.Display());
    } else if (textFile) {
      ImportTextFile(path, matchMode, choices.Headings != 0);
    }
  }
}

bool ImportXmlFile(const QString& path, const daxLayer::ConnectionPtr& conn, int matchMode, bool recipes, bool persons,
                   bool ingredients, bool labels, bool hasPersons, bool hasLabels, CIProgressDisplay* progress) {
  CXMLImportInstructions wanted(false, hasPersons, hasLabels);
  wanted.Recipes = recipes ? 1 : 0;
  wanted.Persons = persons ? 1 : 0;
  wanted.Ingredients = ingredients ? 1 : 0;
  wanted.Labels = labels ? 1 : 0;
  CXMLImportExport engine;
  QString error;
  // The file is read as a whole before Import gets the connection; a file that does not read
  // returns before that call.
  if (!engine.LoadFromFile(path, wanted.GetQueries(), error)) {
    // The reader's reason (for a file that is not well-formed, its line and column) is what the
    // user needs to mend the file.
    platform::ShowMessage(QStringLiteral("Error reading %1.\n%2").arg(path, error.trimmed()),
                          platform::PromptIcon::Error);
    return false;
  }
  engine.Import(matchMode, conn, progress);
  // A count of 0 with log lines still gets the summary, so that the user sees what was logged
  // instead of "No items found".
  if (engine.GetCounts().Total > 0 || engine.HasLogLines())
    engine.ShowImportSummary();
  else
    platform::ShowMessage(QStringLiteral("No items found in file %1.").arg(path));
  // True says that the file was read, also when it held no items.
  return true;
}

bool ImportTextFile(const QString& path, int matchMode, bool headings) {
  CImportTextRecipe import;
  if (!import.ImportFile(path, matchMode, headings)) {
    // A file that is there but cannot be read is not said to be missing.
    if (import.GetFileError().isEmpty())
      platform::ShowMessage(QStringLiteral("Error reading %1. File does not exist.").arg(path));
    else
      platform::ShowMessage(QStringLiteral("Error reading %1. %2").arg(path, import.GetFileError()));
    return false;
  }
  if (import.GetCounts().Total > 0) import.ShowSummary();
  return true;
}

void ExportUserItems(const UserItemsWindows& windows) {
  if (!windows.askExportInstructions || !windows.chooseExportPath) return;
  CPreferences& preferences = util::Preferences();
  CExportUserItems choices(OffersPersons(), util::Product().HasLabels());
  // A stored selection below 0 starts the export at 0, which is everything: -1 becomes 0, while 2
  // stays 2.
  choices.SetChoices(qMax(0, preferences.XMLImportAllItems), 0);
  if (!windows.askExportInstructions(choices)) return;
  if (choices.Selection == 0 &&
      platform::AskYesNo(QStringLiteral("Exporting all documents could take awhile depending on the number of records "
                                        "to be exported. Are you sure you wish to continue?"),
                         platform::PromptAnswer::No) != platform::PromptAnswer::Yes)
    return;
  // Stored once the question is settled but before the path is chosen, so a Cancel there still
  // keeps the selection. The import starts from the same preference.
  preferences.XMLImportAllItems = choices.Selection;
  const QString path = windows.chooseExportPath(ProposedExportFileName(QDateTime::currentDateTime()));
  if (path.isEmpty()) return;

  CDatabase search(choices.GetSearchCriteria());
  CProxyBaseFoodList found;
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnectionQuietly();
  if (!conn) return;
  bool more = false;
  if (!search.Search(conn, QString(), &found, &more)) {
    platform::ShowMessage(search.GetErrorText(), platform::PromptIcon::Error);
    return;
  }
  ExportItemsToXml(path, found);
}

bool ExportItemsToXml(const QString& path, const CProxyBaseFoodList& items) {
  if (items.GetCount() == 0) {
    platform::ShowMessage(QStringLiteral("There were no items of the specified type(s) to export."));
    return false;
  }
  const bool persons = OffersPersons();
  CXMLImportExport writer;
  writer.AddUserNutrients();
  ProgressScope progress(QStringLiteral("Exporting..."));
  CIProgressDisplay* display = progress.Display();
  // Without a connection (the failure was shown when it was asked for) nothing is written.
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnectionQuietly();
  if (!conn) return false;
  const int count = items.GetCount();
  if (display) display->SetRange(0, count, 1);
  // With item security on, an item the user may not open (blocked, or no level found) is left
  // out, as the windows refuse to open it; read-only items are exported. A switch or a level that
  // could not be read is no switch that is off: the export stops, and no file is written.
  const auto stopped = [&](const daxLayer::CDatabaseFailure& e) {
    progress.Close();
    platform::ShowMessage(QStringLiteral("The export stopped, and no file was written: ") + e.Line(),
                          platform::PromptIcon::Error);
    return false;
  };
  bool secured = false;
  // The level starts at -1 and is filled in by the inner function: -1 or 0 leaves the item out, 1
  // or more exports it. NeedRead throws when the read fails, so calls belong inside a try block.
  const auto mayOpen = [&](int key) {
    int level = -1;
    daxLayer::NeedRead(
        conn, QStringLiteral("your access to item %1").arg(key),
        {QStringLiteral("GroupPermissions"), QStringLiteral("BaseFoodGroup"), QStringLiteral("USecurity")},
        [&](QString&) {
          level = util::DataAccess().GetUserAccessLevel(conn, key);
          return true;
        });
    return level >= 1;
  };
  // The switch is read once for the whole run; the level is then looked up per row, and with
  // security off not at all.
  try {
    daxLayer::NeedRead(conn, QStringLiteral("the security settings"), {QStringLiteral("USecurity")}, [&](QString&) {
      secured = util::DataAccess().IsSecurityEnabled(conn);
      return true;
    });
  } catch (const daxLayer::CDatabaseFailure& e) {
    return stopped(e);
  }
  // n counts from 1 for the progress text while the list counts from 0: of 3 rows, the first is
  // "item 1 of 3" at index 0.
  for (int n = 1; n <= count; ++n) {
    CProxyBaseFood row;
    items.GetAt(n - 1, row);
    if (display) {
      if (display->CheckCancel(QStringLiteral("Exporting item %1 of %2 : %3").arg(n).arg(count).arg(row.GetName()))) {
        progress.Close();
        platform::ShowMessage(QString::fromLatin1(kExportCancelled));
        return false;
      }
      // Steps before the row is examined, so that rows left out below also move the bar towards
      // count.
      display->StepIt();
    }
    try {
      if (secured && !mayOpen(row.GetKey())) continue;
    } catch (const daxLayer::CDatabaseFailure& e) {
      return stopped(e);
    }
    const int type = row.GetObjectType();
    // Types 1 and 2 always pass; 3 and 18 need their feature, as in the instructions the user was
    // offered.
    const bool offered = type == 1 || type == 2 || (type == 3 && persons) || (type == 18 && util::Product().HasLabels());
    if (!offered) {
      platform::ShowMessage(QString::fromLatin1(kFailedToLoad) + QLatin1Char(' ') + row.GetName());
      continue;
    }
    std::unique_ptr<CBaseFoodInterface> item;
    const int status = util::ItemLoading().LoadItem(conn, row.GetObjectKey(), false, true, item, false);
    // An item that is not found ends the whole export with the cancel message; another failure to
    // load names the row and goes on with the next.
    if (!item) {
      if (status == LoadStatusNotFound) {
        progress.Close();
        platform::ShowMessage(QString::fromLatin1(kExportCancelled));
        return false;
      }
      platform::ShowMessage(QString::fromLatin1(kFailedToLoad) + QLatin1Char(' ') + row.GetName());
      continue;
    }
    if (status != LoadStatusDone) continue;
    QString error;
    try {
      // An item the writer refuses is reported and the loop goes on. A food list is added a second
      // time with its components, but only after the item itself went in; error is cleared between
      // the two calls so that the second message holds its own reason.
      if (!writer.AddItem(item.get(), conn, error)) {
        platform::ShowMessage(QString::fromLatin1(kFailedToLoad) + QStringLiteral(" Error: ") + error);
      } else if (item->IsFoodlist()) {
        error.clear();
        if (!writer.AddItemWithComponents(item->AsFoodlist(), conn, true, error))
          platform::ShowMessage(QString::fromLatin1(kFailedToLoad) + QStringLiteral(" Error: ") + error);
      }
    } catch (const daxLayer::CDatabaseFailure& e) {
      return stopped(e);
    }
  }
  QString error;
  // The path is first used here, so each earlier return leaves no file behind.
  if (!writer.SaveToFile(path, error)) {
    progress.Close();
    platform::ShowMessage(QStringLiteral("Error writing %1.").arg(path));
    return false;
  }
  platform::ShowMessage(QStringLiteral("Export completed successfully."));
  progress.Close();
  return true;
}

}  // namespace useritems
