#pragma once
// The item data file (".tqx"): one item written to or read from an XML file. The file format
// lives in the XML library above this one, which installs its reader and writer at start-up
// (SetItemDataFile); without one every read and write fails with a reason.
#include <QString>
#include <memory>

#include "database/DaxConnectionFwd.h"

class CBaseFoodInterface;

// Who the first item of a file says it is, read before the item is made.
struct ItemDataFileHead {
  int PrimaryKey = -1;  // its "primaryKey"; -1 for a file without items
  int Type = 0;         // its object type; 0 unknown
  int TarqCode = -1;
  int NutrientRefNum = -1;
  // Why the item cannot be opened although the file reads (a key beyond the range of keys);
  // empty when nothing refuses it.
  QString Refusal;
};

class IItemDataFile {
 public:
  virtual ~IItemDataFile() = default;
  // Writes the item (with what it needs from the database) to the file; false with the reason
  // in errorText.
  virtual bool Write(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn, const QString& path,
                     QString& errorText) = 0;
  // The first item of the file as a new object; null with the reason in errorText.
  virtual std::unique_ptr<CBaseFoodInterface> Read(const QString& path, const daxLayer::ConnectionPtr& conn,
                                                   QString& errorText) = 0;
  // The identity of the file's first item, read from the file no further than that item; false
  // with the reason when it does not read.
  virtual bool ReadHead(const QString& path, ItemDataFileHead& head, QString& errorText) = 0;
};

// The installed reader and writer (not owned; null uninstalls); null when none is.
void SetItemDataFile(IItemDataFile* file);
IItemDataFile* GetItemDataFile();

// What writing an item to its data file on a connection of its own came to.
enum class ItemDataFileWrite { Written, NoConnection, Failed };
// Writes the item (null: nothing, Failed) to the file through the installed writer, on a new
// connection of the application; Failed with the reason in errorText.
ItemDataFileWrite WriteItemDataFile(CBaseFoodInterface* item, const QString& path, QString& errorText);
