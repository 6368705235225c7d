#include "xml/ItemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace clipboard {

namespace {

QString FormatName() { return QString::fromLatin1(kClipboardFormat); }

QClipboard* Clipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

std::unique_ptr<QMimeData> MakeItemMimeData(const QByteArray& text) {
  auto data = std::make_unique<QMimeData>();
  data->setData(FormatName(), text);
  return data;
}

bool HasItemData(const QMimeData* data) { return data && data->hasFormat(FormatName()); }

QByteArray ItemDataOf(const QMimeData* data) { return HasItemData(data) ? data->data(FormatName()) : QByteArray(); }

bool PutItemDataOnClipboard(const QByteArray& text) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard) return false;
  clipboard->setMimeData(MakeItemMimeData(text).release());
  return true;
}

bool GetItemDataFromClipboard(QByteArray& text) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard) return false;
  text = ItemDataOf(clipboard->mimeData());
  return true;
}

bool ClipboardHasItemData() {
  QClipboard* clipboard = Clipboard();
  return clipboard && HasItemData(clipboard->mimeData());
}

}  // namespace clipboard
