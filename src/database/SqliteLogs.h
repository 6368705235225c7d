#pragma once
// The write-ahead log and the rollback journal that SQLite keeps beside a database file, the
// program's note of its own log, and the one judge of what lies beside a file.
//
// SQLite takes a log or journal that lies beside a file into that file as it opens it, whichever
// database the log came from: a copy put in place of its database beside the old one's log is
// damaged, or takes another database's rows. A log carries nothing that names its database, so the
// program notes beside each file it writes (FILE-lognote) what it is about to do, before it does it
// (SqliteNotingVfs.cpp, through which the program opens its files): before SQLite writes the header
// of a new log, the log's salts and what the file holds (ContentSum: its pages, not its stamps,
// which a copy put over the file can be given); before a checkpoint writes the log into the file,
// the first page it writes, which carries a stamp of the program's (the file's user version) that no
// other file has, and what the pages it leaves as they are hold. A run killed at any moment then
// leaves a log that the note names beside a file that holds what was noted, or has the noted first
// page and the pages the checkpoint leaves as noted (everything else it wrote came from the log,
// which it writes again). Any other log (an older one of the database, another database's, one of
// another program or of a release before), or the noted log beside a file that holds other pages,
// does not match, and is refused, saying what the note tells of it.
//
// The program never writes a file in rollback mode: its first write gives such a file the
// write-ahead log first (WalHeaderFor, through its VFS), so no rollback journal is ever the
// program's own, and one that SQLite would roll back is refused.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FileIdentity.h"
#include "platform/OpenFile.h"

namespace daxLayer::sqlitelog {

// The file SQLite opens for path: symbolic links resolved, as SQLite resolves them to keep its log
// and journal beside the file itself. The absolute path itself when nothing is there.
QString ResolvedFile(const QString& path);

// The names beside a (resolved) database file.
QString NoteFile(const QString& file);
QString LogFile(const QString& file);
QString ShmFile(const QString& file);
QString JournalFile(const QString& file);

// The file's header as far as the judge reads it.
struct FileHead {
  bool read = false;        // the first 100 bytes were read
  bool walMode = false;     // its header asks for write-ahead logging
  quint32 pageSize = 0;     // 0 when the header gives none a database can have
  quint32 userVersion = 0;  // the program's stamp (or another program's user version)
};
FileHead ReadHead(int fd);

// A committed frame of a log: its place (counted from 1) and the running checksum there, which
// names every frame up to it.
struct LogEnd {
  qint64 frame = 0;
  quint32 checksum1 = 0, checksum2 = 0;
  bool operator==(const LogEnd&) const = default;
};
// A write-ahead log as SQLite reads it as it opens the database.
struct Log {
  bool present = false;
  qint64 bytes = 0;
  bool headerValid = false;  // its header is whole (magic, version, page size, checksum)
  quint32 pageSize = 0;
  quint32 salt1 = 0, salt2 = 0;
  bool holdsCommits = false;  // it holds a committed frame, which SQLite writes into the file
  // The user version (the program's stamp) that the log's last committed frame of page 1 holds,
  // where it has one: a log written on a file copies the file's first page, stamp and all.
  std::optional<quint32> firstPageStamp;
  std::vector<LogEnd> commits;  // its committed frames, in order
  // Of each frame of the run SQLite recovers, in order: the page it holds, and the database's
  // size in pages after it where it commits (else 0).
  std::vector<quint32> framePages;
  std::vector<quint32> frameSizes;
  // A frame of the log's own (its salts) that SQLite stops at, failing its checksum, followed by
  // whole frames of the log that commit: a frame damaged in a log that holds commits past it, which
  // SQLite would drop (a run killed as it wrote leaves no whole frame past the one it tore). Its
  // place, counted from 1, or 0.
  qint64 damagedFrame = 0;
  std::optional<LogEnd> End() const { return commits.empty() ? std::nullopt : std::optional<LogEnd>(commits.back()); }
  bool Holds(const LogEnd& end) const { return std::find(commits.begin(), commits.end(), end) != commits.end(); }
};
// The log beside the (resolved) database file: its frames as SQLite recovers them.
Log ReadLog(const QString& file);
// The pages a checkpoint of the log to its committed frame end writes, and the database's size in
// pages after it (0 where the log does not hold end).
std::vector<bool> PagesWrittenTo(const Log& log, const LogEnd& end, quint32& databasePages);

// What a database file holds, as a sum of a digest of each of its pages (with the page's number):
// the pages a checkpoint writes change it by their own digests alone, so the program keeps it
// through its writes without reading the file again. It binds a log to the file it was begun on
// where the file's stamps cannot: a copy put over the file keeping its inode, its size and its
// modification time holds other pages.
struct ContentSum {
  quint64 a = 0, b = 0;
  ContentSum& operator+=(const ContentSum& o);
  ContentSum& operator-=(const ContentSum& o);
  bool operator==(const ContentSum&) const = default;
  QByteArray Text() const;
  static std::optional<ContentSum> FromText(const QByteArray& text);
};
ContentSum operator+(ContentSum x, const ContentSum& y);
ContentSum operator-(ContentSum x, const ContentSum& y);
// Reads bytes at offset at, as many as there are; empty where the read fails.
using ReadBytes = std::function<QByteArray(qint64 at, qint64 bytes)>;
// The pages of a file of size bytes (a last piece shorter than a page is a page of its own).
qint64 PagesOf(qint64 size, quint32 pageSize);
// The sum of the pages of a file of size bytes, read through read, that wanted(page) names (pages
// counted from 1); none where a read fails.
std::optional<ContentSum> SumOfPages(const ReadBytes& read, qint64 size, quint32 pageSize,
                                     const std::function<bool(quint32 page)>& wanted);
// The sum of one page (counted from 1) of those bytes, as SumOfPages adds it.
ContentSum PageSum(quint32 page, QByteArrayView bytes);
// The sum of the images that a checkpoint of the log to its committed frame end writes of the pages
// that wanted names (each page's last image to end), the log read through readLog; none where a
// read fails. firstPage: the log's image of page 1 there, where it writes one.
std::optional<ContentSum> SumOfLogPages(const Log& log, const LogEnd& end, const ReadBytes& readLog,
                                        const std::function<bool(quint32 page)>& wanted,
                                        QByteArray* firstPage = nullptr);
// The pages a checkpoint leaves as they are in a file of keptPages pages (the smaller of the file's
// and the database's after the checkpoint): those no frame writes, page 1 aside, which the
// checkpoint writes first, stamped.
inline bool KeptPage(quint32 page, const std::vector<bool>& written, quint32 keptPages) {
  return page != 1 && page <= keptPages && (page >= written.size() || !written[page]);
}
// What the note says the file holds as it stands, where the note names the file and nothing has
// written it or changed its entry since (its identity, size and both times as noted): the sum noted
// with the log begun, or after the checkpoint that wrote a log into it whole.
// unchangedOnly false: whatever its stamps say since (the caller reads the file to compare).
std::optional<ContentSum> NotedSumOfFile(const QString& file, bool unchangedOnly = true);

// The log a judgement was made of, as a word of the opening's URI: its salts and last committed
// frame, or "none" for a log without a committed change (or no log). The program's VFS asks, as
// SQLite opens the log, whether the log is still the one judged (LogIsJudged): one put in its
// place since is not taken in.
QString JudgedLogKey(const Log& log);
bool LogIsJudged(const Log& log, const QString& key);
// The log's salts and last committed frame as SQLite knows them, from the first 96 bytes of its
// shared memory, the header of the log's index (two copies, the same when no writer is changing
// them; native words but the salts, copied from the log's header as they lie there). None where
// it cannot be read whole or no frame is committed.
std::optional<std::pair<std::pair<quint32, quint32>, LogEnd>> IndexedLogOf(const uchar* header);
// The salts of a log's header (32 bytes), where SQLite would take it for one.
std::optional<std::pair<quint32, quint32>> LogHeaderSalts(const void* header);
// Where page 1 holds the user version, which the program's checkpoints stamp.
constexpr int kUserVersionAt = 60;
// The same of a log read through read(at, bytes), which gives fewer bytes at its end, of size bytes.
Log ReadLogWith(const std::function<QByteArray(qint64 at, qint64 bytes)>& read, qint64 size);

// Whether the bytes begin as a rollback journal's header does (its magic).
bool IsJournalHeader(QByteArrayView head);
// The journal beside the (resolved) file read as a write-ahead log.
Log ReadJournalAsLog(const QString& file);

// A rollback journal beside the (resolved) file that SQLite would roll back into it as it opens
// it: one whose first byte is not zero, beside a file of at least one page, while no other
// process writes the file (holds its reserved lock). held: the descriptor of a FileHold of the
// file, or -1.
bool HotJournal(const QString& file, int held = -1);

// Whether SQLite's rollback of the journal beside the (resolved) file would leave the file as it
// is, read from the journal's pages: each page it puts back is the file's own as it stands (fd), and
// the file has the size the journal cuts it to. False wherever that is not proven (a journal of
// another page size, several runs of records, a super-journal, a read that fails).
bool JournalChangesNothing(const QString& file, int fd, quint32 pageSize);

// Whether the pages of the file open at fd are whole as SQLite's quick_check reads them (the file
// alone, through that descriptor, which stays open: the process's locks on the file stay held).
bool PagesWholeThrough(int fd);

// Whether another process has the database open: it holds one of the locks that SQLite's
// connections take on the file (in WAL mode a connection holds one as long as it is open).
bool OpenElsewhere(const QString& file);

// Whether a connection of another process has the (resolved) file's log open: it holds its shared
// memory's byte for reading as long as it is. Never while a connection of this process has the
// shared memory open (closing the descriptor of the look lets go of the process's locks on it).
bool ShmInUseElsewhere(const QString& file);

// Holds the file against every SQLite connection of other processes (they wait, as for a writer)
// while the program decides about what lies beside it: held() is false when another process
// has the file open (a file this process may only read is held when no other process has it
// open, without a lock). No connection of this process may hold the file: letting go of the hold
// lets go of every lock of the process on it. A write lock of another process on the file is held
// for a moment only (another program's hold, a connection in exclusive mode as it reads, the last
// close's checkpoint), and waited for up to waitMs, as SQLite waits for it; a read lock is a
// connection that has the file open.
class FileHold {
 public:
  FileHold(const QString& file, int waitMs);
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;
  bool held() const { return m_held; }
  int descriptor() const { return m_file.Fd(); }
  int waitedMs() const { return m_waitedMs; }
  bool writable() const { return m_writable; }

 private:
  platform::Descriptor m_file;
  bool m_held = false;
  bool m_writable = false;
  int m_waitedMs = 0;
};

// That the file held every index of the program's structure, each with its definition, as its
// schema stood at the cookie (SQLite's schema version, which every change of the schema raises):
// the note carries it, so that the next opening counts the indexes only where the schema may have
// changed since (dbschema::MissingIndexes). Unknown when structure is empty.
struct IndexesWhole {
  quint32 cookie = 0;
  QString structure;
  bool known() const { return !structure.isEmpty(); }
};
// What the note says of the file's indexes, where it names this file (its path and identity);
// else unknown.
IndexesWhole NotedIndexes(const QString& file);
// What this process knows of the indexes of a connection's file (from the note at its opening, or
// a count since), and what it learned, kept for the file's later notes. The caller holds the
// cookie to the schema as it stands.
IndexesWhole KnownIndexes(const void* connection);
void NoteIndexesWhole(const void* connection, const IndexesWhole& indexes);
// What this process knows of the indexes of the file of that identity (for its notes).
IndexesWhole KnownIndexesOfFile(const platform::FileIdentity& identity);

// The note, written before the step it names, replaced whole (never through a link in its place),
// with the database's permissions.
enum class NoteState {
  Begun,          // SQLite is about to write the header of the log named (a new log, or one begun anew)
  Checkpointing,  // a checkpoint is about to write the log into the file, page 1 first
  Written,        // a checkpoint wrote all of the log named into the file, and synced it
};
struct NotedLog {
  quint32 salt1 = 0, salt2 = 0;
  std::optional<LogEnd> end;  // its last committed frame, where it had one
};
struct NoteFacts {
  NoteState state = NoteState::Begun;
  // The log: as its header is about to be written (Begun), or as the checkpoint writes it, with its
  // last committed frame then (a copy of it that holds less would write older pages over newer).
  NotedLog log;
  // Begun: the log the new header replaces, all of which was written into the file.
  std::optional<NotedLog> before;
  QByteArray firstPage;  // Checkpointing: the digest of the page 1 the checkpoint writes first
  QByteArray begunOn;    // Begun: the digest of the file's page 1 as the log begins on it
  // Begun and Written: what the file holds as it stands; Checkpointing: what its pages that the
  // checkpoint leaves as they are hold (KeptPage), of the file's first keptPages pages.
  std::optional<ContentSum> sum;
  quint32 keptPages = 0;
  // Checkpointing: what the file holds once all of the log is written into it, whoever ends the
  // checkpoint (the sqlite3 shell, a backup, opening the database after this run was killed): its
  // pages but page 1 and its size in pages, and the digest of its page 1 then where it is not the
  // stamped firstPage (the log's image of page 1 as it is, or the file's own where the log has none).
  std::optional<ContentSum> wholeSum;
  quint32 wholePages = 0;
  QByteArray wholeFirstPage;
  IndexesWhole indexes;
};
// Writes the note of the file that identity names, as it stands at path (its state now is the
// note's); false with why when the note cannot be written or the path no longer names that file.
// Not synced: a run killed after the step finds it, as the system keeps what a process wrote.
bool WriteNote(const QString& file, const platform::FileIdentity& identity, const NoteFacts& facts, QString& why);
// The note's leftovers beside the file of runs killed as they wrote it (the name the note is
// written under, with the dead process's number), removed: the program's opening does so under
// its hold of the file, whether or not the run then writes.
void RemoveDeadNotes(const QString& file);
// Why this user cannot put a note in place beside the (resolved) database file: something at the
// note's name is another user's in a folder whose sticky bit lets only its owner (or the folder's)
// replace it. Empty where the note can be put in place.
QString NoteKeptByAnotherUser(const QString& file);
// The digest of a page as a note names it.
QByteArray PageDigest(const QByteArray& page);

// The bytes from offset 18 to 100 of page 1 of a database in rollback mode, given its first 100
// bytes (head), that give it the write-ahead log: the format bytes of a file in WAL mode, and the
// change counter one more, as SQLite writes them as it changes the mode. Empty for a header that
// is not a database's in rollback mode. Written in one write (SqliteNotingVfs.cpp), within the
// first sector: a run killed at any moment leaves the old header or the new.
constexpr qint64 kWalHeaderAt = 18;
QByteArray WalHeaderFor(const QByteArray& head);

// A step of the writes the program makes of a database file and what it keeps beside it (SQLite's
// through the program's VFS, and the note's): the tests' watch, called before each step is taken.
enum class StepKind { Write, Sync, Truncate, Remove, NoteWrite, NoteRename, Convert, ConvertSync };
enum class StepFile { Database, Log, Journal, Note, Other };
struct Step {
  StepKind kind;
  StepFile file;
  qint64 offset = 0;
  const char* bytes = nullptr;
  qint64 size = 0;
};
using StepWatch = void (*)(const Step& step);
void SetStepWatch(StepWatch watch);
void WatchStep(const Step& step);
// The tests' watch of the program's opening of a file, called once the opening has let go of the
// process's hold of its openings and before its first read of the file: another thread's
// connection may close the file's log there.
using OpenedWatch = void (*)(const QString& file);
void SetOpenedWatch(OpenedWatch watch);
void WatchOpened(const QString& file);

// What lies beside a file, as the judge reads it (LookBeside). A look that cannot be had (the file
// gone) is unknown and refused.
struct Beside {
  QString file;
  platform::FileStamp stamp;
  FileHead head;
  QByteArray firstPage;           // the digest of the file's page 1, read only where a note asks for it
  std::optional<ContentSum> sum;  // what the file holds, read only where a note asks for it
  Log log;
  bool journalHot = false;
  // The hot journal's rollback would leave the file as it is (JournalChangesNothing).
  bool journalChangesNothing = false;
  // A rollback journal where SQLite keeps the log (its header is a journal's), and a log with
  // committed changes where SQLite keeps the journal: a companion renamed. SQLite would take each
  // for what its name says, and lose what it holds.
  bool logIsJournal = false;
  Log journalAsLog;
  // The shared memory a run left beside the file indexes a later committed frame of this log (its
  // salts) than the log holds: the log was cut short since (a move of it cut off part-way).
  std::optional<LogEnd> indexedBeyond;
  // The shared memory a connection that is gone left beside the file indexes this log, all of it,
  // and says that a checkpoint began writing it into the file and never ended (SQLite notes so
  // before its first write), and the first page that checkpoint writes holds the log's image of it:
  // a program was killed while it wrote this log into this file (the sqlite3 shell closing after a
  // read, a .restore), which holds part of it and is whole once the rest is written in.
  bool checkpointInterrupted = false;
  // No log with commits beside the file, but the shared memory a connection that is gone left
  // there records a checkpoint of a log with commits begun and never ended: that log was taken away
  // since (removed or moved by hand), and the file holds part of it.
  bool logGoneMidCheckpoint = false;
  QStringList companions;  // the log, shared memory and journal files that lie beside the file
  // A link or something other than a regular file where SQLite keeps the file's log, shared
  // memory or journal (or anything but a file or a link where the program keeps its note): its
  // path and what stands there.
  QString planted;
  QString plantedWhat;
  int plantedNames = 0;  // a file of more than one name there (hard links): how many
  // A log, shared memory or journal of another user's (neither this user's, the database's owner's
  // nor the administrator's): its path and its owner's name.
  QString foreign;
  QString foreignOwner;
  bool noteInTheWay = false;  // a folder or anything but a file or a link where the note goes
  bool openElsewhere = false;
  bool otherName = false;  // open elsewhere, in WAL mode, but not through this name's shared memory
  bool mountedAt = false;  // the file is mounted at its path: it has another name in another folder
  // What the note says, parsed (see Note in SqliteLogs.cpp).
  struct NoteView {
    bool present = false;
    bool current = false;          // written by this release (format 2)
    bool namesPath = false;        // it names this path
    bool namesFile = false;        // it names this file (its identity), by whatever path
    bool fileUnchanged = false;    // ... holding what it held then (its stamps unchanged, or its pages)
    bool firstPageNoted = false;   // a checkpoint noted, and the file's page 1 is the one it wrote first
    bool logIsNoted = false;       // the log is the one it names, all of it
    bool logIsShorter = false;     // ... a copy of it that holds less than the note names
    bool logIsBefore = false;      // the log is the one the noted log replaced, whole (in the file already)
    bool logIsOlder = false;       // the log is an older one of the program's on the file
    bool logInFile = false;        // ... every page of which the file holds as the log has it (read for an older log)
    bool logWrittenIn = false;     // the log is the one the note says a checkpoint wrote into the file whole
    bool rollbackOpen = false;     // a release before had the file open in rollback mode, never closed
    bool logIsKnown = false;       // the log is one the program wrote on the file (noted, replaced, older)
    bool logBeganOnFile = false;   // ... begun on the file as it stands (its pages then)
    bool checkpointOfLog = false;  // the file's page 1 is the one a checkpoint of this log wrote first
    // A checkpoint of the program's began writing its log into the file (page 1 is the one it wrote
    // first) and never ended, and the log beside the file no longer holds what it was writing.
    bool checkpointUnfinished = false;
    // ... and the file holds what that checkpoint leaves once all of its log is written in: another
    // program ended it (the sqlite3 shell or a backup opened the database) and removed the log.
    bool checkpointFinished = false;
  } note;
};
// What the judge asks (a FileHold's descriptor of the file, or -1 to open one for the look: only
// while no connection of this process holds the file).
Beside LookBeside(const QString& file, int heldFd);
// Before the opening takes in a log judged the file's own by a note's earlier record of it (the
// two put back together, after later runs noted other logs), the note of the file as it stands with
// that log beside it, as if the log were begun on it now: the run's checkpoint then finds the file
// holding what its note says. heldFd: the descriptor of the FileHold of the file. False with why
// where the note cannot be written.
bool NoteLogTakenIn(const Beside& beside, int heldFd, QString& why);

// The judge: the first row of the table whose condition holds.
enum class Outcome {
  Nothing,  // nothing lies beside the file that SQLite would take in
  Own,      // the file's own log, which the opening takes in and a read reads through
  InUse,    // another program has the file open: what lies beside it is that program's, in use
  Refused,  // the opening and the reads refuse the file, saying why; nothing is changed
};
enum class Finding {
  PlantedCompanion,
  ForeignCompanion,
  NoteInTheWay,
  OtherNames,
  OpenThroughOtherName,
  JournalAtLogName,
  LogAtJournalName,
  LogDamaged,
  LogCutShort,
  JournalChangingNothing,
  JournalBesideLogFile,
  JournalOfReleaseBefore,
  Journal,
  InUse,
  OwnLog,
  OwnLogCheckpointBegun,
  OwnLogWrittenIn,
  OwnLogBegunOnFile,
  OwnLogOfReleaseBefore,
  CheckpointInterrupted,
  CheckpointFinished,
  CheckpointUnfinished,
  OlderOwnLog,
  OwnLogFileChanged,
  OwnLogOfAnotherState,
  WholeLogOfAnotherProgram,
  LogOfAnotherFile,
  LogOfAnotherProgram,
  LogBesideReplacedFile,
  LogUnknown,
  LogWithoutCommits,
  NothingBeside,
};
// How a read (vardolin-db version, lists) reads the file: through what lies beside it (SQLite's
// own reading, a log read without being written into the file), the file alone (the log holds no
// change of the file as it stands: an older log of the program's, another file's), or not at all.
enum class ReadAs { Through, FileAlone, Refused };
struct JudgeRow {
  Finding finding;
  const char* name;
  Outcome outcome;  // what the program's opening does
  ReadAs read;      // what a read does
  bool (*holds)(const Beside& beside);
};
// Whether the log's committed frames hold every page of the database its last commit leaves (as
// a restore's or a VACUUM's log does): taking it in gives that database whatever the file holds.
bool HoldsWholeDatabase(const Log& log);
// The table, in the order the judge reads it.
const std::vector<JudgeRow>& JudgeTable();
const JudgeRow& Judge(const Beside& beside);

// The routes that ask the judge, each of which acts on its answer.
enum class Route {
  Opening,   // the program's own opening, which writes: takes its own log in, refuses the rest
  Read,      // a read (vardolin-db version, lists): reads through a log, refuses a journal
  ReadNote,  // what a read says of a log it reads through
  Check,     // vardolin-db check, which reads the file alone and fails a file with anything beside it
};
inline constexpr Route kRoutes[] = {Route::Opening, Route::Read, Route::ReadNote, Route::Check};
// What the route says of what the judge found: why it refused (and how to take in or remove what
// lies beside the file, only where that keeps every commit and the file sound), what a read's
// note says, or why the check does not check the file. Empty where the route says nothing.
QString JudgementText(Route route, const Beside& beside, const JudgeRow& row);

}  // namespace daxLayer::sqlitelog
