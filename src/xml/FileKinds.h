#pragma once
// What a file given to the windows is, judged by what it holds rather than by its name: the
// Open dialogs, a drop from the desktop and the recent files hand the program any file, and each
// opens as what it is, or the user is told what it is and how it is used.
//
// The kinds: a settings document (its first word is a document operation, import or export); an
// item data file (XML whose first element is a whole item, every other item of the file one it
// is made of, as Save to Disk File writes it); an XML interchange file (items that do not all
// belong to the first one, or update records, which change stored items and are no item of
// their own: Import reads them); XML of no items, or that does not read; a text file; anything
// else; and what is no file to read: nothing there, a folder, a device, an empty file.
#include <QString>

class CXMLDataNode;

namespace xml {

enum class FileKind {
  Missing,           // nothing stands at the path
  Folder,            // a folder
  NotReadable,       // a device, FIFO or socket, or a file that cannot be read (Why says why)
  Empty,             // a file of no bytes
  SettingsDocument,  // a settings document (one that then does not read says why when opened)
  ItemDataFile,      // one item and the items it is made of
  Interchange,       // items to import: Items of them, UpdateRecords of those update records
  XmlWithoutItems,   // XML that reads but holds no item
  XmlNotReadable,    // XML that does not read (Why says why)
  Text,              // text (a delimited file, a recipe text file, notes)
  Other,             // bytes of none of these kinds
};

struct FileKindInfo {
  FileKind Kind = FileKind::Other;
  int Items = 0;          // the item elements of an XML file
  int UpdateRecords = 0;  // those of them that are update records
  QString Why;
};

// The kind of the file at path; reads at most its first bytes unless it is XML, which is read
// whole by the interchange's reader (with its bounds).
FileKindInfo JudgeFile(const QString& path);
// The kind of an XML file: read whole; one whose end does not read is still the item data file
// of its first item when that item is whole (XmlNotReadable otherwise).
FileKindInfo JudgeXmlFile(const QString& path);
// The kind of loaded XML: the children of the document element.
FileKindInfo JudgeXmlItems(const CXMLDataNode& root);

// The commands of the program that uses a kind, as the menus name them; an empty one is not
// offered.
struct FileCommands {
  QString OpenItemDataFile;  // "File > Open > Item Data File..."
  QString OpenSettings;      // how a settings document is opened
  QString ImportItems;       // "Database > Import..."
};
// The commands of the item program's main window.
FileCommands ItemProgramCommands();

// One message that names the file, says what it is and how it is used, for a file that the
// route it came by does not open ("allergens.xml is an XML interchange file of 12 items ...").
QString DescribeFile(const QString& path, const FileKindInfo& info, const FileCommands& commands);

}  // namespace xml
