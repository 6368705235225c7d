#include "importexport/VardolinDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "database/DaxException.h"
#include "database/DaxValues.h"
#include "importexport/ExportKeep.h"
#include "importexport/ExportRun.h"
#include "importexport/ExportSelection.h"
#include "importexport/ImportRun.h"
#include "importexport/PlainFile.h"
#include "importexport/RunFiles.h"
#include "importexport/UnreadOptions.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"
#include "reference/FieldInfo.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DialogHelpers.h"
#include "util/ProgressDisplay.h"

using importexport::DefaultFieldList;
using importexport::GetDocumentHost;

// The dialog's delimiter choices, except that choice 7 of a document is the double quote.
QChar GetSeparatorChar(int index) { return index == 7 ? QLatin1Char('"') : GetDelimiterChar(index); }

QString LocalPathOf(const QString& settingsPath) {
  QString path = settingsPath;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

QString CommandLinePath(const QString& text) {
  const QString path = LocalPathOf(text);
  return path.isEmpty() || QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

namespace {

// The default list of a document's kind and operation; none outside them.
std::optional<DefaultFieldList> DefaultListOf(int documentOperation, int operation) {
  if (documentOperation == DocumentImport) {
    if (operation == IngredientUpdate || operation == IngredientCreate) return DefaultFieldList::Ingredient;
    if (operation == RecipeUpdate || operation == RecipeCreate) return DefaultFieldList::RecipeFoodlist;
    return std::nullopt;
  }
  if (documentOperation == DocumentExport) {
    switch (operation) {
      case ExportIngredient:
        return DefaultFieldList::Ingredient;
      case ExportRecipeAnalysis:
        return DefaultFieldList::RecipeAnalysisRaw;
      case ExportRecipeLabelRoundedAnalysis:
        return DefaultFieldList::RecipeAnalysisLabel;
      case ExportRecipeIngredients:
        return DefaultFieldList::RecipeFoodlist;
      case ExportPersonSummary:
        return DefaultFieldList::PersonSummary;
      case ExportPersonDetail:
        return DefaultFieldList::PersonDetail;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

CVardolinDoc::CVardolinDoc() {
  const CPreferences& prefs = util::Preferences();
  ServerName = prefs.ServerName;
  DatabaseName = prefs.DatabaseName;
  const SYSTEMTIME now = platform::NowUtc();
  CreationFrom = CreationTo = ModifiedFrom = ModifiedTo = now;
}

CVardolinDoc::~CVardolinDoc() = default;

void CVardolinDoc::SetPathName(const QString& path) {
  CTARQDocument::SetPathName(path);
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  SetTitle(path.mid(cut + 1));
}

void CVardolinDoc::InitNewDocument() {
  SetPathName(QStringLiteral("Untitled"));
  ResetSelectedFields();
}

bool CVardolinDoc::OnOpenDocument(const QString& path, QString& errorText) {
  QByteArray bytes;
  QString readWhy;
  if (!platform::ReadRegularFile(path, importexport::kMaxReadBytes, bytes, readWhy)) {
    errorText += QStringLiteral("Failed to open %1 : %2").arg(path, readWhy);
    return false;
  }
  // A file that does not begin with an operation (import or export) is no settings document at
  // all: where its bytes would have been read as one says nothing to the user.
  if (bytes.size() < 4 || (bytes.at(0) != 0 && bytes.at(0) != 1) || bytes.at(1) != 0 || bytes.at(2) != 0 ||
      bytes.at(3) != 0) {
    errorText += bytes.isEmpty() ? QStringLiteral("%1 is empty: it is not a settings document.").arg(path)
                                 : QStringLiteral("%1 is not a settings document.").arg(path);
    return false;
  }
  QString why;
  if (!FromSettingsFileBytes(bytes, path, why)) {
    errorText += QStringLiteral("%1 is not a readable settings file: %2").arg(path, why);
    return false;
  }
  SetPathName(path);
  SetModifiedFlag(false);
  return true;
}

bool CVardolinDoc::OnSaveDocument(const QString& path, QString& errorText) {
  // Saved where the path leads without another user's link on the way (platform/WritePath.h), in
  // the folder that walk holds.
  QString why;
  if (!platform::WriteWholeFile(path, ToSettingsFileBytes(), why)) {
    errorText += QStringLiteral("Failed to save %1 : %2").arg(path, why);
    return false;
  }
  SetPathName(path);
  SetModifiedFlag(false);
  SetNew(0);
  return true;
}

bool CVardolinDoc::Save(const AskSavePath& askPath, QString& errorText) {
  if (IsNew() || GetPathName().isEmpty()) return SaveAs(askPath, errorText);
  return OnSaveDocument(GetPathName(), errorText);
}

bool CVardolinDoc::SaveAs(const AskSavePath& askPath, QString& errorText) {
  const QString path = askPath(IsNew() || GetPathName().isEmpty() ? QStringLiteral("*.vdp") : GetPathName());
  if (path.isEmpty()) return false;
  return OnSaveDocument(path, errorText);
}

bool CVardolinDoc::Save() {
  QString error;
  const bool saved = Save(&CTARQDocument::AskForSavePath, error);
  if (!error.isEmpty()) platform::ShowMessage(error, platform::PromptIcon::Error);
  UpdateAllViews(nullptr, 0);
  return saved;
}

bool CVardolinDoc::SaveAs() {
  QString error;
  const bool saved = SaveAs(&CTARQDocument::AskForSavePath, error);
  if (!error.isEmpty()) platform::ShowMessage(error, platform::PromptIcon::Error);
  UpdateAllViews(nullptr, 0);
  return saved;
}

bool CVardolinDoc::OnSaveDocument(const QString& path) {
  QString error;
  if (OnSaveDocument(path, error)) return true;
  platform::ShowMessage(error, platform::PromptIcon::Error);
  return false;
}

void CVardolinDoc::OnCloseDocument() {
  const bool exiting = GetDocumentHost().IsExiting();
  CTARQDocument::OnCloseDocument();  // the owner may delete the document here
  if (!exiting) GetDocumentHost().ShowWelcomeDialog();
}

void CVardolinDoc::CopySettings(const CVardolinDoc& other) {
  DocumentName = other.DocumentName;
  Operation = other.Operation;
  ImportExportFile = other.ImportExportFile;
  ServerName = other.ServerName;
  DatabaseName = other.DatabaseName;
  SelectedFields = other.SelectedFields;
  FieldSeparator = other.FieldSeparator;
  TextDelimiter = other.TextDelimiter;
  FirstRowHeadings = other.FirstRowHeadings;
  ErrorLogFile = other.ErrorLogFile;
  NutritionFactsFolder = other.NutritionFactsFolder;
  NutritionFactsFileType = other.NutritionFactsFileType;
  NutritionFactsSuffix = other.NutritionFactsSuffix;
  NameCriterion = other.NameCriterion;
  CreationFrom = other.CreationFrom;
  CreationTo = other.CreationTo;
  ModifiedFrom = other.ModifiedFrom;
  ModifiedTo = other.ModifiedTo;
  SelectedGroups = other.SelectedGroups;
  GroupsMatchAny = other.GroupsMatchAny;
  SelectionMethod = other.SelectionMethod;
  UseNameCriterion = other.UseNameCriterion;
  UseCreationDates = other.UseCreationDates;
  UseModifiedDates = other.UseModifiedDates;
  UseGroups = other.UseGroups;
  KeyFile = other.KeyFile;
  IncludeEmptyRows = other.IncludeEmptyRows;
  WriteMode = other.WriteMode;
  SettingsVersion = other.SettingsVersion;
  DecimalPlaces = other.DecimalPlaces;
  MatchActionValue = other.MatchActionValue;
  SelectedItems = other.SelectedItems;
}

QChar CVardolinDoc::GetQualifierCharacter() const { return GetQualifierChar(TextDelimiter); }

QString CVardolinDoc::GetDefaultFolder() const {
  if (!GetPathName().isEmpty()) return QFileInfo(LocalPathOf(GetPathName())).absolutePath();
  QString folder = platform::UserDataFolder();
  if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QString CVardolinDoc::ResolvePath(const QString& settingsPath) const {
  const QString path = LocalPathOf(settingsPath);
  const QString document = LocalPathOf(GetPathName());
  if (path.isEmpty() || QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(document)) return path;
  return QDir::cleanPath(QFileInfo(document).absoluteDir().filePath(path));
}

QString CVardolinDoc::GetDefaultFieldList() const {
  const auto list = DefaultListOf(DocumentOperationValue, Operation);
  return list ? GetDocumentHost().GetDefaultFieldList(*list) : QString();
}

void CVardolinDoc::ResetSelectedFields() { SelectedFields.FromString(GetDefaultFieldList()); }

bool CVardolinDoc::HasDefaultFields() const { return SelectedFields.ToString() == GetDefaultFieldList(); }

void CVardolinDoc::SaveDefaultFields(const QString& fieldListText) {
  const auto list = DefaultListOf(DocumentOperationValue, Operation);
  if (!list || *list == DefaultFieldList::PersonSummary || *list == DefaultFieldList::PersonDetail) return;
  GetDocumentHost().SetDefaultFieldList(*list, fieldListText);
}

SearchFieldFlags CVardolinDoc::GetSearchFieldFlags() const {
  SearchFieldFlags flags;
  flags.AllowBlanks = IncludeEmptyRows == 1;
  if (flags.AllowBlanks) return flags;
  for (int key : SelectedFields) {
    switch (key) {
      case 10003:
        flags.HasUserCode = true;
        break;
      case 10060:
      case 10065:
      case 10070:
        flags.HasCost = true;
        break;
      case 10075:
      case 10076:
      case 10077:
      case 10078:
        flags.HasIngStmt = true;
        break;
      case 10080:
        flags.HasNotes = true;
        break;
      default:
        break;
    }
  }
  return flags;
}

void CVardolinDoc::RunImportExport(const CVDCommandLine* commandLine) {
  if (DocumentOperationValue != DocumentImport && DocumentOperationValue != DocumentExport) return;
  importexport::IDocumentHost& host = GetDocumentHost();
  // Both runs take the error log override first; the log is then started afresh for this run.
  if (commandLine && !commandLine->ErrorLogFile.isEmpty()) ErrorLogFile = CommandLinePath(commandLine->ErrorLogFile);
  // Nothing is written before it is clear that the run writes over no file it must keep.
  if (!importexport::CheckRunFiles(*this, commandLine)) return;
  // A run whose every line would be lost does not start: the log has said why on standard
  // error, and a window says it in a message.
  if (!ErrorLog.Open()) {
    ErrorLog.SetHasErrors(1);
    if (!commandLine) platform::ShowMessage(ErrorLog.GetOpenFailure(), platform::PromptIcon::Error);
    return;
  }
  // What the start-up had to say, shown on standard error already, leads the log; then the
  // previous bytes of export files kept for good, which every run names until they are removed.
  RunLogNoticeTaken = std::exchange(RunLogNotice, {});
  const QStringList& notice = RunLogNoticeTaken;
  for (const QString& line : notice) ErrorLog.WriteShownLine(line, 0);
  importexport::NameKeptCopies([this](const QString& line) { ErrorLog.WriteLine(line, 0); }, notice);
  const bool importing = DocumentOperationValue == DocumentImport;
  CIProgressDisplay* progress = nullptr;
  if (!commandLine) progress = host.OpenProgress(importing ? QStringLiteral("Importing") : QStringLiteral("Exporting"));
  // Both programs run a document here (the window's Run button, the unattended run): the runs
  // catch their own failures, and this is the last guard that keeps any other from ending the
  // program, with the other windows' unsaved work.
  try {
    if (importing) {
      // The log says what of the command line an import leaves unread (an export says it once
      // its overrides are applied).
      if (commandLine) LogUnreadOptions(*this, *commandLine);
      CImportRun(*this).Run(commandLine, progress);
    } else {
      CExportRun(*this).Run(commandLine, progress);
    }
  } catch (const daxLayer::CAPIException& e) {
    ErrorLog.WriteLine(QStringLiteral("Fatal Error - The run failed: ") + daxLayer::OneLineText(e.GetMessageString()),
                       1);
  } catch (const std::exception& e) {
    ErrorLog.WriteLine(QStringLiteral("Fatal Error - The run failed: ") + QString::fromLocal8Bit(e.what()), 1);
  } catch (...) {
    ErrorLog.WriteLine(QStringLiteral("Fatal Error - The run failed for a reason it could not name."), 1);
  }
  if (!commandLine) host.CloseProgress();
}

bool CVardolinDoc::WritesPanelImages() const {
  return DocumentOperationValue == DocumentExport && Operation == ExportRecipeLabelRoundedAnalysis &&
         SelectedFields.Contains(fieldKeys::PanelImageFile);
}

bool CVardolinDoc::UsesLabelRules() const {
  if (DocumentOperationValue == DocumentImport) return Operation != IngredientUpdate && Operation != IngredientCreate;
  if (DocumentOperationValue == DocumentExport) return Operation != ExportIngredient;
  return false;
}

int CVardolinDoc::SelectExportItems(CProxyBaseFoodList& items) { return CExportSelection(*this, false).Select(items); }
