#include "app/NutrientFile.h"

#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"
#include "platform/TextCodec.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "util/KeyText.h"

namespace nutrientfile {

namespace {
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
  const QStringList lines = platform::DecodeTextLines(bytes);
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
