#include "database/SqliteLogs.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <variant>

#include "platform/HeldFile.h"
#include "platform/OpenFile.h"
#include "platform/WritePath.h"

namespace daxLayer::sqlitelog {
namespace {

// The bytes SQLite's unix connections lock on a database file: the pending byte, the reserved
// byte and the shared range after them; and the byte of its shared-memory file that each
// connection holds for reading while it has the file open (the "dead man switch").
constexpr qint64 kPendingByte = 0x40000000;
constexpr qint64 kReservedByte = kPendingByte + 1;
constexpr qint64 kSharedFirst = kPendingByte + 2;
constexpr qint64 kSharedBytes = 510;
constexpr qint64 kLockedBytes = 2 + kSharedBytes;
constexpr qint64 kShmInUseByte = 128;
// How long a connection that has taken the file may take to take its shared memory.
constexpr int kShmMomentMs = 250;

// The write-ahead log's header and frames (SQLite's file format): a 32-byte header (magic,
// format version, page size, checkpoint sequence, two salts, the checksum of the first 24
// bytes), then frames of a 24-byte header (page number, the database's size in pages after a
// commit or 0, the salts, the running checksum) and one page each.
constexpr quint32 kLogMagic = 0x377f0682;
constexpr quint32 kLogVersion = 3007000;
constexpr int kLogHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
// The older logs of the program's that a note remembers, and the checkpoints it remembers.
constexpr int kOlderLogs = 32;

quint32 Big32(const uchar* p) { return qFromBigEndian<quint32>(p); }

// The pages hashed last, with their hashes: a checkpoint's pages are hashed as the log holds them
// and again as the file holds them once written, and a run's page 1 is digested as its log begins
// and again as its checkpoint begins, where nothing changed it. A hash is taken from here only for
// the very bytes it was made of (compared whole), so it is the hash's own; the pages kept are
// bounded, and a longer read (a whole file) only passes through.
class RecentPages {
 public:
  template <typename Hash>
  auto Of(quint32 page, QByteArrayView bytes, Hash&& hash) -> decltype(hash()) {
    using Value = decltype(hash());
    {
      const QMutexLocker hold(&m_mutex);
      const auto found = m_pages.constFind(page);
      if (found != m_pages.cend() && QByteArrayView(found->bytes) == bytes) return std::get<Value>(found->value);
    }
    const Value value = hash();
    const QMutexLocker hold(&m_mutex);
    if (const auto held = m_pages.constFind(page); held != m_pages.cend()) m_bytes -= held->bytes.size();
    if (m_bytes + bytes.size() > kKeptBytes) {
      m_pages.clear();
      m_bytes = 0;
    }
    if (bytes.size() > kKeptBytes) return value;
    m_pages.insert(page, Entry{QByteArray(bytes.data(), bytes.size()), value});
    m_bytes += bytes.size();
    return value;
  }

 private:
  // A one-row run's checkpoint hashes a few dozen pages of 4 KiB.
  static constexpr qsizetype kKeptBytes = qsizetype(512) << 10;
  qsizetype m_bytes = 0;
  struct Entry {
    QByteArray bytes;
    std::variant<ContentSum, QByteArray> value;
  };
  QMutex m_mutex;
  QHash<quint32, Entry> m_pages;
};
// Left to the process's end as they are: freeing them would only cost the exit its time.
RecentPages& RecentSums() {
  static RecentPages* const pages = new RecentPages;
  return *pages;
}
RecentPages& RecentDigests() {
  static RecentPages* const pages = new RecentPages;
  return *pages;
}

// SQLite's running checksum over 8-byte steps, its words read in the order the log's magic says.
void Checksum(bool bigEndianWords, const uchar* data, qsizetype bytes, quint32& s0, quint32& s1) {
  for (qsizetype i = 0; i + 8 <= bytes; i += 8) {
    const quint32 x0 = bigEndianWords ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
    const quint32 x1 =
        bigEndianWords ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

bool ReadAt(int fd, void* buffer, qint64 bytes, qint64 offset) {
  return platform::ReadAt(fd, static_cast<char*>(buffer), bytes, offset) == bytes;
}

// A valid log header's page size, salts and checksum; false for a header SQLite ignores.
struct Header {
  bool bigEndianWords = false;
  quint32 pageSize = 0, salt1 = 0, salt2 = 0, s0 = 0, s1 = 0;
};
bool ParseHeader(const uchar* h, Header& out) {
  const quint32 magic = Big32(h);
  const quint32 pageSize = Big32(h + 8);
  if ((magic & ~1u) != kLogMagic || Big32(h + 4) != kLogVersion || pageSize < 512 || pageSize > 65536 ||
      (pageSize & (pageSize - 1)) != 0)
    return false;
  out.bigEndianWords = (magic & 1u) != 0;
  out.pageSize = pageSize;
  out.salt1 = Big32(h + 16);
  out.salt2 = Big32(h + 20);
  Checksum(out.bigEndianWords, h, 24, out.s0, out.s1);
  return out.s0 == Big32(h + 24) && out.s1 == Big32(h + 28);
}

QString SaltsText(quint32 salt1, quint32 salt2) {
  return QStringLiteral("%1 %2").arg(salt1, 8, 16, QLatin1Char('0')).arg(salt2, 8, 16, QLatin1Char('0'));
}

std::optional<std::pair<quint32, quint32>> ParseSalts(const QByteArray& text, char separator) {
  const QList<QByteArray> parts = text.split(separator);
  if (parts.size() != 2) return std::nullopt;
  bool ok1 = false, ok2 = false;
  const quint32 salt1 = parts[0].toUInt(&ok1, 16), salt2 = parts[1].toUInt(&ok2, 16);
  if (!ok1 || !ok2) return std::nullopt;
  return std::make_pair(salt1, salt2);
}

std::optional<LogEnd> ParseEnd(const QList<QByteArray>& parts) {
  if (parts.size() != 3) return std::nullopt;
  bool ok1 = false, ok2 = false, ok3 = false;
  LogEnd end{parts[0].toLongLong(&ok1), parts[1].toUInt(&ok2, 16), parts[2].toUInt(&ok3, 16)};
  if (!ok1 || !ok2 || !ok3) return std::nullopt;
  return end;
}

QByteArray EndText(const LogEnd& end) {
  return QStringLiteral("%1 %2 %3")
      .arg(end.frame)
      .arg(end.checksum1, 8, 16, QLatin1Char('0'))
      .arg(end.checksum2, 8, 16, QLatin1Char('0'))
      .toLatin1();
}

// The note as written: this release's (format 2), or a release before's (its states settled,
// checkpointing, rollback-open and closed; a log of the file's noted as it began, after a
// checkpoint and at the close).
// A checkpoint the program began: the log it wrote, to its last committed frame then, and the
// digest of the page 1 it wrote first.
// A log the program began: the digest of the file's page 1 then, and what the file held.
struct Checkpointed {
  std::pair<quint32, quint32> log;
  std::optional<LogEnd> end;
  QByteArray firstPage;
  // A checkpoint's: what the pages it leaves as they are held (KeptPage); a begun log's: what the
  // file held as the log began on it.
  std::optional<ContentSum> sum;
  quint32 keptPages = 0;
};

// "SUM" or "SUM/PAGES" of a note's entries and lines.
QByteArray SumText(const ContentSum& sum, std::optional<quint32> pages = std::nullopt) {
  return sum.Text() + (pages ? '/' + QByteArray::number(*pages) : QByteArray());
}
bool ParseSumText(const QByteArray& text, std::optional<ContentSum>& sum, quint32* pages) {
  const qsizetype slash = text.indexOf('/');
  sum = ContentSum::FromText(slash < 0 ? text : text.left(slash));
  if (!sum) return false;
  if (!pages) return slash < 0;
  bool ok = false;
  *pages = slash < 0 ? 0 : text.mid(slash + 1).toUInt(&ok);
  if (!ok) sum.reset();
  return ok;
}
struct Note {
  bool current = false;
  QString file;
  quint64 device = 0, inode = 0;
  QString birth;
  qint64 size = 0, modifiedNs = 0, changedNs = 0;
  QByteArray state;
  std::optional<std::pair<quint32, quint32>> log, before;
  std::optional<LogEnd> logEnd, beforeEnd;
  QList<std::pair<quint32, quint32>> older;
  QByteArray firstPage;
  // What the file held (begun, written), or what the pages the checkpoint leaves held
  // (checkpointing), of its first keptPages pages.
  std::optional<ContentSum> sum;
  quint32 keptPages = 0;
  // Checkpointing: what the file holds once all of the log is written in (NoteFacts).
  std::optional<ContentSum> wholeSum;
  quint32 wholePages = 0;
  QByteArray wholeFirstPage;
  QList<Checkpointed> checkpoints;
  QList<Checkpointed> begun;  // the program's logs, each with the page 1 of the file it was begun on
  IndexesWhole indexes;

  // The file itself, by whatever path: a folder moved or renamed keeps it, and the log and the
  // note beside it move with it (a second name in another folder, which would not, is refused
  // before: a hard link, a file mounted at another place).
  bool NamesFile(const platform::FileStamp& stamp) const {
    if (!stamp.known() || device != stamp.identity.device || inode != stamp.identity.inode) return false;
    return birth.isEmpty() || stamp.identity.birth.isEmpty() || birth == stamp.identity.birth;
  }
  // Nothing has written it or changed its entry since: its size and both times. The system sets
  // the change time itself, so a copy put over the file with its modification time put back has
  // another; so does a file whose permissions were set, or a name made and removed, though it
  // holds the same pages: where the times moved, the pages tell (Beside's sum).
  bool StampUnchanged(const platform::FileStamp& stamp) const {
    return NamesFile(stamp) && size == stamp.size && modifiedNs == stamp.modifiedNs && changedNs == stamp.changedNs;
  }
  // Whether a log of these salts is one the program wrote on the file.
  bool Knows(const std::pair<quint32, quint32>& salts) const {
    if ((log && *log == salts) || (before && *before == salts) || older.contains(salts)) return true;
    const auto named = [&](const Checkpointed& c) { return c.log == salts; };
    return std::any_of(checkpoints.begin(), checkpoints.end(), named) || std::any_of(begun.begin(), begun.end(), named);
  }
};

// Whether a file beside the database of that owner is another user's: neither this user's, nor the
// database's owner's, nor the administrator's (put there by another user, in a folder others may
// write).
bool OfAnotherUser(uint owner, uint databaseOwner) {
  return owner != ::geteuid() && owner != databaseOwner && owner != 0;
}

// A note's text, parsed.
std::optional<Note> ParseNote(const QByteArray& text) {
  Note note;
  bool fileSeen = false, stampSeen = false;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QByteArray key = line.left(eq);
    const QByteArray value = line.mid(eq + 1);
    const QList<QByteArray> parts = value.split(' ');
    bool ok = true;
    if (key == "format") {
      note.current = value == "2";
    } else if (key == "file") {
      // This release writes the path percent-encoded (after its format line); one before, as it is.
      note.file = QString::fromUtf8(note.current ? QByteArray::fromPercentEncoding(value) : value);
      fileSeen = true;
    } else if (key == "stamp" && parts.size() == 5) {
      note.device = parts[0].toULongLong(&ok);
      if (ok) note.inode = parts[1].toULongLong(&ok);
      if (ok) note.size = parts[2].toLongLong(&ok);
      if (ok) note.modifiedNs = parts[3].toLongLong(&ok);
      if (ok) note.changedNs = parts[4].toLongLong(&ok);
      stampSeen = ok;
    } else if (key == "birth") {
      note.birth = QString::fromLatin1(value);
    } else if (key == "log") {
      note.log = ParseSalts(value, ' ');
    } else if (key == "logend") {
      note.logEnd = ParseEnd(parts);
    } else if (key == "before" && parts.size() >= 2) {
      note.before = ParseSalts(parts[0] + ' ' + parts[1], ' ');
      note.beforeEnd = ParseEnd(parts.mid(2));
    } else if (key == "older") {
      for (const QByteArray& pair : parts)
        if (const auto salts = ParseSalts(pair, ':')) note.older << *salts;
    } else if (key == "page1") {
      note.firstPage = value;
    } else if (key == "sum") {
      ParseSumText(value, note.sum, nullptr);
    } else if (key == "kept") {
      ParseSumText(value, note.sum, &note.keptPages);
    } else if (key == "whole") {
      ParseSumText(value, note.wholeSum, &note.wholePages);
    } else if (key == "page1whole") {
      note.wholeFirstPage = value;
    } else if (key == "checkpoints" || key == "begun") {
      QList<Checkpointed>& list = key == "begun" ? note.begun : note.checkpoints;
      // SALT1:SALT2:PAGE1[:FRAME:CHECKSUM1:CHECKSUM2][:SUM[/PAGES]]
      for (const QByteArray& entry : parts) {
        QList<QByteArray> fields = entry.split(':');
        Checkpointed c;
        if (fields.size() == 4 || fields.size() == 7) {
          if (!ParseSumText(fields.takeLast(), c.sum, key == "begun" ? nullptr : &c.keptPages)) continue;
        }
        if (fields.size() != 3 && fields.size() != 6) continue;
        const auto salts = ParseSalts(fields[0] + ' ' + fields[1], ' ');
        if (!salts || fields[2].isEmpty()) continue;
        c.log = *salts;
        c.end = fields.size() == 6 ? ParseEnd(fields.mid(3)) : std::nullopt;
        c.firstPage = fields[2];
        list << c;
      }
    } else if (key == "indexes" && parts.size() == 2) {
      note.indexes.cookie = parts[0].toUInt(&ok);
      if (ok) note.indexes.structure = QString::fromLatin1(parts[1]);
    } else if (key == "state") {
      note.state = value;
    }
  }
  if (!fileSeen || !stampSeen || note.state.isEmpty()) return std::nullopt;
  return note;
}

std::optional<Note> ReadNote(const QString& file) {
  // The note is the program's own: a link in its place, anything but a file, or another user's, is
  // no note.
  const platform::EntryKind kind = platform::EntryAt(NoteFile(file));
  if (!kind.regular || OfAnotherUser(kind.owner, platform::StampOf(file).owner)) return std::nullopt;
  const platform::Descriptor f = platform::Descriptor::OpenRegular(NoteFile(file));
  if (!f.IsOpen()) return std::nullopt;
  const QByteArray text = platform::ReadAt(f.Fd(), 0, 16384);
  // A run reads its note at each of its steps: the same text, read again, is parsed once.
  static QMutex parsed;
  static QByteArray lastText;
  static std::optional<Note> lastNote;
  {
    const QMutexLocker hold(&parsed);
    if (!lastText.isNull() && lastText == text) return lastNote;
  }
  std::optional<Note> note = ParseNote(text);
  const QMutexLocker hold(&parsed);
  lastText = text;
  lastNote = note;
  return note;
}

std::atomic<StepWatch> g_stepWatch{nullptr};
std::atomic<OpenedWatch> g_openedWatch{nullptr};

// A leftover of a note's writing that a killed process left beside it (and this process's own,
// where ownToo: only under the hold of the note's writing).
void RemoveLeftoverNotes(const QString& note, bool ownToo = true) {
  const QFileInfo info(note);
  const QString prefix = info.fileName() + QLatin1Char('.');
  const QStringList names =
      info.absoluteDir().entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    bool ok = false;
    const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
    // Only this user's own: a name of another user's is none of the program's leftovers.
    const QString path = info.absoluteDir().filePath(name);
    if (ok && ((ownToo && pid == QCoreApplication::applicationPid()) ||
               (pid != QCoreApplication::applicationPid() && !platform::ProcessAlive(pid))) &&
        platform::EntryAt(path).owner == ::geteuid())
      platform::RemoveName(path);
  }
}

}  // namespace

void RemoveDeadNotes(const QString& file) { RemoveLeftoverNotes(NoteFile(file), false); }

QString ResolvedFile(const QString& path) {
  const QFileInfo info(path);
  const QString resolved = info.canonicalFilePath();
  return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

QString NoteFile(const QString& file) { return file + QStringLiteral("-lognote"); }
QString LogFile(const QString& file) { return file + QStringLiteral("-wal"); }
QString ShmFile(const QString& file) { return file + QStringLiteral("-shm"); }
QString JournalFile(const QString& file) { return file + QStringLiteral("-journal"); }

FileHead ReadHead(int fd) {
  FileHead head;
  uchar h[100];
  if (fd < 0 || !ReadAt(fd, h, sizeof h, 0) || std::memcmp(h, "SQLite format 3\0", 16) != 0) return head;
  head.read = true;
  head.walMode = h[18] == 2;
  const quint32 pageSize = qFromBigEndian<quint16>(h + 16) == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
  head.pageSize = pageSize >= 512 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
  head.userVersion = Big32(h + kUserVersionAt);
  return head;
}

Log ReadLogWith(const std::function<QByteArray(qint64 at, qint64 bytes)>& read, qint64 size) {
  Log out;
  out.present = true;
  out.bytes = size;
  const QByteArray head = size > kLogHeaderBytes ? read(0, kLogHeaderBytes) : QByteArray();
  const auto* h = reinterpret_cast<const uchar*>(head.constData());
  Header header;
  if (head.size() < kLogHeaderBytes || !ParseHeader(h, header)) return out;
  out.headerValid = true;
  out.pageSize = header.pageSize;
  out.salt1 = header.salt1;
  out.salt2 = header.salt2;
  // SQLite takes in the frames up to the last committed one of the run of valid frames (their
  // salts the header's, each checksum following the one before), read here in large pieces.
  const qint64 frameBytes = kFrameHeaderBytes + qint64(header.pageSize);
  const qint64 framesPerPiece = qMax<qint64>(1, (qint64(1) << 20) / frameBytes);
  quint32 s0 = header.s0, s1 = header.s1;
  std::optional<quint32> page1Stamp;
  qint64 at = kLogHeaderBytes, frameNumber = 0;
  qint64 failedAt = -1;  // the frame of the log's own that failed its checksum
  for (;;) {
    const qint64 want = qMin(framesPerPiece * frameBytes, size - at);
    if (want < frameBytes) break;
    const QByteArray piece = read(at, want - want % frameBytes);
    if (piece.size() < frameBytes) break;
    bool valid = true;
    for (qint64 i = 0; i + frameBytes <= piece.size(); i += frameBytes) {
      const auto* frame = reinterpret_cast<const uchar*>(piece.constData() + i);
      if (Big32(frame) == 0 || std::memcmp(frame + 8, h + 16, 8) != 0) {
        valid = false;
        break;
      }
      Checksum(header.bigEndianWords, frame, 8, s0, s1);
      Checksum(header.bigEndianWords, frame + kFrameHeaderBytes, header.pageSize, s0, s1);
      if (s0 != Big32(frame + 16) || s1 != Big32(frame + 20)) {
        failedAt = at + i;
        valid = false;
        break;
      }
      ++frameNumber;
      out.framePages.push_back(Big32(frame));
      out.frameSizes.push_back(Big32(frame + 4));
      if (Big32(frame) == 1) page1Stamp = Big32(frame + kFrameHeaderBytes + kUserVersionAt);
      if (Big32(frame + 4) != 0) {
        out.holdsCommits = true;
        out.commits.push_back({frameNumber, s0, s1});
        if (page1Stamp) out.firstPageStamp = page1Stamp;
      }
    }
    at += piece.size();
    if (!valid) break;
  }
  // Past a frame that failed its checksum, the log's own frames that follow it whole (their running
  // checksum taken on from the one the failed frame carries) up to one that commits.
  if (failedAt >= 0) {
    const QByteArray failed = read(failedAt, kFrameHeaderBytes);
    if (failed.size() == kFrameHeaderBytes) {
      const auto* f = reinterpret_cast<const uchar*>(failed.constData());
      quint32 c0 = Big32(f + 16), c1 = Big32(f + 20);
      for (qint64 next = failedAt + frameBytes; next + frameBytes <= size; next += frameBytes) {
        const QByteArray bytes = read(next, frameBytes);
        if (bytes.size() < frameBytes) break;
        const auto* frame = reinterpret_cast<const uchar*>(bytes.constData());
        if (Big32(frame) == 0 || std::memcmp(frame + 8, h + 16, 8) != 0) break;
        Checksum(header.bigEndianWords, frame, 8, c0, c1);
        Checksum(header.bigEndianWords, frame + kFrameHeaderBytes, header.pageSize, c0, c1);
        if (c0 != Big32(frame + 16) || c1 != Big32(frame + 20)) break;
        if (Big32(frame + 4) != 0) {
          out.damagedFrame = (failedAt - kLogHeaderBytes) / frameBytes + 1;
          break;
        }
      }
    }
  }
  const size_t taken = out.commits.empty() ? 0 : size_t(out.commits.back().frame);
  out.framePages.resize(taken);
  out.frameSizes.resize(taken);
  return out;
}

std::vector<bool> PagesWrittenTo(const Log& log, const LogEnd& end, quint32& databasePages) {
  databasePages = 0;
  std::vector<bool> written;
  if (!log.Holds(end) || end.frame < 1 || size_t(end.frame) > log.framePages.size()) return written;
  databasePages = log.frameSizes[size_t(end.frame - 1)];
  for (qint64 i = 0; i < end.frame; ++i) {
    const quint32 page = log.framePages[size_t(i)];
    // SQLite's checkpoint writes no page past the database's size after the last frame it takes.
    if (page > databasePages) continue;
    if (page >= written.size()) written.resize(size_t(page) + 1, false);
    written[page] = true;
  }
  return written;
}

ContentSum& ContentSum::operator+=(const ContentSum& o) {
  a += o.a;
  b += o.b;
  return *this;
}
ContentSum& ContentSum::operator-=(const ContentSum& o) {
  a -= o.a;
  b -= o.b;
  return *this;
}
ContentSum operator+(ContentSum x, const ContentSum& y) { return x += y; }
ContentSum operator-(ContentSum x, const ContentSum& y) { return x -= y; }

QByteArray ContentSum::Text() const {
  return QByteArray::number(a, 16).rightJustified(16, '0') + QByteArray::number(b, 16).rightJustified(16, '0');
}

std::optional<ContentSum> ContentSum::FromText(const QByteArray& text) {
  if (text.size() != 32) return std::nullopt;
  bool ok1 = false, ok2 = false;
  const ContentSum sum{text.left(16).toULongLong(&ok1, 16), text.mid(16).toULongLong(&ok2, 16)};
  if (!ok1 || !ok2) return std::nullopt;
  return sum;
}

qint64 PagesOf(qint64 size, quint32 pageSize) {
  return pageSize == 0 || size <= 0 ? 0 : (size + pageSize - 1) / pageSize;
}

std::optional<ContentSum> SumOfPages(const ReadBytes& read, qint64 size, quint32 pageSize,
                                     const std::function<bool(quint32 page)>& wanted) {
  ContentSum sum;
  if (pageSize == 0) return sum;
  const qint64 pages = PagesOf(size, pageSize);
  // Read in runs of wanted pages, a megabyte at most at a time.
  const qint64 run = qMax<qint64>(1, (qint64(1) << 20) / pageSize);
  for (qint64 page = 1; page <= pages;) {
    if (!wanted(quint32(page))) {
      ++page;
      continue;
    }
    qint64 last = page;
    while (last + 1 <= pages && last + 1 - page < run && wanted(quint32(last + 1))) ++last;
    const qint64 at = (page - 1) * pageSize;
    const qint64 bytes = qMin(size, last * pageSize) - at;
    const QByteArray piece = read(at, bytes);
    if (piece.size() != bytes) return std::nullopt;
    for (qint64 p = page; p <= last; ++p) {
      const qint64 from = (p - page) * pageSize;
      sum += PageSum(quint32(p), QByteArrayView(piece.constData() + from, qMin<qint64>(pageSize, bytes - from)));
    }
    page = last + 1;
  }
  return sum;
}

ContentSum PageSum(quint32 page, QByteArrayView bytes) {
  return RecentSums().Of(page, bytes, [&] {
    QCryptographicHash digest(QCryptographicHash::Blake2b_160);
    uchar number[4];
    qToBigEndian<quint32>(page, number);
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(number), 4));
    digest.addData(bytes);
    const QByteArray d = digest.result();
    return ContentSum{qFromLittleEndian<quint64>(d.constData()), qFromLittleEndian<quint64>(d.constData() + 8)};
  });
}

std::optional<ContentSum> SumOfLogPages(const Log& log, const LogEnd& end, const ReadBytes& readLog,
                                        const std::function<bool(quint32 page)>& wanted, QByteArray* firstPage) {
  quint32 databasePages = 0;
  const std::vector<bool> written = PagesWrittenTo(log, end, databasePages);
  if (databasePages == 0 || log.pageSize == 0) return std::nullopt;
  // Each page's last frame to end, the one the checkpoint writes.
  std::vector<qint64> latest(written.size(), -1);
  for (qint64 i = 0; i < end.frame; ++i)
    if (const quint32 page = log.framePages[size_t(i)]; page < written.size() && written[page]) latest[page] = i;
  const qint64 frameBytes = kFrameHeaderBytes + qint64(log.pageSize);
  ContentSum sum;
  for (quint32 page = 1; page < written.size(); ++page) {
    const bool want = latest[page] >= 0 && wanted(page);
    if (!want && !(page == 1 && firstPage && latest[page] >= 0)) continue;
    const QByteArray image = readLog(kLogHeaderBytes + latest[page] * frameBytes + kFrameHeaderBytes, log.pageSize);
    if (image.size() != qsizetype(log.pageSize)) return std::nullopt;
    if (page == 1 && firstPage) *firstPage = image;
    if (want) sum += PageSum(page, image);
  }
  return sum;
}

QString JudgedLogKey(const Log& log) {
  const std::optional<LogEnd> end = log.End();
  if (!log.headerValid || !end) return QStringLiteral("none");
  return QString::fromLatin1(SaltsText(log.salt1, log.salt2).replace(' ', '-').toLatin1() + '-' +
                             EndText(*end).replace(' ', '-'));
}

bool LogIsJudged(const Log& log, const QString& key) {
  if (key == QLatin1String("none")) return !log.holdsCommits;
  const QStringList parts = key.split(QLatin1Char('-'));
  if (parts.size() != 5 || !log.headerValid) return false;
  const auto salts = ParseSalts((parts[0] + QLatin1Char(' ') + parts[1]).toLatin1(), ' ');
  const auto end = ParseEnd({parts[2].toLatin1(), parts[3].toLatin1(), parts[4].toLatin1()});
  return salts && end && *salts == std::make_pair(log.salt1, log.salt2) && log.Holds(*end);
}

std::optional<std::pair<quint32, quint32>> LogHeaderSalts(const void* header) {
  Header parsed;
  if (!ParseHeader(static_cast<const uchar*>(header), parsed)) return std::nullopt;
  return std::make_pair(parsed.salt1, parsed.salt2);
}

namespace {

// Whether the file (fd) holds every page the log beside it writes, to its last committed frame, as
// the log has it (page 1 aside: each checkpoint of the program's stamps it anew).
bool LogPagesInFile(const Log& log, const QString& file, int fd, quint32 pageSize) {
  const std::optional<LogEnd> end = log.End();
  if (!end || fd < 0 || pageSize == 0 || log.pageSize != pageSize) return false;
  const platform::Descriptor logFd = platform::Descriptor::OpenRegular(LogFile(file));
  if (!logFd.IsOpen()) return false;
  quint32 databasePages = 0;
  const std::vector<bool> written = PagesWrittenTo(log, *end, databasePages);
  std::vector<qint64> latest(written.size(), -1);
  for (qint64 i = 0; i < end->frame; ++i)
    if (const quint32 page = log.framePages[size_t(i)]; page < written.size() && written[page]) latest[page] = i;
  const qint64 frameBytes = kFrameHeaderBytes + qint64(pageSize);
  for (quint32 page = 2; page < written.size(); ++page) {
    if (latest[page] < 0) continue;
    const QByteArray image =
        platform::ReadAt(logFd.Fd(), kLogHeaderBytes + latest[page] * frameBytes + kFrameHeaderBytes, pageSize);
    if (image.size() != qsizetype(pageSize) || platform::ReadAt(fd, qint64(page - 1) * pageSize, pageSize) != image)
      return false;
  }
  return true;
}

}  // namespace

namespace {

Log ReadLogAt(const QString& path) {
  // A log is a regular file: anything else there (a pipe, whose open would wait) is refused as such
  // by the judge (LookBeside), never opened.
  const platform::Descriptor fd = platform::Descriptor::OpenRegular(path);
  if (!fd.IsOpen()) return Log();
  return ReadLogWith([&](qint64 at, qint64 bytes) { return platform::ReadAt(fd.Fd(), at, bytes); },
                     platform::SizeOf(fd.Fd()));
}

}  // namespace

Log ReadLog(const QString& file) { return ReadLogAt(LogFile(file)); }

std::optional<std::pair<std::pair<quint32, quint32>, LogEnd>> IndexedLogOf(const uchar* copies) {
  if (std::memcmp(copies, copies + 48, 48) != 0 || copies[12] == 0) return std::nullopt;
  quint32 words[12];
  std::memcpy(words, copies, sizeof words);
  if (words[4] == 0) return std::nullopt;  // no committed frame
  return std::make_pair(std::make_pair(Big32(copies + 32), Big32(copies + 36)),
                        LogEnd{qint64(words[4]), words[6], words[7]});
}

Log ReadJournalAsLog(const QString& file) { return ReadLogAt(JournalFile(file)); }

bool IsJournalHeader(QByteArrayView head) {
  static constexpr char kJournalMagic[] = {char(0xd9), char(0xd5), char(0x05), char(0xf9),
                                           char(0x20), char(0xa1), char(0x63), char(0xd7)};
  return head.size() >= qsizetype(sizeof kJournalMagic) &&
         std::memcmp(head.data(), kJournalMagic, sizeof kJournalMagic) == 0;
}

bool HotJournal(const QString& file, int held) {
  platform::Descriptor journal = platform::Descriptor::OpenRegular(JournalFile(file));
  char first = 0;
  if (!journal.IsOpen() || !ReadAt(journal.Fd(), &first, 1, 0) || first == 0) return false;
  journal.Close();
  // The hold's descriptor where there is one: closing another would let go of the hold's lock.
  platform::Descriptor own;
  if (held < 0) own = platform::Descriptor::Open(file, platform::Descriptor::Access::Read);
  const int fd = held >= 0 ? held : own.Fd();
  return fd >= 0 && platform::SizeOf(fd) > 0 && platform::LockOn(fd, kReservedByte, 1) == platform::RangeLock::None;
}

bool JournalChangesNothing(const QString& file, int fd, quint32 pageSize) {
  platform::Descriptor journal = platform::Descriptor::OpenRegular(JournalFile(file));
  if (!journal.IsOpen() || fd < 0 || pageSize == 0) return false;
  const qint64 size = platform::SizeOf(journal.Fd());
  QByteArray head = platform::ReadAt(journal.Fd(), 0, 28);
  if (size < 0 || head.size() < std::min<qint64>(28, size)) return false;  // a read that failed proves nothing
  // SQLite reads no header where the journal does not begin with one, and rolls nothing back.
  if (!IsJournalHeader(head)) return true;
  if (head.size() < 28) return false;
  const auto word = [&](int at) { return Big32(reinterpret_cast<const uchar*>(head.constData()) + at); };
  const quint32 pagesBefore = word(16), sector = word(20);
  // A journal of another page size than the file's, or of a sector SQLite refuses, is not read
  // here: what SQLite would do with it is not proven.
  if (word(24) != pageSize || sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0) return false;
  // A super-journal's name at the journal's end (a transaction over several files).
  if (size >= 16 && IsJournalHeader(platform::ReadAt(journal.Fd(), size - 8, 8))) return false;
  // The rollback first cuts the file to its size before the change.
  if (platform::SizeOf(fd) != qint64(pagesBefore) * pageSize) return false;
  const qint64 recordBytes = 8 + qint64(pageSize);
  const quint32 pendingBytePage = quint32(0x40000000 / pageSize) + 1;
  // Each run of records (a header at a sector's start, written as the journal was synced), as
  // SQLite plays them back: a record whose checksum fails, of no page, or cut short ends it all.
  for (qint64 header = 0; header + sector <= size; ) {
    if (header > 0) {
      head = platform::ReadAt(journal.Fd(), header, 28);
      if (head.size() < 28) return false;
      if (!IsJournalHeader(head)) return true;
    }
    quint32 records = word(8);
    const quint32 checksumInit = word(12);
    if (records == 0xffffffffu) {
      if (header > 0) return false;
      records = quint32(std::max<qint64>(0, (size - sector) / recordBytes));
    }
    qint64 at = header + sector;
    for (quint32 i = 0; i < records; ++i, at += recordBytes) {
      if (at + recordBytes > size) return true;
      const QByteArray record = platform::ReadAt(journal.Fd(), at, recordBytes);
      if (record.size() < recordBytes) return false;
      const auto* bytes = reinterpret_cast<const uchar*>(record.constData());
      const quint32 page = Big32(bytes);
      quint32 sum = checksumInit;
      for (qint64 k = qint64(pageSize) - 200; k > 0; k -= 200) sum += bytes[4 + k];
      if (page == 0 || page == pendingBytePage || Big32(bytes + 4 + pageSize) != sum) return true;
      if (page > pagesBefore) return false;
      if (platform::ReadAt(fd, qint64(page - 1) * pageSize, pageSize) != record.mid(4, pageSize)) return false;
    }
    header = ((at + sector - 1) / sector) * sector;
  }
  return true;
}

bool OpenElsewhere(const QString& file) {
  const platform::Descriptor fd = platform::Descriptor::Open(file, platform::Descriptor::Access::Read);
  return fd.IsOpen() && platform::LockOn(fd.Fd(), kPendingByte, kLockedBytes) != platform::RangeLock::None;
}

bool ShmInUseElsewhere(const QString& file) {
  const platform::Descriptor shm = platform::Descriptor::OpenRegular(ShmFile(file));
  return shm.IsOpen() && platform::LockOn(shm.Fd(), kShmInUseByte, 1) != platform::RangeLock::None;
}

FileHold::FileHold(const QString& file, int waitMs) {
  m_file = platform::Descriptor::Open(file, platform::Descriptor::Access::ReadWrite);
  if (m_file.IsOpen()) {
    m_writable = true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      m_waitedMs = int(waited.elapsed());
      if (platform::LockForWriting(m_file.Fd(), kPendingByte, kLockedBytes)) {
        m_held = true;
        return;
      }
      // Taken for a file another program has open, a file that another program holds for a
      // moment would be opened without a look at what lies beside it, and SQLite, which waits
      // for the moment to pass, would then take in whatever log lies there.
      // A write lock on the shared range is such a moment's; a read lock there is an open
      // connection's, and one on the pending or reserved byte alone a writer's of a file in
      // rollback mode. Nothing there any more: let go of since, tried again.
      const platform::RangeLock shared = platform::LockOn(m_file.Fd(), kSharedFirst, kSharedBytes);
      if (shared == platform::RangeLock::Read || waited.elapsed() >= waitMs) return;
      if (shared == platform::RangeLock::None) {
        if (platform::LockOn(m_file.Fd(), kPendingByte, kLockedBytes) != platform::RangeLock::None) return;
        continue;
      }
      QThread::msleep(2);
    }
  }
  // A file this process may only read cannot be locked for writing; whether another process has
  // it open is still known.
  m_file = platform::Descriptor::Open(file, platform::Descriptor::Access::Read);
  m_held = m_file.IsOpen() && platform::LockOn(m_file.Fd(), kPendingByte, kLockedBytes) == platform::RangeLock::None;
}

IndexesWhole NotedIndexes(const QString& file) {
  const std::optional<Note> note = ReadNote(file);
  return note && note->NamesFile(platform::StampOf(file)) ? note->indexes : IndexesWhole();
}

std::optional<ContentSum> NotedSumOfFile(const QString& file, bool unchangedOnly) {
  const std::optional<Note> note = ReadNote(file);
  const platform::FileStamp stamp = platform::StampOf(file);
  if (!note || !note->current || !note->sum || (note->state != "begun" && note->state != "written") ||
      !note->NamesFile(stamp) || (unchangedOnly && !note->StampUnchanged(stamp)))
    return std::nullopt;
  return note->sum;
}

QByteArray PageDigest(const QByteArray& page) {
  // Kept by the page's bytes alone: whichever page of the file they are, the digest is the same.
  return RecentDigests().Of(0, page, [&] { return QCryptographicHash::hash(page, QCryptographicHash::Sha256).toHex(); });
}

bool WriteNote(const QString& file, const platform::FileIdentity& identity, const NoteFacts& facts, QString& why) {
  const platform::FileStamp stamp = platform::StampOf(file);
  if (!stamp.known() || !stamp.identity.IsSameFile(identity)) {
    why = stamp.known()
              ? QStringLiteral("another file was put in place of the database \"%1\" while the program had it open")
                    .arg(file)
              : QStringLiteral(
                    "the database \"%1\" is no longer there: it was moved or removed while the program had "
                    "it open")
                    .arg(file);
    return false;
  }
  const QString note = NoteFile(file);
  // The logs the program wrote on the file before: a log the note no longer names is an older
  // one, whose changes are in the file already.
  const std::pair<quint32, quint32> salts{facts.log.salt1, facts.log.salt2};
  const std::optional<std::pair<quint32, quint32>> before =
      facts.before ? std::optional<std::pair<quint32, quint32>>({facts.before->salt1, facts.before->salt2})
                   : std::nullopt;
  QList<std::pair<quint32, quint32>> older;
  // The checkpoints the program began on the file, the newest first: a file put back from a copy
  // made while one was under way has the page 1 it wrote first, and the log it wrote is its own.
  QList<Checkpointed> checkpoints;
  if (facts.state == NoteState::Checkpointing && !facts.firstPage.isEmpty())
    checkpoints << Checkpointed{salts, facts.log.end, facts.firstPage, facts.sum, facts.keptPages};
  // The logs the program began on the file, each with the file's page 1 then: a file put back from
  // a copy made with the log (before any checkpoint of it) has that page 1.
  QList<Checkpointed> begun;
  if (facts.state == NoteState::Begun && !facts.begunOn.isEmpty())
    begun << Checkpointed{salts, {}, facts.begunOn, facts.sum, 0};
  if (const std::optional<Note> earlier = ReadNote(file); earlier && earlier->current && earlier->NamesFile(stamp)) {
    for (const auto& log : {earlier->log, earlier->before})
      if (log) older << *log;
    older << earlier->older;
    if (earlier->log && !earlier->firstPage.isEmpty())
      checkpoints << Checkpointed{*earlier->log, earlier->logEnd, earlier->firstPage,
                                  earlier->state == "checkpointing" ? earlier->sum : std::nullopt, earlier->keptPages};
    checkpoints << earlier->checkpoints;
    begun << earlier->begun;
  }
  if (before) older.prepend(*before);
  QByteArray text = "Vardolin's note of the write-ahead log beside the file, written before each step it names\n";
  text += "format=2\n";
  // The path as a line of its own, whatever its characters (a line end among them).
  text += "file=" + file.toUtf8().toPercentEncoding("/ ") + '\n';
  text += QStringLiteral("stamp=%1 %2 %3 %4 %5\n")
              .arg(stamp.identity.device)
              .arg(stamp.identity.inode)
              .arg(stamp.size)
              .arg(stamp.modifiedNs)
              .arg(stamp.changedNs)
              .toLatin1();
  if (!stamp.identity.birth.isEmpty()) text += "birth=" + stamp.identity.birth.toLatin1() + '\n';
  text += QByteArray("state=") +
          (facts.state == NoteState::Begun           ? "begun"
           : facts.state == NoteState::Checkpointing ? "checkpointing"
                                                     : "written") +
          '\n';
  text += "log=" + SaltsText(salts.first, salts.second).toLatin1() + '\n';
  if (facts.log.end) text += "logend=" + EndText(*facts.log.end) + '\n';
  if (facts.state == NoteState::Begun && facts.before)
    text += "before=" + SaltsText(facts.before->salt1, facts.before->salt2).toLatin1() +
            (facts.before->end ? ' ' + EndText(*facts.before->end) : QByteArray()) + '\n';
  QByteArray olderText;
  QList<std::pair<quint32, quint32>> listed;
  for (const auto& log : older) {
    // The note's own log, and the one it replaces, are named above.
    if (listed.contains(log) || log == salts || (facts.state == NoteState::Begun && before && log == *before)) continue;
    if (listed.size() >= kOlderLogs) break;
    listed << log;
    olderText += (olderText.isEmpty() ? "" : " ") + SaltsText(log.first, log.second).replace(' ', ':').toLatin1();
  }
  if (!olderText.isEmpty()) text += "older=" + olderText + '\n';
  if (facts.state == NoteState::Checkpointing && !facts.firstPage.isEmpty()) text += "page1=" + facts.firstPage + '\n';
  if (facts.sum)
    text += facts.state == NoteState::Checkpointing ? "kept=" + SumText(*facts.sum, facts.keptPages) + '\n'
                                                    : "sum=" + SumText(*facts.sum) + '\n';
  if (facts.state == NoteState::Checkpointing && facts.wholeSum && !facts.wholeFirstPage.isEmpty())
    text += "whole=" + SumText(*facts.wholeSum, facts.wholePages) + "\npage1whole=" + facts.wholeFirstPage + '\n';
  QByteArray checkpointsText;
  QList<QByteArray> pagesListed;
  for (const Checkpointed& c : checkpoints) {
    if (pagesListed.contains(c.firstPage)) continue;
    if (pagesListed.size() >= kOlderLogs) break;
    pagesListed << c.firstPage;
    QByteArray entry = SaltsText(c.log.first, c.log.second).replace(' ', ':').toLatin1() + ':' + c.firstPage;
    if (c.end) entry += ':' + EndText(*c.end).replace(' ', ':');
    if (c.sum) entry += ':' + SumText(*c.sum, c.keptPages);
    checkpointsText += (checkpointsText.isEmpty() ? "" : " ") + entry;
  }
  if (!checkpointsText.isEmpty()) text += "checkpoints=" + checkpointsText + '\n';
  QByteArray begunText;
  QList<std::pair<quint32, quint32>> begunListed;
  for (const Checkpointed& c : begun) {
    if (begunListed.contains(c.log)) continue;
    if (begunListed.size() >= kOlderLogs) break;
    begunListed << c.log;
    begunText += (begunText.isEmpty() ? "" : " ") + SaltsText(c.log.first, c.log.second).replace(' ', ':').toLatin1() +
                 ':' + c.firstPage + (c.sum ? ':' + SumText(*c.sum) : QByteArray());
  }
  if (!begunText.isEmpty()) text += "begun=" + begunText + '\n';
  if (facts.indexes.known())
    text += QStringLiteral("indexes=%1 %2\n").arg(facts.indexes.cookie).arg(facts.indexes.structure).toLatin1();
  // Written under a name of this process's, made anew (never through a link in its place), in the
  // database's permissions, then put in place of the note at once.
  static QMutex writing;  // the name is the process's: one thread at a time
  const QMutexLocker hold(&writing);
  const QString written = note + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
  // The leftovers of killed processes are looked for by the first write of a note in this process
  // (a look through the whole folder), and again only where this process's own name is taken.
  static QSet<QString> cleared;
  if (!cleared.contains(note) || platform::EntryAt(written).present) {
    RemoveLeftoverNotes(note);
    cleared.insert(note);
  }
  platform::Descriptor fd = platform::Descriptor::Create(written, stamp.permissions & 0666);
  if (!fd.IsOpen()) {
    const platform::EntryKind there = platform::EntryAt(written);
    why = there.present && there.owner != ::geteuid()
              ? QStringLiteral("the note \"%1\" cannot be made: \"%2\", where it is written first, belongs to "
                               "another user (%3)")
                    .arg(note, written, platform::UserName(there.owner))
              : QStringLiteral("the note \"%1\" cannot be made: %2")
                    .arg(note, QString::fromLocal8Bit(std::strerror(fd.Error())));
    return false;
  }
  bool ok = platform::SetPermissions(fd.Fd(), stamp.permissions & 0666);
  WatchStep({StepKind::NoteWrite, StepFile::Note, 0, text.constData(), text.size()});
  ok = ok && platform::WriteAll(fd.Fd(), text.constData(), text.size());
  if (!ok) why = QStringLiteral("the note \"%1\" cannot be written: %2").arg(note, platform::SystemReason());
  fd.Close();
  if (ok) {
    WatchStep({StepKind::NoteRename, StepFile::Note});
    QString reason;
    ok = platform::RenameOver(written, note, reason);
    if (!ok) {
      const QString kept = NoteKeptByAnotherUser(file);
      why = kept.isEmpty() ? QStringLiteral("the note \"%1\" cannot be put in place: %2").arg(note, reason) : kept;
    }
  }
  if (!ok) platform::RemoveName(written);
  return ok;
}

QString NoteKeptByAnotherUser(const QString& file) {
  const QString note = NoteFile(file);
  struct stat entry {}, folder {};
  if (::lstat(QFile::encodeName(note).constData(), &entry) != 0 ||
      ::stat(QFile::encodeName(QFileInfo(note).absolutePath()).constData(), &folder) != 0)
    return QString();
  const uid_t runner = ::geteuid();
  // The system lets a user replace a name in a sticky folder only where the user owns the entry
  // or the folder (the administrator always).
  if ((folder.st_mode & S_ISVTX) == 0 || runner == 0 || entry.st_uid == runner || folder.st_uid == runner)
    return QString();
  return QStringLiteral(
             "the note \"%1\", which the program puts in place before each write of the database \"%2\", belongs "
             "to another user (%3), and the folder's sticky bit lets only that user or the folder's owner replace "
             "it. The note holds nothing the database needs: have that user or the administrator remove it (rm "
             "\"%1\") while no program has the database open, or use a copy of the database in a folder of your own")
      .arg(note, file, platform::UserName(entry.st_uid));
}

bool NoteLogTakenIn(const Beside& beside, int heldFd, QString& why) {
  if (!beside.log.headerValid || beside.head.pageSize == 0) return true;
  NoteFacts facts;
  facts.state = NoteState::Begun;
  facts.log = NotedLog{beside.log.salt1, beside.log.salt2, beside.log.End()};
  facts.begunOn = beside.firstPage;
  facts.sum = beside.sum;
  if (facts.begunOn.isEmpty() || !facts.sum) {
    // Read through the hold's descriptor: closing another would let go of the hold's lock.
    const ReadBytes read = [heldFd](qint64 at, qint64 bytes) { return platform::ReadAt(heldFd, at, bytes); };
    facts.begunOn = PageDigest(read(0, beside.head.pageSize));
    facts.sum = SumOfPages(read, platform::SizeOf(heldFd), beside.head.pageSize, [](quint32) { return true; });
    if (heldFd < 0 || !facts.sum) {
      why = QStringLiteral("the file \"%1\" could not be read").arg(beside.file);
      return false;
    }
  }
  facts.indexes = NotedIndexes(beside.file);
  return WriteNote(beside.file, beside.stamp.identity, facts, why);
}

QByteArray WalHeaderFor(const QByteArray& head) {
  if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)) || head[18] != 1 || head[19] != 1)
    return QByteArray();
  QByteArray bytes = head.left(100);
  auto* h = reinterpret_cast<uchar*>(bytes.data());
  // An idle connection of another program that has the file open reads the header again at its
  // next transaction, since the change counter moved; the size in the header stays valid where it
  // was.
  h[18] = 2;
  h[19] = 2;
  const quint32 counter = Big32(h + 24);
  const bool sizeValid = counter == Big32(h + 92);
  qToBigEndian<quint32>(counter + 1, h + 24);
  if (sizeValid) qToBigEndian<quint32>(counter + 1, h + 92);
  qToBigEndian<quint32>(quint32(sqlite3_libversion_number()), h + 96);
  return bytes.mid(int(kWalHeaderAt));
}

void SetStepWatch(StepWatch watch) { g_stepWatch.store(watch); }

void WatchStep(const Step& step) {
  if (const StepWatch watch = g_stepWatch.load(std::memory_order_relaxed)) watch(step);
}

void SetOpenedWatch(OpenedWatch watch) { g_openedWatch.store(watch); }

void WatchOpened(const QString& file) {
  if (const OpenedWatch watch = g_openedWatch.load(std::memory_order_relaxed)) watch(file);
}

namespace {

// SQLite reading a file through a descriptor the caller holds, and never closing it (closing any
// descriptor of the file would let go of the process's locks on it, a FileHold's among them):
// read-only, no lock, no journal or log looked for, as a file opened immutable=1 is read.
struct HeldFdFile {
  sqlite3_file base;
  int fd;
};
thread_local int t_heldFdForVfs = -1;

int HeldFdClose(sqlite3_file*) { return SQLITE_OK; }
int HeldFdRead(sqlite3_file* f, void* buffer, int bytes, sqlite3_int64 at) {
  const qint64 got = platform::ReadAt(reinterpret_cast<HeldFdFile*>(f)->fd, static_cast<char*>(buffer), bytes, at);
  if (got == bytes) return SQLITE_OK;
  if (got < 0) return SQLITE_IOERR_READ;
  std::memset(static_cast<char*>(buffer) + got, 0, size_t(bytes - got));
  return SQLITE_IOERR_SHORT_READ;
}
int HeldFdWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int HeldFdTruncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int HeldFdSync(sqlite3_file*, int) { return SQLITE_OK; }
int HeldFdSize(sqlite3_file* f, sqlite3_int64* size) {
  const qint64 bytes = platform::SizeOf(reinterpret_cast<HeldFdFile*>(f)->fd);
  if (bytes < 0) return SQLITE_IOERR_FSTAT;
  *size = bytes;
  return SQLITE_OK;
}
int HeldFdLock(sqlite3_file*, int) { return SQLITE_OK; }
int HeldFdReserved(sqlite3_file*, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int HeldFdControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int HeldFdSector(sqlite3_file*) { return 4096; }
int HeldFdCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

const sqlite3_io_methods* HeldFdMethods() {
  static const sqlite3_io_methods methods = [] {
    sqlite3_io_methods m{};
    m.iVersion = 1;
    m.xClose = HeldFdClose;
    m.xRead = HeldFdRead;
    m.xWrite = HeldFdWrite;
    m.xTruncate = HeldFdTruncate;
    m.xSync = HeldFdSync;
    m.xFileSize = HeldFdSize;
    m.xLock = HeldFdLock;
    m.xUnlock = HeldFdLock;
    m.xCheckReservedLock = HeldFdReserved;
    m.xFileControl = HeldFdControl;
    m.xSectorSize = HeldFdSector;
    m.xDeviceCharacteristics = HeldFdCharacteristics;
    return m;
  }();
  return &methods;
}

int HeldFdOpen(sqlite3_vfs*, const char*, sqlite3_file* f, int flags, int* outFlags) {
  f->pMethods = nullptr;
  if (!(flags & SQLITE_OPEN_MAIN_DB) || t_heldFdForVfs < 0) return SQLITE_CANTOPEN;
  auto* file = reinterpret_cast<HeldFdFile*>(f);
  file->fd = t_heldFdForVfs;
  f->pMethods = HeldFdMethods();
  if (outFlags) *outFlags = SQLITE_OPEN_READONLY;
  return SQLITE_OK;
}
int HeldFdDelete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }
int HeldFdAccess(sqlite3_vfs*, const char*, int, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int HeldFdFullPath(sqlite3_vfs*, const char* name, int room, char* out) {
  sqlite3_snprintf(room, out, "%s", name);
  return SQLITE_OK;
}
int HeldFdRandomness(sqlite3_vfs*, int bytes, char* out) {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real->xRandomness(real, bytes, out);
}
int HeldFdSleep(sqlite3_vfs*, int micros) {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real->xSleep(real, micros);
}
int HeldFdTime(sqlite3_vfs*, double* now) {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  return real->xCurrentTime(real, now);
}
int HeldFdLastError(sqlite3_vfs*, int, char*) { return 0; }

const char* HeldFdVfs() {
  static const char* const name = [] {
    static sqlite3_vfs vfs{};
    vfs.iVersion = 1;
    vfs.szOsFile = int(sizeof(HeldFdFile));
    vfs.mxPathname = 512;
    vfs.zName = "vardolin-heldfd";
    vfs.xOpen = HeldFdOpen;
    vfs.xDelete = HeldFdDelete;
    vfs.xAccess = HeldFdAccess;
    vfs.xFullPathname = HeldFdFullPath;
    vfs.xRandomness = HeldFdRandomness;
    vfs.xSleep = HeldFdSleep;
    vfs.xCurrentTime = HeldFdTime;
    vfs.xGetLastError = HeldFdLastError;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : static_cast<const char*>(nullptr);
  }();
  return name;
}

}  // namespace

bool PagesWholeThrough(int fd) {
  const char* vfs = HeldFdVfs();
  if (fd < 0 || !vfs) return false;
  t_heldFdForVfs = fd;
  sqlite3* h = nullptr;
  bool whole = false;
  if (sqlite3_open_v2("file:held?immutable=1", &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      whole = text && std::strcmp(text, "ok") == 0;
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(h);
  t_heldFdForVfs = -1;
  return whole;
}

namespace {

// The end of the checkpoint's record in a log's shared memory, after the index's header (two
// copies of 48 bytes): the frames written into the file (nBackfill, at 96) and those a checkpoint
// began to write (nBackfillAttempted, at 128), native words.
constexpr int kBackfilledAt = 96;
constexpr int kBackfillBegunAt = 128;
constexpr int kCheckpointInfoEnd = 136;

// Whether the shared memory (its first kCheckpointInfoEnd bytes, indexing the log beside the file
// to its end) says a checkpoint began writing the log into the file and never ended, and the page
// it writes first (the lowest page of the frames it writes, each page's last image, in the order
// SQLite writes them) holds the log's image of it in the file open at fd. A checkpoint killed
// before its first write leaves the file as it was: not this.
bool CheckpointInterruptedIn(const Beside& b, int fd, const QByteArray& shm) {
  quint32 backfilled = 0, begun = 0;
  std::memcpy(&backfilled, shm.constData() + kBackfilledAt, 4);
  std::memcpy(&begun, shm.constData() + kBackfillBegunAt, 4);
  const Log& log = b.log;
  if (fd < 0 || b.head.pageSize == 0 || log.pageSize != b.head.pageSize || begun <= backfilled ||
      qint64(begun) > log.End()->frame || size_t(begun) > log.framePages.size())
    return false;
  quint32 first = 0;
  size_t frame = 0;  // counted from 1
  for (size_t i = backfilled; i < begun; ++i) {
    const quint32 page = log.framePages[i];
    if (page == 0) continue;
    if (first == 0 || page < first) first = page;
    if (page == first) frame = i + 1;
  }
  if (first == 0) return false;
  const platform::Descriptor logFile = platform::Descriptor::OpenRegular(LogFile(b.file));
  if (!logFile.IsOpen()) return false;
  const qint64 frameBytes = kFrameHeaderBytes + qint64(log.pageSize);
  const QByteArray image =
      platform::ReadAt(logFile.Fd(), kLogHeaderBytes + qint64(frame - 1) * frameBytes + kFrameHeaderBytes, log.pageSize);
  const QByteArray there = platform::ReadAt(fd, qint64(first - 1) * b.head.pageSize, b.head.pageSize);
  return image.size() == qsizetype(log.pageSize) && image == there;
}

}  // namespace

Beside LookBeside(const QString& file, int heldFd) {
  Beside b;
  b.file = file;
  for (const QString& companion : {LogFile(file), ShmFile(file), JournalFile(file), NoteFile(file)}) {
    const platform::EntryKind kind = platform::EntryAt(companion);
    const bool note = companion == NoteFile(file);
    if (kind.present && !note) b.companions << companion;
    // The note is the program's own, replaced whole: a link in its place is replaced, never
    // followed, but anything else there would stop every write.
    if (note) {
      b.noteInTheWay = kind.present && !kind.regular && !kind.link;
      continue;
    }
    // A file of another name (a hard link) is another file's too: SQLite would write into it.
    if (!kind.present || (kind.regular && kind.links <= 1) || !b.planted.isEmpty()) continue;
    b.planted = companion;
    if (kind.regular) {
      b.plantedWhat = QStringLiteral("a file of %1 names (hard links)").arg(kind.links);
      b.plantedNames = int(kind.links);
    } else if (kind.link) {
      const QString target = QFile::symLinkTarget(companion);
      b.plantedWhat = target.isEmpty() ? QStringLiteral("a symbolic link")
                                       : QStringLiteral("a symbolic link to \"%1\"").arg(target);
    } else {
      b.plantedWhat = QFileInfo(companion).isDir()
                          ? QStringLiteral("a folder")
                          : QStringLiteral("something other than a file (a device, pipe or socket)");
    }
    break;
  }
  platform::Descriptor own;
  if (heldFd < 0) own = platform::Descriptor::Open(file, platform::Descriptor::Access::Read);
  const int fd = heldFd >= 0 ? heldFd : own.Fd();
  b.stamp = platform::StampOf(fd);
  for (const QString& companion : {LogFile(file), ShmFile(file), JournalFile(file)}) {
    const platform::EntryKind kind = platform::EntryAt(companion);
    if (!b.stamp.known() || !kind.present || !OfAnotherUser(kind.owner, b.stamp.owner)) continue;
    b.foreign = companion;
    b.foreignOwner = platform::UserName(kind.owner);
    break;
  }
  b.mountedAt = platform::MountedAt(file);
  b.head = ReadHead(fd);
  if (fd >= 0) {
    const platform::RangeLock shared = platform::LockOn(fd, kSharedFirst, kSharedBytes);
    b.openElsewhere = platform::LockOn(fd, kPendingByte, kLockedBytes) != platform::RangeLock::None;
    // A connection in WAL mode holds the file for reading, and this name's shared memory for
    // reading too, as long as it is open: one that holds the file but not the shared memory
    // beside this name keeps its log beside another name of the file. A connection takes the file
    // a moment before the shared memory, as its first read begins: waited for.
    if (shared == platform::RangeLock::Read && b.head.walMode) {
      QElapsedTimer waited;
      waited.start();
      for (;;) {
        const platform::Descriptor shm = platform::Descriptor::OpenRegular(ShmFile(file));
        b.otherName = !shm.IsOpen() || platform::LockOn(shm.Fd(), kShmInUseByte, 1) != platform::RangeLock::Read;
        if (!b.otherName || waited.elapsed() >= kShmMomentMs ||
            platform::LockOn(fd, kSharedFirst, kSharedBytes) != platform::RangeLock::Read) {
          b.otherName = b.otherName && platform::LockOn(fd, kSharedFirst, kSharedBytes) == platform::RangeLock::Read;
          break;
        }
        QThread::msleep(2);
      }
    }
  }
  b.journalHot = HotJournal(file, fd);
  if (b.journalHot) b.journalChangesNothing = JournalChangesNothing(file, fd, b.head.pageSize);
  b.log = ReadLog(file);
  if (b.log.present && !b.log.headerValid) {
    const platform::Descriptor log = platform::Descriptor::OpenRegular(LogFile(file));
    b.logIsJournal = log.IsOpen() && IsJournalHeader(platform::ReadAt(log.Fd(), 0, 8));
  }
  if (b.companions.contains(JournalFile(file))) b.journalAsLog = ReadJournalAsLog(file);
  if (b.log.headerValid && !b.openElsewhere && b.companions.contains(ShmFile(file))) {
    const platform::Descriptor shm = platform::Descriptor::OpenRegular(ShmFile(file));
    const QByteArray header = shm.IsOpen() ? platform::ReadAt(shm.Fd(), 0, kCheckpointInfoEnd) : QByteArray();
    if (header.size() >= 96)
      if (const auto indexed = IndexedLogOf(reinterpret_cast<const uchar*>(header.constData()));
          indexed && indexed->first == std::make_pair(b.log.salt1, b.log.salt2)) {
        if (!b.log.Holds(indexed->second) && (!b.log.End() || b.log.End()->frame < indexed->second.frame))
          b.indexedBeyond = indexed->second;
        if (header.size() == kCheckpointInfoEnd && b.log.End() && indexed->second == *b.log.End())
          b.checkpointInterrupted = CheckpointInterruptedIn(b, fd, header);
      }
  }
  if (!b.log.holdsCommits && !b.openElsewhere && b.companions.contains(ShmFile(file))) {
    const platform::Descriptor shm = platform::Descriptor::OpenRegular(ShmFile(file));
    const QByteArray header = shm.IsOpen() ? platform::ReadAt(shm.Fd(), 0, kCheckpointInfoEnd) : QByteArray();
    if (header.size() == kCheckpointInfoEnd && IndexedLogOf(reinterpret_cast<const uchar*>(header.constData()))) {
      quint32 backfilled = 0, begun = 0;
      std::memcpy(&backfilled, header.constData() + kBackfilledAt, 4);
      std::memcpy(&begun, header.constData() + kBackfillBegunAt, 4);
      b.logGoneMidCheckpoint = begun > backfilled;
    }
  }
  const std::optional<Note> note = ReadNote(file);
  if (!note) return b;
  Beside::NoteView& v = b.note;
  v.present = true;
  v.current = note->current;
  v.namesPath = note->file == file;
  // What the file holds: read once, only where a note asks for it and its stamps cannot answer.
  const ReadBytes read = [fd](qint64 at, qint64 bytes) { return platform::ReadAt(fd, at, bytes); };
  bool sumRead = false;
  const auto fileSum = [&]() -> const std::optional<ContentSum>& {
    if (!sumRead && fd >= 0 && b.head.pageSize > 0)
      b.sum = SumOfPages(read, b.stamp.size, b.head.pageSize, [](quint32) { return true; });
    sumRead = true;
    return b.sum;
  };
  // What a checkpoint's note says the pages it leaves as they are held, where the log it wrote is
  // the one beside the file, to the frame it wrote to.
  const auto keptHold = [&](const std::optional<ContentSum>& kept, quint32 keptPages,
                            const std::optional<LogEnd>& end) {
    if (!kept || !end || fd < 0 || b.head.pageSize == 0 || PagesOf(b.stamp.size, b.head.pageSize) < keptPages)
      return false;
    quint32 databasePages = 0;
    const std::vector<bool> written = PagesWrittenTo(b.log, *end, databasePages);
    if (databasePages == 0) return false;
    const std::optional<ContentSum> sum = SumOfPages(read, b.stamp.size, b.head.pageSize,
                                                     [&](quint32 page) { return KeptPage(page, written, keptPages); });
    return sum && *sum == *kept;
  };
  const bool stampUnchanged = note->StampUnchanged(b.stamp);
  // The file holds what the note says it held, whatever its stamps: its permissions set, a name
  // made and removed, its times set, moved with its log and note to another file system.
  // (Not while another program has the file open: what lies beside it is that program's, in use.)
  const bool holdsNoted = !stampUnchanged && !b.openElsewhere && note->current && note->sum &&
                          (note->state == "begun" || note->state == "written") && b.log.headerValid &&
                          b.log.holdsCommits && fileSum() == note->sum;
  v.namesFile = note->NamesFile(b.stamp) || holdsNoted;
  v.fileUnchanged = stampUnchanged || holdsNoted;
  v.rollbackOpen = !note->current && v.namesFile && note->state == "rollback-open";
  if (b.log.headerValid) {
    const std::pair<quint32, quint32> salts{b.log.salt1, b.log.salt2};
    if (note->current) {
      // A copy of a noted log that holds less than the note names would write older pages over
      // newer ones: the log must reach the committed frame the note names, where it names one.
      const bool named = note->log && *note->log == salts;
      const bool whole = !note->logEnd || b.log.Holds(*note->logEnd);
      v.logIsNoted = named && whole;
      v.logIsShorter = named && !whole;
      v.logIsBefore = note->before && *note->before == salts && note->beforeEnd && b.log.Holds(*note->beforeEnd);
      v.logIsShorter = v.logIsShorter || (note->before && *note->before == salts && !v.logIsBefore);
      v.logIsOlder = note->older.contains(salts);
      v.logInFile = v.logIsOlder && !v.logIsNoted && !b.openElsewhere && b.log.holdsCommits &&
                    LogPagesInFile(b.log, file, fd, b.head.pageSize);
      v.logWrittenIn = v.logIsNoted && note->state == "written";
      v.logIsKnown = note->Knows(salts);
    } else {
      // A release before started its logs itself and noted them around its checkpoints: the log
      // it named, or the one SQLite began after a checkpoint that wrote all of it into the file.
      v.logIsNoted = note->log && (note->state == "settled" || note->state == "checkpointing") &&
                     (*note->log == salts || note->log->first + 1 == salts.first);
    }
  }
  if (note->current && note->state == "checkpointing" && !note->firstPage.isEmpty() && note->log && note->logEnd &&
      !(b.log.headerValid && std::make_pair(b.log.salt1, b.log.salt2) == *note->log && b.log.Holds(*note->logEnd)) &&
      fd >= 0 && b.head.pageSize > 0 && !b.openElsewhere)
    v.checkpointUnfinished = PageDigest(platform::ReadAt(fd, 0, b.head.pageSize)) == note->firstPage;
  // Killed in its checkpoint, its log no longer beside the file whole: where the file holds what the
  // checkpoint leaves once all of the log is written in (its pages as the note says, page 1 as
  // stamped or as the log or the file had it, the database's size), another program ended the
  // checkpoint (the sqlite3 shell or a backup, which takes a log in as it opens the database) and
  // the file is whole, as after the program's own checkpoint.
  if (note->current && note->state == "checkpointing" && note->wholeSum && note->log && note->logEnd &&
      !(b.log.headerValid && std::make_pair(b.log.salt1, b.log.salt2) == *note->log && b.log.Holds(*note->logEnd)) &&
      fd >= 0 && b.head.pageSize > 0 && !b.openElsewhere &&
      PagesOf(b.stamp.size, b.head.pageSize) == qint64(note->wholePages)) {
    const QByteArray first = platform::ReadAt(fd, 0, b.head.pageSize);
    const QByteArray digest = PageDigest(first);
    if ((digest == note->firstPage || digest == note->wholeFirstPage) && fileSum() &&
        *fileSum() - PageSum(1, first) == *note->wholeSum) {
      v.checkpointFinished = true;
      v.checkpointUnfinished = false;
      v.namesFile = v.fileUnchanged = true;
    }
  }
  // Killed in its checkpoint, and no log of changes beside the file: another program ended the
  // checkpoint with the commits other runs added to the log meanwhile (which the note's sums do not
  // count), or the log was taken away part-way. What cannot be told apart from ordinary use is not
  // refused: a file whose pages are whole, as SQLite's quick_check reads them, is taken as it stands.
  if (v.checkpointUnfinished && !b.log.holdsCommits && PagesWholeThrough(fd)) {
    v.checkpointFinished = true;
    v.checkpointUnfinished = false;
    v.namesFile = v.fileUnchanged = true;
  }
  // Page 1 as a checkpoint of the program's wrote it first names the file that checkpoint was
  // writing, whatever its path or stamps: a file moved with its log and note, or put back from a
  // copy made while the checkpoint was under way, with the log it wrote.
  const bool noteChecks = note->current && note->state == "checkpointing" && !note->firstPage.isEmpty();
  if (note->current && (noteChecks || !note->checkpoints.isEmpty() || !note->begun.isEmpty()) && b.log.headerValid &&
      b.log.holdsCommits && !v.fileUnchanged && !b.openElsewhere && b.head.pageSize > 0) {
    b.firstPage = PageDigest(platform::ReadAt(fd, 0, b.head.pageSize));
    // Killed in its checkpoint: the pages it leaves as they were hold what they held, and page 1 is
    // the one it writes first, or the file's as the log was begun on it (not written yet), or one the
    // log holds (which taking the log in writes again).
    if (noteChecks && keptHold(note->sum, note->keptPages, note->logEnd)) {
      quint32 databasePages = 0;
      const std::vector<bool> written = PagesWrittenTo(b.log, *note->logEnd, databasePages);
      const auto begunOn = [&] {
        return std::any_of(note->begun.begin(), note->begun.end(), [&](const Checkpointed& c) {
          return note->log && c.log == *note->log && c.firstPage == b.firstPage;
        });
      };
      v.firstPageNoted = b.firstPage == note->firstPage || (written.size() > 1 && written[1]) || begunOn();
    }
    const std::pair<quint32, quint32> salts{b.log.salt1, b.log.salt2};
    // The checkpoint that the note says wrote all of its log is the file's own past: the file
    // changed since it (another program, or a copy put over it) is judged as such.
    const bool writtenWhole = note->state == "written" && note->log && *note->log == salts;
    for (const Checkpointed& c : note->checkpoints)
      if (c.log == salts && c.firstPage == b.firstPage && !(writtenWhole && c.end == note->logEnd) &&
          keptHold(c.sum, c.keptPages, c.end))
        v.checkpointOfLog = true;
    // An older log the program began on the file as it stands (its pages then), put back with it:
    // the note moved on since. The log the note names is not so judged: beside a copy of the file
    // put over it, it is the replaced database's last changes (the copy restored alone, its log
    // left beside it), which only the user can tell from the two put back together.
    for (const Checkpointed& c : note->begun)
      if (!v.logIsNoted && c.log == salts && c.firstPage == b.firstPage && c.sum && fileSum() == c.sum)
        v.logBeganOnFile = true;
  }
  return b;
}

namespace {

bool Commits(const Beside& b) { return b.log.holdsCommits; }

}  // namespace

bool HoldsWholeDatabase(const Log& log) {
  if (log.commits.empty() || log.framePages.size() != log.frameSizes.size()) return false;
  const size_t committed = qMin(size_t(log.commits.back().frame), log.framePages.size());
  if (committed == 0 || log.frameSizes[committed - 1] == 0) return false;
  const quint32 pages = log.frameSizes[committed - 1];
  std::vector<bool> held(size_t(pages) + 1, false);
  quint32 count = 0;
  for (size_t i = 0; i < committed; ++i) {
    const quint32 page = log.framePages[i];
    if (page >= 1 && page <= pages && !held[page]) {
      held[page] = true;
      ++count;
    }
  }
  return count == pages;
}

const std::vector<JudgeRow>& JudgeTable() {
  using B = const Beside&;
  static const std::vector<JudgeRow> rows = {
      {Finding::PlantedCompanion, "a link or another kind of entry where SQLite keeps a companion", Outcome::Refused,
       ReadAs::Refused, [](B b) { return !b.planted.isEmpty(); }},
      {Finding::ForeignCompanion, "another user's file where SQLite keeps a companion", Outcome::Refused,
       ReadAs::Refused, [](B b) { return !b.foreign.isEmpty(); }},
      // With a log of changes beside the file, what cannot be read there is no note: the log is
      // judged as one no note tells of, and the thing in the note's way said once it is gone.
      {Finding::NoteInTheWay, "something other than a file where the program keeps its note", Outcome::Refused,
       ReadAs::Through, [](B b) { return b.noteInTheWay && !Commits(b); }},
      {Finding::OtherNames, "a file of more than one name (hard links, or mounted at another place)", Outcome::Refused,
       ReadAs::Refused, [](B b) { return b.stamp.links > 1 || b.mountedAt; }},
      {Finding::OpenThroughOtherName, "open elsewhere through another name", Outcome::Refused, ReadAs::Refused,
       [](B b) { return b.otherName; }},
      {Finding::JournalAtLogName, "a rollback journal where SQLite keeps the log", Outcome::Refused, ReadAs::Refused,
       [](B b) { return b.logIsJournal; }},
      {Finding::LogAtJournalName, "a log with committed changes where SQLite keeps the journal", Outcome::Refused,
       ReadAs::Refused, [](B b) { return b.journalAsLog.holdsCommits; }},
      {Finding::LogDamaged, "a log with commits past a damaged frame", Outcome::Refused, ReadAs::Refused,
       [](B b) { return b.log.damagedFrame > 0; }},
      {Finding::LogCutShort, "a log cut short of the frame its shared memory indexes", Outcome::Refused,
       ReadAs::Refused, [](B b) { return b.indexedBeyond.has_value(); }},
      // Rolled back, it would give the file as it stands (its pages prove it): the file alone is
      // the database, read as such; the opening removes it while it holds the file.
      {Finding::JournalChangingNothing, "a journal whose rollback changes nothing", Outcome::Nothing,
       ReadAs::FileAlone, [](B b) { return b.journalHot && b.journalChangesNothing; }},
      {Finding::JournalBesideLogFile, "a journal beside a file that keeps a log", Outcome::Refused, ReadAs::Refused,
       [](B b) { return b.journalHot && b.head.walMode; }},
      {Finding::JournalOfReleaseBefore, "a journal of a release before's killed run", Outcome::Refused, ReadAs::Refused,
       [](B b) { return b.journalHot && b.note.rollbackOpen; }},
      {Finding::Journal, "a journal", Outcome::Refused, ReadAs::Refused, [](B b) { return b.journalHot; }},
      {Finding::InUse, "open in another program", Outcome::InUse, ReadAs::Through, [](B b) { return b.openElsewhere; }},
      {Finding::OwnLogOfReleaseBefore, "the log of a release before's killed run, the file as it left it", Outcome::Own,
       ReadAs::Through, [](B b) { return Commits(b) && !b.note.current && b.note.logIsNoted && b.note.fileUnchanged; }},
      {Finding::OwnLog, "the log of the program's killed run, the file as noted", Outcome::Own, ReadAs::Through,
       [](B b) { return Commits(b) && b.note.current && b.note.logIsNoted && b.note.fileUnchanged; }},
      {Finding::OwnLogCheckpointBegun, "the log of the program's run killed in its checkpoint", Outcome::Own,
       ReadAs::Through,
       [](B b) { return Commits(b) && ((b.note.logIsNoted && b.note.firstPageNoted) || b.note.checkpointOfLog); }},
      {Finding::OwnLogWrittenIn, "the log the program's last log replaced, written into the file", Outcome::Own,
       ReadAs::Through, [](B b) { return Commits(b) && b.note.logIsBefore && b.note.fileUnchanged; }},
      {Finding::OwnLogBegunOnFile, "a log of the program's beside the file it was begun on (the two put back together)",
       Outcome::Own, ReadAs::Through, [](B b) { return Commits(b) && b.note.logBeganOnFile; }},
      // SQLite itself was writing this log into the file beside it when its program was killed
      // (the file, its log and shared memory moved or copied together since, or not): taking it
      // in ends that, and the file is whole. The log is one the program wrote on the database (a
      // read of the sqlite3 shell killed as it closed), or holds the whole database (a .restore
      // killed as it closed), which needs none of the file's pages.
      {Finding::CheckpointInterrupted,
       "a log another program was killed writing into the file, the file holding part of it", Outcome::Own,
       ReadAs::Through,
       [](B b) {
         return Commits(b) && b.checkpointInterrupted && (b.note.logIsKnown || HoldsWholeDatabase(b.log));
       }},
      {Finding::CheckpointFinished,
       "a checkpoint of the program's killed, its log written into the file whole since (by another program)",
       Outcome::Nothing, ReadAs::Through, [](B b) { return !Commits(b) && b.note.checkpointFinished; }},
      {Finding::CheckpointUnfinished, "a checkpoint of the program's killed, its log no longer beside the file whole",
       Outcome::Refused, ReadAs::Refused, [](B b) { return b.note.checkpointUnfinished; }},
      {Finding::OlderOwnLog, "an older log of the program's on the file, or a copy of its log that holds less",
       Outcome::Refused, ReadAs::FileAlone,
       [](B b) {
         return Commits(b) && b.note.namesFile && (b.note.logIsOlder || b.note.logIsShorter || b.note.logWrittenIn);
       }},
      {Finding::OwnLogFileChanged, "the program's log, the file changed since", Outcome::Refused, ReadAs::Through,
       [](B b) { return Commits(b) && b.note.namesFile && (b.note.logIsNoted || b.note.logIsBefore); }},
      {Finding::OwnLogOfAnotherState,
       "a log of the program's beside a file it was not written on (an older copy put back, another file moved in)",
       Outcome::Refused, ReadAs::FileAlone,
       [](B b) { return Commits(b) && b.note.current && b.note.logIsKnown && !b.note.namesFile; }},
      // Another program wrote the whole database into the log after the program's last run and
      // was killed before it wrote the log into the file (the sqlite3 shell's .restore): taking it
      // in needs none of the file's pages and gives the database that program committed. Its page
      // 1 is the restored copy's, not the file's. The file the program noted, by its identity,
      // whatever it holds now: another program may have written it since (an earlier .restore).
      {Finding::WholeLogOfAnotherProgram,
       "another program's log of the whole database (a restore killed after its commit), on the file the "
       "program noted",
       Outcome::Own, ReadAs::Through,
       [](B b) {
         return Commits(b) && b.note.namesFile && b.head.pageSize != 0 && b.log.pageSize == b.head.pageSize &&
                HoldsWholeDatabase(b.log);
       }},
      {Finding::LogOfAnotherFile, "a log of other pages than the file's", Outcome::Refused, ReadAs::FileAlone,
       [](B b) {
         return Commits(b) && ((b.head.pageSize != 0 && b.log.pageSize != b.head.pageSize) ||
                               (b.log.firstPageStamp && *b.log.firstPageStamp != b.head.userVersion));
       }},
      {Finding::LogOfAnotherProgram, "another program's log on the file as the program left it", Outcome::Refused,
       ReadAs::Through,
       [](B b) { return Commits(b) && b.note.namesFile && (b.note.fileUnchanged || b.note.firstPageNoted); }},
      {Finding::LogBesideReplacedFile, "a log beside a file put in place of the noted one", Outcome::Refused,
       ReadAs::Through, [](B b) { return Commits(b) && b.note.namesPath && !b.note.namesFile; }},
      {Finding::LogUnknown, "a log no note tells of", Outcome::Refused, ReadAs::Through,
       [](B b) { return Commits(b); }},
      {Finding::LogWithoutCommits, "a log without a committed change", Outcome::Nothing, ReadAs::Through,
       [](B b) { return b.log.present; }},
      {Finding::NothingBeside, "nothing beside the file", Outcome::Nothing, ReadAs::Through, [](B) { return true; }},
  };
  return rows;
}

const JudgeRow& Judge(const Beside& beside) {
  for (const JudgeRow& row : JudgeTable())
    if (row.holds(beside)) return row;
  return JudgeTable().back();
}

namespace {

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// The folder at the top of the file's file system, where find looks for its other names.
QString MountOf(const QString& file) {
  QString folder = QFileInfo(file).absolutePath();
  const quint64 device = platform::StampOf(file).identity.device;
  while (folder != QLatin1String("/")) {
    const QString up = QFileInfo(folder).path();
    if (platform::StampOf(up).identity.device != device) break;
    folder = up;
  }
  return folder;
}

// A log with commits is never removed: moved aside it keeps them, should the user's choice prove
// wrong. The shared memory holds none (SQLite builds it anew from the log).
QString RemoveLogText(const QString& file) {
  return QStringLiteral("move %1 aside, keeping it (mv %1 %2), and remove %3, while no program has the database open")
      .arg(Quoted(LogFile(file)), Quoted(LogFile(file) + QStringLiteral(".kept")), Quoted(ShmFile(file)));
}

// Where only the user can tell which remedy applies, the one step that loses nothing whichever
// it is: a copy of the file with everything beside it, together.
QString KeepAllText(const Beside& b) {
  QStringList names{Quoted(b.file)};
  for (const QString& companion : b.companions) names << Quoted(companion);
  if (b.note.present) names << Quoted(NoteFile(b.file));
  return QStringLiteral(
             "First copy the database and everything beside it together, keeping their times, into an empty folder "
             "while no program has the database open (cp -p %1 FOLDER): whichever remedy below you follow, nothing "
             "is lost then.")
      .arg(names.join(QLatin1Char(' ')));
}

QString TakeInLogText(const QString& file) {
  return QStringLiteral("take it in with sqlite3 %1 \"PRAGMA wal_checkpoint\" and open the database again")
      .arg(Quoted(file));
}

// Why a log with changes is not the file's own, and what, followed, keeps every commit and the
// file sound.
struct LogReason {
  QString why;
  QString remedy;
};
LogReason LogReasonOf(const Beside& b, Finding finding) {
  const QString f = b.file;
  switch (finding) {
    case Finding::OwnLogFileChanged:
      return {QStringLiteral(
                  "it is the log of this program's last run on the file, which ended without writing it into the "
                  "file (it was killed, or found the file changed under it), and the file no longer holds what it "
                  "held when that run began the log: another program that had the database open since (the sqlite3 "
                  "shell, a backup) began to write the log into the file and was stopped, or wrote the file, or a "
                  "copy was put over it"),
              QStringLiteral("If no copy was put in place of the database since that run began, %1. If a copy was "
                             "put there, put back the database as it was when that run began (a copy made then, or "
                             "after a kill) and open the database again, which takes the log in; or, to keep the "
                             "copy, %2 (that run's last changes go with the database they belong to).")
                  .arg(TakeInLogText(f), RemoveLogText(f))};
    case Finding::OlderOwnLog:
      if (b.note.logIsShorter)
        return {QStringLiteral("it is an older copy of the log of this program's last run on the file, which holds "
                               "less than that run wrote into the file (or was writing into it when it was "
                               "killed): taking it in would write older pages over newer ones"),
                QStringLiteral("If you kept the log that run left, put it back in place of this one and open the "
                               "database again: the program takes it in. If the file is the one that run wrote (not "
                               "put back from a copy since), it holds every change that run wrote into it: %1, then "
                               "check the database (vardolin-db check). If the file was put back from a copy, put "
                               "back the log that lay beside that copy (or none) in place of this one.")
                    .arg(RemoveLogText(f))};
      if (b.note.logWrittenIn)
        return {QStringLiteral("it is a log of this program's on the file, all of which a run of it wrote into the "
                               "file, and the file changed since (another program wrote it, or a copy was put over "
                               "it)"),
                QStringLiteral("If no copy was put in place of the database since, the file holds all of the log: %1. "
                               "If the file and this log were put back together from a copy made while they lay side "
                               "by side (after a run of this program was killed), the log holds the copy's last "
                               "changes: %2. If the file was put back from a copy made with another log beside it, "
                               "put back that log (or none) in place of this one, and open the database again.")
                    .arg(RemoveLogText(f), TakeInLogText(f))};
      if (b.note.logInFile)
        return {QStringLiteral("it is an older log of this program's on the file, and the file holds every page of "
                               "it as the log has it: it holds no change the file lacks"),
                QStringLiteral("%1.").arg(RemoveLogText(f).left(1).toUpper() + RemoveLogText(f).mid(1))};
      return {QStringLiteral("it is an older log of this program's on the file, and the file does not hold its pages "
                             "as the log has them: the file and the log were put back together from a copy made "
                             "while the log lay beside the file, or the file from a copy made without it, or the log "
                             "was kept aside while later runs wrote the file (its changes and theirs each lack the "
                             "other's)"),
              QStringLiteral("If the file and the log were put back together, %1. If the file was put back from a "
                             "copy made without this log, put back the log that lay beside that copy (or none) in "
                             "place of this one, and open the database again. If the log alone was put back after "
                             "later runs, taking it in would write its pages over theirs: to keep the file as it "
                             "stands, %2 (its changes go; a copy of the file opened with it shows them).")
                  .arg(TakeInLogText(f), RemoveLogText(f))};
    case Finding::OwnLogOfAnotherState:
      return {QStringLiteral("it is a log of this program's on the database (its note %1 names it), and the file "
                             "beside it is not the one that log was written on, nor holds what that file held when "
                             "the log was begun on it: another file was put in place of the database (an older copy "
                             "put back, or a file moved or copied in without the log's own), so taking the log in "
                             "would write its pages over pages it was not written on and damage the file")
                  .arg(Quoted(NoteFile(f))),
              QStringLiteral("To keep the file as it stands, %1 (the log's changes go with it: they belong to the "
                             "file it was written on). If you still have the file that lay beside "
                             "the log when it was left there, put that file back in place of this one instead and open "
                             "the database again: the program takes the log in. Do not take the log in with sqlite3.")
                  .arg(RemoveLogText(f))};
    case Finding::LogOfAnotherFile:
      return {b.head.pageSize != 0 && b.log.pageSize != b.head.pageSize
                  ? QStringLiteral("its pages are of %1 bytes and the file's of %2, so it was written on another "
                                   "database")
                        .arg(b.log.pageSize)
                        .arg(b.head.pageSize)
                  : QStringLiteral("its first page is not the file's first page as it stands, and no note of this "
                                   "program's beside the file tells of it: it was written on another database or on "
                                   "an older copy of this one, or came with the file without the note %1")
                        .arg(Quoted(NoteFile(f))),
              b.head.pageSize != 0 && b.log.pageSize != b.head.pageSize
                  ? QStringLiteral("It holds no change of the file as it stands: %1.").arg(RemoveLogText(f))
              : b.note.present
                  ? QStringLiteral("It holds no change of the file as it stands: %1. If the log came here with "
                                   "another file (the two moved or copied together from a run that was killed), put "
                                   "that file back beside it instead and open the database again.")
                        .arg(RemoveLogText(f))
                  : QStringLiteral("If the file and the log were moved or copied here together from a run of this "
                                   "program that was killed, put its note %1 back beside them and open the database "
                                   "again, or %2. If the log was put beside the file from another database or an "
                                   "older copy, or the file was put in place of the database from a copy (beside the "
                                   "database's log), %3 instead.")
                        .arg(Quoted(NoteFile(f)), TakeInLogText(f), RemoveLogText(f))};
    case Finding::LogOfAnotherProgram:
      return {QStringLiteral("the file is as the run of this program that its note %1 tells of left it, and no run of "
                             "this program that the note knows wrote the log: another program (the sqlite3 shell, or "
                             "a release of this program before this one) wrote into the database after that run and "
                             "ended without writing its log into the file, or the note alone was put here from "
                             "another copy of the database, or the file and its note were put back from a copy "
                             "beside the log of a later run, or the log was put beside the file from another "
                             "database")
                  .arg(Quoted(NoteFile(f))),
              QStringLiteral("If that program was killed, or the note alone was put here from another copy of the "
                             "database (the file and the log are the ones that lay here), the log holds the "
                             "database's last changes: %1. If the file and its note were put back from a copy, or the "
                             "log was put beside the file from another database or an older copy, %2 instead.")
                  .arg(TakeInLogText(f), RemoveLogText(f))};
    case Finding::LogBesideReplacedFile:
      return {QStringLiteral("another file was put in place of the one this program's last run had open (moved or "
                             "copied in under its name), and no run of this program noted the log since"),
              QStringLiteral("If the log came with that file (the two moved or copied together) and the program that "
                             "wrote it was killed, %1. If the file was put beside the old file's log, %2.")
                  .arg(TakeInLogText(f), RemoveLogText(f))};
    default:
      return {QStringLiteral("no run of this program noted a log beside the file since the file last changed (a "
                             "log of another program, of a release of this program before this one, one that came "
                             "with the file, or one of this program's older than its note remembers)"),
              QStringLiteral("If the database's program was killed and no other file was put in place of the "
                             "database since, or the file and the log were put back together from a copy, the log "
                             "holds the database's last changes: %1. If the file alone was put in place of the "
                             "database (beside the old database's log), the log is the old database's: %2.")
                  .arg(TakeInLogText(f), RemoveLogText(f))};
  }
}

// What a hot journal beside the file is, in a user's words.
QString JournalWhy(const Beside& b, Finding finding) {
  if (b.journalChangesNothing)
    return QStringLiteral(
        "each page it would put back is the file's own as it stands, so rolling it back changes nothing (it was left "
        "beside a file that no longer needs it)");
  switch (finding) {
    case Finding::JournalBesideLogFile:
      return QStringLiteral(
          "a program was killed while it wrote the whole database in rollback mode (the sqlite3 shell's .restore, "
          "say, whose copy keeps a write-ahead log), and the journal holds the pages it had not yet put back in place");
    case Finding::JournalOfReleaseBefore:
      return QStringLiteral(
          "a run of a release of this program before this one, which wrote files in rollback mode, was killed while "
          "it wrote the database, and the journal undoes its unfinished change");
    default:
      return QStringLiteral(
          "another program was killed while it wrote the database (this program never writes such a journal), and "
          "the journal undoes its unfinished change");
  }
}

// What keeps every commit: a journal that changes nothing may go; any other is rolled back by
// SQLite, which gives the file back as it was before the unfinished change. Only a copy put in
// place of the database since makes the journal the old file's: it is moved aside, never removed.
QString JournalRemedy(const Beside& b) {
  const QString journal = Quoted(JournalFile(b.file));
  if (b.journalChangesNothing)
    return QStringLiteral("Remove %1 while no program has the database open, or roll it back with sqlite3 %2 \"PRAGMA "
                          "quick_check\", and open the database again.")
        .arg(journal, Quoted(b.file));
  return QStringLiteral(
             "Roll the journal back while no program has the database open: sqlite3 %1 \"PRAGMA quick_check\" (it "
             "gives the file back as it was before that write and keeps every commit), then open the database "
             "again. Do not remove the journal: the file without it is damaged. Only if you put another file in "
             "place of the database yourself (with cp or mv) since that program was killed is the journal the old "
             "file's: then move it aside instead (mv %2 %3).")
      .arg(Quoted(b.file), journal, Quoted(JournalFile(b.file) + QStringLiteral(".old")));
}

QString OtherNamesText(const Beside& b) {
  if (b.mountedAt && b.stamp.links <= 1)
    return QStringLiteral(
               "The database file %1 is mounted at its path from another place (a bind mount): SQLite keeps the log "
               "of a database beside the name it is opened by, so the last changes of a run through its other name "
               "lie where a run through this one does not look, and two runs at once through two names write over "
               "each other's. Open the database through the name it has where it lies (findmnt %1 shows where that "
               "is), or unmount this one while no program has the database open.")
        .arg(Quoted(b.file));
  return QStringLiteral(
             "The database file %1 has %2 names (hard links, as cp -al or a snapshot tool leaves them): SQLite keeps "
             "the log of a database beside the name it is opened by, so the last changes of a run through another "
             "name lie where a run through this one does not look, and two runs at once through two names write "
             "over each other's. Give it one name: list its names with find %3 -xdev -samefile %1, and remove the "
             "others (rm NAME) while no program has the database open; where a -wal file lies beside another of its "
             "names, a run through that name left its last changes there: keep that name, remove the others, and "
             "open the database through it.")
      .arg(Quoted(b.file))
      .arg(b.stamp.links)
      .arg(Quoted(MountOf(b.file)));
}

QString PlantedText(const Beside& b) {
  // What the file holds may be the database's own (a log kept with ln, a folder copied with cp -al)
  // or another file's: a name of its own keeps it either way, and the other names theirs.
  if (b.plantedNames > 1)
    return QStringLiteral(
               "%1, where SQLite keeps a file of the database %2, has %3 names (hard links: a folder copied with "
               "cp -al or a snapshot tool, a name made with ln, or another file's name put there): SQLite would "
               "write into it through every name. It may hold the database's last changes, so do not remove it: "
               "give it a name of its own, keeping what it holds, while no program has the database open (cp -p %1 "
               "%4 && mv %4 %1), and open the database again, which then judges what it holds.")
        .arg(Quoted(b.planted), Quoted(b.file))
        .arg(b.plantedNames)
        .arg(Quoted(b.planted + QStringLiteral(".own")));
  return QStringLiteral(
             "%1 stands where SQLite keeps a file of the database %2 (%3): SQLite opens none through a link or "
             "anything but a file, so it cannot open the database. It holds nothing of the database's: remove it "
             "(rm %3) while no program has the database open.")
      .arg(b.plantedWhat.left(1).toUpper() + b.plantedWhat.mid(1), Quoted(b.file), Quoted(b.planted));
}

// The files that lie beside the file, and that they do.
QString CompanionsLie(const Beside& b) {
  return Quoted(b.companions.join(QStringLiteral("\" and \""))) +
         (b.companions.size() > 1 ? QStringLiteral(" lie") : QStringLiteral(" lies"));
}

QString OtherNameText(const Beside& b) {
  return QStringLiteral(
             "The database file %1 is open in another program through another name (a hard link, or its folder "
             "mounted at another place): that program keeps its log beside that name, where this program does not "
             "look, and a write through this name would go over its changes. Open it once that program has closed "
             "it.")
      .arg(Quoted(b.file));
}

// What a route says of a file it does not open (or check) as it stands: why, and the remedy.
QString NotOpenedText(Route route, const Beside& b, const QString& why, const QString& remedy) {
  if (route == Route::Check) return QStringLiteral("The file is not checked: %1. %2").arg(why, remedy);
  // What happened and what to do first, the why after.
  return QStringLiteral("%1 the database %2, and nothing was changed: it cannot be opened as it stands. %3 Why: %4.")
      .arg(route == Route::Opening ? QStringLiteral("The program did not open")
                                   : QStringLiteral("This command only reads, so it did not open"),
           Quoted(b.file), remedy, why);
}

}  // namespace

QString JudgementText(Route route, const Beside& b, const JudgeRow& row) {
  const QString f = Quoted(b.file);
  switch (row.finding) {
    case Finding::PlantedCompanion:
      return route == Route::ReadNote
                 ? QString()
                 : PlantedText(b) + (route == Route::Check ? QString() : QStringLiteral(" Nothing was changed."));
    case Finding::ForeignCompanion:
      if (route == Route::ReadNote) return QString();
      return QStringLiteral(
                 "%1 beside the database %2 belongs to another user (%3), neither this user nor the database's owner: "
                 "another user may have put it there, in a folder others may write, to have SQLite take it into the "
                 "database, so %4. It may hold the database's last changes (left by a run of that user's, or of the "
                 "database's owner before the database was given to another), so do not remove it: have the "
                 "administrator give it, and every other file beside the database of that user's, the database's "
                 "owner and permissions (chown --reference=%2 %1; chmod --reference=%2 %1) while no program has the "
                 "database open, and open the database again, which then judges what it holds.")
          .arg(Quoted(b.foreign), f, b.foreignOwner,
               route == Route::Check ? QStringLiteral("the file is not checked")
                                     : QStringLiteral("the program did not open it, and nothing was changed"));
    case Finding::CheckpointUnfinished: {
      if (route == Route::ReadNote) return QString();
      const QString why =
          QStringLiteral(
              "this program's last run on it was killed while it wrote its log into the file, and the log it was "
              "writing (%1) %2, and the file does not hold what writing all of that log in gives: it holds part "
              "of that log's pages and is not whole without the rest (or another program wrote all of the log in "
              "and then changed the file)")
              .arg(Quoted(LogFile(b.file)), b.log.present ? QStringLiteral("now holds less than it was writing")
                                                          : QStringLiteral("is no longer beside it"));
      const QString remedy =
          QStringLiteral(
              "Put back the log that run left beside the file, all of it, and open the database again: the program "
              "takes it in. If that log is lost, the changes of that run that it held are lost with it: to keep the "
              "file as it stands, move the note %1 aside and check the file with vardolin-db check before anything "
              "writes it (the program then opens it, whole or not); where the check finds it damaged, put in place of "
              "the database a copy made before that run, which lacks that run's changes and every change made "
              "since.")
              .arg(Quoted(NoteFile(b.file)));
      return NotOpenedText(route, b, why, remedy);
    }
    case Finding::NoteInTheWay:
      if (route != Route::Opening) return QString();
      return QStringLiteral(
                 "%1 stands where the program keeps its note of the log of the database %2 (%3), which it writes "
                 "before each write of the database, so the program did not open it, and nothing was changed. It "
                 "holds nothing of the database's: remove it (rm -r %3) while no program has the database open.")
          .arg(QFileInfo(NoteFile(b.file)).isDir() ? QStringLiteral("A folder")
                                                   : QStringLiteral("Something other than a file"),
               f, Quoted(NoteFile(b.file)));
    case Finding::OtherNames:
      return route == Route::ReadNote
                 ? QString()
                 : OtherNamesText(b) + (route == Route::Check ? QString() : QStringLiteral(" Nothing was changed."));
    case Finding::OpenThroughOtherName:
      return route == Route::ReadNote ? QString() : OtherNameText(b) + QStringLiteral(" Nothing was changed.");
    case Finding::LogDamaged: {
      if (route == Route::ReadNote) return QString();
      const QString wal = Quoted(LogFile(b.file));
      const QString why =
          QStringLiteral(
              "its write-ahead log %1 holds committed changes past a damaged frame (frame %2 fails its checksum, and "
              "whole frames that commit follow it): SQLite reads a log only to its first damaged frame, so it would "
              "drop those changes and remove the log, the only copy of them")
              .arg(wal)
              .arg(b.log.damagedFrame);
      const QString remedy =
          QStringLiteral(
              "Keep a copy of the log first (cp -p %1 FOLDER). If you have a copy of the database and its log made "
              "before the damage, put it back instead. To go on with the changes before the damaged frame, take the "
              "log in with sqlite3 %2 \"PRAGMA wal_checkpoint\" and open the database again; the changes past it "
              "are then lost but for the copy of the log you kept.")
              .arg(wal, f);
      return NotOpenedText(route, b, why, remedy);
    }
    case Finding::LogCutShort: {
      if (route == Route::ReadNote) return QString();
      const QString why =
          QStringLiteral(
              "its write-ahead log %1 holds %2 committed frames, and the shared memory %3 that the run which wrote it "
              "left beside it indexes %4: the log was cut short since (a move or copy of it cut off part-way), and "
              "the changes past its end are not in it. SQLite would take in what is left and drop the rest")
              .arg(Quoted(LogFile(b.file)))
              .arg(b.log.End() ? b.log.End()->frame : 0)
              .arg(Quoted(ShmFile(b.file)))
              .arg(b.indexedBeyond->frame);
      const QString remedy =
          QStringLiteral(
              "Put all of the log back at its name (finish the move or copy) while no program has the database open, "
              "and open the database again: the program takes it in. If the rest of it is lost (the machine lost "
              "power as the run wrote, or the whole log is gone), the changes past its end are lost with it: to go on "
              "with what it holds, remove %1 and open the database again.")
              .arg(Quoted(ShmFile(b.file)));
      return NotOpenedText(route, b, why, remedy);
    }
    case Finding::JournalAtLogName:
    case Finding::LogAtJournalName: {
      if (route == Route::ReadNote) return QString();
      const bool journalThere = row.finding == Finding::JournalAtLogName;
      const QString at = Quoted(journalThere ? LogFile(b.file) : JournalFile(b.file));
      const QString named = Quoted(journalThere ? JournalFile(b.file) : LogFile(b.file));
      const QString why =
          journalThere
              ? QStringLiteral(
                    "%1, where SQLite keeps the database's write-ahead log, is a rollback journal (its header is a "
                    "journal's): a journal renamed, whose program was killed while it wrote the database. SQLite "
                    "would take it for an empty log and remove it, and the unfinished change the journal undoes "
                    "would stay in the file for good")
                    .arg(at)
              : QStringLiteral(
                    "%1, where SQLite keeps the database's rollback journal, is a write-ahead log with committed "
                    "changes (its header and frames are a log's): a log renamed. SQLite would take it for a journal "
                    "that undoes nothing and remove it, and the changes it holds would be lost")
                    .arg(at);
      const QString remedy =
          QStringLiteral(
              "Give it back its name while no program has the database open (mv %1 %2) and open the database again: "
              "the program then judges it as the %3 it is. If %2 lies there too, move %1 out of the folder instead "
              "(keep it) and open the database again.")
              .arg(at, named, journalThere ? QStringLiteral("journal") : QStringLiteral("log"));
      if (route == Route::Check)
        return QStringLiteral("%1 lies beside the file, so it is not checked: %2. %3").arg(at, why, remedy);
      return NotOpenedText(route, b, why, remedy);
    }
    case Finding::JournalChangingNothing:
    case Finding::JournalBesideLogFile:
    case Finding::JournalOfReleaseBefore:
    case Finding::Journal: {
      if (route == Route::ReadNote) return QString();
      const QString journal = Quoted(JournalFile(b.file));
      if (route == Route::Check)
        return QStringLiteral("%1 lies beside the file, so it is not checked: a rollback journal, which SQLite rolls "
                              "back into the file as it opens it. %2 Why: %3.")
            .arg(journal, JournalRemedy(b), JournalWhy(b, row.finding));
      return QStringLiteral("%1 the database %2, and nothing was changed: a rollback journal %3 lies beside it, which "
                            "SQLite rolls back into the file as it opens it. %4 Why: %5.")
          .arg(route == Route::Opening ? QStringLiteral("The program did not open")
                                       : QStringLiteral("This command only reads, so it did not open"),
               f, journal, JournalRemedy(b), JournalWhy(b, row.finding));
    }
    case Finding::WholeLogOfAnotherProgram:
      if (route == Route::ReadNote)
        return QStringLiteral(
            "It is a log of another program's (the sqlite3 shell's .restore, say) that holds the whole database, "
            "written after this program's last run and not yet written into the file (that program was killed): "
            "the program writes it into the file when it opens the database.");
      if (route == Route::Check)
        return QStringLiteral(
                   "%1 lies beside the file, so it is not checked: another program (the sqlite3 shell's .restore, "
                   "say) wrote the whole database into it and was killed before it wrote it into the file, and it "
                   "holds that program's committed change, which the file alone lacks. Check a copy that takes it "
                   "in, made with sqlite3 %2 \".backup COPY\", or open the database once with the program first, "
                   "which writes the log into the file.")
            .arg(Quoted(LogFile(b.file)), f);
      return QString();
    case Finding::CheckpointInterrupted:
      if (route == Route::ReadNote)
        return QStringLiteral(
            "A program was killed while it wrote this log into the file (the sqlite3 shell as it closed the "
            "database after a read or a .restore, say): the file holds part of it, and what is shown includes all "
            "of it. The program writes the rest of it into the file when it opens the database.");
      if (route == Route::Check)
        return QStringLiteral(
                   "%1 lies beside the file, so it is not checked: a program was killed while it wrote this log into "
                   "the file (the sqlite3 shell as it closed the database after a read or a .restore, say), so the "
                   "file alone holds part of the log and is not whole without the rest. Do not remove the log. Open "
                   "the database once with the program, which writes the rest of the log into the file, or check a "
                   "copy that takes it in, made with sqlite3 %2 \".backup COPY\".")
            .arg(Quoted(LogFile(b.file)), f);
      return QString();
    case Finding::OwnLog:
    case Finding::OwnLogCheckpointBegun:
    case Finding::OwnLogWrittenIn:
    case Finding::OwnLogBegunOnFile:
    case Finding::OwnLogOfReleaseBefore:
      if (route == Route::ReadNote)
        return QStringLiteral(
            "It is the log of this program's last run on the file, which ended before it wrote the log into the "
            "file (it was killed, or another program held the database open as it ended): the program writes it "
            "into the file when it opens the database.");
      if (route == Route::Check)
        return QStringLiteral(
                   "%1 lies beside the file, so it is not checked: it is the log of this program's last run on the "
                   "file, which ended before it wrote the log into the file (it was killed, or another program held "
                   "the database open as it ended), and holds that run's last changes, which the file alone lacks. "
                   "Check a "
                   "copy that takes them in, made with sqlite3 %2 \".backup COPY\", or open the database once with "
                   "the program first, which writes the log into the file.")
            .arg(Quoted(LogFile(b.file)), f);
      return QString();
    case Finding::OwnLogFileChanged:
    case Finding::OlderOwnLog:
    case Finding::OwnLogOfAnotherState:
    case Finding::LogOfAnotherFile:
    case Finding::LogOfAnotherProgram:
    case Finding::LogBesideReplacedFile:
    case Finding::LogUnknown: {
      LogReason reason = LogReasonOf(b, row.finding);
      reason.remedy = KeepAllText(b) + QLatin1Char(' ') + reason.remedy;
      if (route == Route::ReadNote)
        return QStringLiteral(
                   "The program does not open the database while it lies there, as it cannot tell that the log is "
                   "the file's own: %1. %2")
            .arg(reason.why, reason.remedy);
      if (route == Route::Check)
        return QStringLiteral(
                   "%1 lies beside the file, so it is not checked: the program cannot tell that the log is the "
                   "file's own: %2. Do not copy the database with sqlite3 .backup while it lies there (the copy would "
                   "take the log in). %3")
            .arg(Quoted(LogFile(b.file)), reason.why, reason.remedy);
      if (route == Route::Read) return QString();
      return QStringLiteral(
                 "The program did not open the database %1, and nothing was changed: a write-ahead log lies beside it "
                 "(%2, %3 bytes) that the program cannot tell is the file's own, and opening the database would "
                 "write it into the file. %4 Why: %5.")
          .arg(f, Quoted(LogFile(b.file)))
          .arg(b.log.bytes)
          .arg(reason.remedy, reason.why);
    }
    case Finding::InUse:
      if (route != Route::Check) return QString();
      return QStringLiteral(
                 "%1 beside the file, so it is not checked: a program has the database open and keeps its last "
                 "changes there, which the file alone lacks. Check a copy that takes them in, made with sqlite3 %2 "
                 "\".backup COPY\".")
          .arg(CompanionsLie(b), f);
    case Finding::CheckpointFinished:
    case Finding::LogWithoutCommits:
    case Finding::NothingBeside: {
      if (route != Route::Check || b.companions.isEmpty()) return QString();
      if (b.logGoneMidCheckpoint)
        return QStringLiteral(
                   "%1 lies beside the file, so it is not checked: it records that a program was killed while it "
                   "wrote its write-ahead log into the file, and that log (%2) is no longer beside it (removed or "
                   "moved by hand since), so the file holds part of the log's changes and is not whole without the "
                   "rest. Put the log back, all of it, while no program has the database open, and open the "
                   "database once with the program (or take it in with sqlite3 %3 \"PRAGMA wal_checkpoint\"); keep "
                   "%1 until then. If the log is lost, so are the changes it held: put in place of the database a "
                   "copy made before that program's run.")
            .arg(Quoted(ShmFile(b.file)), Quoted(LogFile(b.file)), f);
      const bool several = b.companions.size() > 1;
      return QStringLiteral(
                 "%1 beside the file, so it is not checked: %2 no committed change that SQLite would write into the "
                 "file (a program that had the database open ended without removing %3). Remove %3 while no program "
                 "has the database open, and check the file again.")
          .arg(CompanionsLie(b), several ? QStringLiteral("they hold") : QStringLiteral("it holds"),
               several ? QStringLiteral("them") : QStringLiteral("it"));
    }
  }
  return QString();
}

}  // namespace daxLayer::sqlitelog
