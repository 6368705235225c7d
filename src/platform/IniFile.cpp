#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "platform/TextCodec.h"

namespace platform {
namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString TrimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.mid(b, e - b).toString();
}

QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  QString text = DecodeText(f.readAll());
  text.remove(QLatin1Char('\r'));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line end
  return lines;
}

// The name of a "[section]" line, or a null text when the line is none.
QString SectionOf(const QString& line) {
  QString t = TrimBlanks(line);
  if (!t.startsWith(QLatin1Char('['))) return QString();
  qsizetype close = t.indexOf(QLatin1Char(']'));
  if (close < 0) close = t.size();
  QString name = TrimBlanks(QStringView(t).mid(1, close - 1));
  return name.isNull() ? QStringLiteral("") : name;
}

// Key and value of a "key=value" line; false for any other line (comments start with ';').
bool KeyValueOf(const QString& line, QString& key, QString& value) {
  qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return false;
  key = TrimBlanks(QStringView(line).left(eq));
  if (key.startsWith(QLatin1Char(';'))) return false;
  value = TrimBlanks(QStringView(line).mid(eq + 1));
  return true;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header line of the section, or -1.
qsizetype FindSection(const QStringList& lines, const QString& section) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString name = SectionOf(lines[i]);
    if (!name.isNull() && SameName(name, section)) return i;
  }
  return -1;
}

// Index of the line after the section's last line (the next header or the end).
qsizetype SectionEnd(const QStringList& lines, qsizetype header) {
  qsizetype i = header + 1;
  while (i < lines.size() && SectionOf(lines[i]).isNull()) ++i;
  return i;
}

}  // namespace

QString ReadProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue, int bufferSize) {
  const int keep = bufferSize > 0 ? bufferSize - 1 : 0;
  const QStringList lines = ReadLines(path);
  const QString wantedSection = TrimBlanks(section), wantedKey = TrimBlanks(key);
  qsizetype header = FindSection(lines, wantedSection);
  if (header >= 0) {
    qsizetype end = SectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
      QString k, v;
      if (KeyValueOf(lines[i], k, v) && SameName(k, wantedKey)) return v.left(keep);
    }
  }
  return defaultValue.left(keep);
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value) {
  auto hasBreak = [](const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
  const QString sectionName = TrimBlanks(section), keyName = TrimBlanks(key);
  if (path.isEmpty() || sectionName.isEmpty() || keyName.isEmpty() || hasBreak(section) || hasBreak(key) ||
      hasBreak(value) || sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('=')) ||
      keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('[')))
    return false;

  QStringList lines = ReadLines(path);
  const QString entry = keyName + QLatin1Char('=') + value;
  qsizetype header = FindSection(lines, sectionName);
  if (header < 0) {
    if (!lines.isEmpty() && !TrimBlanks(lines.last()).isEmpty()) lines << QString();
    lines << QLatin1Char('[') + sectionName + QLatin1Char(']') << entry;
  } else {
    qsizetype end = SectionEnd(lines, header);
    qsizetype found = -1;
    for (qsizetype i = header + 1; i < end && found < 0; ++i) {
      QString k, v;
      if (KeyValueOf(lines[i], k, v) && SameName(k, keyName)) found = i;
    }
    if (found >= 0) {
      // The key keeps the spelling it has in the file.
      QString k, v;
      KeyValueOf(lines[found], k, v);
      lines[found] = k + QLatin1Char('=') + value;
    } else {
      qsizetype at = end;
      while (at > header + 1 && TrimBlanks(lines[at - 1]).isEmpty()) --at;  // before trailing blank lines
      lines.insert(at, entry);
    }
  }

  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  QSaveFile out(path);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace platform
