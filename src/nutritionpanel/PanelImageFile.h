#pragma once
// Saving a rendered panel as the image file that the export of label-rounded recipe analyses
// names: the folder, a separator, the file name and an extension that picks the format.
#include <QImage>
#include <QString>

namespace platform {
class ParkedFile;
}  // namespace platform

namespace nutritionpanel {

// The warning of a panel written smaller than its own size to fit a stored label size: the
// scale as a whole percent (truncated) and the size in inches.
QString PanelShrunkWarning(double scale, double widthInches, double heightInches);

// A file name without the characters a file name may not hold: * \ / ? " < > | : and the
// control characters become the replacement, and a name of "." or ".." becomes the replacement,
// so that the name stays one file inside its folder.
QString SanitizePanelFileName(const QString& name, QChar replacement = QLatin1Char('_'));

// The image type code of a path's extension, without regard to letter case; 0 when none.
int PanelImageTypeOfPath(const QString& path);

// True when the path names a folder (before its last '/' or '\') that exists: the folder
// that SavePanelImageFile needs.
bool PanelFolderExists(const QString& path);

// Makes the folder that the path names, with the folders above it, when it is missing: an export
// writes its panels where it was told to. True when the folder is there afterwards; a path
// without a folder makes nothing and gives false, and so does a folder reached through a link
// that platform/WritePath.h refuses, with its reason in refused. Each folder is made in the one
// above it as the walk of the path holds it.
bool MakePanelFolder(const QString& path, QString& refused);

// Writes the image to the path (folder, '/' or '\', name). The name is sanitized again, so that
// the file lands in the folder; a path without a folder, or whose folder does not exist, is the
// folder failure, a link refused on the way (platform/WritePath.h) is named, and a format that
// cannot be written or a write that fails is the unknown failure with the system's reason. On
// failure the message holds the joined parts ending with the path; the process's current folder
// is never changed. With parked, the new image waits beside the file it replaces until parked
// puts it in place (an export's panels go in place with its file).
bool SavePanelImageFile(const QImage& image, const QString& path, int pixelsPerInchX, int pixelsPerInchY,
                        QString& message, platform::ParkedFile* parked = nullptr);

}  // namespace nutritionpanel
