#pragma once
// Products and suppliers as the maintenance pages and the pickers handle them: two flat lists
// of names kept in the process-wide lists, changed in the database at once and reloaded after
// each change. The maker's records (keys 1 to 1,999,999) and the record of key 0 ("no product",
// what an unknown key finds) are never changed here; users' records have keys of 2,000,000 and
// above.
//
// Every failure is shown (the error handler or a message through the prompt service), with the
// database's own text where it gave one: on PostgreSQL the server's grants decide what a login
// may write, and its refusal is what the user reads.
#include <QString>
#include <QVector>

#include "database/DaxConnectionFwd.h"

class CReferenceNames {
 public:
  enum Kind { Products, Suppliers };
  explicit CReferenceNames(Kind kind) : m_kind(kind) {}
  Kind GetKind() const { return m_kind; }

  static bool IsUserAdded(int key) { return key > 1999999; }
  // The name of the key's record (the record of key 0 for an unknown key).
  QString GetName(int key) const;
  // The key of the record found for the key (0 for an unknown key).
  int GetRecordKey(int key) const;

  // The maintenance list: key 0 first, then every record with a key other than 0 and a name,
  // in list order.
  QVector<int> ListKeys() const;
  // The picker's rows: the records with a name, the one of key 0 as the first row.
  QVector<int> PickerKeys() const;
  // The first row of the keys whose record has exactly the name; -1 when none.
  int FindRow(const QVector<int>& keys, const QString& name) const;

  // Reloads the process-wide list on a new connection; a failure shows the kind's message
  // ("Failed to load product information from database"). Without a connection the failure of
  // the connection is shown instead.
  bool Reload() const;
  // Reload, where the program has an application to connect through; quietly nothing elsewhere.
  bool ReloadWhereConnected() const;
  // Saves the name under the key (-1: a new record with a new random key), then reloads. The
  // key saved, or -1 after showing why. Only a user's record (or a new one) is saved; a rename
  // only over the name the list shows (GetName): a record that another user or program renamed
  // or removed since the list was loaded is left as it is, said, and the list reloaded.
  int SaveName(int key, const QString& name) const;
  // Deletes the users' records of the keys, one by one; any other record is reported by its
  // name ("... was created by TARQ and can't be deleted") and kept, one that items name is kept
  // with the items named (as a nutrient in use), and a failed delete shows the database's text;
  // the others are still tried. Then reloads. The number deleted.
  int Remove(const QVector<int>& keys) const;
  // The pickers' New...: saves a new record of the name, then reloads whatever the save gave.
  // True when the list reloaded.
  bool AddFromPicker(const QString& name) const;

  // The kind's texts.
  QString ReloadFailureText() const;
  QString NewCaption() const;
  QString EditCaption() const;
  QString DialogPrompt() const;
  QString DialogRefusal() const;
  QString PageDescription() const;
  QString PickerCaption() const;

 private:
  int Save(int key, const QString& name, QString& errorText, int& status) const;
  // Deletes the record of the key unless an item names it (shown; false with errorText empty).
  bool RemoveUnused(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) const;
  void ReportNoConnection(const QString& action) const;

  Kind m_kind;
};

class CBaseFoodInterface;

// The yields a food does not have yet, as keys in the order of the process-wide yield list
// (yields without a name are left out).
QVector<int> AvailableYieldKeys(const CBaseFoodInterface& food);
