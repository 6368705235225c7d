#pragma once
// CPreferenceFile: typed reads and writes of single settings in the two stores of the
// preferences, the INI file in use (window placements, column widths, application settings)
// and the user's preference rows in the database (fonts, keys, layouts). The base of
// CPreferences.
#include <QList>
#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>

#include "database/DaxConnectionFwd.h"
#include "platform/LogFont.h"
#include "platform/WindowGeometry.h"
#include "util/LongVector.h"
#include "util/ObjectKey.h"

struct CDisplayColsSettings;
class CReportInfoList;

// Text of a window placement: flags, length, maximised x y, minimised x y, restored left top
// right bottom, show command; eleven signed decimals separated by one blank.
QString WindowPlacementToText(const WINDOWPLACEMENT& wp);
// Reads up to eleven integers in that order; true only when all eleven were there.
bool WindowPlacementFromText(const QString& text, WINDOWPLACEMENT& wp);

// Appends the pieces of text between separators to pieces (when given) and returns their
// number: "a,,b" gives a, "", b; "a," gives a, ""; the empty text gives none.
int SplitText(QChar separator, const QString& text, QStringList* pieces = nullptr);

// "prefix Header a b" or "prefix Footer a b".
QString MakeHeaderFooterKey(const QString& prefix, bool header, int a, int b);

class CPreferenceFile {
 public:
  CPreferenceFile() = default;
  virtual ~CPreferenceFile() = default;

  // The INI file every INI operation reads and writes, taken anew at each call.
  void SetIniFile(const QString& path) { m_iniPath = path; }
  QString GetIniFile() const { return m_iniPath; }
  bool HasIniFile() const { return !m_iniPath.isEmpty(); }
  // A shared INI file under the current one, only read: a key missing or empty in the current
  // file is read from it, before the caller's default. Empty for none.
  void SetSharedIniFile(const QString& path) { m_sharedIniPath = path; }
  QString GetSharedIniFile() const { return m_sharedIniPath; }

  // INI writes; true when the file was written.
  bool WriteInt(const QString& section, const QString& key, int value);
  bool WriteLong(const QString& section, const QString& key, int value) { return WriteInt(section, key, value); }
  bool WriteDouble(const QString& section, const QString& key, double value);  // "%.6f"
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteRect(const QString& section, const QString& key, const RECT& rect);  // "l, t, r, b"
  bool WriteObjectKey(const QString& section, const QString& key, const ObjectKey& value);
  bool WriteKeyList(const QString& section, const QString& key, const CLongVector& value);
  bool WriteWindowPlacement(const QString& section, const QString& key, const WINDOWPLACEMENT& wp);
  // Write the value only when it differs from what a read gives now (the current file's, else
  // the shared file's, else the default), so that a value that only repeats the shared file's
  // stays out of the current file and a later change of the shared file still reaches its
  // reader. True when nothing had to be written or the write succeeded.
  bool WriteChangedInt(const QString& section, const QString& key, int value, int defaultValue);
  bool WriteChangedString(const QString& section, const QString& key, const QString& value,
                          const QString& defaultValue);

  // INI reads. A missing or empty value leaves the default. A number is read whole, as every
  // number of a file is (ReadWholeNumberText, TextToDouble: "1e2", "2 minutes" and "0x20" are
  // none), within the range of its setting: one that does not read, or lies outside the range,
  // leaves the default and is noted with its key, its file and its text (GetUnreadValues).
  bool ReadInt(const QString& section, const QString& key, int& value, int defaultValue, int low = INT_MIN,
               int high = INT_MAX);
  bool ReadLong(const QString& section, const QString& key, int& value, int defaultValue) {
    return ReadInt(section, key, value, defaultValue);
  }
  bool ReadDouble(const QString& section, const QString& key, double& value, double defaultValue);
  // The settings values read so far that did not read or lay outside their range, one sentence
  // each; ForgetUnreadValues starts the list again.
  const QStringList& GetUnreadValues() const { return m_unreadValues; }
  void ForgetUnreadValues() { m_unreadValues.clear(); }
  // True when the result is not empty.
  bool ReadString(const QString& section, const QString& key, QString& value, const QString& defaultValue = QString());
  // Takes as many of left, top, right, bottom as the comma-separated text gives (the last
  // piece of a short text is not taken).
  bool ReadRect(const QString& section, const QString& key, RECT& rect, const QString& defaultText);
  bool ReadKeyList(const QString& section, const QString& key, CLongVector& value);
  bool ReadWindowPlacement(const QString& section, const QString& key, WINDOWPLACEMENT& wp);
  // Appends the blank-separated numbers (cut to 16 bits) to words; true when words is not empty.
  bool ReadWordList(const QString& section, const QString& key, QList<uint16_t>& words);
  bool ReadObjectKey(const QString& section, const QString& key, ObjectKey& value);
  // Reads a combined column-layout text, falling back to the default layout; false when
  // nothing was read or neither text reads.
  bool ReadColumnLayout(const QString& section, const QString& key, CDisplayColsSettings& layout);

  // Preference rows of an owner.
  bool SavePreferenceText(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value);
  bool LoadPreferenceText(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                          const QString& defaultValue);
  bool SaveWindowPlacementPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                     const WINDOWPLACEMENT& wp);
  bool LoadWindowPlacementPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                     WINDOWPLACEMENT& wp);
  // Loads a font text (an empty one standing for arial at 10 points); true when it read into
  // a usable font, which then replaces the output. *loadFailed (if given) tells whether the
  // row could not be read at all.
  bool LoadFontPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, LOGFONT& font,
                          QString& errorText, bool* loadFailed = nullptr);
  // False only when a row was read and did not parse; a failed load leaves the key and
  // answers true (see *loadFailed).
  bool LoadObjectKeyPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, ObjectKey& value,
                               QString& errorText, bool* loadFailed = nullptr);
  bool LoadColumnLayoutPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                  CDisplayColsSettings& layout, QString& errorText);
  bool LoadReportInfoListPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name,
                                    CReportInfoList& list, QString& errorText);

 protected:
  QString ReadRaw(const QString& section, const QString& key, const QString& defaultValue, int bufferSize) const;
  // The file ReadRaw took the key's value from; empty for the default.
  QString RawSource(const QString& section, const QString& key) const;

 private:
  QString m_iniPath;
  QString m_sharedIniPath;
  QStringList m_unreadValues;
  void NoteUnreadValue(const QString& section, const QString& key, const QString& text, const QString& holds);
};
