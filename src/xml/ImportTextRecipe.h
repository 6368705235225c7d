#pragma once
// Text import of recipes: one recipe line per text line in comma-separated columns, consecutive
// lines of one recipe (same name or user code) gathered into one recipe. Columns 1 to 8 on every
// line (recipe name, user code, item name, item user code, item TARQ code, is recipe, quantity,
// measure), 9 to 17 on a recipe's first line only (serving size, serving size is number of
// servings, volume unit, volume amount, volume gram weight, notes, ingredient statement,
// creation date, modified date). A column starting with '|' runs to the next '|' and may hold
// commas.
//
// The whole file is one transaction, committed at its end and rolled back on cancel; each
// recipe also runs under a savepoint of its own, so that a recipe that fails half-way leaves
// nothing behind. A recipe that matches a stored one (by user code, else by name) is replaced,
// left, decided by date or asked about (ImportPrompts), by the match mode.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistChecks.h"
#include "util/LongVector.h"
#include "xml/ImportPrompts.h"

class CBaseFoodInterface;
class CIProgressDisplay;
class CRecipe;

// One gathered line of a recipe.
struct TextImportItem {
  QString ItemName;
  QString ItemUserCode;
  QString ItemTarqCode;
  // The file's Is Recipe column, where it gives T or F; the type of the food found is the line's.
  bool IsRecipe = false;
  bool IsRecipeGiven = false;
  double Quantity = 1.0;
  QString Measure;
  // False where the file leaves the measure out and the line takes "each", which it says.
  bool MeasureGiven = true;
  int LineNumber = 0;
};

// One gathered recipe.
struct TextImportRecipe {
  QString Name;
  QString UserCode;
  QString CreationDate;
  QString ModifiedDate;
  std::vector<TextImportItem> Items;
  // The serving size as the file gives it, a number below none too; ServingSizeStated is false
  // where the file leaves it out or gives no number.
  double ServingSize = -1.0;
  bool ServingSizeStated = false;
  bool ServingSizeIsServings = false;
  int VolumeUnit = -1;
  double VolumeAmount = -1.0;
  double VolumeGramWeight = -1.0;
  QString Notes;
  QString IngredientStatement;
};

// The base of text imports: the log and the counters.
class CImportText {
 public:
  CImportText() = default;
  CImportText(const CImportText&) = delete;
  CImportText& operator=(const CImportText&) = delete;
  virtual ~CImportText() = default;

  // Shows the counters and the log through the import prompts.
  void ShowSummary() const;
  const QStringList& GetLogLines() const { return Log; }
  const ImportSummaryCounts& GetCounts() const { return Counts; }

 protected:
  virtual bool CreateItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, QString& errorText) = 0;
  virtual bool FillItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, CRecipe& item,
                        QString& errorText) = 0;
  virtual int GetItemType() const = 0;
  // The file's lines, their ends removed.
  virtual void ReadFile(const QStringList& lines, int matchMode, bool headings) = 0;

  // A log line; every one but a skip counts as an error.
  void AddLogLine(const QString& line, bool countsAsError = true) {
    Log.append(line);
    if (countsAsError) ++Counts.Errors;
  }

  QStringList Log;
  ImportSummaryCounts Counts;
};

class CImportTextBaseFood : public CImportText {};

class CImportTextRecipe : public CImportTextBaseFood {
 public:
  // The connection and progress display to use; without them the application's.
  void SetConnection(const daxLayer::ConnectionPtr& conn) { Connection = conn; }
  void SetProgressDisplay(CIProgressDisplay* progress) { Progress = progress; }

  // False when the file cannot be read (GetFileError says why; nothing when nothing is there);
  // otherwise the file is imported. The file is read as every file a user names is: a regular
  // file of at most 256 MiB, in UTF-8 or else Windows-1252, never UTF-16.
  bool ImportFile(const QString& path, int matchMode, bool headings);
  const QString& GetFileError() const { return FileError; }

  // Reads one column off the front of the rest of a line; false (logged) when it is missing.
  bool ReadField(QString& rest, int lineNumber, const QString& columnName, const QString& level, QString& text,
                 bool last);

 protected:
  bool CreateItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, QString& errorText) override;
  bool FillItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, CRecipe& item,
                QString& errorText) override;
  int GetItemType() const override { return 2; }
  void ReadFile(const QStringList& lines, int matchMode, bool headings) override;

 private:
  enum { RecordDone = 1, RecordCancelled = 2 };
  int ImportRecord(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, int& matchMode);
  int DecideAndStore(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, int& matchMode);
  // 0 none, 2 found (match filled), -1 several without one of the name, 1 the look-up failed.
  int FindByUserCode(const daxLayer::ConnectionPtr& conn, const QString& code, const QString& name,
                     const QList<int>& types, CPersist::DuplicateItemInfo& match, QString& errorText);
  // The lines of the recipe, each naming one stored food by its maker's code, user code or name
  // (columns that name two foods, or an Is Recipe the food is not, refuse it; LineLoading.h), in
  // a measure of the program; false, errorText naming the line, for one that does not, which
  // refuses the recipe (stored, it would name no food, or lose an amount of it).
  bool AddItems(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, CRecipe& item,
                QString& errorText);
  bool SaveRecipe(const daxLayer::ConnectionPtr& conn, CBaseFoodInterface& item, QString& errorText);
  bool CancelPending() const;

  daxLayer::ConnectionPtr Connection;
  CIProgressDisplay* Progress = nullptr;
  bool RecordFailed = false;
  // The groups of the recipe the record replaces, until the recipe made anew is compared with
  // them.
  std::optional<CLongVector> ReplacedGroups;
  // The key of the recipe the record deleted to store the file's in its place; -1 for none.
  int ReplacedKey = -1;
  QString FileError;
  // The line of a failure of the database that stopped the file's import; empty while none did.
  QString StoppedBy;
};
