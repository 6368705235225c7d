#include "importexport/PlainFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace importexport {

bool IsWritableFileOrMissing(const QString& path, QString& why) {
  if (!platform::IsRegularFileOrMissing(path, why)) return false;
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  // A file nobody may write is read-only for every user, the administrator included: it is
  // never replaced or added to.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
    why = QStringLiteral("The file is read-only.");
    return false;
  }
  return true;
}

QString FinalTarget(const QString& path) {
  QFileInfo info(path);
  for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) info.setFile(info.symLinkTarget());
  return info.filePath();
}

}  // namespace importexport
