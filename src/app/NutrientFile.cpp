#include "app/NutrientFile.h"

#include <QSaveFile>

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "util/KeyText.h"

namespace nutrientfile {

namespace {
QStringList ReadLines(const QByteArray& bytes) {
  QStringList lines = platform::DecodeText(bytes).split(QLatin1Char('\n'));
  // A last line end does not open another line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

int LimitOf(const QString& line) {
  const qsizetype close = line.indexOf(QLatin1Char(']'));
  int limit = 0;
  return close >= 0 && ReadWholeNumberText(QStringView(line).mid(1, close - 1), limit) ? limit : 0;
}
}  // namespace

bool Read(CNutrientSelection& selection, const QString& path) {
  QByteArray bytes;
  QString why;
  if (!platform::ReadRegularFile(path, kMaxFileBytes, bytes, why)) return false;
  const QStringList lines = ReadLines(bytes);
  selection.Clear();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(QLatin1Char('['))) {
      selection.SetMaxCount(LimitOf(lines[i]));
      if (++i >= lines.size()) break;
    }
    int key = 0;
    if (ReadWholeNumberText(lines[i], key)) selection.AddNutrient(key);
  }
  return true;
}

bool Write(const CNutrientSelection& selection, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes;
  if (selection.GetMaxCount() > 0) bytes += '[' + QByteArray::number(selection.GetMaxCount()) + "]\r\n";
  for (int key : selection.GetSelectedKeys())
    if (HasNutrientInfo(key)) bytes += QByteArray::number(key) + "\r\n";
  file.write(bytes);
  return file.commit();
}

}  // namespace nutrientfile
