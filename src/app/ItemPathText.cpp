/*
 * Builds path texts and takes them apart by counting bars. Two bars mark a bare key text, three
 * bars without a root mark a stored path, and a rooted text is split at its first bar. KeyTextOf
 * makes that split for ParseKey, NameTheSameItem and FollowItem, and MakeStoredPath puts a name
 * back in front. The counts work because MakeStoredPath blanks any bar inside the name first.
 */
#include "app/ItemPathText.h"

#include "util/ObjectKey.h"

namespace itempath {

namespace {

bool IsReserved(QChar c) {
  switch (c.unicode()) {
    case '*':
    case '\\':
    case '/':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    case ':':
      return true;
    default:
      return false;
  }
}

QString ReplaceReserved(QString name, QChar with) {
  for (QChar& c : name)
    if (IsReserved(c)) c = with;
  return name;
}

}  // namespace

QString BlankReservedCharacters(const QString& name) { return ReplaceReserved(name, QLatin1Char(' ')); }

QString GetValidFileName(const QString& name) { return ReplaceReserved(name, QLatin1Char('_')); }

QString KeyPathText(const ObjectKey& key, const QString& extension) {
  const QString text = key.ToString();
  if (extension.isEmpty() || text.endsWith(extension, Qt::CaseInsensitive)) return text;
  return text + extension;
}

QString DiskPathText(const QString& filePath, const ObjectKey& key, bool isNew, const QString& extension) {
  return filePath + QLatin1Char('|') + key.ToString() +
         (isNew ? QStringLiteral(" NEW FROM DISK") : QStringLiteral(" FROM DISK")) + extension;
}

QString MakeStoredPath(const QString& itemName, const QString& text) {
  // A stored path already has three bars and comes back unchanged, so a second call does not add a
  // second name.
  if (text.count(QLatin1Char('|')) != 2) return text;
  return BlankReservedCharacters(itemName) + QLatin1Char('|') + text;
}

bool HasRoot(const QString& text) {
  if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\'))) return true;
  // Only ASCII letters count as a drive, and "C:" alone is enough.
  return text.size() >= 2 && text[0].isLetter() && text[0].unicode() < 128 && text[1] == QLatin1Char(':');
}

// The root test is needed because "/data/pie.tqx|2000123|-1|2 FROM DISK.rec" has three bars as
// well.
bool IsStoredPath(const QString& text) { return !HasRoot(text) && text.count(QLatin1Char('|')) == 3; }

bool NameTheSameItem(const QString& a, const QString& b) {
  return IsStoredPath(a) && IsStoredPath(b) && KeyTextOf(a).compare(KeyTextOf(b), Qt::CaseInsensitive) == 0;
}

QString FollowItem(const QString& path, const QString& itemName, const ObjectKey& key) {
  if (!IsStoredPath(path)) return path;
  QString keyText = KeyTextOf(path);
  ObjectKey stored;
  // The yield key is not compared: with the key 5, yield 7, type 2, the path "Pie|5|-1|2.rec"
  // keeps its own "5|-1|2.rec".
  if (!stored.FromString(keyText) || stored.GetKey() != key.GetKey() || stored.GetType() != key.GetType()) {
    // The extension follows the key's last field: "2000123|-1|2.rec" keeps ".rec".
    const qsizetype dot = keyText.lastIndexOf(QLatin1Char('.'));
    keyText = KeyPathText(key, dot > keyText.lastIndexOf(QLatin1Char('|')) ? keyText.mid(dot) : QString());
  }
  return MakeStoredPath(itemName, keyText);
}

QString KeyTextOf(const QString& path) {
  // A stored path puts the item's name in front of the key's three fields.
  if (!HasRoot(path) && path.count(QLatin1Char('|')) < 3) return path;
  const qsizetype bar = path.indexOf(QLatin1Char('|'));
  // A rooted text without a bar is a plain file path and gives an empty key text.
  return bar < 0 ? QString() : path.mid(bar + 1);
}

bool ParseKey(const QString& path, ObjectKey& key) { return key.FromString(KeyTextOf(path)); }

int GetDiskFileFlags(const QString& text) {
  QString rest = text;
  // "2 FROM DISK.rec" is cut to "2 FROM DISK" before the endings are tested; a longer extension
  // stays and hides them.
  if (rest.size() >= 4 && rest[rest.size() - 4] == QLatin1Char('.')) rest.chop(4);
  int flags = 0;
  if (rest.endsWith(QLatin1String(" FROM DISK"))) flags |= kFromDisk;
  if (rest.endsWith(QLatin1String(" NEW FROM DISK"))) flags |= kNewFromDisk;
  return flags;
}

int ItemTypeOfPath(const QString& path) {
  ObjectKey key;
  // Without a bar KeyTextOf would return the whole text, and a file name could then be read as a
  // key.
  if (!path.contains(QLatin1Char('|')) || !ParseKey(path, key)) return 0;
  return key.GetType();
}

QString RecentDisplayName(const QString& path) {
  QString name = path.section(QLatin1Char('|'), 0, 0);
  const qsizetype backslash = name.indexOf(QLatin1Char('\\'));
  if (backslash >= 0) name = name.mid(backslash + 1);
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) name = name.mid(slash + 1);
  return name;
}

}  // namespace itempath
