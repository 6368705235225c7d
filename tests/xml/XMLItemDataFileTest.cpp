// The item data file of the item documents: a recipe document writes its file through the
// installed XML writer, and the file reads back as a document from disk without a lock.
#include <QFile>
#include <QTemporaryDir>

#include "XmlDbFixture.h"
#include "app/AppTestSupport.h"
#include "app/DocManager.h"
#include "app/ItemDataFile.h"
#include "app/ItemLocks.h"
#include "app/ItemPathText.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "support/ConnectedApp.h"
#include "xml/XMLItemDataFile.h"

using namespace xmltest;

class XmlItemDataFile : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SaveFixtureItems();
    ASSERT_NE(ConnectRecordingApp(app, Settings().ToText(), titles), nullptr);
    SetItemDataFile(&file);
  }
  void TearDown() override {
    SetItemDataFile(nullptr);
    itemlocks::CloseLockConnection();
    XmlDb::TearDown();
  }

  QuietPrompts prompts;
  CVardolinApp app;
  QStringList titles;
  CXMLItemDataFile file;
};

TEST_P(XmlItemDataFile, ARecipeWrittenToItsFileOpensAgainFromDisk) {
  QTemporaryDir dir;
  CRecipeDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral("%1|1|2.rec").arg(kBreadKey))) << prompts.All().toStdString();
  const QString path = dir.filePath(QStringLiteral("bread.tqx"));
  ASSERT_TRUE(doc.SaveToDiskFile(path)) << prompts.All().toStdString();
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Export succeeded."))) << prompts.All().toStdString();
  EXPECT_EQ(doc.GetDiskFileName(), path);
  doc.OnCloseDocument();

  QString error;
  auto read = CXMLItemDataFile().Read(path, conn, error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->GetName(0), QStringLiteral("Bread"));
  const ObjectKey key = read->GetObjectKey();
  CBaseFoodDocument::SetPendingItem(std::move(read));
  CRecipeDoc fromDisk;
  ASSERT_TRUE(fromDisk.OnOpenDocument(itempath::DiskPathText(path, key, false, QStringLiteral(".rec"))));
  EXPECT_TRUE(fromDisk.IsFromDiskFile());
  EXPECT_FALSE(fromDisk.IsNew());
  EXPECT_EQ(fromDisk.GetDiskFileName(), path);
  EXPECT_EQ(fromDisk.GetItemName(), QStringLiteral("Bread"));
  auto locks = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM Locking"));
  EXPECT_EQ(locks->Value(0).toInt(), 0);

  // A file that cannot be written says why, and the document keeps its file.
  prompts.service.ClearShown();
  EXPECT_FALSE(fromDisk.SaveToDiskFile(dir.filePath(QStringLiteral("no/such/folder/x.tqx"))));
  EXPECT_TRUE(prompts.All().startsWith(QStringLiteral("Save to disk file failed. The following error occurred: ")))
      << prompts.All().toStdString();
  EXPECT_EQ(fromDisk.GetDiskFileName(), path);
}

// A file's key that the whole-number conversion would cut to the largest key gives no item, so
// that a document opened from it can never be saved over the item stored there; opening it says
// why in the range line.
TEST_P(XmlItemDataFile, AFileWhoseKeyIsBeyondTheRangeGivesNoItem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("far.tqx"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("<data><ingredient description=\"Far\" primaryKey=\"3000000000.0\"><Yield yieldKey=\"1\"/>"
            "</ingredient></data>");
  out.close();
  const QString range = QStringLiteral("The key 3000000000.0 is outside the range of keys (1 to 2147483647).");
  QString error;
  EXPECT_FALSE(CXMLItemDataFile().Read(path, conn, error));
  EXPECT_TRUE(prompts.All().contains(range)) << prompts.All().toStdString();
  ItemDataFileHead head;
  ASSERT_TRUE(CXMLItemDataFile().ReadHead(path, head, error)) << error.toStdString();
  EXPECT_EQ(head.Refusal, range);

  prompts.service.ClearShown();
  EXPECT_EQ(app.GetDocManager().OpenItemFromDiskFile(path), nullptr);
  EXPECT_EQ(prompts.Texts(), QStringList{range});
}

// An item data file's item is read no further than its first item, and a broken end where the
// items a recipe names stood does not keep that item from opening.
TEST_P(XmlItemDataFile, OnlyTheFirstItemOfTheFileIsRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bread.tqx"));
  {
    CRecipeDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral("%1|1|2.rec").arg(kBreadKey))) << prompts.All().toStdString();
    ASSERT_TRUE(doc.SaveToDiskFile(path)) << prompts.All().toStdString();
    doc.OnCloseDocument();
  }
  // The recipe as written, and then a broken end where its ingredients were.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const qsizetype end = bytes.indexOf("</recipe>");
  ASSERT_GT(end, 0);
  ASSERT_GT(bytes.indexOf("<ingredient", end), end);  // the file holds more than the recipe
  bytes = bytes.left(end + 9) + "\n <ingredient primaryKey=\"2000778\"><broken></data>";
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();

  QString error;
  ItemDataFileHead head;
  ASSERT_TRUE(CXMLItemDataFile().ReadHead(path, head, error)) << error.toStdString();
  EXPECT_EQ(head.PrimaryKey, kBreadKey);
  EXPECT_EQ(head.Type, 2);
  EXPECT_EQ(head.Refusal, QString());
  auto item = CXMLItemDataFile().Read(path, conn, error);
  ASSERT_TRUE(item) << error.toStdString() << prompts.All().toStdString();
  EXPECT_EQ(item->GetName(0), QStringLiteral("Bread"));
}

VARDOLIN_DB_TEST_SUITE(XmlItemDataFile);
