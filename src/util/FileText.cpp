/*
 * Builds the filter text and default extension of file dialogs from a set of file-kind bits, and
 * takes paths apart as plain text without asking the disk. File name and last component both rest
 * on a backward search for a separator; its -1 for none turns into position 0 once 1 is added, so
 * the whole text is taken.
 */
#include "util/FileText.h"

namespace {
struct FilterRow {
  int bits;
  const char* text;
};
// Row order is the order of the entries in the dialog. Each text ends with its own bar, so that
// chosen rows can be joined as they stand.
const FilterRow kFilters[] = {
    {FileTypeTarqData, "TARQ Data Files (*.tqx)|*.tqx|"},
    {FileTypeHtm | FileTypeHtml, "HTML Files (*.htm,*.html)|*.htm;*.html|"},
    {FileTypeXml, "XML Files(*.xml)|*.xml|"},
    {FileTypeText, "Text Files(*.txt)|*.txt|"},
    {FileTypeBitmap, "Bitmap Files (*.bmp)|*.bmp|"},
    {FileTypeJpeg, "JPEG Files (*.jpg)|*.jpg|"},
    {FileTypeGif, "GIF Files (*.gif)|*.gif|"},
    {FileTypeTiff, "TIFF Files (*.tif, *.tiff)|*.tif;*.tiff|"},
    {FileTypePng, "PNG Files (*.png)|*.png|"},
    {FileTypePdf, "PDF Files (*.pdf)|*.pdf|"},
    {FileTypeAll, "All Files (*.*)|*.*|"},
};

qsizetype LastSeparator(const QString& path, qsizetype from) {
  for (qsizetype i = from; i >= 0; --i)
    if (IsPathSeparator(path.at(i))) return i;
  return -1;
}
}  // namespace

QString GetFileDialogFilter(int flags, int closing) {
  QString out;
  // A row is added once if at least one of its bits is set: FileTypeHtm, FileTypeHtml or both give
  // the same single HTML entry.
  for (const FilterRow& row : kFilters)
    if (flags & row.bits) out += QLatin1String(row.text);
  if (closing == 1 && !out.isEmpty()) out += QLatin1Char('|');
  return out;
}

// The first match wins, in an order other than that of kFilters: text with XML gives "txt", though
// XML is listed first there.
QString GetDefaultFileExtension(int flags) {
  if (flags & FileTypeTarqData) return QStringLiteral("tqx");
  if (flags & FileTypeText) return QStringLiteral("txt");
  if (flags & FileTypeXml) return QStringLiteral("xml");
  if (flags & FileTypeHtm) return QStringLiteral("htm");
  if (flags & FileTypeBitmap) return QStringLiteral("bmp");
  if (flags & FileTypeHtml) return QStringLiteral("html");
  if (flags & FileTypePdf) return QStringLiteral("pdf");
  return QString();
}

int GetImageTypeFromExtension(const QString& e) {
  struct Row {
    const char* ext;
    int type;
  } static const rows[] = {{"bmp", 1},  {"gif", 2},  {"jpg", 3},  {"jpeg", 3}, {"png", 4},  {"ico", 5},
                           {"tiff", 6}, {"tif", 6},  {"tga", 7},  {"pcx", 8},  {"wbmp", 9}, {"wmf", 10},
                           {"emf", 10}, {"jp2", 11}, {"j2k", 11}, {"jpc", 12}, {"j2c", 12}, {"pgx", 13},
                           {"pnm", 14}, {"pgm", 14}, {"ppm", 14}, {"ras", 15}, {"mng", 17}, {"jng", 17}};
  for (const Row& r : rows)
    if (e == QLatin1String(r.ext)) return r.type;
  return 0;
}

bool GetParentPath(const QString& path, QChar separator, QString& out) {
  const bool either = IsPathSeparator(separator);
  auto isSep = [&](QChar c) { return either ? IsPathSeparator(c) : c == separator; };
  qsizetype i = path.size() - 1;
  if (i >= 0 && isSep(path.at(i))) --i;  // a trailing separator belongs to the last component
  while (i >= 0 && !isSep(path.at(i))) --i;
  const qsizetype cut = i + 1;  // just after the previous separator
  // The cut is 0 when no separator stands before the last component, as for "file", "/" or an
  // empty path.
  if (cut <= 0) return false;
  out = path.left(cut);
  return true;
}

QString GetFileExtension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFileNameFromPath(const QString& path, bool withoutExtension) {
  const QString name = path.mid(LastSeparator(path, path.size() - 1) + 1);
  if (!withoutExtension) return name;
  // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty text.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.left(dot);
}

QString GetPathRoot(const QString& path) {
  return !path.isEmpty() && IsPathSeparator(path.front()) ? QStringLiteral("/") : QString();
}

QString GetLastPathComponent(const QString& path) {
  qsizetype end = path.size() - 1;
  // For "/a/dir/" the search starts at the "r", finds the separator at index 2 and returns "dir/".
  if (end > 0 && IsPathSeparator(path.at(end))) --end;
  return path.mid(LastSeparator(path, end) + 1);
}

// Folders do not count, so "/a/X.txt" matches "/b/x.TXT", but a kept trailing separator does:
// "dir/" differs from "dir".
bool IsSameFileName(const QString& a, const QString& b) {
  return GetLastPathComponent(a.toUpper()) == GetLastPathComponent(b.toUpper());
}

// Changes the name in place. Separators are replaced too, so a whole path would become one long
// name.
void MakeValidFileName(QString& name, QChar replacement) {
  for (const char c : {'*', '\\', '/', '?', '"', '<', '>', '|', ':'}) name.replace(QLatin1Char(c), replacement);
}

int DetectByteOrderMark(const QByteArray& bytes) {
  // This must come first, since the UTF-8 test reads a third byte; a lone FF FE therefore gives
  // -1.
  if (bytes.size() < 3) return -1;
  const auto b = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  if (b(0) == 0xFF && b(1) == 0xFE) return 3;
  if (b(0) == 0xFE && b(1) == 0xFF) return 2;
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return 1;
  return 0;
}
