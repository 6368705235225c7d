#pragma once
// File kinds of the file dialogs, and path pieces as text. Paths may use '/' or '\' (settings
// documents written elsewhere use the latter); both separate folders when a path is split.
#include <QByteArray>
#include <QString>

#include "util/NarrowString.h"

// File kinds of the file dialogs, a bit set.
enum FileTypeFlags : int {
  FileTypeAll = 0x1,
  FileTypeXml = 0x2,
  FileTypeTarqData = 0x4,
  FileTypeText = 0x8,
  FileTypeHtm = 0x10,
  FileTypeHtml = 0x20,
  FileTypeBitmap = 0x40,
  FileTypeJpeg = 0x80,
  FileTypeGif = 0x100,
  FileTypeTiff = 0x200,
  FileTypePng = 0x400,
  FileTypePdf = 0x800,
};

// The filter texts ("Text Files(*.txt)|*.txt|" ...) of every kind set, in a fixed order; with
// closing == 1 a final "|" ends a text that is not empty.
QString GetFileDialogFilter(int flags, int closing);
// "tqx", "txt", "xml", "htm", "bmp", "html" or "pdf" by the first kind that applies; else "".
QString GetDefaultFileExtension(int flags);
// The file dialog options of the window kit (overwrite prompt, hide read-only, keep the
// current folder, path must exist), which the dialog of the window program honours.
constexpr int GetFileDialogFlags() { return 2062; }
// The image type code of a lower-case extension ("bmp" 1, "gif" 2, "jpg" 3, "png" 4, "tif" 6
// ...); 0 for anything else, capitals included.
int GetImageTypeFromExtension(const QString& extension);

inline bool IsPathSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The parent of a path, with its separator: "/a/dir/" for "/a/dir/file" and "/a/dir/sub/".
// With '/' or '\' as the separator both count. False (out unchanged) when there is none.
bool GetParentPath(const QString& path, QChar separator, QString& out);
// The text after the last '.', empty when there is none (the search does not stop at a
// separator).
QString GetFileExtension(const QString& path);
// The text after the last separator (the whole path when none); withoutExtension keeps the
// part of that name before its last '.' (a name without '.' then gives "").
QString GetFileNameFromPath(const QString& path, bool withoutExtension);
// "/" for an absolute path, "" for a relative one.
QString GetPathRoot(const QString& path);
// The last component, a trailing separator kept ("dir/" of "/a/dir/").
QString GetLastPathComponent(const QString& path);
// The last components of both paths are equal without regard to case.
bool IsSameFileName(const QString& a, const QString& b);
// Replaces each of * \ / ? " < > | : by the replacement character.
void MakeValidFileName(QString& name, QChar replacement);

// -1 for fewer than 3 bytes; 3 for FF FE (UTF-16 little-endian), 2 for FE FF (UTF-16
// big-endian), 1 for EF BB BF (UTF-8), 0 otherwise.
int DetectByteOrderMark(const QByteArray& bytes);
