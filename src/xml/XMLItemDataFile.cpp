/*
 * Moves one item between a database connection and an XML file, and can also read just the head of
 * such a file. Write, Read and the last part of ReadHead each work on their own CXMLImportExport,
 * so nothing loaded in one call is seen by the next. Within a call the file has to be loaded
 * before its first item can be built or queried.
 */
#include "xml/XMLItemDataFile.h"

#include "food/BaseFoodInterface.h"
#include "xml/FileKinds.h"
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
  // The general text is set only when no message is there yet, so a more exact one is kept.
  if (!item && errorText.isEmpty()) errorText = QStringLiteral("The file holds no item.");
  return item;
}

bool CXMLItemDataFile::ReadHead(const QString& path, ItemDataFileHead& head, QString& errorText) {
  // A file of items to import (update records among them) or of none opens no item document:
  // the refusal says what the file is and what reads it.
  const xml::FileKindInfo kind = xml::JudgeXmlFile(path);
  if (kind.Kind == xml::FileKind::XmlNotReadable) {
    errorText += kind.Why;
    return false;
  }
  if (kind.Kind != xml::FileKind::ItemDataFile) {
    head.Refusal = xml::DescribeFile(path, kind, xml::ItemProgramCommands());
    // Counts as success: the answer is in Refusal, and the other head fields are not touched.
    return true;
  }
  CXMLImportExport file;
  if (!file.LoadFirstItemFromFile(path, errorText)) return false;
  head.Refusal = file.GetFirstItemKeyRefusal();
  head.PrimaryKey = file.GetFirstItemValue(QStringLiteral("primaryKey"));
  head.Type = file.GetFirstItemType();
  head.TarqCode = file.GetFirstItemValue(QStringLiteral("tarqCode"));
  head.NutrientRefNum = file.GetFirstItemValue(QStringLiteral("nutrientRefNum"));
  return true;
}
