#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <cerrno>
#include <ctime>
#include <list>
#include <memory>
#include <optional>

#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"
#include "platform/TextCodec.h"

namespace platform {
namespace {

// Settings files hold a few kilobytes.
constexpr qint64 kMaxIniBytes = 4 * 1024 * 1024;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString TrimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.mid(b, e - b).toString();
}

// The lines of a file: what each says, and the bytes it had, so that a line the write does
// not touch goes back as it came. Line ends are CR LF, LF or a lone CR.
struct Lines {
  QStringList text;
  QList<std::optional<QByteArray>> raw;  // per line, none once changed; empty for a UTF-16 file, written whole
  bool utf16 = false;
  bool bigEndian = false;
  bool mark = false;  // a UTF-16 file's byte-order mark, written back when it had one
  // The file is there but was not read (a folder, FIFO or device, too large, not readable):
  // it reads as empty, and is never replaced by a write.
  bool unread = false;
  QString unreadWhy;
};

// keepBytes: keep each line's bytes too, which only a write needs.
Lines ReadLines(const QString& path, bool keepBytes = true) {
  Lines out;
  if (path.isEmpty()) return out;
  // Only a regular file, and no more of it than the bound: a FIFO would hold up the program's
  // start for ever, and /dev/zero never ends.
  QByteArray bytes;
  QString why;
  bool missing = false;
  if (!ReadRegularFile(path, kMaxIniBytes, bytes, why, &missing)) {
    // Something there that the open could not read (a link to nothing among them) is no
    // missing file.
    out.unread = !missing;
    if (out.unread) out.unreadWhy = why;
    return out;
  }
  // UTF-16 is read in its order, with its byte-order mark or without one (an editor's "Unicode"
  // without a mark): read byte by byte, its NULs would hide every section and key.
  if (const Utf16Order order = Utf16OrderOf(bytes); order != Utf16Order::None) {
    out.utf16 = true;
    out.bigEndian = order == Utf16Order::BigEndian;
    out.mark = HasUtf16Bom(bytes);
    QStringDecoder decoder(out.bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.mid(out.mark ? 2 : 0));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.text = text.split(QLatin1Char('\n'));
    if (!out.text.isEmpty() && out.text.last().isEmpty()) out.text.removeLast();
    for (QString& line : out.text)
      if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
  } else {
    // Each line is decoded on its own (UTF-8, else Windows-1252), so one stray byte does not
    // change how the rest of the file reads; a byte-order mark at a line's start (two files
    // joined together) is no part of the line.
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
      qsizetype end = start;
      while (end < n && bytes[end] != '\n' && bytes[end] != '\r') ++end;
      const QByteArray raw = QByteArray::fromRawData(bytes.constData() + start, end - start);
      if (keepBytes) out.raw << QByteArray(raw.constData(), raw.size());
      out.text << DecodeText(raw);
      if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
      start = end + 1;
    }
  }
  // What no settings file holds: read as the rest of it, a NUL would end a value where the
  // system's calls end it, and a file whose text stands in no section gives every key its
  // default, and with it another database than the one it names. Neither reads as a file.
  for (qsizetype i = 0; i < out.text.size(); ++i) {
    if (!out.text[i].contains(QChar(0))) continue;
    out = Lines();
    out.unread = true;
    out.unreadWhy = QStringLiteral("its line %1 holds a NUL character, which no settings file holds").arg(i + 1);
    return out;
  }
  bool text = false, section = false;
  for (const QString& line : out.text) {
    const QString trimmed = TrimBlanks(line);
    if (trimmed.startsWith(QLatin1Char('['))) section = true;
    if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';'))) text = true;
  }
  if (text && !section) {
    out = Lines();
    out.unread = true;
    out.unreadWhy = QStringLiteral("it holds text but no [section] line, so none of its settings would be read");
  }
  return out;
}

// The file's bytes: lines with CR LF, untouched lines as they were read.
QByteArray Encode(const Lines& lines) {
  QByteArray bytes;
  if (lines.utf16) {
    QString text;
    for (const QString& line : lines.text) text += line + QStringLiteral("\r\n");
    QStringEncoder encoder(lines.bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                           lines.mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
  }
  for (qsizetype i = 0; i < lines.text.size(); ++i) {
    bytes += i < lines.raw.size() && lines.raw[i] ? *lines.raw[i] : lines.text[i].toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

// A folder of this user's own for the lock files: "vardolin" in the runtime folder
// ($XDG_RUNTIME_DIR), else "vardolin-<uid>" in the temporary folder. Made when missing with
// access for the user alone, and taken only when it is a real folder of this user that nobody
// else can write (so no one else can hold or replace a lock file there). Empty when none is.
QString LockFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QString folder = !runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir()
                             ? QFile::decodeName(runtime) + QStringLiteral("/vardolin")
                             : QDir::tempPath() + QStringLiteral("/vardolin-%1").arg(::geteuid());
  const QByteArray name = QFile::encodeName(folder);
  ::mkdir(name.constData(), 0700);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return QString();
  return folder;
}

// The lock file of an INI file. Writers of one file must meet at one lock, so its name comes
// from the file's full path; it lives in the user's lock folder, so that no companion file
// stands beside the settings. Without that folder it is the companion "<file>.lock".
QString LockPath(const QString& path) {
  const QString folder = LockFolder();
  if (folder.isEmpty()) return path + QStringLiteral(".lock");
  const QFileInfo info(path);
  const QString canonicalFolder = QFileInfo(info.absolutePath()).canonicalFilePath();
  const QString full =
      (canonicalFolder.isEmpty() ? info.absolutePath() : canonicalFolder) + QLatin1Char('/') + info.fileName();
  const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
  return folder + QLatin1Char('/') + info.fileName() + QLatin1Char('-') + QString::fromLatin1(hash) +
         QStringLiteral(".lock");
}

// An advisory lock held while a writer reads, changes and replaces the file, so that two
// writers (in two processes or two threads) never lose each other's keys. The lock file stays
// after use: removing it while another writer waits on it would let a third one take a new
// file's lock at the same time.
class WriteLock {
 public:
  explicit WriteLock(const QString& path) {
    m_fd = ::open(QFile::encodeName(LockPath(path)).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) return;
    // A writer holds the lock for one small file's replacement; give up after ten seconds.
    for (int i = 0; i < 1000; ++i) {
      if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_locked = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      ::usleep(10000);
    }
  }
  ~WriteLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  bool Locked() const { return m_locked; }

 private:
  int m_fd = -1;
  bool m_locked = false;
};

// The name of a "[section]" line, or a null text when the line is none.
QString SectionOf(const QString& line) {
  QString t = TrimBlanks(line);
  if (!t.startsWith(QLatin1Char('['))) return QString();
  qsizetype close = t.indexOf(QLatin1Char(']'));
  if (close < 0) close = t.size();
  QString name = TrimBlanks(QStringView(t).mid(1, close - 1));
  return name.isNull() ? QStringLiteral("") : name;
}

// Key and value of a "key=value" line; false for any other line (comments start with ';').
bool KeyValueOf(const QString& line, QString& key, QString& value) {
  qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return false;
  key = TrimBlanks(QStringView(line).left(eq));
  if (key.startsWith(QLatin1Char(';'))) return false;
  value = TrimBlanks(QStringView(line).mid(eq + 1));
  return true;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header line of the section, or -1.
qsizetype FindSection(const QStringList& lines, const QString& section) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString name = SectionOf(lines[i]);
    if (!name.isNull() && SameName(name, section)) return i;
  }
  return -1;
}

// Index of the line after the section's last line (the next header or the end).
qsizetype SectionEnd(const QStringList& lines, qsizetype header) {
  qsizetype i = header + 1;
  while (i < lines.size() && SectionOf(lines[i]).isNull()) ++i;
  return i;
}

// A name as the reads compare it: each character simply case-folded, as a comparison without
// regard to case folds them, so that two names compare equal exactly when their keys are equal.
QString FoldedName(const QString& name) {
  // Plain ASCII, as nearly every name is, folds to its lower case without the Unicode tables.
  QString folded = name;
  for (QChar& c : folded) {
    const char16_t u = c.unicode();
    if (u >= 0x80) return name.toCaseFolded();
    if (u >= u'A' && u <= u'Z') c = QChar(static_cast<char16_t>(u + (u'a' - u'A')));
  }
  return folded;
}

// What the reads of a file find in it: its lines, where each section of a name first stands, and
// for the sections read so far the value of each key (the first of two keys of the same name),
// by folded names. A section is indexed when it is first read: a large file's other sections
// cost one look at each line.
class Values {
 public:
  Values() = default;
  explicit Values(Lines file) : m_lines(std::move(file.text)), m_unread(file.unread), m_unreadWhy(file.unreadWhy) {
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
      if (!IsHeader(m_lines[i])) continue;
      m_headers << i;
      const QString folded = FoldedName(SectionOf(m_lines[i]));
      if (!m_firstHeader.contains(folded)) m_firstHeader.insert(folded, m_headers.size() - 1);
    }
  }

  bool Unread() const { return m_unread; }
  const QString& UnreadWhy() const { return m_unreadWhy; }

  // The value of the key; none when the section or the key is not there.
  std::optional<QString> Find(const QString& section, const QString& key) const {
    const auto header = m_firstHeader.constFind(FoldedName(section));
    if (header == m_firstHeader.constEnd()) return std::nullopt;
    const QMutexLocker lock(&m_mutex);
    auto keys = m_keys.find(*header);
    if (keys == m_keys.end()) keys = m_keys.insert(*header, KeysOf(*header));
    const auto value = keys->constFind(FoldedName(key));
    if (value == keys->constEnd()) return std::nullopt;
    return *value;
  }

  // When the file has no section of the name: the first line (from 0) that sets one of the keys
  // in another section, with that section's name; -1 when none does or the section is there.
  qsizetype KeyElsewhere(const QString& section, const QStringList& keys, QString& where) const {
    if (m_firstHeader.contains(FoldedName(section))) return -1;
    QSet<QString> folded;
    for (const QString& key : keys) folded.insert(FoldedName(key));
    for (qsizetype h = 0; h < m_headers.size(); ++h) {
      const qsizetype end = h + 1 < m_headers.size() ? m_headers[h + 1] : m_lines.size();
      for (qsizetype i = m_headers[h] + 1; i < end; ++i) {
        QString key, value;
        if (!KeyValueOf(m_lines[i], key, value) || !folded.contains(FoldedName(key))) continue;
        where = SectionOf(m_lines[m_headers[h]]);
        return i;
      }
    }
    return -1;
  }

 private:
  // Whether the line could be a "[section]" line: its first character after blanks is '['.
  static bool IsHeader(const QString& line) {
    for (const QChar c : line) {
      if (!IsBlank(c)) return c == QLatin1Char('[');
    }
    return false;
  }

  QHash<QString, QString> KeysOf(qsizetype header) const {
    QHash<QString, QString> keys;
    const qsizetype begin = m_headers[header] + 1;
    const qsizetype end = header + 1 < m_headers.size() ? m_headers[header + 1] : m_lines.size();
    for (qsizetype i = begin; i < end; ++i) {
      QString key, value;
      if (!KeyValueOf(m_lines[i], key, value)) continue;
      const QString folded = FoldedName(key);
      if (!keys.contains(folded)) keys.insert(folded, value);
    }
    return keys;
  }

  QStringList m_lines;
  bool m_unread = false;
  QString m_unreadWhy;
  QList<qsizetype> m_headers;               // the line of every header, in order
  QHash<QString, qsizetype> m_firstHeader;  // folded section name -> its first header in m_headers
  mutable QMutex m_mutex;
  mutable QHash<qsizetype, QHash<QString, QString>> m_keys;  // by header, once read
};

// What tells a file's contents apart without reading them: its identity, size and times.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// The stamp of the regular file at path (a link followed); none for anything else, and then
// nothing says whether no entry at all stands there (as the read would find it missing). One
// question of the system for a file or for nothing, which is what most reads meet.
std::optional<Stamp> StampOf(const QString& path, bool& nothing) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  nothing = false;
  if (::lstat(name.constData(), &info) != 0) {
    nothing = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// Whether the file changed so lately that it may change again without its stamp moving on: a
// file's times advance in steps of the kernel's clock tick, or of whole seconds (two on some
// file systems) where the file system keeps no fraction. Its reading is not kept then. Every
// change sets the status-change time to the time of the change (a write, and equally a program
// setting the modification time back), so that time alone tells.
bool RecentlyChanged(const Stamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const qint64 window = stamp.changed.tv_nsec == 0 ? qint64(3) * 1000 * 1000 * 1000 : qint64(100) * 1000 * 1000;
  const qint64 age =
      (qint64(now.tv_sec) - stamp.changed.tv_sec) * 1000 * 1000 * 1000 + (now.tv_nsec - stamp.changed.tv_nsec);
  return age < window;
}

// The files read lately, each with its stamp: a run reads the settings files some forty times,
// and a file near the size bound took a second or more to read and split each time. A read
// whose file still has its stamp takes what the last read found; the program's own writes drop
// the file's entry, and a change made by anyone else changes the stamp, so every read still
// sees the file as it is.
class ReadFiles {
 public:
  std::shared_ptr<const Values> Read(const QString& path) {
    bool nothing = false;
    const std::optional<Stamp> before = StampOf(path, nothing);
    // No file: the defaults, without opening what is not there.
    if (nothing) return m_none;
    if (before) {
      const QMutexLocker lock(&m_mutex);
      for (const Entry& entry : m_entries)
        if (entry.path == path && entry.stamp == *before) return entry.values;
    }
    std::shared_ptr<const Values> values = std::make_shared<const Values>(ReadLines(path, false));
    // Kept only when the file did not change while it was read.
    if (before && !values->Unread() && !RecentlyChanged(*before) && StampOf(path, nothing) == before) {
      const QMutexLocker lock(&m_mutex);
      m_entries.remove_if([&](const Entry& entry) { return entry.path == path; });
      m_entries.push_front({path, *before, values});
      if (m_entries.size() > kKept) m_entries.pop_back();
    }
    return values;
  }

  void Forget(const QString& path) {
    const QMutexLocker lock(&m_mutex);
    m_entries.remove_if([&](const Entry& entry) { return entry.path == path; });
  }

 private:
  // The per-user and shared settings, the help's topics and a few more.
  static constexpr size_t kKept = 8;
  struct Entry {
    QString path;
    Stamp stamp;
    std::shared_ptr<const Values> values;
  };
  const std::shared_ptr<const Values> m_none = std::make_shared<const Values>();
  QMutex m_mutex;
  std::list<Entry> m_entries;
};

ReadFiles& Files() {
  static ReadFiles files;
  return files;
}

}  // namespace

QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& defaultValue,
                          int bufferSize) {
  const int keep = bufferSize > 0 ? bufferSize - 1 : 0;
  if (path.isEmpty()) return defaultValue.left(keep);
  const std::optional<QString> value = Files().Read(path)->Find(TrimBlanks(section), TrimBlanks(key));
  return value.value_or(defaultValue).left(keep);
}

int ProfileKeyElsewhere(const QString& path, const QString& section, const QStringList& keys, QString& where) {
  if (path.isEmpty()) return 0;
  return static_cast<int>(Files().Read(path)->KeyElsewhere(TrimBlanks(section), keys, where) + 1);
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value) {
  auto hasBreak = [](const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
  const QString sectionName = TrimBlanks(section), keyName = TrimBlanks(key);
  if (path.isEmpty() || sectionName.isEmpty() || keyName.isEmpty() || hasBreak(section) || hasBreak(key) ||
      hasBreak(value) || sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('=')) ||
      keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('[')))
    return false;

  WriteLock lock(path);
  if (!lock.Locked()) return false;
  // The write changes the file, or may have: no read takes what it found before.
  const auto forget = qScopeGuard([&path] { Files().Forget(path); });
  Lines file = ReadLines(path);
  if (file.unread) return false;
  QStringList& lines = file.text;
  auto replace = [&](qsizetype at, const QString& line) {
    lines[at] = line;
    if (at < file.raw.size()) file.raw[at].reset();
  };
  auto insert = [&](qsizetype at, const QString& line) {
    lines.insert(at, line);
    if (!file.utf16) file.raw.insert(at, std::nullopt);
  };
  const QString entry = keyName + QLatin1Char('=') + value;
  qsizetype header = FindSection(lines, sectionName);
  if (header < 0) {
    if (!lines.isEmpty() && !TrimBlanks(lines.last()).isEmpty()) insert(lines.size(), QString());
    insert(lines.size(), QLatin1Char('[') + sectionName + QLatin1Char(']'));
    insert(lines.size(), entry);
  } else {
    qsizetype end = SectionEnd(lines, header);
    qsizetype found = -1;
    for (qsizetype i = header + 1; i < end && found < 0; ++i) {
      QString k, v;
      if (KeyValueOf(lines[i], k, v) && SameName(k, keyName)) found = i;
    }
    if (found >= 0) {
      // The key keeps the spelling it has in the file.
      QString k, v;
      KeyValueOf(lines[found], k, v);
      replace(found, k + QLatin1Char('=') + value);
    } else {
      qsizetype at = end;
      while (at > header + 1 && TrimBlanks(lines[at - 1]).isEmpty()) --at;  // before trailing blank lines
      insert(at, entry);
    }
  }

  const QByteArray bytes = Encode(file);
  // Replaced where the path leads without another user's link on the way (WritePath.h), in the
  // folder that walk holds. A settings file is the user's alone, and read only while it is (a
  // file others may write is refused): one made here is so whatever the umask, or a loose umask
  // (002) would make the program refuse at its next start the file it wrote itself.
  QString why;
  return WriteWholeFile(path, bytes, why, 0600);
}

bool IsProfileFileRead(const QString& path, QString& why) {
  if (path.isEmpty()) return true;
  const std::shared_ptr<const Values> values = Files().Read(path);
  if (values->Unread()) why = values->UnreadWhy();
  return !values->Unread();
}

}  // namespace platform
