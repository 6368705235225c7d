#include "app/NutrientFile.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"
#include "platform/TextCodec.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "util/KeyText.h"

namespace nutrientfile {

bool Read(CNutrientSelection& selection, const QString& path, QStringList* unread) {
  if (unread) unread->clear();
  // A list kept in the program's own folder is read only where it is the user's alone.
  if (const QString problem = platform::OwnDataFileProblem(path); !problem.isEmpty()) {
    if (unread) *unread << problem;
    return false;
  }
  QByteArray bytes;
  QString why;
  bool missing = false;
  if (!platform::ReadRegularFile(path, kMaxFileBytes, bytes, why, &missing)) {
    if (unread && !missing) *unread << why;
    return false;
  }
  // Read in the encoding the file is in: a list saved as UTF-16 is read as UTF-16, not as bytes.
  QStringList lines;
  int badLine = 0;
  qsizetype badByte = 0;
  if (!platform::DecodeTextFileLines(bytes, lines, &badLine, &badByte)) {
    if (unread)
      *unread << QStringLiteral("line %1 (its byte %2 is no UTF-16 text, which the file's byte-order mark says it is)")
                     .arg(QString::number(badLine), QString::number(badByte));
    return false;
  }
  selection.Clear();
  // A line that does not read is said, not passed over: the list would show other nutrients than
  // the file's without a word.
  const auto notRead = [&](qsizetype line, const QString& why) {
    if (unread) *unread << QStringLiteral("line %1 \"%2\" %3").arg(QString::number(line + 1), lines[line], why);
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(QLatin1Char('['))) {
      const qsizetype close = lines[i].indexOf(QLatin1Char(']'));
      int limit = 0;
      if (close >= 0 && ReadWholeNumberText(QStringView(lines[i]).mid(1, close - 1), limit) && limit >= 0 &&
          QStringView(lines[i]).mid(close + 1).trimmed().isEmpty())
        selection.SetMaxCount(limit);
      else
        notRead(i, QStringLiteral("is no count of nutrients ([n], n 0 or more); the list shows every one"));
      if (++i >= lines.size()) break;
    }
    int key = 0;
    if (lines[i].trimmed().isEmpty()) continue;
    if (!ReadWholeNumberText(lines[i], key))
      notRead(i, QStringLiteral("is not a whole number"));
    else if (!HasNutrientInfo(key))
      notRead(i, QStringLiteral("is no nutrient of the program"));
    else
      selection.AddNutrient(key);
  }
  return true;
}

QString UnreadLinesText(const QString& path, const QStringList& unread) {
  if (unread.isEmpty()) return QString();
  return QStringLiteral("The nutrient file %1 was read without these lines: %2.")
      .arg(path, unread.join(QStringLiteral("; ")));
}

bool Write(const CNutrientSelection& selection, const QString& path) {
  // Saved where the path leads without another user's link on the way (platform/WritePath.h), in
  // the folder that walk holds.
  QByteArray bytes;
  if (selection.GetMaxCount() > 0) bytes += '[' + QByteArray::number(selection.GetMaxCount()) + "]\r\n";
  for (int key : selection.GetSelectedKeys())
    if (HasNutrientInfo(key)) bytes += QByteArray::number(key) + "\r\n";
  QString why;
  return platform::WriteWholeFile(path, bytes, why);
}

}  // namespace nutrientfile
