#pragma once
// The clipboard and drag data of copied report rows: one format of our own, holding the rows'
// XML text in UTF-8, and nothing else beside it.
//
// Text from the clipboard or a drop comes from any process: it is read only when it is not
// larger than kMaxClipboardBytes (the XML reader then refuses document type declarations, and
// with them every entity of the text's own).
#include <QByteArray>
#include <QtGlobal>
#include <memory>

class QMimeData;

namespace clipboard {

inline constexpr char kClipboardFormat[] = "TARQ_COPY_ITEM_TO_CLIPBOARD_FORMAT";
inline constexpr qsizetype kMaxClipboardBytes = 16 * 1024 * 1024;

// The data of a drag or of the clipboard for the text.
std::unique_ptr<QMimeData> MakeItemMimeData(const QByteArray& text);
// Whether the data holds text of the format.
bool HasItemData(const QMimeData* data);
// The text of the format; empty when there is none.
QByteArray ItemDataOf(const QMimeData* data);

// The program's clipboard (false when there is none to open: no GUI application).
bool PutItemDataOnClipboard(const QByteArray& text);
bool GetItemDataFromClipboard(QByteArray& text);
bool ClipboardHasItemData();

}  // namespace clipboard
