/*
 * Turns single settings into text and back, for INI files and for an owner's preference rows. An
 * INI read goes through ReadRaw, which chooses the text by the order of the files, and the typed
 * read then parses it. An INI write formats the value and goes to m_iniPath alone, so that path
 * must be set first. The row functions hand connection, owner and name to CPersist and share the
 * text forms of placements, keys and layouts with the INI side. Number reads also add a sentence
 * to m_unreadValues for a text they refuse, and the sentences pile up until the caller clears
 * them.
 */
#include "settings/PreferenceFile.h"

#include "platform/IniFile.h"
#include "settings/DisplayColsInfo.h"
#include "settings/PersistPreferences.h"
#include "settings/ReportInfoList.h"
#include "util/CNumbers.h"
#include "util/KeyText.h"
#include "util/LogFontText.h"
#include "util/NumberText.h"

// The order of the numbers must match WindowPlacementFromText, which assigns by position. The
// unsigned fields are cast because %d takes a signed int: flags of 0xFFFFFFFF are written as -1,
// and the cast on reading gives the same bits back.
QString WindowPlacementToText(const WINDOWPLACEMENT& wp) {
  return QString::asprintf("%d %d %d %d %d %d %d %d %d %d %d", static_cast<int32_t>(wp.flags),
                           static_cast<int32_t>(wp.length), wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.ptMinPosition.x,
                           wp.ptMinPosition.y, wp.rcNormalPosition.left, wp.rcNormalPosition.top,
                           wp.rcNormalPosition.right, wp.rcNormalPosition.bottom, static_cast<int32_t>(wp.showCmd));
}

// Each number goes into wp as its turn comes, so a short text answers false with wp partly
// changed: "0 44 7" sets flags, length and ptMaxPosition.x and leaves the rest.
bool WindowPlacementFromText(const QString& text, WINDOWPLACEMENT& wp) {
  int v[11];
  const int n = cnum::ScanInts(text, v, 11);
  // The null entries keep the index equal to the position in the text. Positions 0, 1 and 10 are
  // unsigned fields assigned in the branches below, so a null entry is never followed.
  int32_t* targets[] = {nullptr,
                        nullptr,
                        &wp.ptMaxPosition.x,
                        &wp.ptMaxPosition.y,
                        &wp.ptMinPosition.x,
                        &wp.ptMinPosition.y,
                        &wp.rcNormalPosition.left,
                        &wp.rcNormalPosition.top,
                        &wp.rcNormalPosition.right,
                        &wp.rcNormalPosition.bottom,
                        nullptr};
  for (int i = 0; i < n; ++i) {
    if (i == 0)
      wp.flags = static_cast<uint32_t>(v[i]);
    else if (i == 1)
      wp.length = static_cast<uint32_t>(v[i]);
    else if (i == 10)
      wp.showCmd = static_cast<uint32_t>(v[i]);
    else
      *targets[i] = v[i];
  }
  return n == 11;
}

int SplitText(QChar separator, const QString& text, QStringList* pieces) {
  // QString::split gives one empty piece for an empty text, so without this test the count would
  // be 1.
  if (text.isEmpty()) return 0;
  const QStringList parts = text.split(separator);
  if (pieces) pieces->append(parts);
  return static_cast<int>(parts.size());
}

QString MakeHeaderFooterKey(const QString& prefix, bool header, int a, int b) {
  return prefix + QLatin1Char(' ') + (header ? QStringLiteral("Header ") : QStringLiteral("Footer ")) +
         QString::number(a) + QLatin1Char(' ') + QString::number(b);
}

QString CPreferenceFile::ReadRaw(const QString& section, const QString& key, const QString& defaultValue,
                                 int bufferSize) const {
  // User over system, key by key: the current file's value, else the shared file's, else the
  // default. An empty value counts as none, as it does for a single file.
  for (const QString& path : {m_iniPath, m_sharedIniPath}) {
    if (path.isEmpty()) continue;
    // The file is asked with an empty default, so that a missing key shows as empty. With the
    // caller's default here, the current file would already answer it and the shared file would
    // never be asked.
    const QString value = platform::ReadProfileString(path, section, key, QString(), bufferSize);
    if (!value.isEmpty()) return value;
  }
  return platform::ReadProfileString(QString(), section, key, defaultValue, bufferSize);
}

bool CPreferenceFile::WriteInt(const QString& section, const QString& key, int value) {
  return platform::WriteProfileString(m_iniPath, section, key, QString::number(value));
}

// Six decimals are kept: 0.1234567 is written as 0.123457, and 0.0000001 as 0.000000.
bool CPreferenceFile::WriteDouble(const QString& section, const QString& key, double value) {
  return platform::WriteProfileString(m_iniPath, section, key, QString::asprintf("%.6f", value));
}

bool CPreferenceFile::WriteString(const QString& section, const QString& key, const QString& value) {
  return platform::WriteProfileString(m_iniPath, section, key, value);
}

bool CPreferenceFile::WriteRect(const QString& section, const QString& key, const RECT& rect) {
  return platform::WriteProfileString(
      m_iniPath, section, key, QString::asprintf("%d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom));
}

bool CPreferenceFile::WriteObjectKey(const QString& section, const QString& key, const ObjectKey& value) {
  return platform::WriteProfileString(m_iniPath, section, key, value.ToString());
}

bool CPreferenceFile::WriteKeyList(const QString& section, const QString& key, const CLongVector& value) {
  return platform::WriteProfileString(m_iniPath, section, key, value.ToString());
}

bool CPreferenceFile::WriteWindowPlacement(const QString& section, const QString& key, const WINDOWPLACEMENT& wp) {
  return platform::WriteProfileString(m_iniPath, section, key, WindowPlacementToText(wp));
}

// Compares with the value in effect, not with the current file alone. With 5 in the shared file
// and no key in the current one, a value of 5 writes nothing and 3 is written; going back to 5 is
// then written too, since the read now gives 3.
bool CPreferenceFile::WriteChangedInt(const QString& section, const QString& key, int value, int defaultValue) {
  int current = defaultValue;
  ReadInt(section, key, current, defaultValue);
  return current == value || WriteInt(section, key, value);
}

bool CPreferenceFile::WriteChangedString(const QString& section, const QString& key, const QString& value,
                                         const QString& defaultValue) {
  QString current;
  ReadString(section, key, current, defaultValue);
  return current == value || WriteString(section, key, value);
}

// Must follow the same file order as ReadRaw and the same rule that an empty value counts as none;
// otherwise the note would name a file the value did not come from.
QString CPreferenceFile::RawSource(const QString& section, const QString& key) const {
  for (const QString& path : {m_iniPath, m_sharedIniPath})
    if (!path.isEmpty() && !platform::ReadProfileString(path, section, key, QString(), 4096).isEmpty()) return path;
  return QString();
}

void CPreferenceFile::NoteUnreadValue(const QString& section, const QString& key, const QString& text,
                                      const QString& holds) {
  // All five texts go into one call of arg, which replaces the markers in a single pass. Chained
  // calls would take a "%1" inside the user's own value for a marker.
  m_unreadValues << QStringLiteral("The setting %1=%2 of the section [%3] of %4 is not %5; write it so, or remove it.")
                        .arg(key, text, section, RawSource(section, key), holds);
}

// Answers true in every case, so the result does not tell whether a value was found; only value
// and the list of unread values do. Both bounds belong to the range: with 1 to 10, "10" is taken,
// while "11" leaves the default and is noted.
bool CPreferenceFile::ReadInt(const QString& section, const QString& key, int& value, int defaultValue, int low,
                              int high) {
  value = defaultValue;
  // The whole value, as a text's: cut to a few characters first, "5" and blanks before other text
  // read as 5.
  const QString text = ReadRaw(section, key, QString(), 4096);
  // A value with nothing left after trimming counts as not set: the default stays and nothing is
  // noted.
  if (TrimNumberText(text).isEmpty()) return true;
  int read = 0;
  if (ReadWholeNumberText(text, read) && read >= low && read <= high) {
    value = read;
    return true;
  }
  // The range is named as soon as one bound was narrowed; only the full range of int, the default
  // of the parameters, gives the plain wording.
  NoteUnreadValue(section, key, text,
                  low == INT_MIN && high == INT_MAX
                      ? QStringLiteral("a whole number")
                      : QStringLiteral("a whole number of %1 to %2").arg(QString::number(low), QString::number(high)));
  return true;
}

bool CPreferenceFile::ReadDouble(const QString& section, const QString& key, double& value, double defaultValue) {
  value = defaultValue;
  const QString text = ReadRaw(section, key, QString(), 4096);
  if (TrimNumberText(text).isEmpty()) return true;
  double read = 0.0;
  if (TextToDouble(text, read))
    value = read;
  else
    NoteUnreadValue(section, key, text, QStringLiteral("a number"));
  return true;
}

bool CPreferenceFile::ReadString(const QString& section, const QString& key, QString& value,
                                 const QString& defaultValue) {
  value = defaultValue;
  const QString text = ReadRaw(section, key, defaultValue, 4096);
  if (!text.isEmpty()) value = text;
  return !value.isEmpty();
}

bool CPreferenceFile::ReadRect(const QString& section, const QString& key, RECT& rect, const QString& defaultText) {
  const QString text = ReadRaw(section, key, defaultText, 50);
  int32_t* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  qsizetype pos = 0;
  // Each turn takes the piece up to the next comma; only bottom may end at the end of the text.
  // "10, 20, 30" sets left and top, then finds no comma after 30 and stops, so right and bottom
  // stay. A fifth number is ignored.
  for (int field = 0; field < 4; ++field) {
    qsizetype comma = text.indexOf(QLatin1Char(','), pos);
    if (comma < 0 && field < 3) break;  // the end came early: this field and the rest keep their values
    const qsizetype end = comma < 0 ? text.size() : comma;
    *fields[field] = cnum::StrToLong(QStringView(text).mid(pos, end - pos));
    pos = end + 1;
  }
  return true;
}

// True means only that a text was there; whether FromString could use it is not reported. Without
// a text, value is left untouched.
bool CPreferenceFile::ReadKeyList(const QString& section, const QString& key, CLongVector& value) {
  const QString text = ReadRaw(section, key, QString(), 1024);
  if (text.isEmpty()) return false;
  value.FromString(text);
  return true;
}

bool CPreferenceFile::ReadWindowPlacement(const QString& section, const QString& key, WINDOWPLACEMENT& wp) {
  const QString text = ReadRaw(section, key, QString(), 512);
  if (text.isEmpty()) return false;
  return WindowPlacementFromText(text, wp);
}

bool CPreferenceFile::ReadWordList(const QString& section, const QString& key, QList<uint16_t>& words) {
  const QString text = ReadRaw(section, key, QString(), 2048);
  if (text.isEmpty()) return false;
  QStringList pieces;
  SplitText(QLatin1Char(' '), text, &pieces);
  // The cast keeps the low 16 bits, so 65541 becomes 5 and -1 becomes 65535. Two blanks in a row
  // make an empty piece, which adds an entry as well.
  for (const QString& piece : pieces) words.append(static_cast<uint16_t>(cnum::StrToLong(piece)));
  return !words.isEmpty();
}

bool CPreferenceFile::ReadObjectKey(const QString& section, const QString& key, ObjectKey& value) {
  const QString text = ReadRaw(section, key, QString(), 512);
  if (text.isEmpty()) return false;
  return value.FromString(text);
}

bool CPreferenceFile::ReadColumnLayout(const QString& section, const QString& key, CDisplayColsSettings& layout) {
  const QString fallback = QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING);
  const QString text = ReadRaw(section, key, fallback, 512);
  if (text.isEmpty()) return false;
  if (layout.FromString(text)) return true;
  // The layout starts afresh, so that nothing taken from the refused text remains under the
  // default. A missing key does not come here by itself, as ReadRaw was already given the default
  // text.
  layout = CDisplayColsSettings();
  return layout.FromString(fallback);
}

bool CPreferenceFile::SavePreferenceText(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                         const QString& value) {
  QString errorText;
  return CPersist::SavePreference(conn, ownerId, name, value, errorText) == 0;
}

bool CPreferenceFile::LoadPreferenceText(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                         QString& value, const QString& defaultValue) {
  QString errorText;
  return CPersist::LoadPreference(conn, ownerId, name, value, errorText, defaultValue) == 0;
}

bool CPreferenceFile::SaveWindowPlacementPreference(const daxLayer::ConnectionPtr& conn, int ownerId,
                                                    const QString& name, const WINDOWPLACEMENT& wp) {
  return SavePreferenceText(conn, ownerId, name, WindowPlacementToText(wp));
}

bool CPreferenceFile::LoadWindowPlacementPreference(const daxLayer::ConnectionPtr& conn, int ownerId,
                                                    const QString& name, WINDOWPLACEMENT& wp) {
  QString text;
  // The result of the load can be ignored: a row that is not there gives the empty default, which
  // lacks the eleven numbers, and the parse answers false.
  LoadPreferenceText(conn, ownerId, name, text, QString());
  return WindowPlacementFromText(text, wp);
}

// False has two causes, told apart by loadFailed: true when the row was not read, false when its
// text gave no usable font. Only the first can bring an errorText.
bool CPreferenceFile::LoadFontPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                         LOGFONT& font, QString& errorText, bool* loadFailed) {
  QString text;
  const int result = CPersist::LoadPreference(conn, ownerId, name, text, errorText, QString());
  if (loadFailed) *loadFailed = result != 0;
  if (result != 0) return false;  // a row that could not be read changes nothing
  if (text.isEmpty()) text = QStringLiteral("%1,%2").arg(QStringLiteral("arial")).arg(10);
  // Parsed into a local first, so that a refused text leaves the caller's font whole.
  LOGFONT parsed;
  if (!ParseLogFontString(text, parsed) || !IsLogFontValid(parsed)) return false;
  font = parsed;
  return true;
}

bool CPreferenceFile::LoadObjectKeyPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                              ObjectKey& value, QString& errorText, bool* loadFailed) {
  QString text;
  const int result = CPersist::LoadPreference(conn, ownerId, name, text, errorText, QString());
  if (loadFailed) *loadFailed = result != 0;
  if (result != 0) return true;
  return value.FromString(text);
}

// Reads the row DisplayColsInfo whatever name is passed. True also covers the case where the text
// did not parse and the default layout took its place; false comes from the load alone.
bool CPreferenceFile::LoadColumnLayoutPreference(const daxLayer::ConnectionPtr& conn, int ownerId,
                                                 const QString& /*name*/, CDisplayColsSettings& layout,
                                                 QString& errorText) {
  QString text;
  if (CPersist::LoadPreference(conn, ownerId, QStringLiteral("DisplayColsInfo"), text, errorText, QString()) != 0)
    return false;
  if (!layout.FromString(text)) {
    layout = CDisplayColsSettings();
    layout.FromString(QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING));
  }
  return true;
}

bool CPreferenceFile::LoadReportInfoListPreference(const daxLayer::ConnectionPtr& conn, int ownerId,
                                                   const QString& name, CReportInfoList& list, QString& errorText) {
  QString text;
  if (CPersist::LoadPreference(conn, ownerId, name, text, errorText, QString()) == 1) return false;
  // A text that does not parse is no failure for the caller: the flags are cleared and the answer
  // is still true.
  if (!list.FromString(text)) list.ClearFlags();
  return true;
}
