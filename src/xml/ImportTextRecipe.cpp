#include "xml/ImportTextRecipe.h"

#include <optional>
#include <utility>

#include "app/ErrorHandler.h"
#include "app/UserRunScope.h"
#include "database/DaxException.h"
#include "database/DaxLayer.h"
#include "database/PersistDelete.h"
#include "database/PersistItemLookup.h"
#include "database/PersistLocks.h"
#include "database/StartupReads.h"
#include "database/Transaction.h"
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/LineLoading.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "settings/DataAccess.h"
#include "settings/ItemLoading.h"
#include "settings/RunReporting.h"
#include "settings/SecurityGroups.h"
#include "util/DateText.h"
#include "util/KeyText.h"
#include "util/NumberText.h"
#include "util/ProgressDisplay.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDates.h"
#include "xml/XMLImportExport.h"

namespace {

const QString kError = QStringLiteral("Error");
const QString kWarning = QStringLiteral("Warning");

QString Format(const char* format, const QString& text) { return QString::asprintf(format, qUtf8Printable(text)); }

// A file of recipes is read whole, as the interchange files are, up to the same bound.
constexpr qint64 kMaxFileBytes = CXMLDataDocument::kMaxFileSize;

// A date column as the month/day/year text of the interchange files, read as every date of a
// file is (ReadDateText); the reading, the text left alone unless it is a date.
DateTextReading NormalizeDateColumn(QString& text) {
  SYSTEMTIME date;
  const DateTextReading reading = ReadDateText(text, date);
  if (reading == DateTextReading::Date) text = FormatXMLDate(date);
  return reading;
}

template <class Step>
bool Transaction(Step step) {
  try {
    step();
    return true;
  } catch (const daxLayer::CAPIException&) {
    return false;
  }
}

}  // namespace

void CImportText::ShowSummary() const { ImportPrompts().ShowImportSummary(Counts, JoinImportLog(Log)); }

bool CImportTextRecipe::ImportFile(const QString& path, int matchMode, bool headings) {
  // Read as the program reads every file a user names: a regular file of bounded size, UTF-8 or
  // else Windows-1252; a FIFO would wait for ever and UTF-16 would read as other characters.
  FileError.clear();
  QByteArray bytes;
  bool missing = false;
  if (!platform::ReadRegularFile(path, kMaxFileBytes, bytes, FileError, &missing)) {
    if (missing) FileError.clear();
    return false;
  }
  if (const QString utf16 = platform::Utf16Description(bytes); !utf16.isEmpty()) {
    FileError = QStringLiteral("It is %1, which is not read; save it as UTF-8.").arg(utf16);
    return false;
  }
  ReadFile(platform::DecodeTextLines(bytes), matchMode, headings);
  return true;
}

bool CImportTextRecipe::CancelPending() const { return Progress && Progress->IsCancelled(); }

bool CImportTextRecipe::ReadField(QString& rest, int lineNumber, const QString& columnName, const QString& level,
                                  QString& text, bool last) {
  qsizetype from = 0;
  bool found = true;
  if (rest.startsWith(QLatin1Char('|'))) {
    from = rest.indexOf(QLatin1Char('|'), 1);
    found = from >= 0;
  }
  qsizetype end = -1;
  if (found) end = last ? rest.size() : rest.indexOf(QLatin1Char(','), from);
  if (!found || end < 0) {
    AddLogLine(QString::asprintf("Line %i : %s Format invalid: %s missing", lineNumber, qUtf8Printable(level),
                                 qUtf8Printable(columnName)));
    return false;
  }
  text = rest.left(end);
  if (text.startsWith(QLatin1Char('|'))) text.remove(0, 1);
  if (text.endsWith(QLatin1Char('|'))) text.chop(1);
  rest = last ? QString() : rest.mid(end + 1);
  return true;
}

void CImportTextRecipe::ReadFile(const QStringList& lines, int matchMode, bool headings) {
  Counts = ImportSummaryCounts();
  StoppedBy.clear();
  QString currentName = QStringLiteral("NO NAME");
  QString currentCode = QStringLiteral("NO USER CODE");
  bool failed = true;
  daxLayer::ConnectionPtr conn = Connection;
  if (!conn) conn = util::DataAccess().OpenDatabaseConnectionQuietly();
  if (!conn) {
    if (CErrorHandler* errors = util::RunReporting().GetErrorHandler()) {
      errors->Clear();
      errors->AddReason(QStringLiteral("Failed to open the database connection."));
      errors->AddDetails(util::DataAccess().GetConnectionErrorText());
      errors->Show(1);
    }
    return;
  }
  // The file lands whole or not at all: a cancel or a refused commit rolls it back.
  std::optional<daxLayer::CTransaction> transaction;
  if (!Transaction([&] { transaction.emplace(conn); })) return;
  // The user's identity and rights are read once for the file, not once per recipe.
  CUserRunScope userRun;
  int lineNumber = 0;
  if (headings) {
    if (lines.isEmpty()) {
      transaction->Rollback();
      platform::ShowMessage(QStringLiteral("File is empty."), platform::PromptIcon::Error);
      return;
    }
    lineNumber = 1;
  }
  bool ownProgress = false;
  if (!Progress) {
    Progress = util::RunReporting().OpenProgress(QStringLiteral("Import File Document"));
    ownProgress = Progress != nullptr;
  }
  bool cancelled = false;
  TextImportRecipe recipe;
  while (!cancelled && lineNumber < lines.size()) {
    QString rest = lines[lineNumber];
    ++lineNumber;
    QString name;
    QString code;
    if (!ReadField(rest, lineNumber, QStringLiteral("Recipe name"), kError, name, false) ||
        !ReadField(rest, lineNumber, QStringLiteral("User code"), kError, code, false)) {
      failed = true;
      continue;
    }
    if (name.isEmpty() && code.isEmpty()) {
      AddLogLine(QString::asprintf("Line %i : Recipe name and user code missing.", lineNumber));
      failed = true;
      continue;
    }
    if (name.isEmpty()) name = Format("Missing Name User code = %s", code);
    const bool continues = (!code.isEmpty() && code == currentCode) || (!name.isEmpty() && name == currentName);
    if (continues) {
      if (failed) continue;
    } else {
      ++Counts.Total;
      if (!failed && ImportRecord(conn, recipe, matchMode) == RecordCancelled) {
        cancelled = true;
        break;
      }
      recipe = TextImportRecipe();
      recipe.Name = name;
      recipe.UserCode = code;
      currentName = name;
      currentCode = code;
      failed = false;
    }
    // A NUL ends a text wherever the program or the database takes it as one: a name or code
    // holding one would be looked up, and stored, as the text before it, and so name another
    // item. The recipe of the line is not imported.
    if (lines[lineNumber - 1].contains(QChar(0))) {
      AddLogLine(
          QString::asprintf("Line %i : Error The line holds a NUL character (U+0000), which would end its text "
                            "there; the recipe %s is not imported.",
                            lineNumber, qUtf8Printable(QString(name).replace(QChar(0), QStringLiteral("<NUL>")))));
      failed = true;
      continue;
    }
    // The line's columns.
    TextImportItem item;
    QString isRecipe;
    QString quantity;
    bool lineRead = ReadField(rest, lineNumber, QStringLiteral("Item name"), kError, item.ItemName, false) &&
                    ReadField(rest, lineNumber, QStringLiteral("Item user code"), kError, item.ItemUserCode, false) &&
                    ReadField(rest, lineNumber, QStringLiteral("Item TARQ code"), kError, item.ItemTarqCode, false);
    if (lineRead && item.ItemName.isEmpty() && item.ItemUserCode.isEmpty() && item.ItemTarqCode.isEmpty()) {
      AddLogLine(QString::asprintf("Line %i : Item name, user code and TARQ Code missing.", lineNumber));
      failed = true;
    }
    lineRead = lineRead && ReadField(rest, lineNumber, QStringLiteral("Is Recipe"), kError, isRecipe, false) &&
               ReadField(rest, lineNumber, QStringLiteral("Quantity"), kError, quantity, false);
    if (lineRead && quantity.isEmpty()) {
      AddLogLine(QString::asprintf("Line %i : Item %s is missing quantity. Default 1.0 added.", lineNumber,
                                   qUtf8Printable(item.ItemName)));
      quantity = QStringLiteral("1.0");
    }
    lineRead = lineRead && ReadField(rest, lineNumber, QStringLiteral("Measure"), kError, item.Measure, false);
    if (lineRead && item.Measure.isEmpty()) {
      AddLogLine(QString::asprintf("Line %i : Item %s is missing measure. Default each added.", lineNumber,
                                   qUtf8Printable(item.ItemName)));
      item.Measure = QStringLiteral("each");
      item.MeasureGiven = false;
    }
    if (!lineRead) {
      failed = true;
      continue;
    }
    item.LineNumber = lineNumber;
    // T or F, as every flag of these files: a food found of the other type refuses the line.
    item.IsRecipeGiven = ReadFlagText(isRecipe.trimmed(), item.IsRecipe);
    if (!item.IsRecipeGiven && !isRecipe.trimmed().isEmpty())
      AddLogLine(QString::asprintf("Line %i : Warning Is Recipe '%s' of item %s is neither T nor F; the item found is "
                                   "taken as it is, an ingredient or a recipe.",
                                   lineNumber, qUtf8Printable(isRecipe), qUtf8Printable(item.ItemName)));
    // Every number is read as every import reads it, whatever the process's locale: a quantity
    // that is no number fails its recipe, as a missing column does, rather than be read as its
    // leading digits ("1,5" as 1, "12abc" as 12, "abc" as 0).
    if (!ParseQuantity(quantity, item.Quantity)) {
      AddLogLine(QString::asprintf("Line %i : Error Quantity '%s' of item %s is not a number of 0 or more.", lineNumber,
                                   qUtf8Printable(quantity), qUtf8Printable(item.ItemName)));
      failed = true;
      continue;
    }
    int tarqCode = 0;
    if (!TrimNumberText(item.ItemTarqCode).isEmpty() && !ReadWholeNumberText(item.ItemTarqCode, tarqCode))
      AddLogLine(
          QString::asprintf("Line %i : Warning Item TARQ code '%s' of item %s is not a whole number; the item "
                            "is looked for by its user code and name.",
                            lineNumber, qUtf8Printable(item.ItemTarqCode), qUtf8Printable(item.ItemName)));
    if (!continues) {
      // The recipe's columns; a missing one ends them without failing the recipe. A number that
      // does not read is said, and the recipe is imported without it.
      const auto number = [&](const char* column, const QString& text, bool quantityColumn, double& value) {
        if (text.isEmpty()) return;
        if (quantityColumn ? ParseQuantity(text, value) : TextToDouble(text, value)) return;
        value = -1.0;
        AddLogLine(
            QString::asprintf("Line %i : Warning %s '%s' is not a number of 0 or more; the recipe is imported "
                              "without it.",
                              lineNumber, column, qUtf8Printable(text)));
      };
      QString text;
      if (ReadField(rest, lineNumber, QStringLiteral("Serving size"), kWarning, text, false)) {
        // A size below none is a number: it is refused as one of none is, as a weight or as a
        // count of servings, once its flag is read.
        recipe.ServingSizeStated = !text.isEmpty() && ParseSignedQuantity(text, recipe.ServingSize);
        if (!recipe.ServingSizeStated) number("Serving size", text, true, recipe.ServingSize);
        if (ReadField(rest, lineNumber, QStringLiteral("Serving size is number of servings"), kWarning, text, false)) {
          // A flag that is neither T nor F leaves the serving size no meaning: a count of
          // servings or a weight. The recipe is imported without it.
          if (!text.trimmed().isEmpty() && !ReadFlagText(text.trimmed(), recipe.ServingSizeIsServings)) {
            AddLogLine(QString::asprintf("Line %i : Warning Serving size is number of servings '%s' is neither T "
                                         "nor F; the recipe is imported without its serving size.",
                                         lineNumber, qUtf8Printable(text)));
            recipe.ServingSize = -1.0;
            recipe.ServingSizeIsServings = true;
          }
          if (ReadField(rest, lineNumber, QStringLiteral("Volume unit"), kWarning, text, false)) {
            if (!text.isEmpty() && ReadKeyText(text, recipe.VolumeUnit) != KeyTextReading::Key) {
              recipe.VolumeUnit = -1;
              AddLogLine(
                  QString::asprintf("Line %i : Warning Volume unit '%s' is not a measure key; the recipe is "
                                    "imported without its volume.",
                                    lineNumber, qUtf8Printable(text)));
            }
            if (ReadField(rest, lineNumber, QStringLiteral("Volume amount"), kWarning, text, false)) {
              number("Volume amount", text, true, recipe.VolumeAmount);
              if (ReadField(rest, lineNumber, QStringLiteral("Volume gram weight"), kWarning, text, false)) {
                number("Volume gram weight", text, false, recipe.VolumeGramWeight);
                if (ReadField(rest, lineNumber, QStringLiteral("Notes"), kWarning, recipe.Notes, false) &&
                    ReadField(rest, lineNumber, QStringLiteral("Ingredient statement"), kWarning,
                              recipe.IngredientStatement, false) &&
                    ReadField(rest, lineNumber, QStringLiteral("Creation date"), kWarning, recipe.CreationDate, false))
                  ReadField(rest, lineNumber, QStringLiteral("Modified date"), kWarning, recipe.ModifiedDate, true);
              }
            }
          }
        }
      }
    }
    if (!continues) {
      // A date that does not read is said, and the recipe keeps the date of the import; blanks
      // alone are no date.
      for (auto [column, text] :
           {std::pair{"Creation date", &recipe.CreationDate}, std::pair{"Modified date", &recipe.ModifiedDate}}) {
        const DateTextReading reading = NormalizeDateColumn(*text);
        if (reading == DateTextReading::Date) continue;
        if (reading != DateTextReading::Blank)
          AddLogLine(QStringLiteral("Line %1 : Warning %2 %3; the date of the import is used.")
                         .arg(QString::number(lineNumber), QLatin1String(column), DateTextProblem(*text, reading)));
        text->clear();
      }
    }
    recipe.Items.push_back(item);
    if (CancelPending()) cancelled = true;
  }
  if (!cancelled && !failed && ImportRecord(conn, recipe, matchMode) == RecordCancelled) cancelled = true;
  if (cancelled) {
    transaction->Rollback();
    Counts = ImportSummaryCounts();
    // A failure of the database stopped the file (ImportRecord): every later recipe would meet it
    // too, and the file lands whole or not at all.
    if (!StoppedBy.isEmpty())
      AddLogLine(QStringLiteral("The import stopped, and nothing of it was imported: ") + StoppedBy);
  } else if (!Transaction([&] { transaction->Commit(); })) {
    AddLogLine(QStringLiteral("Errors during import: the changes could not be committed."));
  }
  if (ownProgress) {
    util::RunReporting().CloseProgress();
    Progress = nullptr;
  }
}

int CImportTextRecipe::ImportRecord(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe,
                                    int& matchMode) {
  if (Progress && Progress->CheckCancel(Format("Importing %s\n", recipe.Name))) return RecordCancelled;
  // Each recipe under a savepoint of its own: a recipe that fails part-way leaves nothing.
  std::optional<daxLayer::CTransaction> transaction;
  if (!Transaction([&] { transaction.emplace(conn); })) {
    AddLogLine(Format("%s : Errors during import: unable to begin a transaction.", recipe.Name));
    return RecordDone;
  }
  RecordFailed = false;
  int result = RecordDone;
  try {
    const daxLayer::CRunStatements statements(conn);
    result = DecideAndStore(conn, recipe, matchMode);
    // A recipe whose reads or writes the database failed or refused stops the file.
    statements.StopOnFailure(QStringLiteral("the recipe %1").arg(recipe.Name));
  } catch (const daxLayer::CDatabaseFailure& e) {
    transaction->Rollback();
    StoppedBy = e.Line();
    return RecordCancelled;
  }
  if (result == RecordDone && !RecordFailed)
    Transaction([&] { transaction->Commit(); });
  else
    transaction->Rollback();
  if (result == RecordCancelled || CancelPending()) return RecordCancelled;
  return RecordDone;
}

int CImportTextRecipe::DecideAndStore(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe,
                                      int& matchMode) {
  // Only a recipe this record deletes is compared with the one it makes.
  ReplacedGroups.reset();
  ReplacedKey = -1;
  CPersist::DuplicateItemInfo match;
  QString errorText;
  // A lookup that failed found neither the recipe nor its lack: the file stops.
  int found = 0;
  daxLayer::NeedRead(conn, QStringLiteral("the items of the user code %1").arg(recipe.UserCode),
                     {QStringLiteral("BaseFoodUserCode")}, [&](QString& error) {
                       found = FindByUserCode(conn, recipe.UserCode, recipe.Name, {2}, match, error);
                       return found != 1;
                     });
  if (found == 0 || found == -1) {
    match = CPersist::DuplicateItemInfo();
    daxLayer::NeedRead(conn, QStringLiteral("the items named %1").arg(recipe.Name), {QStringLiteral("BaseFoodName")},
                       [&](QString& error) {
                         found = CPersist::CheckDuplicateName(conn, recipe.Name, 0, 0, error, &match);
                         return found != 1;
                       });
  }
  if (found == 1) {
    AddLogLine(Format("%s : Error looking for an existing item: ", recipe.Name) + errorText.trimmed());
    RecordFailed = true;
    return RecordDone;
  }
  bool replace = false;
  bool create = true;
  if (found == 2) {
    QString left;
    const MatchDecision decision = DecideOnMatch(matchMode, recipe.Name, match.Modified, recipe.ModifiedDate, &left);
    if (!left.isEmpty()) AddLogLine(recipe.Name + QStringLiteral(" : Warning: ") + left + QLatin1Char('.'), false);
    switch (decision) {
      case MatchDecision::Replace:
        replace = true;
        break;
      case MatchDecision::Leave:
        create = false;
        break;
      case MatchDecision::Cancel:
        return RecordCancelled;
      case MatchDecision::CreateBeside:
        break;
    }
  }
  if (CancelPending()) return RecordCancelled;
  CLockItemInfo replaceLock;
  bool locked = false;
  if (replace) {
    QString deleteError;
    if (!CXMLImportExport::MayChangeItem(match.Key, conn)) {
      AddLogLine(Format("%s : Access denied.", CXMLImportExport::MatchedItemText(recipe.Name, match.Key, conn)));
      RecordFailed = true;
      return RecordDone;
    }
    if (match.ObjectType != GetItemType()) {
      AddLogLine(Format("%s : Error: duplicates name of a different item type.", recipe.Name));
      RecordFailed = true;
      return RecordDone;
    }
    if (match.Key > 0 && match.Key < 2000000) {
      AddLogLine(Format("%s : Error: a built-in item can be changed only through an update record.", recipe.Name));
      RecordFailed = true;
      return RecordDone;
    }
    // A recipe that a window has open (or another run changes) is left as it is.
    switch (TakeReplaceLock(match.Key, match.ObjectType, conn, replaceLock)) {
      case ReplaceLock::Taken:
        break;
      case ReplaceLock::HeldElsewhere:
        AddLogLine(Format("%s : Replace failed. Item ", recipe.Name) + HeldLockText(replaceLock));
        RecordFailed = true;
        return RecordDone;
    }
    locked = true;
    if (!replaceLock.FreedLogin.isEmpty()) AddLogLine(Format("%s : ", recipe.Name) + FreedLockText(replaceLock), false);
    // The groups and allergens it is marked with, which the recipe made anew does not keep (a
    // text file carries none): its line says so when they differ from a new recipe's.
    CLongVector groups;
    if (CPersist::ItemGroupKeys(conn, match.Key, groups, deleteError) != 0) {
      AddLogLine(Format("%s : Error: unable to read the groups of the existing item.", recipe.Name));
      RecordFailed = true;
      return RecordDone;
    }
    ReplacedGroups = groups;
    ReplacedKey = match.Key;
    if (CPersist::DeleteRecipe(conn, match.Key, deleteError) != 0) {
      AddLogLine(Format("%s : Error: unable to delete existing item.", recipe.Name));
      RecordFailed = true;
      return RecordDone;
    }
  } else if (!create) {
    AddLogLine(Format("%s : Skipped; existing item of this name.", recipe.Name), false);
    ++Counts.Skipped;
    return RecordDone;
  }
  QString createError;
  if (CreateItem(conn, recipe, createError))
    ++Counts.Imported;
  else {
    AddLogLine(
        QString::asprintf("%s : Errors during import: %s", qUtf8Printable(recipe.Name), qUtf8Printable(createError)));
    RecordFailed = true;
  }
  // Given back inside the recipe's savepoint, which took it.
  if (locked) CPersist::LockItem(conn, replaceLock, false);
  return RecordDone;
}

int CImportTextRecipe::FindByUserCode(const daxLayer::ConnectionPtr& conn, const QString& code, const QString& name,
                                      const QList<int>& types, CPersist::DuplicateItemInfo& match, QString& errorText) {
  if (code.isEmpty()) return 0;
  try {
    auto rs = CPersist::SelectItemsByUserCode(conn, code);
    std::vector<CPersist::DuplicateItemInfo> hits;
    std::vector<QString> names;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      CPersist::DuplicateItemInfo hit;
      daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), hit.Key, -1);
      daxLayer::GetField(rs, QStringLiteral("Type"), hit.ObjectType, -1);
      daxLayer::GetField(rs, QStringLiteral("TarqCode"), hit.TarqCode, -1);
      daxLayer::GetField(rs, QStringLiteral("CreateDate"), hit.Created);
      daxLayer::GetField(rs, QStringLiteral("ModifyDate"), hit.Modified);
      QString description;
      daxLayer::GetField(rs, QStringLiteral("Description"), description, QString());
      if (!types.contains(hit.ObjectType)) continue;
      hits.push_back(hit);
      names.push_back(description);
    }
    if (hits.empty()) return 0;
    if (hits.size() == 1) {
      match = hits[0];
      return 2;
    }
    for (size_t i = 0; i < hits.size(); ++i)
      if (names[i] == name) {
        match = hits[i];
        return 2;
      }
    return -1;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    return 1;
  }
}

bool CImportTextRecipe::CreateItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe,
                                   QString& errorText) {
  ObjectKey key(-1, 1, ObjRecipe);
  std::unique_ptr<CBaseFoodInterface> made;
  if (util::ItemLoading().LoadItem(conn, key, true, true, made, true) == util::kNoItemLoader)
    made = CBaseFoodInterfaceFactory().Alloc(ObjRecipe, key);
  auto* item = dynamic_cast<CRecipe*>(made.get());
  if (!item) {
    errorText = QStringLiteral("Unable to create new Recipe object.");
    return false;
  }
  if (!FillItem(conn, recipe, *item, errorText)) return false;
  // With item security on, stored only where its user may reach it, as a window stores it.
  // Settings or a user's name that could not be read are no answer (security off, no groups to
  // leave): the file stops (ImportRecord).
  CLongVector groups = item->GetGroups();
  QString refusal;
  if (!SecureNewItemGroupsOfRun(conn, ObjRecipe, groups, refusal)) {
    errorText = refusal;
    return false;
  }
  item->SetGroups(groups);
  // Compared with the groups the new recipe is stored with (its security groups included).
  if (ReplacedGroups && !ReplacedGroups->HoldsTheSameKeys(item->GetGroups()))
    AddLogLine(recipe.Name + QStringLiteral(" : replaced by a new recipe: the allergens and groups it was marked with "
                                            "are not kept, as a text file carries none."),
               false);
  ReplacedGroups.reset();
  // The file's recipe is stored under a key of its own: the lines of other items that used the
  // one it replaces would be left counting nothing.
  if (ReplacedKey > 0) {
    const QString source = QStringLiteral("the file's recipe");
    QStringList dropped;
    daxLayer::NeedRead(conn, QStringLiteral("the items that use %1").arg(recipe.Name), {}, [&](QString& error) {
      return LinesTheReplacementDrops(conn, ReplacedKey, *item, source, dropped, error) == 0;
    });
    ReplacedKey = -1;
    if (!dropped.isEmpty()) {
      for (const QString& sentence : dropped) AddLogLine(recipe.Name + QStringLiteral(" : ") + sentence);
      errorText = ReplacementRefusedText(*item, source);
      return false;
    }
  }
  return SaveRecipe(conn, *item, errorText);
}

bool CImportTextRecipe::FillItem(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, CRecipe& item,
                                 QString& errorText) {
  item.SetName(recipe.Name);
  item.SetUserCode(recipe.UserCode);
  CBaseFoodMeasure serving;
  if (recipe.ServingSizeIsServings && !recipe.ServingSizeStated) {
    // A count of servings that the file leaves out, or that is no number (said as the column was
    // read): the recipe is imported without it, with the one serving of a recipe that states none.
    serving = ProgramMadeServing();
  } else if (recipe.ServingSizeIsServings && !(recipe.ServingSize > 0.0)) {
    AddLogLine(recipe.Name + QStringLiteral(" : Serving Size ") + RefusedServingCountText(recipe.ServingSize));
    serving = ProgramMadeServing();
  } else if (recipe.ServingSizeIsServings) {
    serving = StatedServings(recipe.ServingSize);
  } else if (recipe.ServingSizeStated && !(recipe.ServingSize > 0.0)) {
    // A serving that weighs nothing would give every per-serving figure of the recipe 0 or no
    // number at all (a text that reads as no number, "nan", alike): the recipe keeps its one
    // serving without a weight, as the other imports do.
    AddLogLine(recipe.Name + QStringLiteral(" : Serving Size ") + RefusedServingWeightText(recipe.ServingSize));
    serving = ProgramMadeServing();
  } else {
    const CQuantityMeasure grams(recipe.ServingSize, 8);
    serving = StatedServingWeight(grams.GetGrams());
  }
  if (serving.IsValid() && !item.AddMeasure(serving)) return false;
  if (recipe.VolumeAmount != -1.0 && recipe.VolumeUnit != -1 && recipe.VolumeGramWeight != -1.0) {
    // A volume the recipe cannot hold (a unit that is no measure, an amount of none) is said.
    const CBaseFoodMeasure volume(recipe.VolumeAmount, recipe.VolumeUnit, recipe.VolumeGramWeight, true);
    const QString problem = MeasureRangeProblem(volume);
    if (problem.isEmpty() && volume.IsValid())
      item.AddMeasure(volume);
    else
      AddLogLine(QStringLiteral("%1 : Warning Volume %2 of unit %3 weighing %4 g is no measure the recipe holds: %5; "
                                "the recipe is imported without it.")
                     .arg(recipe.Name, QString::number(recipe.VolumeAmount, 'g', 15),
                          QString::number(recipe.VolumeUnit), QString::number(recipe.VolumeGramWeight, 'g', 15),
                          problem.isEmpty() ? QStringLiteral("a measure weighs 0 g or more") : problem));
  }
  if (!recipe.Notes.isEmpty()) item.SetMemo(recipe.Notes);
  // Dates keep their calendar day in every time zone.
  SYSTEMTIME date;
  if (!recipe.CreationDate.isEmpty() && ParseItemDate(recipe.CreationDate, date)) item.SetCreateDate(date);
  if (!recipe.ModifiedDate.isEmpty() && ParseItemDate(recipe.ModifiedDate, date)) item.SetModifyDate(date);
  if (!AddItems(conn, recipe, item, errorText)) return false;
  if (!item.IsValid()) {
    errorText = item.GetErrorText();
    return false;
  }
  return true;
}

bool CImportTextRecipe::AddItems(const daxLayer::ConnectionPtr& conn, const TextImportRecipe& recipe, CRecipe& item,
                                 QString& errorText) {
  for (const TextImportItem& line : recipe.Items) {
    const QString named = QStringLiteral("line %1, item %2").arg(QString::number(line.LineNumber), line.ItemName);
    // The one food the line's columns name (LineLoading.h), at the yield its name gives.
    LineFoodNaming naming;
    naming.Columns = {{QStringLiteral("Item TARQ code"), CPersist::ItemLookupKind::TarqCode, line.ItemTarqCode},
                      {QStringLiteral("Item user code"), CPersist::ItemLookupKind::UserCode, line.ItemUserCode},
                      {QStringLiteral("Item name"), CPersist::ItemLookupKind::Name, line.ItemName}};
    if (line.IsRecipeGiven) {
      naming.GivenType = line.IsRecipe ? ObjRecipe : ObjIngredient;
      naming.TypeCaption = QStringLiteral("Is Recipe");
      naming.TypeText = line.IsRecipe ? QStringLiteral("T") : QStringLiteral("F");
    }
    LineFoodFound lineFood;
    QString lookupError;
    if (NameLineFood(conn, naming, lineFood, lookupError) != 0) {
      errorText = QStringLiteral("%1: its food could not be read: %2").arg(named, lookupError);
      return false;
    }
    if (!lineFood.Refusal.isEmpty()) {
      errorText = QStringLiteral("%1: %2").arg(named, lineFood.Refusal);
      return false;
    }
    // A line that names no stored food would be saved pointing at a key no item has.
    if (!lineFood.Found()) {
      errorText = QStringLiteral("%1 (user code \"%2\", TARQ code \"%3\") names no ingredient or recipe of the "
                                 "database.")
                      .arg(named, line.ItemUserCode, line.ItemTarqCode);
      return false;
    }
    ObjectKey foodKey = lineFood.Food;
    // A name of a further yield the food does not have names it at no yield it can be loaded at.
    if (foodKey.GetYieldKey() != 1) {
      CPersist::FoodAtYield held = CPersist::FoodAtYield::Held;
      if (CPersist::FindFoodAtYield(conn, foodKey.GetKey(), foodKey.GetType(), foodKey.GetYieldKey(), held,
                                    lookupError) != 0) {
        errorText = QStringLiteral("%1: its food could not be read: %2").arg(named, lookupError);
        return false;
      }
      if (held == CPersist::FoodAtYield::NoYield) {
        errorText = QStringLiteral("%1: its food has no yield %2 (%3).")
                        .arg(named, QString::number(foodKey.GetYieldKey()), GetYieldInfo(foodKey.GetYieldKey()).GetName());
        return false;
      }
    }
    std::unique_ptr<CFoodlistItem> entry = item.AllocItem(foodKey);
    if (!entry) {
      errorText = named + QStringLiteral(" could not be made.");
      return false;
    }
    int status = FactoryNotRun;
    std::unique_ptr<CBaseFoodInterface> food =
        CBaseFoodInterfaceFactory().AllocAndLoadFromDB(foodKey, false, conn, &status, nullptr);
    if (!food || status != FactoryDone) {
      errorText = named + QStringLiteral(": its food did not load.");
      return false;
    }
    entry->SetFood(std::move(food));
    // A name of a further yield ("<name> (<yield's name>)") is the food's at that yield, not a
    // name of the line's own.
    if (lineFood.NameYield == 0) entry->SetName(line.ItemName);
    CQuantityMeasure amount;
    if (!line.Measure.isEmpty()) {
      const int measureKey = FindMeasureInfo(line.Measure).GetMeasureKey();
      if (measureKey <= 0) {
        errorText = QStringLiteral("%1: \"%2\" names no measure.").arg(named, line.Measure);
        return false;
      }
      // A measure the food does not hold (any weight it does) would weigh nothing that can be told;
      // the "each" of a line without one is said where it is taken.
      if (line.MeasureGiven && !entry->IsMeasureAllowed(GetMeasureInfo(measureKey))) {
        errorText = QStringLiteral("%1: its food has no measure \"%2\".").arg(named, line.Measure);
        return false;
      }
      amount.Set(line.Quantity, measureKey);
    } else {
      amount.SetQuantity(line.Quantity);
    }
    entry->SetAmount(amount);
    if (!entry->IsValid()) {
      errorText = QStringLiteral("%1: %2 %3 is no amount of its food.")
                      .arg(named, QString::number(line.Quantity, 'g', 15), line.Measure);
      return false;
    }
    item.AddItem(entry, 0);
  }
  return true;
}

bool CImportTextRecipe::SaveRecipe(const daxLayer::ConnectionPtr& conn, CBaseFoodInterface& item, QString& errorText) {
  QString saveError;
  if (item.SaveToDB(conn, saveError) == 0) return true;
  errorText = saveError;
  return false;
}
