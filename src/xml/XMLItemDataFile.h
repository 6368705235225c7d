#pragma once
// The item data file of the item documents, read and written by the XML interchange: one item
// (with the foods it is made of) per file. The window program installs it (SetItemDataFile).
#include "app/ItemDataFile.h"

class CXMLItemDataFile : public IItemDataFile {
 public:
  bool Write(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn, const QString& path,
             QString& errorText) override;
  std::unique_ptr<CBaseFoodInterface> Read(const QString& path, const daxLayer::ConnectionPtr& conn,
                                           QString& errorText) override;
  bool ReadHead(const QString& path, ItemDataFileHead& head, QString& errorText) override;
};
