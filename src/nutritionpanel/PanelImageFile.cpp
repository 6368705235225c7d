#include "nutritionpanel/PanelImageFile.h"

#include <QDir>
#include <QFileInfo>

#include "label/PanelImages.h"
#include "platform/ImageFile.h"
#include "platform/ReplacementFile.h"
#include "util/FileText.h"

namespace nutritionpanel {

QString PanelShrunkWarning(double scale, double widthInches, double heightInches) {
  return QStringLiteral(
             "Warning - Nutrition facts panel was written at %1% of its size to fit the label size of %2 x %3 in.")
      .arg(static_cast<int>(scale * 100))
      .arg(widthInches)
      .arg(heightInches);
}

QString SanitizePanelFileName(const QString& name, QChar replacement) {
  QString out = name;
  MakeValidFileName(out, replacement);
  for (QChar& c : out) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = replacement;
  }
  if (out == QLatin1String(".") || out == QLatin1String("..")) out = replacement;
  return out;
}

int PanelImageTypeOfPath(const QString& path) { return GetImageTypeFromExtension(GetFileExtension(path).toLower()); }

namespace {

// Where the folder of a path ends: the index of its last separator, -1 without one.
qsizetype FolderEnd(const QString& path) {
  qsizetype cut = path.size() - 1;
  while (cut >= 0 && !IsPathSeparator(path[cut])) --cut;
  return cut;
}

}  // namespace

bool PanelFolderExists(const QString& path) {
  const qsizetype cut = FolderEnd(path);
  const QString folder = cut >= 0 ? path.left(cut) : QString();
  // An empty folder setting gives a path that starts with the separator: no folder was chosen.
  return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool MakePanelFolder(const QString& path, QString& refused) {
  refused.clear();
  const qsizetype cut = FolderEnd(path);
  const QString folder = cut > 0 ? QString(path.left(cut)).replace(QLatin1Char('\\'), QLatin1Char('/')) : QString();
  if (cut <= 0 || folder.isEmpty()) return false;
  // Made, or written into, only where no link another user put in a folder others may write
  // leads (platform/WritePath.h), each folder in the one above it as that walk holds it.
  platform::WritePlace place;
  if (!place.ReachFolder(folder, refused, platform::WritePlace::Folders::Made)) {
    // A folder that cannot be made is the folder failure; a link refused is named.
    if (!place.LinkRefused()) refused.clear();
    return false;
  }
  return true;
}

bool SavePanelImageFile(const QImage& image, const QString& path, int pixelsPerInchX, int pixelsPerInchY,
                        QString& message, platform::ParkedFile* parked) {
  const qsizetype cut = FolderEnd(path);
  const QString folder = cut >= 0 ? path.left(cut) : QString();
  const QString name = SanitizePanelFileName(path.mid(cut + 1));
  if (!PanelFolderExists(path)) {
    message = label::kPanelSaveFailed + label::kPanelFolderMissing + label::kPanelNotExported + path;
    return false;
  }
  const QString file =
      QDir(QDir::fromNativeSeparators(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')))).filePath(name);
  // A link refused on the way is named, and so is the system's reason for a file that could not
  // be written; a format without a writer is the unknown failure.
  QString error;
  const int type = PanelImageTypeOfPath(name);
  if (!platform::CanWriteImageType(type) ||
      !platform::WriteImageFile(image, file, type, pixelsPerInchX, pixelsPerInchY, error, parked)) {
    message = label::kPanelSaveFailed + (error.isEmpty() ? label::kPanelUnknownReason : error + QLatin1Char(' ')) +
              label::kPanelNotExported + path;
    return false;
  }
  return true;
}

}  // namespace nutritionpanel
