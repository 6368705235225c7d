#pragma once
// The path text of an item document. An item document's path names its item, not a file:
//
//   "Apple Pie|2000123|-1|2.rec"          the item name, "|", the key text, the extension
//   "/data/pie.tqx|2000123|-1|2 FROM DISK.rec"   an item read from an item data file
//
// The name part has the nine characters a file name may not hold (* \ / ? " < > | :) blanked,
// so the first "|" always ends it. The key text is the key, the yield key and the object type
// joined by "|" (ObjectKey::ToString); reading it back takes each number up to the first
// character that cannot belong to it, so a trailing extension leaves the type intact.
// Pure functions: no current folder is read or changed, and no length limit applies.
#include <QString>

class ObjectKey;

namespace itempath {

// The flags of a path text (GetDiskFileFlags).
constexpr int kFromDisk = 1;     // the text ends with " FROM DISK" (before its extension)
constexpr int kNewFromDisk = 2;  // the text ends with " NEW FROM DISK"

// The name with each of * \ / ? " < > | : replaced by a blank.
QString BlankReservedCharacters(const QString& name);
// The name with each of the same nine characters replaced by "_": a proposed file name.
QString GetValidFileName(const QString& name);

// The key text with the extension appended unless it already ends with it (without regard to
// case): "2000123|-1|2" and ".rec" give "2000123|-1|2.rec".
QString KeyPathText(const ObjectKey& key, const QString& extension);
// The text that opens an item read from an item data file: the file's absolute path, "|", the
// key text, " FROM DISK" (" NEW FROM DISK" for a new item) and the extension.
QString DiskPathText(const QString& filePath, const ObjectKey& key, bool isNew, const QString& extension);

// The path stored for a document: the blanked item name, "|" and the text when the text holds
// exactly two "|" (a key text); any other text unchanged.
QString MakeStoredPath(const QString& itemName, const QString& text);
// Whether the text starts with a root: "/" (or "\\"), or a drive letter and ":".
bool HasRoot(const QString& text);
// Whether the text is a stored path: a name, "|" and a key text, with no root.
bool IsStoredPath(const QString& text);
// Whether two texts are stored paths of one item: the same key text (without regard to case),
// whatever names they show (an item renamed since one of them was stored).
bool NameTheSameItem(const QString& a, const QString& b);
// What a stored path becomes once its item is known under the name and the key: the name in
// front of the path's own key text, or of the key's text with the path's extension when the
// key is another item's (Save As) or the path's cannot be read. Any other text stays as it is.
QString FollowItem(const QString& path, const QString& itemName, const ObjectKey& key);
// The key text of a path: everything after the first "|" of a rooted text or of a stored path
// (a name and the key's three fields), else the whole text.
QString KeyTextOf(const QString& path);
// The key of a path text; false (key unchanged) when its key text is not one.
bool ParseKey(const QString& path, ObjectKey& key);
// kFromDisk and kNewFromDisk of a text; a trailing four-character extension ("." four
// characters before the end) is ignored. " NEW FROM DISK" sets both.
int GetDiskFileFlags(const QString& text);

// The object type of the item a path text names (a stored path or an item data file's text);
// 0 for the path of a file of another kind (a settings document).
int ItemTypeOfPath(const QString& path);

// What the recent-file list shows for a stored path: the text before the first "|" (the whole
// text when there is none); of a file path only its file name. "Apple Pie|2000123|-1|2.rec"
// shows as "Apple Pie".
QString RecentDisplayName(const QString& path);

}  // namespace itempath
