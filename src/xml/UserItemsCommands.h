#pragma once
// The two commands that move the user's own items between databases through files: the import
// of interchange files, item data files and recipe text files, and the export of the user's
// items of chosen types into one interchange file. The choices of files and instructions are
// the window program's (UserItemsWindows); every message goes through the prompt service, so
// the commands also run without windows. They work for the installed application's answers
// (settings/Product.h, DataAccess.h, ItemLoading.h, RunReporting.h).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "database/DaxConnectionFwd.h"

class CExportUserItems;
class CIProgressDisplay;
class CProxyBaseFoodList;
class CXMLImportInstructions;

struct UserItemsWindows {
  // The files to import; empty on Cancel.
  std::function<QStringList()> chooseImportFiles;
  // The instructions for one file, starting from the choices given; false on Cancel.
  std::function<bool(const QString& path, bool textFile, CXMLImportInstructions& choices)> askImportInstructions;
  // The export instructions; false on Cancel. The choices hold the criteria after OK.
  std::function<bool(CExportUserItems& choices)> askExportInstructions;
  // The file to export into, proposing a name; empty on Cancel.
  std::function<QString(const QString& proposed)> chooseExportPath;
};

namespace useritems {

// "UserData_" with the time ("0305PM_Tue-Mar-05-2024"), a "." and "tqx".
QString ProposedExportFileName(const QDateTime& localTime);

// Whether the user's items that move through the files include persons: with the product's
// person feature, or where the person documents are turned on, so that a backup of "all user
// items" loses no person. The instructions dialogs offer them then.
bool OffersPersons();

// Command 32969: for each chosen file the instructions (a ".txt" file is a recipe text file),
// whose choices are remembered in the preferences, then the import of the file.
void ImportUserItems(const UserItemsWindows& windows);
// One interchange or item data file: its chosen elements are imported with the match mode; the
// summary follows, or "No items found in file %s." False when the file does not read.
bool ImportXmlFile(const QString& path, const daxLayer::ConnectionPtr& conn, int matchMode, bool recipes, bool persons,
                   bool ingredients, bool labels, bool hasPersons, bool hasLabels, CIProgressDisplay* progress);
// One recipe text file; the summary follows when it read any item.
bool ImportTextFile(const QString& path, int matchMode, bool headings);

// Command 32970: the instructions, the question before exporting everything, the file, the
// search of the chosen items and their export.
void ExportUserItems(const UserItemsWindows& windows);
// Writes the items (and the items that recipes use) into one file; with item security on, the
// items the user may not open are left out. False when there was nothing to export, the user
// cancelled or the file was not written.
bool ExportItemsToXml(const QString& path, const CProxyBaseFoodList& items);

}  // namespace useritems
