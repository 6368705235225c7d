#pragma once
// The document host of the running program: the default field lists and the line-break switch
// of the product's preferences, the command-line flag and the progress display of the
// application object. The IgnoreUsers and Vintrellomark switches and the exiting flag are kept
// here for the run.
#include "importexport/DocumentHost.h"

class CTARQApp;

namespace importexport {

class AppDocumentHost : public DefaultDocumentHost {
 public:
  explicit AppDocumentHost(CTARQApp& app) : App(app) {}
  QString GetDefaultFieldList(DefaultFieldList list) const override;
  void SetDefaultFieldList(DefaultFieldList list, const QString& text) override;
  bool GetRemoveNewLineFromText() const override;
  bool IsCommandLineRun() const override;
  void SetCommandLineRun(bool on) override;
  CIProgressDisplay* OpenProgress(const QString& title) override;
  void CloseProgress() override;
  // The application's connection; a failure's reason stays in its error handler.
  daxLayer::ConnectionPtr OpenDatabaseConnection() override;
  int GetOwnerId(const daxLayer::ConnectionPtr& conn) override;
  // Through the application's loaders, with the group check: owner, default groups less those
  // the user may not use, the type's defaults and the label set-up.
  int CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                    std::unique_ptr<CBaseFoodInterface>& item) override;
  // Through the application's loader of the key's type, with the group check, without a
  // progress title of its own in a command-line run. A failed load has been reported by the
  // application; its reason is not repeated in errorText.
  int LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                     std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) override;
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) override;
  int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) override;
  // The "Replace Database Item" question through the prompt service, with its answers Yes, Yes
  // to all, No, No to all and Cancel; headless, its safe answer No keeps the database item.
  ReplaceAnswer AskReplaceItem(const QString& databaseItemName, const QString& importItemName) override;

 private:
  CTARQApp& App;
};

}  // namespace importexport
