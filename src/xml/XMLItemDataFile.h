#pragma once
// The item data file of the item documents, read and written by the XML interchange: one item
// (with the foods it is made of) per file. InstallItemDataFile hands it to the application.
#include "app/ItemDataFile.h"

class CXMLItemDataFile : public IItemDataFile {
 public:
  bool Write(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn, const QString& path,
             QString& errorText) override;
  std::unique_ptr<CBaseFoodInterface> Read(const QString& path, const daxLayer::ConnectionPtr& conn,
                                           QString& errorText) override;
};

// Installs a process-wide CXMLItemDataFile as the application's item data file (start-up and
// tests; safe to call twice).
void InstallItemDataFile();
