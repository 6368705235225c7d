/*
 * Keeps a bounded list of paths, newest first, and makes their menu texts. Add enforces the rules
 * of the list, and SetFiles fills it through Add so that stored lists obey them too. MenuText
 * shortens a path with DisplayName and then escapes it for the menu.
 */
#include "shell/RecentFileList.h"

#include <QDir>

#include "app/ItemPathText.h"

namespace {
// Used for comparing only, since the list stores paths as given: "a\b\..\c" compares as "a/c".
QString Normalised(const QString& path) {
  return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
}  // namespace

void RecentFileList::SetFiles(const QStringList& files) {
  m_files.clear();
  // Add puts each path on top, so going backwards leaves the first file first, and when there are
  // too many the later ones drop out.
  for (auto it = files.crbegin(); it != files.crend(); ++it)
    if (!it->isEmpty()) Add(*it);
}

void RecentFileList::Add(const QString& path) {
  if (path.isEmpty() || m_size <= 0) return;
  const QString key = Normalised(path);
  m_files.removeIf(
      [&](const QString& each) { return Normalised(each) == key || itempath::NameTheSameItem(each, path); });
  m_files.prepend(path);
  while (m_files.size() > m_size) m_files.removeLast();
}

bool RecentFileList::Rename(const QString& path) {
  bool renamed = false;
  for (QString& each : m_files) {
    // An entry that already equals the path is passed over, so true means that an entry really
    // changed.
    if (each == path || !itempath::NameTheSameItem(each, path)) continue;
    each = path;
    renamed = true;
  }
  return renamed;
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && index < m_files.size()) m_files.removeAt(index);
}

QString RecentFileList::DisplayName(const QString& path, int length) {
  if (path.size() <= length) return path;
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  // At length 30 a name of 26 characters or more is shown without its folder, cut to 30.
  if (name.size() + 4 >= length) return name.left(length);
  // The start of the path, "...", and as much of its end as fits.
  const qsizetype separator = path.indexOf(QLatin1Char('/'), 1);
  // The search from position 1 skips a leading slash. For "C:/Data/Projects/2020/Settings/a.txt"
  // the head is "C:/" and the tail 30 - 3 - 3 = 24 characters, 30 in all.
  const QString head =
      separator > 0 && separator + 4 + name.size() + 1 <= length ? path.left(separator + 1) : QString();
  const qsizetype tail = length - head.size() - 3;
  return head + QStringLiteral("...") + path.right(tail);
}

QString RecentFileList::MenuText(int index, int number) const {
  if (index < 0 || index >= m_files.size()) return {};
  QString name = DisplayName(m_files.at(index));
  // Doubled only after shortening, so the extra characters neither count towards the length nor
  // get split.
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(number > 0 ? number : index + 1).arg(name);
}
