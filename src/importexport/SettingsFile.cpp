// The .vdp settings file: the document's stored settings as archive values in a fixed order,
// followed since version 2 by a version word and the settings added in each later version.
#include "importexport/VardolinDoc.h"
#include "platform/Archive.h"
#include "util/FileText.h"

namespace {

constexpr uint16_t kWrittenVersion = 5;

// A document names each field of its file at most once or twice, and the program has a few
// hundred fields and nutrients: a longer list is no document's, and walking it for every row
// of a run would take hours.
constexpr int32_t kMaxFields = 10000;
// The groups a document selects are checked in a tree of the database's groups: a list longer
// than any database's groups (two million took 1.8 GB before the run failed) is no document's.
constexpr int32_t kMaxGroups = 100000;

void WriteKeys(platform::ArchiveWriter& ar, const CLongVector& keys) {
  ar.WriteInt32(keys.GetCount());
  for (int key : keys) ar.WriteInt32(key);
}

// The date part only: year, month, day of the week, day.
void WriteDate(platform::ArchiveWriter& ar, const SYSTEMTIME& date) {
  ar.WriteUInt16(date.wYear);
  ar.WriteUInt16(date.wMonth);
  ar.WriteUInt16(date.wDayOfWeek);
  ar.WriteUInt16(date.wDay);
}

// Appends the keys to the list; the count is checked against the most a list may hold and the
// bytes left first. A count refused says why in why, naming what the keys are ("fields").
bool ReadKeys(platform::ArchiveReader& ar, CLongVector& keys, QString& why, int32_t most, const char* what) {
  int32_t count = 0;
  if (!ar.ReadInt32(count)) return false;
  if (count > most) {
    why = QStringLiteral("the list of %1 at byte %2 names %3 %1; a document names at most %4")
              .arg(QLatin1String(what))
              .arg(ar.Position() - 4)
              .arg(count)
              .arg(most);
    return false;
  }
  if (count < 0 || int64_t(count) * 4 > ar.BytesLeft()) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t key = 0;
    if (!ar.ReadInt32(key)) return false;
    keys.Add(key);
  }
  return true;
}

bool ReadDate(platform::ArchiveReader& ar, SYSTEMTIME& date) {
  SYSTEMTIME d{};
  if (!ar.ReadUInt16(d.wYear) || !ar.ReadUInt16(d.wMonth) || !ar.ReadUInt16(d.wDayOfWeek) || !ar.ReadUInt16(d.wDay))
    return false;
  date = d;  // the time of day is 0
  return true;
}

// A text of the document (a path, a name, the name criterion), read whole: a NUL inside it would
// end it where the system takes a path or the database a bound text, and name another file or
// select other items than the document names, so such a text is refused, naming it.
bool ReadText(platform::ArchiveReader& ar, QString& value, QString& why, const char* what) {
  const qsizetype at = ar.Position();
  QString read;
  if (!ar.ReadString(read)) return false;
  if (read.contains(QChar(0))) {
    why = QStringLiteral("the %1 at byte %2 holds a NUL character (U+0000), which ends a text where it stands")
              .arg(QLatin1String(what))
              .arg(at);
    return false;
  }
  value = read;
  return true;
}

// The settings that hold one of a few values (an index, a choice, a flag, a count of decimals),
// each with the range it can hold; every whole number of the file is one of them.
constexpr SettingsChoice kChoices[] = {
    {"document operation", DocumentImport, DocumentExport},
    {"field separator", 0, 8},  // GetSeparatorChar: 0 tab to 8 '|'
    {"text delimiter", 0, 7},   // GetQualifierChar: 0 '|' to 7 none
    {"first row headings flag", 0, 1},
    {"import operation", IngredientUpdate, RecipeCreate},
    {"export operation", ExportIngredient, ExportPersonDetail},
    {"selection method", 0, 3},
    {"name criterion flag", 0, 1},
    {"creation dates flag", 0, 1},
    {"modified dates flag", 0, 1},
    {"groups flag", 0, 1},
    {"empty rows flag", 0, 1},
    {"write mode", 0, 1},
    {"match action", MatchAlwaysReplace, MatchAskEachTime},
    {"groups match flag", 0, 1},
    {"count of decimal places", 0, 6},
    {"panel name suffix", 0, 2},
};

// A setting of kChoices, read with the range it can hold: a value outside it is no document's,
// and is refused as a list that is too long is, naming it, rather than taken for another choice
// (a separator of -5 written as a tab, an operation of 2147483647 exporting a heading alone). why
// says it.
bool ReadChoice(platform::ArchiveReader& ar, int& value, QString& why, const char* what) {
  const SettingsChoice* choice = nullptr;
  for (const SettingsChoice& c : kChoices)
    if (qstrcmp(c.what, what) == 0) choice = &c;
  Q_ASSERT(choice);
  const qsizetype at = ar.Position();
  int32_t v = 0;
  if (!ar.ReadInt32(v)) return false;
  if (!choice || v < choice->low || v > choice->high) {
    why = QStringLiteral("the %1 at byte %2 is %3; a document holds %4 to %5")
              .arg(QLatin1String(what))
              .arg(at)
              .arg(v)
              .arg(choice ? choice->low : 0)
              .arg(choice ? choice->high : 0);
    return false;
  }
  value = v;
  return true;
}

}  // namespace

void CVardolinDoc::Serialize(platform::ArchiveWriter& ar) const {
  ar.WriteInt32(DocumentOperationValue);
  ar.WriteString(DocumentName);
  ar.WriteString(ServerName);
  ar.WriteString(DatabaseName);
  ar.WriteInt32(FieldSeparator);
  ar.WriteInt32(TextDelimiter);
  WriteKeys(ar, SelectedFields);
  ar.WriteInt32(FirstRowHeadings);
  ar.WriteString(ErrorLogFile);
  ar.WriteInt32(Operation);
  ar.WriteString(ImportExportFile);
  ar.WriteInt32(SelectionMethod);
  ar.WriteString(NameCriterion);
  WriteDate(ar, CreationFrom);
  WriteDate(ar, CreationTo);
  WriteDate(ar, ModifiedFrom);
  WriteDate(ar, ModifiedTo);
  WriteKeys(ar, SelectedGroups);
  ar.WriteInt32(UseNameCriterion);
  ar.WriteInt32(UseCreationDates);
  ar.WriteInt32(UseModifiedDates);
  ar.WriteInt32(UseGroups);
  ar.WriteString(KeyFile);
  ar.WriteInt32(IncludeEmptyRows);
  ar.WriteInt32(WriteMode);
  ar.WriteInt32(MatchActionValue);
  // The version word is that of this program, whatever version the document was read from.
  ar.WriteUInt16(kWrittenVersion);
  ar.WriteString(NutritionFactsFolder);
  ar.WriteString(NutritionFactsFileType);
  ar.WriteInt32(GroupsMatchAny);
  ar.WriteInt32(DecimalPlaces);
  ar.WriteInt32(NutritionFactsSuffix);
}

bool CVardolinDoc::Serialize(platform::ArchiveReader& ar, const QString& settingsPath, QString& errorText) {
  // The file's keys replace whatever the lists held (a new document's default fields).
  SelectedFields.Clear();
  SelectedGroups.Clear();
  QString refused;
  const auto choice = [&](int& value, const char* what) { return ReadChoice(ar, value, refused, what); };
  const bool base =
      choice(DocumentOperationValue, "document operation") && ReadText(ar, DocumentName, refused, "document name") &&
      ReadText(ar, ServerName, refused, "server name") && ReadText(ar, DatabaseName, refused, "database name") &&
      choice(FieldSeparator, "field separator") && choice(TextDelimiter, "text delimiter") &&
      ReadKeys(ar, SelectedFields, refused, kMaxFields, "fields") &&
      choice(FirstRowHeadings, "first row headings flag") && ReadText(ar, ErrorLogFile, refused, "error log file") &&
      choice(Operation, DocumentOperationValue == DocumentImport ? "import operation" : "export operation") &&
      ReadText(ar, ImportExportFile, refused, "import or export file") && choice(SelectionMethod, "selection method") &&
      ReadText(ar, NameCriterion, refused, "name criterion") && ReadDate(ar, CreationFrom) &&
      ReadDate(ar, CreationTo) && ReadDate(ar, ModifiedFrom) && ReadDate(ar, ModifiedTo) &&
      ReadKeys(ar, SelectedGroups, refused, kMaxGroups, "groups") && choice(UseNameCriterion, "name criterion flag") &&
      choice(UseCreationDates, "creation dates flag") && choice(UseModifiedDates, "modified dates flag") &&
      choice(UseGroups, "groups flag") && ReadText(ar, KeyFile, refused, "key file") &&
      choice(IncludeEmptyRows, "empty rows flag") && choice(WriteMode, "write mode") &&
      choice(MatchActionValue, "match action");
  if (!base) {
    const qsizetype at = ar.Position();
    errorText += ar.Failed() ? ar.FailureText()
                 : !refused.isEmpty()
                     ? refused
                     : QStringLiteral("a list of keys at byte %1 claims more keys than the file holds").arg(at);
    return false;
  }

  // Later versions add settings at the end. A file that ends here is of version 1 (it has no
  // version word) and takes the version 1 defaults; one that goes on holds the version word and
  // every setting of its version, and one that ends inside them was cut short: the settings it
  // lost would be defaulted without a word (panels written as .bmp into another folder), so it
  // is refused, naming where it ends.
  const bool versionOne = ar.BytesLeft() == 0;
  const char* cut = nullptr;
  uint16_t version = 0;
  const qsizetype versionAt = ar.Position();
  if (!versionOne) {
    if (!ar.ReadUInt16(version)) cut = "version word";
    SettingsVersion = version;
    if (!cut && version >= 2 && !ReadText(ar, NutritionFactsFolder, refused, "panel folder")) cut = "panel folder";
    if (!cut && version >= 2 && !ReadText(ar, NutritionFactsFileType, refused, "panel file type"))
      cut = "panel file type";
    if (!cut && version >= 3 && !choice(GroupsMatchAny, "groups match flag")) cut = "groups match flag";
    if (!cut && version >= 4 && !choice(DecimalPlaces, "count of decimal places")) cut = "count of decimal places";
    if (!cut && version >= 5 && !choice(NutritionFactsSuffix, "panel name suffix")) cut = "panel name suffix";
  }
  // A value out of its range is refused wherever it stands, as in the settings before the version.
  if (!refused.isEmpty()) {
    errorText += refused;
    return false;
  }
  if (cut) {
    errorText +=
        QStringLiteral("the document ends at byte %1, inside its %2 (settings version %3): it was cut short")
            .arg(QString::number(ar.Position() + ar.BytesLeft()), QLatin1String(cut), QString::number(version));
    return false;
  }
  // A later version's settings follow this program's last one, and would be passed over without a
  // word; bytes after the last setting of a version this program reads are no setting it knows.
  if (!versionOne && version > kWrittenVersion) {
    errorText += QStringLiteral(
                     "the document is of settings version %1 (its version word at byte %2), a later one than "
                     "this program reads (%3): the settings its version adds would not be read")
                     .arg(QString::number(version), QString::number(versionAt), QString::number(kWrittenVersion));
    return false;
  }
  if (!versionOne && ar.BytesLeft() > 0) {
    errorText += QStringLiteral(
                     "the document holds %1 bytes after its last setting (settings version %2), from byte "
                     "%3, which no document of its version holds")
                     .arg(QString::number(ar.BytesLeft()), QString::number(version), QString::number(ar.Position()));
    return false;
  }
  if (versionOne) {
    // The panel images go beside the export file, or beside the settings file without one.
    const QString basis = ImportExportFile.isEmpty() ? settingsPath : ImportExportFile;
    GetParentPath(basis, QLatin1Char('\\'), NutritionFactsFolder);
    NutritionFactsFileType = QStringLiteral(".bmp");
    SettingsVersion = 2;
  }
  return true;
}

QByteArray CVardolinDoc::ToSettingsFileBytes() const {
  platform::ArchiveWriter ar;
  Serialize(ar);
  return ar.Bytes();
}

bool CVardolinDoc::FromSettingsFileBytes(const QByteArray& bytes, const QString& settingsPath, QString& errorText) {
  platform::ArchiveReader ar(bytes);
  return Serialize(ar, settingsPath, errorText);
}

std::span<const SettingsChoice> SettingsChoices() { return kChoices; }
