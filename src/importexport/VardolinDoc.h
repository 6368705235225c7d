#pragma once
// The settings document: the settings of one import (ingredients or recipes read from a
// delimited text file into the database) or one export (ingredients, recipe analyses, recipe
// ingredient lists or person data written to one), stored as a .vdp file. It owns the run's
// error log and the export's selected items; the runs themselves are CImportRun and CExportRun,
// the selection CExportSelection. The window program shows and edits it; an unattended run
// opens it from the command line, runs it and closes it.
//
// The document knows its path, title and modified and new flags itself, so that it can be
// opened, saved and run without any window.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "app/TARQDocument.h"
#include "food/ProxyBaseFood.h"
#include "importexport/DocumentHost.h"
#include "importexport/ErrorLog.h"
#include "importexport/SearchFieldFlags.h"
#include "platform/SystemTime.h"
#include "util/LongVector.h"

class CVDCommandLine;
namespace platform {
class ArchiveReader;
class ArchiveWriter;
}  // namespace platform

enum DocumentOperation { DocumentImport = 0, DocumentExport = 1 };
enum ImportOperation { IngredientUpdate = 0, IngredientCreate = 1, RecipeUpdate = 2, RecipeCreate = 3 };
enum ExportOperation {
  ExportIngredient = 0,
  ExportRecipeAnalysis = 1,
  ExportRecipeLabelRoundedAnalysis = 2,
  ExportRecipeIngredients = 3,
  ExportPersonSummary = 4,
  ExportPersonDetail = 5,
};
// The key type named by the first line of a select-by-key file.
enum ExportKeyType { ExportKeyName = 0, ExportKeyPrimaryKey = 1, ExportKeyUserCode = 2 };
enum MatchAction { MatchAlwaysReplace = 0, MatchLeaveUnchanged = 1, MatchMostRecent = 2, MatchAskEachTime = 3 };

// A whole-number setting of the settings file and the range it can hold (SettingsFile.cpp): a
// document holding a value outside it is refused, naming the setting, its byte and the value.
struct SettingsChoice {
  const char* what;  // its name in the refusal ("field separator")
  int low;
  int high;
};
// Every such setting, in the order the file holds them (the operation twice: "import operation"
// and "export operation", by the document's kind).
std::span<const SettingsChoice> SettingsChoices();

// The field separator of a FieldSeparator index: 0 tab, 1 ',', 2 '~', 3 '*', 4 '$', 5 '#',
// 6 '\'', 7 '"', 8 '|'; any other index the tab.
QChar GetSeparatorChar(int index);
// The text qualifier of a TextDelimiter index is GetQualifierChar (util/DialogHelpers.h):
// 0 '|', 1 '~', 2 '*', 3 '$', 4 '#', 5 '\'', 7 none (character 0), any other '"'.

// A path as a settings document or the command line gives it, for opening on this system:
// '\' separates folders as '/' does (documents written elsewhere use the former).
QString LocalPathOf(const QString& settingsPath);
// A path of the command line, made absolute against the current folder (the shell's, where the
// user typed it); a path in a document is read against the document's folder (ResolvePath).
QString CommandLinePath(const QString& text);

class CVardolinDoc : public CTARQDocument {
 public:
  // A new document: the defaults of every setting, ServerName and DatabaseName from the
  // application's preferences, the four dates now (UTC).
  CVardolinDoc();
  virtual ~CVardolinDoc();
  CVardolinDoc(const CVardolinDoc&) = delete;
  CVardolinDoc& operator=(const CVardolinDoc&) = delete;

  // ---- Document ----
  // Type code 0 and "Undefined Type String" of the base, as every document without a type of
  // its own. The title is the file name of the path ("Untitled" for a new document).
  void SetPathName(const QString& path) override;
  QString GetItemName() const override { return GetTitle(); }

  // What a new document does before its settings are edited: path "Untitled" and the default
  // fields of its kind. The window program then opens the settings wizard.
  void InitNewDocument();
  // Reads a settings file into this (newly constructed) document. False with the reason
  // appended to errorText when the file cannot be read or is damaged before its version word.
  bool OnOpenDocument(const QString& path, QString& errorText);
  // Writes the settings to the file (replaced whole, never left half written); the document
  // takes the path and is no longer modified or new. False with the reason appended.
  bool OnSaveDocument(const QString& path, QString& errorText);
  // Asks for the path to save to, given the proposed one; an empty answer cancels.
  using AskSavePath = std::function<QString(const QString& proposedPath)>;
  // Save: a new document goes through SaveAs; any other is written to its path. SaveAs: a new
  // document proposes "*.vdp", any other its path; once written the document is no longer
  // new. False when cancelled or not written (the reason appended).
  bool Save(const AskSavePath& askPath, QString& errorText);
  bool SaveAs(const AskSavePath& askPath, QString& errorText);
  // The Save and Save As commands of the window program: the same, asking through the
  // installed save-path prompt, a failure shown as an error; the views are refreshed after.
  bool Save() override;
  bool SaveAs() override;
  bool OnSaveDocument(const QString& path) override;
  // Closing: unless the program is exiting, the host shows its welcome dialog again (it shows
  // nothing in an unattended run).
  void OnCloseDocument() override;

  // ---- The settings file (.vdp) ----
  // Writes every stored setting; the version word is always 5.
  void Serialize(platform::ArchiveWriter& archive) const;
  // Reads the settings into this document. settingsPath is the file's own path, the fallback
  // folder of the panel images of a version 1 file. False with the reason appended when the
  // file ends or is damaged within the settings every version holds; anything missing or
  // damaged after them takes the version 1 defaults and still succeeds.
  bool Serialize(platform::ArchiveReader& archive, const QString& settingsPath, QString& errorText);
  QByteArray ToSettingsFileBytes() const;
  bool FromSettingsFileBytes(const QByteArray& bytes, const QString& settingsPath, QString& errorText);

  // ---- Settings ----
  // Copies every stored setting of another document, and its SelectedItems, into this one;
  // DocumentOperation, the error log, LastMessage and its style and UserCode are not copied.
  void CopySettings(const CVardolinDoc& other);

  QString GetDocumentName() const { return DocumentName; }
  void SetDocumentName(const QString& v) { DocumentName = v; }
  int GetDocumentOperation() const { return DocumentOperationValue; }
  void SetDocumentOperation(int v) { DocumentOperationValue = v; }
  int GetOperation() const { return Operation; }
  void SetOperation(int v) { Operation = v; }
  // Whether the run writes nutrition facts panel images: a label-rounded recipe export that
  // selects the panel's file field (fieldKeys::PanelImageFile).
  bool WritesPanelImages() const;
  // Whether the run reads or writes label options, which follow the label rules: every run but
  // one on ingredients alone.
  bool UsesLabelRules() const;
  QString GetImportExportFile() const { return ImportExportFile; }
  void SetImportExportFile(const QString& v) { ImportExportFile = v; }
  QString GetServerName() const { return ServerName; }
  void SetServerName(const QString& v) { ServerName = v; }
  QString GetDatabaseName() const { return DatabaseName; }
  void SetDatabaseName(const QString& v) { DatabaseName = v; }
  const CLongVector& GetSelectedFields() const { return SelectedFields; }
  void SetSelectedFields(const CLongVector& v) { SelectedFields = v; }
  int GetFieldSeparator() const { return FieldSeparator; }
  void SetFieldSeparator(int v) { FieldSeparator = v; }
  int GetTextDelimiter() const { return TextDelimiter; }
  void SetTextDelimiter(int v) { TextDelimiter = v; }
  int GetFirstRowHeadings() const { return FirstRowHeadings; }
  void SetFirstRowHeadings(int v) { FirstRowHeadings = v; }
  QString GetErrorLogFile() const { return ErrorLogFile; }
  void SetErrorLogFile(const QString& v) { ErrorLogFile = v; }
  CErrorLog& GetErrorLog() { return ErrorLog; }
  const CErrorLog& GetErrorLog() const { return ErrorLog; }
  QString GetLastMessage() const { return LastMessage; }
  int GetLastMessageStyle() const { return LastMessageStyle; }
  // The message of the last failed lookup or selection, with its message-box style (16 error,
  // 48 warning).
  void SetLastMessage(const QString& text, int style) {
    LastMessage = text;
    LastMessageStyle = style;
  }
  QString GetNutritionFactsFolder() const { return NutritionFactsFolder; }
  void SetNutritionFactsFolder(const QString& v) { NutritionFactsFolder = v; }
  QString GetNutritionFactsFileType() const { return NutritionFactsFileType; }
  void SetNutritionFactsFileType(const QString& v) { NutritionFactsFileType = v; }
  int GetNutritionFactsSuffix() const { return NutritionFactsSuffix; }
  void SetNutritionFactsSuffix(int v) { NutritionFactsSuffix = v; }
  QString GetNameCriterion() const { return NameCriterion; }
  void SetNameCriterion(const QString& v) { NameCriterion = v; }
  SYSTEMTIME GetCreationFrom() const { return CreationFrom; }
  void SetCreationFrom(const SYSTEMTIME& v) { CreationFrom = v; }
  SYSTEMTIME GetCreationTo() const { return CreationTo; }
  void SetCreationTo(const SYSTEMTIME& v) { CreationTo = v; }
  SYSTEMTIME GetModifiedFrom() const { return ModifiedFrom; }
  void SetModifiedFrom(const SYSTEMTIME& v) { ModifiedFrom = v; }
  SYSTEMTIME GetModifiedTo() const { return ModifiedTo; }
  void SetModifiedTo(const SYSTEMTIME& v) { ModifiedTo = v; }
  CLongVector GetSelectedGroups() const { return SelectedGroups; }
  void SetSelectedGroups(const CLongVector& v) { SelectedGroups = v; }
  int GetGroupsMatchAny() const { return GroupsMatchAny; }
  void SetGroupsMatchAny(int v) { GroupsMatchAny = v; }
  QString GetUserCode() const { return UserCode; }
  void SetUserCode(const QString& v) { UserCode = v; }
  int GetSelectionMethod() const { return SelectionMethod; }
  void SetSelectionMethod(int v) { SelectionMethod = v; }
  int GetUseNameCriterion() const { return UseNameCriterion; }
  void SetUseNameCriterion(int v) { UseNameCriterion = v; }
  int GetUseCreationDates() const { return UseCreationDates; }
  void SetUseCreationDates(int v) { UseCreationDates = v; }
  int GetUseModifiedDates() const { return UseModifiedDates; }
  void SetUseModifiedDates(int v) { UseModifiedDates = v; }
  int GetUseGroups() const { return UseGroups; }
  void SetUseGroups(int v) { UseGroups = v; }
  QString GetKeyFile() const { return KeyFile; }
  void SetKeyFile(const QString& v) { KeyFile = v; }
  int GetIncludeEmptyRows() const { return IncludeEmptyRows; }
  void SetIncludeEmptyRows(int v) { IncludeEmptyRows = v; }
  int GetWriteMode() const { return WriteMode; }
  void SetWriteMode(int v) { WriteMode = v; }
  uint16_t GetSettingsVersion() const { return SettingsVersion; }
  void SetSettingsVersion(uint16_t v) { SettingsVersion = v; }
  int GetDecimalPlaces() const { return DecimalPlaces; }
  void SetDecimalPlaces(int v) { DecimalPlaces = v; }
  int GetMatchAction() const { return MatchActionValue; }
  void SetMatchAction(int v) { MatchActionValue = v; }

  // The characters of FieldSeparator and TextDelimiter (character 0: no qualifier).
  QChar GetSeparatorCharacter() const { return GetSeparatorChar(FieldSeparator); }
  QChar GetQualifierCharacter() const;
  // The folder of the files the document names by default (the error log when its own cannot
  // be made): the folder of the document's file, or the per-user data folder while the
  // document has none. Never the process's current folder, which a window program does not
  // choose. Empty when neither is there.
  // A file or folder the document names (export or import file, error log, key file, panel
  // folder), as the program opens it: a relative one lies in the folder of the document's file,
  // so that a document runs the same from any current folder; a new document without a file
  // reads it against the current folder.
  QString ResolvePath(const QString& settingsPath) const;
  QString GetDefaultFolder() const;

  // ---- Default fields ----
  // The product's default field-list text of the document's kind and operation; empty for an
  // operation outside them.
  QString GetDefaultFieldList() const;
  // SelectedFields becomes the keys of GetDefaultFieldList.
  void ResetSelectedFields();
  // The text of SelectedFields equals GetDefaultFieldList exactly (the same keys in another
  // order are not the default).
  bool HasDefaultFields() const;
  // Stores a field-list text as the default of the document's operation. The person exports'
  // lists are only read: nothing is stored for them, nor for an operation outside the kinds.
  virtual void SaveDefaultFields(const QString& fieldListText);

  // The flags of the "Select all Records" search of an export.
  SearchFieldFlags GetSearchFieldFlags() const;

  // ---- Runs ----
  // Runs the document's import (CImportRun) or export (CExportRun): with the command line of
  // an unattended run, or null for an interactive one (which shows the host's progress
  // display). The error log is opened at the start of every run, after the command line's error
  // log override, so it holds this run's lines only.
  void RunImportExport(const CVDCommandLine* commandLine);
  // Lines the next run's log starts with, as warnings shown on standard error already (what the
  // start-up of an unattended run had to say).
  void SetRunLogNotice(const QStringList& lines) { RunLogNotice = lines; }
  // The lines the running run's log started with (RunLogNotice, taken as it began).
  const QStringList& RunLogNoticeSaid() const { return RunLogNoticeTaken; }

  // ---- Export selection ----
  // The items found by the last selection, which the window shows and an export run writes.
  const CProxyBaseFoodList& GetSelectedItems() const { return SelectedItems; }
  CProxyBaseFoodList& GetSelectedItems() { return SelectedItems; }
  // The selection of the window (CExportSelection, outside a run): fills the list by
  // SelectionMethod; 1 when the method ran through, 0 when it stopped on a failure
  // (LastMessage says why) or for another method.
  int SelectExportItems(CProxyBaseFoodList& items);

 private:
  // Document.

  // Settings, in declaration order.
  QString DocumentName = QStringLiteral("Untitled");
  int DocumentOperationValue = DocumentImport;
  int Operation = 0;
  QString ImportExportFile;
  QString ServerName;
  QString DatabaseName;
  CLongVector SelectedFields;
  int FieldSeparator = 0;
  int TextDelimiter = 7;
  int FirstRowHeadings = 0;
  QString ErrorLogFile;
  CErrorLog ErrorLog{this};
  QStringList RunLogNotice;
  QStringList RunLogNoticeTaken;
  QString LastMessage;
  int LastMessageStyle = 16;
  QString NutritionFactsFolder;
  QString NutritionFactsFileType = QStringLiteral(".bmp");
  int NutritionFactsSuffix = 0;
  QString NameCriterion;
  SYSTEMTIME CreationFrom;
  SYSTEMTIME CreationTo;
  SYSTEMTIME ModifiedFrom;
  SYSTEMTIME ModifiedTo;
  CLongVector SelectedGroups;
  int GroupsMatchAny = 0;
  QString UserCode;
  int SelectionMethod = 0;
  int UseNameCriterion = 0;
  int UseCreationDates = 0;
  int UseModifiedDates = 0;
  int UseGroups = 0;
  QString KeyFile;
  int IncludeEmptyRows = 1;
  int WriteMode = 0;
  uint16_t SettingsVersion = 5;
  int DecimalPlaces = 2;
  int MatchActionValue = MatchAlwaysReplace;
  // The items of the last export selection.
  CProxyBaseFoodList SelectedItems;
};
