#include "importexport/ExportKeep.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/WritePath.h"

namespace importexport {

namespace {

using Notice = std::function<void(const QString&)>;

// The folder, and the names of its files; <key> is the key of the file they are of.
constexpr char kFolderName[] = "unfinished-exports/";
constexpr char kAppendRecord[] = ".append";  // <key>.append: the record of an appending run's last step
constexpr char kCopyRecord[] = ".replace";   // <key>.replace: the record of a copy over the file in place
constexpr char kPrevious[] = ".previous";    // <key>.previous: the file's previous bytes while that copy runs
constexpr char kStage[] = ".new";            // <key>-XXXXXX.new: a run's export before it reaches the file
constexpr char kKept[] = "-kept-";           // <file name>-kept-<time>.previous: previous bytes kept for good
constexpr char kKeptOf[] = ".of";            // <file name>-kept-<time>.of: whose they are (Target), beside them

constexpr qint64 kBlock = 1 << 20;

// The fields of a record.
constexpr char kTarget[] = "Target";    // the file's canonical path when the record was made
constexpr char kBorn[] = "Born";        // its birth, where the file system keeps one
constexpr char kStart[] = "Start";      // an appending run's: where its bytes begin,
constexpr char kBefore[] = "Before";    // the bytes before them (hex),
constexpr char kAdded[] = "Added";      // the line end it gives the last line first (hex),
constexpr char kStageName[] = "Stage";  // and its stage, with its size
constexpr char kStageSize[] = "StageSize";
constexpr char kPreviousName[] = "Previous";  // a copy's: where the previous bytes are kept, how many,
constexpr char kPreviousSize[] = "PreviousSize";
constexpr char kNewName[] = "New";  // the new export, its size,
constexpr char kNewSize[] = "NewSize";
constexpr char kCopy[] = "Copy";      // and "over" when it writes over the file from its start (the
constexpr char kCopyOver[] = "over";  // program before emptied the file first, and wrote no such field)

// What a run finds in the folder, and the one thing it does with each. Whatever another live run
// holds (its record, or the file a record names) is left to that run.
enum class Found {
  // The record of a killed run's copy over its file in place (<key>.replace), the file found by its
  // identity at its path or near it:
  CopyNotBegun,  // the previous bytes were never kept whole, so the copy never began: dropped
  CopyEnded,     // the file holds the new export whole, or its previous bytes whole: dropped
  CopyCut,       // the file holds what the copy or a put back can leave part-way: put back, said
  CopyChanged,   // the file holds anyone else's bytes: the previous bytes kept for good, said
  CopyFileGone,  // no file of its identity, at its path or near it: kept for good the same way, said
  CopyFileShut,  // the file cannot be opened to read and write: they stay for the next run, said
  // The record of a killed appending run's last step (<key>.append), its file found the same way:
  AppendEnded,     // the file ends with all of its bytes after those it found: they stay, said
  AppendCut,       // the file ends with a first part of them: taken back, said
  AppendFollowed,  // lines of them, or part of one, then anyone else's bytes: they stay, named
  AppendNone,      // none of its bytes is in the file: it ends where they were to begin, or its
                   // first bytes were searched for in it and stand nowhere: dropped
  AppendUnproved,  // nothing provably its own (the bytes before it changed, its stage gone, a
                   // record of the program before, other bytes where they began) where its bytes
                   // may be in the file: dropped with its stage, naming the file, where they began,
                   // how many they may be and where the bytes the same as its first ones stand
  AppendFileGone,  // no file of its identity: dropped with its stage, named the same way (measured
                   // in the file that stands at its path now, if any)
  AppendFileShut,  // the file cannot be opened to read and write: left for a later run, named
  // Besides: previous bytes kept for good (<file name>-kept-<time>.previous) are named in every
  // run's log, with the file their note (.of) names, until the user removes them (NameKeptCopies),
  // and a note whose copy is gone is removed; a stage or previous bytes that no record names and
  // no run holds are a killed run's before it touched its file: removed.
};

// A record: one "name=value" line a field, the value percent-encoded (a path may hold a line feed).
class RecordFields {
 public:
  static RecordFields Of(const QByteArray& text) {
    RecordFields record;
    for (const QByteArray& line : text.split('\n')) {
      const qsizetype equals = line.indexOf('=');
      if (equals > 0)
        record.Fields.append({QString::fromUtf8(line.left(equals)), QUrl::fromPercentEncoding(line.mid(equals + 1))});
    }
    return record;
  }
  RecordFields& Set(const char* name, const QString& value) {
    Fields.append({QLatin1String(name), value});
    return *this;
  }
  QString Text(const char* name) const {
    for (const auto& [field, value] : Fields)
      if (field == QLatin1String(name)) return value;
    return QString();
  }
  QByteArray Hex(const char* name) const { return QByteArray::fromHex(Text(name).toLatin1()); }
  // -1 when missing.
  qint64 Number(const char* name) const {
    bool read = false;
    const qint64 n = Text(name).toLongLong(&read);
    return read ? n : -1;
  }
  QByteArray Bytes() const {
    QByteArray text;
    for (const auto& [name, value] : Fields) text += name.toUtf8() + '=' + QUrl::toPercentEncoding(value) + '\n';
    return text;
  }

 private:
  QList<std::pair<QString, QString>> Fields;
};

// The path with every link followed, folders included; as given when it names no file.
QString CanonicalPath(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Why the folder, or the data folder that holds it, is not the runner's alone; empty when both are
// (or the folder is not there).
QString FolderRefusal(const QString& folder) {
  QString where;
  QString why = platform::UserDataFolderProblem(where);
  if (why.isEmpty()) why = platform::OwnFolderProblem(folder, true);
  return why;
}

// Why what a record names may not be acted on: a file name that is no name inside the folder, or a
// file there that is not the runner's alone. Empty when each is the runner's own (or missing).
QString NamesRefusal(const QString& folder, const RecordFields& record, std::initializer_list<const char*> fields) {
  for (const char* field : fields) {
    const QString name = record.Text(field);
    if (name.isEmpty()) continue;
    if (!platform::IsNameInFolder(name))
      return QStringLiteral("it names \"%1\", which is no file of its folder").arg(name);
    const QString why = platform::OwnFileProblem(folder + name);
    if (!why.isEmpty()) return why;
  }
  return QString();
}

// The line that says a record of the folder is not acted on, and why.
QString RefusedRecordText(const QString& path, QString why) {
  if (why.endsWith(QLatin1Char('.'))) why.chop(1);
  return QStringLiteral(
             "Warning - The record of an unfinished export \"%1\" is not acted on: %2. Nothing it names was changed; "
             "once you have checked it, remove it (rm \"%1\").")
      .arg(path, why);
}

// Removes a file of the folder unless a live run holds it.
void RemoveUnheld(const QString& path) {
  platform::HeldFile file;
  bool heldElsewhere = false;
  if (QFileInfo::exists(path) && file.Hold(path, heldElsewhere)) file.Remove();
}

// The names of the folder's files that end with one of the endings, in the order of their names.
// (Read once and sorted out here: a name filter of the folder listing is a pattern compiled anew
// at each listing, which costs a run more than all it looks at.)
QStringList FilesEndingWith(const QString& folder, std::initializer_list<const char*> endings) {
  QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  files.removeIf([&](const QString& name) {
    return std::none_of(endings.begin(), endings.end(),
                        [&](const char* ending) { return name.endsWith(QLatin1String(ending)); });
  });
  return files;
}

bool IsKeptCopy(const QString& name) {
  return name.contains(QLatin1String(kKept)) && name.endsWith(QLatin1String(kPrevious));
}

// The files that the records of the folder name.
QSet<QString> NamedFiles(const QString& folder) {
  QSet<QString> named;
  for (const QString& name : FilesEndingWith(folder, {kCopyRecord, kAppendRecord})) {
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const RecordFields record = RecordFields::Of(file.read(1 << 16));
    for (const char* field : {kPreviousName, kNewName, kStageName}) named << record.Text(field);
  }
  named.remove(QString());
  return named;
}

// The note beside previous bytes kept for good, which names their file.
QString KeptNoteOf(const QString& kept) {
  return kept.chopped(qsizetype(sizeof kPrevious) - 1) + QLatin1String(kKeptOf);
}

// Removes the stages and copies of killed runs that no record names and no live run holds, and the
// notes of kept copies the user removed.
void RemoveLeftovers(const QString& folder) {
  const QStringList files = FilesEndingWith(folder, {kStage, kPrevious, kKeptOf});
  if (files.isEmpty()) return;
  const QSet<QString> named = NamedFiles(folder);
  for (const QString& name : files) {
    if (name.endsWith(QLatin1String(kKeptOf))) {
      const QString kept = name.chopped(qsizetype(sizeof kKeptOf) - 1) + QLatin1String(kPrevious);
      if (!QFileInfo::exists(folder + kept)) QFile::remove(folder + name);
    } else if (!named.contains(name) && !IsKeptCopy(name)) {
      RemoveUnheld(folder + name);
    }
  }
}

// A name for previous bytes kept for good: the name of their file, "-kept-" and the time, so that
// the name says whose bytes they are; one not taken yet.
QString KeptName(const QString& folder, const QString& target, const QString& key) {
  QString name = QFileInfo(target).fileName().left(48);
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control) c = QLatin1Char('_');
  if (name.isEmpty()) name = key;
  const QString stem = folder + name + QLatin1String(kKept) +
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
  QString kept = stem + QLatin1String(kPrevious);
  for (int n = 2; QFileInfo::exists(kept); ++n) kept = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(kPrevious);
  return kept;
}

// How the user removes previous bytes kept for good.
QString RemovalText(const QString& kept) {
  return QStringLiteral("Once you no longer need them, delete that file (rm \"%1\"); the program does not need it.")
      .arg(kept);
}

// Whose previous bytes the kept copy of that name holds: the file its note names; where it has none
// (kept by the program before), the name of the file that its own name begins with.
QString KeptFileText(const QString& folder, const QString& name) {
  QFile note(KeptNoteOf(folder + name));
  const QString target =
      note.open(QIODevice::ReadOnly) ? RecordFields::Of(note.read(1 << 16)).Text(kTarget) : QString();
  if (!target.isEmpty()) return QStringLiteral("the export file \"%1\"").arg(target);
  const QString prefix = name.left(name.lastIndexOf(QLatin1String(kKept)));
  // A key names a file no longer known by name.
  if (prefix.isEmpty() || platform::FileIdentity::FromKey(prefix, QString()).known)
    return QStringLiteral("an export file");
  return QStringLiteral("an export file named \"%1\"").arg(prefix);
}

// "3 lines", "1 line and part of another", "part of a line"; with neither, a killed run's bytes
// are the line end it gave the line before them.
QString LinesText(qint64 lines, bool partial) {
  if (lines == 0)
    return partial ? QStringLiteral("part of a line") : QStringLiteral("the line end it gave the line before");
  const QString whole = lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines);
  return partial ? whole + QStringLiteral(" and part of another") : whole;
}

// The file a record names, where it stands now, held while the record is settled: through the
// file this run holds when it is that one, else opened and held without waiting.
class RecordFile {
 public:
  enum class State { Held, Gone, Busy, Shut };

  RecordFile(const RecordFields& record, const QString& key, const platform::LockedFile* held) {
    const platform::FileIdentity identity = platform::FileIdentity::FromKey(key, record.Text(kBorn));
    if (held && platform::IdentityOf(held->Descriptor()).IsSameFile(identity)) {
      Fd = held->Descriptor();
      Path = held->Path();
      return;
    }
    Path = platform::FindFile(identity, record.Text(kTarget));
    if (Path.isEmpty()) {
      Now = State::Gone;
      return;
    }
    // Found under another name by its device and inode alone, where no birth tells it apart: a
    // new file may have been given the number of the one removed.
    Unsure = CanonicalPath(Path) != record.Text(kTarget) &&
             (identity.birth.isEmpty() || platform::IdentityOf(Path).birth.isEmpty());
    // Opened where the path leads without a link another user put on the way, in the folder that
    // walk holds: the file found there is the record's only by its identity, checked below.
    platform::WritePlace place;
    if (!place.Reach(Path, Reason)) {
      Now = State::Shut;
      return;
    }
    bool busy = false;
    if (!Own.Open(std::move(place), platform::LockedFile::Access::ReadWrite, 0, Reason, &busy)) {
      Now = busy ? State::Busy : State::Shut;
      return;
    }
    // Another file put there since it was found: left for a later run to look again.
    if (!platform::IdentityOf(Own.Descriptor()).IsSameFile(identity)) {
      Now = State::Busy;
      return;
    }
    Fd = Own.Descriptor();
  }
  State Now = State::Held;
  int Fd = -1;
  QString Path;         // where it stands now
  bool Unsure = false;  // found elsewhere, and perhaps another file
  QString Reason;       // why it could not be opened

 private:
  platform::LockedFile Own;
};

// The file in messages: where the record knew it, and where it stands now when that differs.
QString FileText(const QString& recorded, const QString& now) {
  if (now.isEmpty() || CanonicalPath(now) == recorded) return QStringLiteral("\"%1\"").arg(recorded);
  return QStringLiteral("\"%1\" (now \"%2\")").arg(recorded, CanonicalPath(now));
}

// What a killed copy of a new export over the file left in it, judged against the previous bytes
// and the new export. writesOver: the copy wrote over the file from its start (a record of this
// program's); else it emptied the file first (the program before's), so a kill left a first part
// of the one or the other.
Found JudgeCopy(int fd, const QString& previous, const QString& stage, bool writesOver) {
  QFile before(previous), after(stage);
  const qint64 size = platform::SizeOf(fd);
  if (size < 0 || !before.open(QIODevice::ReadOnly)) return Found::CopyChanged;
  const bool staged = after.open(QIODevice::ReadOnly);
  const qint64 p = before.size(), s = staged ? after.size() : 0;
  bool samePrevious = size == p, sameNew = staged && size == s;
  bool partPrevious = size <= p, partNew = staged && size <= s;
  // A copy and a put back both write over the file from its start and set its length at their
  // end: part-way the file is as long as the longer of the two, and each byte is one of them.
  bool mixed = writesOver && size >= p && size <= std::max(p, s);
  for (qint64 at = 0; at < size && (partPrevious || partNew || mixed); at += kBlock) {
    const QByteArray bytes = platform::ReadAt(fd, at, std::min(kBlock, size - at));
    const QByteArray old = before.read(kBlock);
    const QByteArray next = staged ? after.read(kBlock) : QByteArray();
    if (bytes.isEmpty()) return Found::CopyChanged;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      const bool isOld = i < old.size() && bytes[i] == old[i];
      const bool isNew = i < next.size() && bytes[i] == next[i];
      partPrevious = partPrevious && isOld;
      partNew = partNew && isNew;
      mixed = mixed && (isOld || isNew);
    }
  }
  if ((sameNew && partNew) || (samePrevious && partPrevious)) return Found::CopyEnded;
  return mixed || (!writesOver && (partPrevious || partNew)) ? Found::CopyCut : Found::CopyChanged;
}

// Puts back, drops or keeps for good what the record of a killed copy names (the table above).
void SettleCopy(const QString& folder, const QString& recordName, const Notice& say, const platform::LockedFile* held) {
  platform::HeldFile recordFile;
  bool heldElsewhere = false;
  if (!recordFile.Hold(folder + recordName, heldElsewhere)) {  // a live run's copy, or none to read
    if (!recordFile.Refusal().isEmpty()) say(RefusedRecordText(folder + recordName, recordFile.Refusal()));
    return;
  }
  const RecordFields record = RecordFields::Of(recordFile.ReadAll());
  const QString refused = NamesRefusal(folder, record, {kPreviousName, kNewName});
  if (!refused.isEmpty()) {
    say(RefusedRecordText(folder + recordName, refused));
    return;
  }
  const QString target = record.Text(kTarget);
  const QString previousName = record.Text(kPreviousName), newName = record.Text(kNewName);
  const QString previous = folder + previousName, stage = folder + newName;
  const qint64 size = record.Number(kPreviousSize);
  const QFileInfo previousFile(previous);
  std::optional<RecordFile> file;
  Found found = Found::CopyNotBegun;
  if (!previousName.isEmpty() && previousFile.isFile() && previousFile.size() == size) {
    file.emplace(record, QFileInfo(recordName).completeBaseName(), held);
    switch (file->Now) {
      case RecordFile::State::Busy:
        return;
      case RecordFile::State::Gone:
        found = Found::CopyFileGone;
        break;
      case RecordFile::State::Shut:
        found = Found::CopyFileShut;
        break;
      case RecordFile::State::Held:
        found = JudgeCopy(file->Fd, previous, stage, record.Text(kCopy) == QLatin1String(kCopyOver));
        // Anyone else's bytes in a file that may be another: not named as the file's.
        if (found == Found::CopyChanged && file->Unsure) {
          found = Found::CopyFileGone;
          file->Path.clear();
        }
        break;
    }
  }
  const auto dropAll = [&] {
    if (!previousName.isEmpty()) QFile::remove(previous);
    if (!newName.isEmpty()) QFile::remove(stage);
    recordFile.Remove();
  };
  const QString stopped = QStringLiteral("Warning - An export that was stopped while it wrote over the export file %1 ")
                              .arg(FileText(target, file ? file->Path : QString()));
  switch (found) {
    case Found::CopyNotBegun:
    case Found::CopyEnded:
      dropAll();
      return;
    case Found::CopyCut: {
      QString why;
      QFile kept(previous);
      if (kept.open(QIODevice::ReadOnly) && platform::WriteOver(kept.handle(), file->Fd, why)) {
        say(stopped + QStringLiteral("left it cut; its previous %1 were put back.").arg(ByteCountText(size)));
        dropAll();
      } else {
        if (why.isEmpty()) why = kept.errorString();
        say(stopped + QStringLiteral("left it cut; its previous %1 are kept in \"%2\" and could not be put back: %3")
                          .arg(ByteCountText(size), previous, why));
      }
      return;
    }
    case Found::CopyFileShut:
      say(stopped + QStringLiteral("kept its previous %1 in \"%2\"; the file cannot be opened to put them back (%3), "
                                   "so they stay there for the next run.")
                        .arg(ByteCountText(size), previous, file->Reason));
      return;
    case Found::CopyChanged:
    case Found::CopyFileGone:
      break;
    default:
      return;
  }
  // Kept for good, under a name no later run takes.
  const QString kept = KeptName(folder, target, previousName);
  // Their note first, so that every run's line names their file: a note whose copy is gone is
  // removed by a later run.
  {
    QFile note(KeptNoteOf(kept));
    const QByteArray text = RecordFields().Set(kTarget, target).Bytes();
    if (note.open(QIODevice::WriteOnly | QIODevice::NewOnly)) note.write(text);
  }
  const bool renamed = QFile::rename(previous, kept);
  if (renamed) platform::SyncFolder(folder);
  const QString why = found == Found::CopyChanged
                          ? QStringLiteral("the file has changed since, so it was left as it is")
                          : QStringLiteral("the file is no longer there (removed, replaced or moved away)");
  say(stopped + QStringLiteral("kept its previous %1 in \"%2\"; %3. %4")
                    .arg(ByteCountText(size), renamed ? kept : previous, why,
                         renamed ? RemovalText(kept)
                                 : QStringLiteral("They stay there, named by every run, until they can be kept under a "
                                                  "name of their own.")));
  if (!newName.isEmpty()) QFile::remove(stage);
  if (renamed) recordFile.Remove();
}

// What of a killed appending run's bytes the file holds, from where they began.
struct AppendLeft {
  bool proved = false;  // the bytes before them are the ones it found, and its stage is there
  QString unproved;     // else why nothing of them can be proved its own
  bool looked = false;  // its stage is there, so the file was searched for its bytes
  bool beforeSame = false;  // the bytes before where they began are the ones it found
  qint64 start = -1;        // where they began (-1: the record does not say)
  qint64 total = -1;        // how many it was to append: its line end, then its stage (-1: not known)
  qint64 at = -1;           // where the bytes the same as its first ones stand (-1: nowhere found)
  qint64 own = 0;           // how many bytes from there are the same as its: all its own, once proved
  bool toEnd = false;       // they reach the file's end
  bool whole = false;       // all of them
  qint64 lines = 0;         // the whole lines of its stage among them,
  bool partial = false;     // and part of a line after them
};

// How many bytes of the file from start on are the line end added, then the stage, in order.
qint64 SameBytesAt(int fd, qint64 start, const QByteArray& added, QFile& stage, qint64 stageSize) {
  const qint64 size = platform::SizeOf(fd);
  qint64 same = 0;
  if (size < start || !stage.seek(0)) return 0;
  QByteArray expected = added;
  while (start + same < size && same < added.size() + stageSize) {
    if (expected.isEmpty() && (expected = stage.read(kBlock)).isEmpty()) break;
    const qint64 n = std::min<qint64>(expected.size(), size - start - same);
    const QByteArray bytes = platform::ReadAt(fd, start + same, n);
    qint64 alike = 0;
    while (alike < bytes.size() && bytes[alike] == expected[alike]) ++alike;
    same += alike;
    if (alike < n) break;
    expected.remove(0, n);
  }
  return same;
}

// Where in the file, from from on, the bytes first stand; -1 where nowhere.
qint64 Find(int fd, const QByteArray& bytes, qint64 from) {
  const qint64 size = platform::SizeOf(fd);
  if (bytes.isEmpty()) return -1;
  for (qint64 at = from; at < size; at += kBlock) {
    // Each block with the bytes that may begin in it and end in the next.
    const QByteArray block = platform::ReadAt(fd, at, kBlock + bytes.size() - 1);
    const qsizetype found = block.indexOf(bytes);
    if (found >= 0 && found < kBlock) return at + found;
    if (block.size() < kBlock) break;
  }
  return -1;
}

// The whole lines of the stage among the first own bytes from where they began (the line end
// added first, then the stage), and whether part of a line follows them.
void CountLines(AppendLeft& left, qint64 added, QFile& stage) {
  const qint64 staged = std::max<qint64>(0, left.own - added);
  qint64 afterLastEnd = 0;
  left.lines = 0;
  stage.seek(0);
  for (qint64 at = 0; at < staged;) {
    const QByteArray block = stage.read(std::min(kBlock, staged - at));
    if (block.isEmpty()) break;
    left.lines += block.count('\n');
    const qsizetype lastEnd = block.lastIndexOf('\n');
    if (lastEnd >= 0) afterLastEnd = at + lastEnd + 1;
    at += block.size();
  }
  left.partial = staged > afterLastEnd;
}

// The first bytes of what the run was to append, by which the file is searched for them.
constexpr qint64 kSoughtBytes = 64;

// What the file open as fd holds of the record's bytes: proved its own only where the bytes before
// them are the ones the run found and its stage is there to compare. Else why not; and where its
// stage is there, the file is searched for its first bytes: where they stand and how many bytes
// from there are the same as the run's, so that lines of it that may be in the file are named, and
// a file that holds none of them is known to.
AppendLeft ProveAppend(int fd, const RecordFields& record, const QString& folder) {
  AppendLeft left;
  left.start = record.Number(kStart);
  const qint64 stageSize = record.Number(kStageSize), size = platform::SizeOf(fd);
  const QByteArray before = record.Hex(kBefore), added = record.Hex(kAdded);
  const QString stageName = record.Text(kStageName);
  if (stageSize >= 0) left.total = added.size() + stageSize;
  QFile stage(folder + stageName);
  const bool staged = !stageName.isEmpty() && stage.open(QIODevice::ReadOnly) && stage.size() == stageSize;
  left.beforeSame = left.start >= 0 && size >= left.start && before.size() <= left.start &&
                    platform::ReadAt(fd, left.start - before.size(), before.size()) == before;
  if (left.start < 0)
    left.unproved = QStringLiteral("its record does not say where they began");
  else if (stageName.isEmpty())
    left.unproved = QStringLiteral("its record keeps no copy of them to tell them by");
  else if (!staged)
    left.unproved = QStringLiteral("the copy of them that would tell them is gone");
  else if (!left.beforeSame)
    left.unproved = QStringLiteral("the file has changed before the place where they began since");
  if (!staged) return left;
  left.looked = true;
  const auto measure = [&](qint64 at) {
    left.at = at;
    left.own = SameBytesAt(fd, at, added, stage, stageSize);
    CountLines(left, added.size(), stage);
  };
  if (left.start >= 0) measure(left.start);
  if (left.unproved.isEmpty()) {
    left.proved = true;
    left.toEnd = left.start + left.own == size;
    left.whole = left.own == added.size() + stageSize;
    if (left.own > 0 || left.toEnd) return left;
    // Other bytes where they began: lines of it only where its first bytes stand further on.
    left.proved = false;
    left.unproved = QStringLiteral("other bytes stand where they began");
  }
  if (left.own > 0) return left;
  stage.seek(0);
  const QByteArray sought = (added + stage.read(kSoughtBytes)).left(kSoughtBytes);
  const qint64 found = Find(fd, sought, left.proved || left.beforeSame ? left.start + 1 : 0);
  if (found >= 0)
    measure(found);
  else
    left.at = -1;
  return left;
}

// The same measured in the file that stands at the record's path now, another than the one it
// appended to (for the line that names what it may have left).
AppendLeft MeasureAt(const QString& path, const RecordFields& record, const QString& folder) {
  QFile file(path);
  AppendLeft left;
  if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
    left = ProveAppend(file.handle(), record, folder);
  } else {
    left.start = record.Number(kStart);
    const qint64 stageSize = record.Number(kStageSize);
    if (stageSize >= 0) left.total = record.Hex(kAdded).size() + stageSize;
  }
  left.proved = false;
  return left;
}

// "up to 120 bytes of them", "lines of them": what a killed run may have left.
QString UpToText(const AppendLeft& left) {
  return left.total >= 0 ? QStringLiteral("up to %1 of them").arg(ByteCountText(left.total))
                         : QStringLiteral("lines of them");
}

// ", from byte 120 on", or nothing where the record does not say.
QString FromText(const AppendLeft& left) {
  return left.start >= 0 ? QStringLiteral(", from byte %1 on").arg(left.start) : QString();
}

// Settles the record of a killed appending run (the table above). Lines that may be in the file
// are never let go of without a line that names the file and what of them may be there.
void SettleAppend(const QString& folder, const QString& recordName, const Notice& say,
                  const platform::LockedFile* held) {
  platform::HeldFile recordFile;
  bool heldElsewhere = false;
  if (!recordFile.Hold(folder + recordName, heldElsewhere)) {  // a live run's
    if (!recordFile.Refusal().isEmpty()) say(RefusedRecordText(folder + recordName, recordFile.Refusal()));
    return;
  }
  const RecordFields record = RecordFields::Of(recordFile.ReadAll());
  const QString refused = NamesRefusal(folder, record, {kStageName});
  if (!refused.isEmpty()) {
    say(RefusedRecordText(folder + recordName, refused));
    return;
  }
  const QString stage = record.Text(kStageName);
  const QString target = record.Text(kTarget);
  Found found = Found::AppendUnproved;
  AppendLeft left;
  std::optional<RecordFile> file;
  if (!target.isEmpty()) {
    file.emplace(record, QFileInfo(recordName).completeBaseName(), held);
    if (file->Now == RecordFile::State::Busy) return;
  }
  if (!file || file->Now == RecordFile::State::Gone) {
    found = Found::AppendFileGone;
    left = MeasureAt(target, record, folder);
  } else if (file->Now == RecordFile::State::Shut) {
    found = Found::AppendFileShut;
    left = MeasureAt(QString(), record, folder);
  } else {
    left = ProveAppend(file->Fd, record, folder);
    if (left.proved && left.toEnd)
      found = left.whole ? Found::AppendEnded : left.own > 0 ? Found::AppendCut : Found::AppendNone;
    else if (left.proved && (left.lines > 0 || left.partial))
      found = Found::AppendFollowed;
    else if (left.looked && left.own == 0)
      found = Found::AppendNone;  // searched for, and none of its bytes is in the file
    else if (!left.looked && left.beforeSame && platform::SizeOf(file->Fd) <= left.start)
      found = Found::AppendNone;  // the file ends where they were to begin, as it did before them
  }
  const QString stopped = QStringLiteral(
                              "Warning - An export that was stopped while it appended its lines to the export "
                              "file %1 ")
                              .arg(FileText(target, file ? file->Path : QString()));
  switch (found) {
    case Found::AppendFileShut:
      // Every run says so until one can settle it.
      say(stopped + QStringLiteral("may have left %1 in it%2, this program's own doing; the file cannot be opened to "
                                   "read and write (%3), so they stay, and the next run looks again.")
                        .arg(UpToText(left), FromText(left), file->Reason));
      return;
    case Found::AppendNone:
      break;
    case Found::AppendEnded:
      say(stopped + QStringLiteral("had appended all of them (%1, %2); they stay.")
                        .arg(ByteCountText(left.own), LinesText(left.lines, false)));
      break;
    case Found::AppendCut: {
      QString why;
      if (!platform::CutTo(file->Fd, left.start, why)) {
        say(stopped + QStringLiteral("left %1 of them at its end, which could not be taken back: %2")
                          .arg(ByteCountText(left.own), why));
        return;  // tried again by the next run
      }
      say(stopped + QStringLiteral("left %1 of them at its end (%2); they were taken back, so the file ends as it did "
                                   "before that export.")
                        .arg(ByteCountText(left.own), LinesText(left.lines, left.partial)));
      break;
    }
    case Found::AppendFollowed:
      say(stopped + QStringLiteral("left %1 of them (%2) from byte %3 on; other bytes were written after them, so they "
                                   "stay.")
                        .arg(ByteCountText(left.own), LinesText(left.lines, left.partial))
                        .arg(left.start));
      break;
    case Found::AppendUnproved:
    case Found::AppendFileGone: {
      // Nothing of them can be proved the run's own: whatever of them is in the file stays, named.
      const QString why = found == Found::AppendFileGone
                              ? QStringLiteral(
                                    "the file it appended to is no longer there, at that name or near it (removed, "
                                    "replaced or moved away)")
                              : left.unproved;
      QString same;
      if (left.own > 0)
        same = QStringLiteral(" The file %1 holds %2 the same as that export's first ones (%3) from byte %4 on.")
                   .arg(found == Found::AppendFileGone ? QStringLiteral("now at that name") : QStringLiteral("there"),
                        ByteCountText(left.own), LinesText(left.lines, left.partial))
                   .arg(left.at);
      say(stopped + QStringLiteral("may have left %1 in it%2, this program's own doing: %3, so the program cannot "
                                   "prove which bytes are that export's, and left them as they are.%4")
                        .arg(UpToText(left), FromText(left), why, same));
      break;
    }
    default:
      break;
  }
  if (!stage.isEmpty()) RemoveUnheld(folder + stage);
  recordFile.Remove();
}

}  // namespace

QString ExportFileKey(const QString& file) { return platform::IdentityOf(file).Key(); }

QString ExportFileKey(int fd) { return platform::IdentityOf(fd).Key(); }

QString StageTemplate(const QString& folder, const QString& key) {
  return folder + key + QStringLiteral("-XXXXXX") + QLatin1String(kStage);
}

QString ByteCountText(qint64 n) { return n == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(n); }

QString UnfinishedExportsFolderPath() { return platform::UserDataFolderPath() + QLatin1String(kFolderName); }

QString UnfinishedExportsFolder() {
  const QString data = platform::UserDataFolder();
  if (data.isEmpty()) return QString();
  const QString folder = data + QLatin1String(kFolderName);
  // The runner's alone: what it holds names files of the runner's to write over or remove.
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return QString();
  if (!platform::OwnFolderProblem(folder, true).isEmpty() || !QFileInfo(folder).isDir()) return QString();
  return folder;
}

bool CAppendRecord::Begin(int fd, const QString& target, bool& unsettled) {
  unsettled = false;
  Target = CanonicalPath(target);
  const QString key = ExportFileKey(fd);
  const QString folder = UnfinishedExportsFolder();
  bool heldElsewhere = false;
  if (folder.isEmpty() || key.isEmpty()) return false;
  if (!Record.Hold(folder + key + QLatin1String(kAppendRecord), heldElsewhere)) {
    // The caller holds the file, so no live run appends to it: whoever holds its record settles it.
    unsettled = heldElsewhere;
    return false;
  }
  if (!Record.ReadAll().isEmpty()) {
    unsettled = true;
    Record.Close();
    return false;
  }
  return true;
}

bool CAppendRecord::Note(int fd, qint64 start, const QByteArray& lineEnd, const QString& stage, QString& why) {
  if (!Record.IsHeld()) return false;
  const QByteArray before = platform::ReadAt(fd, start - std::min(start, kBeforeBytes), std::min(start, kBeforeBytes));
  const QByteArray text = RecordFields()
                              .Set(kTarget, Target)
                              .Set(kBorn, platform::IdentityOf(fd).birth)
                              .Set(kStart, QString::number(start))
                              .Set(kBefore, QString::fromLatin1(before.toHex()))
                              .Set(kAdded, QString::fromLatin1(lineEnd.toHex()))
                              .Set(kStageName, QFileInfo(stage).fileName())
                              .Set(kStageSize, QString::number(QFileInfo(stage).size()))
                              .Bytes();
  if (Record.Replace(text, why)) {
    platform::SyncFolder(QFileInfo(Record.Path()).path());
    return true;
  }
  Record.Remove();
  return false;
}

void CAppendRecord::End() { Record.Remove(); }

bool CKeptCopy::Begin(int fd, const QString& target, const QString& stage, QString& why) {
  Fd = fd;
  Key = ExportFileKey(fd);
  const QString folder = UnfinishedExportsFolder();
  const QString where =
      QStringLiteral("the folder %1, where the file's previous bytes are kept while it is written over")
          .arg(UnfinishedExportsFolderPath());
  if (folder.isEmpty() || Key.isEmpty()) {
    why = where + QStringLiteral(", cannot be made");
    return false;
  }
  bool heldElsewhere = false;
  if (!Record.Hold(folder + Key + QLatin1String(kCopyRecord), heldElsewhere)) {
    why = heldElsewhere ? QStringLiteral("another export is writing over the file now")
                        : QStringLiteral("%1 (%2)").arg(Record.Refusal().isEmpty() ? platform::SystemReason()
                                                                                    : Record.Refusal(),
                                                        where);
    return false;
  }
  if (!Record.ReadAll().isEmpty()) {
    // What a killed run left that no settling could settle yet: its bytes are not taken over.
    why = QStringLiteral(
              "an export that was stopped while it wrote over the file left a copy of its previous bytes in %1")
              .arg(folder);
    Record.Close();
    return false;
  }
  const auto fail = [&](const QString& reason) {
    why = QStringLiteral("%1 (%2)").arg(reason, where);
    Previous.Remove();
    Record.Remove();
    return false;
  };
  if (!Previous.Hold(folder + Key + QLatin1String(kPrevious), heldElsewhere))
    return fail(Previous.Refusal().isEmpty() ? platform::SystemReason() : Previous.Refusal());
  QString reason;
  if (!platform::CopyInto(fd, Previous.Descriptor(), reason, &Size)) return fail(reason);
  const QByteArray record = RecordFields()
                                .Set(kTarget, CanonicalPath(target))
                                .Set(kBorn, platform::IdentityOf(fd).birth)
                                .Set(kPreviousName, QFileInfo(Previous.Path()).fileName())
                                .Set(kPreviousSize, QString::number(Size))
                                .Set(kNewName, QFileInfo(stage).fileName())
                                .Set(kNewSize, QString::number(QFileInfo(stage).size()))
                                .Set(kCopy, QLatin1String(kCopyOver))
                                .Bytes();
  if (!Record.Replace(record, reason)) return fail(reason);
  platform::SyncFolder(folder);
  return true;
}

void CKeptCopy::End() {
  Record.Remove();
  Previous.Remove();
}

bool CKeptCopy::PutBack(QString& why) {
  if (!Previous.IsHeld() || !platform::WriteOver(Previous.Descriptor(), Fd, why)) return false;
  Record.Remove();
  Previous.Remove();
  return true;
}

void SettleUnfinishedExports(const Notice& notice, const platform::LockedFile* held) {
  // No folder, nothing left: none is made only to look.
  const QString folder = UnfinishedExportsFolderPath();
  if (!QFileInfo(folder).isDir()) return;
  const Notice say = [&notice](const QString& line) {
    if (notice) notice(line);
  };
  // A folder someone else may write holds what anyone may have put there: nothing in it is acted on.
  const QString refused = FolderRefusal(folder);
  if (!refused.isEmpty()) {
    say(QStringLiteral("Warning - What unfinished exports left in %1 is not acted on: %2").arg(folder, refused));
    return;
  }
  for (const QString& name : FilesEndingWith(folder, {kCopyRecord})) SettleCopy(folder, name, say, held);
  for (const QString& name : FilesEndingWith(folder, {kAppendRecord})) SettleAppend(folder, name, say, held);
  RemoveLeftovers(folder);
}

void NameKeptCopies(const Notice& notice, const QStringList& said) {
  const QString folder = UnfinishedExportsFolderPath();
  if (!notice || !QFileInfo(folder).isDir() || !FolderRefusal(folder).isEmpty()) return;
  for (const QString& name : FilesEndingWith(folder, {kPrevious})) {
    const QString path = folder + name;
    if (!IsKeptCopy(name) ||
        std::any_of(said.begin(), said.end(), [&](const QString& line) { return line.contains(path); }))
      continue;
    notice(QStringLiteral("Warning - The previous %1 of %2, kept since an export was stopped while it wrote over "
                          "that file, are in \"%3\". %4")
               .arg(ByteCountText(QFileInfo(path).size()), KeptFileText(folder, name), path, RemovalText(path)));
  }
}

}  // namespace importexport
