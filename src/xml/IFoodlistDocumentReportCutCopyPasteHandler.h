#pragma once
// What the grid of a recipe or person document calls to cut, copy, paste, drag and drop rows.
#include <QByteArray>

class CLongVector;

namespace clipboard {

class IClipboardReportHandler;

class IFoodlistDocumentReportCutCopyPasteHandler {
 public:
  virtual ~IFoodlistDocumentReportCutCopyPasteHandler() = default;

  // Whether the clipboard holds rows to paste.
  virtual bool CanPaste() = 0;
  // The text of the selected rows, also put on the clipboard (also the data of a drag).
  virtual QByteArray CopyRows(IClipboardReportHandler& handler) = 0;
  // False, after "Clipboard failed to open.", when there is no clipboard.
  virtual bool PutOnClipboard(const QByteArray& text) = 0;
  virtual bool GetFromClipboard(QByteArray& text) = 0;
  // Pastes the text at the insert position (-1: the end); each top-level element adds the item
  // key of the row it made, or -1, to the pasted keys. The document's views are updated after.
  virtual void PasteText(IClipboardReportHandler& handler, const QByteArray& text, CLongVector& pastedKeys,
                         int insertPosition) = 0;
  virtual bool HasClipboardData() = 0;
};

}  // namespace clipboard
