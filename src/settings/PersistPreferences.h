#pragma once
// Preference rows: one text value per owner and preference name in UPreferences. Numbers are
// stored as their decimal text (doubles with six decimals); unsigned values are written
// through the signed form, so all bits set reads "-1" and loads back as all bits set.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>

#include "database/DaxLayer.h"

namespace CPersist {

// 0 success (the row's value, or the default when there is no row; a NULL value reads as
// empty), 1 failure (errorText appended; a text keeps its value, a number becomes 0). Answered
// from the rows read ahead where they hold the owner's rows (PreferenceRowsAhead).
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                   QString& errorText, const QString& defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int& value,
                   QString& errorText, int defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, uint32_t& value,
                   QString& errorText, uint32_t defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double& value,
                   QString& errorText, double defaultValue);

// Replaces the row in one transaction. 0 success, 1 failure (errorText appended).
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value,
                   QString& errorText);
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int value,
                   QString& errorText);
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double value,
                   QString& errorText);

// The value a load reads from a stored text.
void PreferenceValue(const QString& text, QString& value);
void PreferenceValue(const QString& text, int& value);
void PreferenceValue(const QString& text, uint32_t& value);
void PreferenceValue(const QString& text, double& value);
// The text a save stores for a value.
QString PreferenceText(const QString& value);
QString PreferenceText(int value);
QString PreferenceText(double value);

// The uncaught forms: failures leave as daxLayer::CAPIException.
void DeletePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name);
void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId);
// Every owner's rows but owner 0's (the database-wide ones).
void DeleteAllUserPreferences(const daxLayer::ConnectionPtr& conn);
// The text load and save without failure handling and without a transaction.
void ReadPreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                       const QString& defaultValue);
void WritePreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value);
class StoredPreferenceRows;

// The rows of some owners, read with one statement each ahead of a load or save of many rows
// (the preferences'): while it lives, a read of one row of those owners (ReadPreferenceRow, and
// with it every LoadPreference) is answered from them, the default where the owner has no row
// under the name, without a statement of its own. A name stored more than once is read on its
// own as before. When the rows cannot be read, nothing is answered ahead. The last one made is
// in force, on the program's thread, until it goes.
class PreferenceRowsAhead {
 public:
  PreferenceRowsAhead(const daxLayer::ConnectionPtr& conn, std::initializer_list<int> ownerIds);
  // Answers from rows read before and kept, without a statement: a save that compares with them.
  explicit PreferenceRowsAhead(const StoredPreferenceRows& kept);
  ~PreferenceRowsAhead();
  PreferenceRowsAhead(const PreferenceRowsAhead&) = delete;
  PreferenceRowsAhead& operator=(const PreferenceRowsAhead&) = delete;

  enum class Stored { Row, NoRow, Unknown };
  // What was read of the owner's row under the name: Row with its value (a null QVariant where
  // the row has no value), NoRow, or Unknown (another owner, a name stored twice, nothing read).
  Stored Find(int ownerId, const QString& name, QVariant* value = nullptr) const;

  // The rows in force; null when none are.
  static const PreferenceRowsAhead* Current();

  // A row written or deleted since: read on its own again (a null name: all the owner's rows).
  void Forget(int ownerId, const QString& name);
  // Every owner's rows but one's.
  void ForgetAllBut(int ownerId);

  // Keeps what was read for a later save (StoredPreferenceRows).
  void KeepIn(StoredPreferenceRows& kept) const;

  struct OwnerRows {
    QHash<QString, QVariant> values;
    QSet<QString> unsure;  // names read on their own: stored twice, or written since
  };
  using Rows = QHash<int, OwnerRows>;

 private:
  Rows m_rows;
  PreferenceRowsAhead* m_previous;
};

// The rows of some owners as a load read them, kept so that the save at the end compares with
// them instead of reading them again. A row written or deleted since through the functions of
// this file, in this process, counts as unknown (the save then writes it whatever it held);
// what other processes wrote meanwhile is not seen. Lives on the program's thread.
class StoredPreferenceRows {
 public:
  StoredPreferenceRows();
  ~StoredPreferenceRows();
  StoredPreferenceRows(const StoredPreferenceRows&) = delete;
  StoredPreferenceRows& operator=(const StoredPreferenceRows&) = delete;

  void Clear() { m_rows.clear(); }
  bool IsEmpty() const { return m_rows.isEmpty(); }

 private:
  friend class PreferenceRowsAhead;
  friend void ForgetStoredPreferenceRows(int ownerId, const QString& name, bool allOwnersBut);
  PreferenceRowsAhead::Rows m_rows;
};

}  // namespace CPersist
