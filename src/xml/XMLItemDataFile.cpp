#include "xml/XMLItemDataFile.h"

#include "food/BaseFoodInterface.h"
#include "xml/XMLImportExport.h"

bool CXMLItemDataFile::Write(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn, const QString& path,
                             QString& errorText) {
  CXMLImportExport file;
  return file.ExportDocument(&item, conn, path, errorText);
}

std::unique_ptr<CBaseFoodInterface> CXMLItemDataFile::Read(const QString& path, const daxLayer::ConnectionPtr& conn,
                                                           QString& errorText) {
  CXMLImportExport file;
  if (!file.LoadFirstItemFromFile(path, errorText)) return nullptr;
  std::unique_ptr<CBaseFoodInterface> item = file.ReadFirstItem(conn);
  if (!item && errorText.isEmpty()) errorText = QStringLiteral("The file holds no item.");
  return item;
}

bool CXMLItemDataFile::ReadHead(const QString& path, ItemDataFileHead& head, QString& errorText) {
  CXMLImportExport file;
  if (!file.LoadFirstItemFromFile(path, errorText)) return false;
  head.Refusal = file.GetFirstItemKeyRefusal();
  head.PrimaryKey = file.GetFirstItemValue(QStringLiteral("primaryKey"));
  head.Type = file.GetFirstItemType();
  head.TarqCode = file.GetFirstItemValue(QStringLiteral("tarqCode"));
  head.NutrientRefNum = file.GetFirstItemValue(QStringLiteral("nutrientRefNum"));
  return true;
}
