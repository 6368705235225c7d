// The readers of files that a setting or the user names, each handed a FIFO, a device and a
// folder: opening a FIFO waited for a writer for ever, and /dev/zero, whose size reads 0, was
// read until memory ran out. Each is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "app/NutrientFile.h"
#include "app/TARQBitmap.h"
#include "food/BaseFoodInterface.h"
#include "importexport/AdditionalReportData.h"
#include "platform/RegularFile.h"
#include "reference/NutrientSelection.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportModel.h"
#include "settings/Preferences.h"
#include "support/EndsWithin.h"
#include "support/PrintQString.h"
#include "xml/XMLItemDataFile.h"

TEST(SpecialFileReaders, RefuseFifosDevicesAndFoldersAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("named.fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    const char* reader;
    std::function<bool(const QString&)> read;  // true when the file was read
  } readers[] = {
      {"nutrient file",
       [](const QString& path) {
         CNutrientSelection selection(true);
         return nutrientfile::Read(selection, path);
       }},
      {"additional reports' header bitmap",
       [](const QString& path) {
         QByteArray data;
         importexport::ReportHeaderSize size;
         QString warning;
         const CPreferences prefs;
         return importexport::ReadReportBitmap(path, prefs, data, size, warning);
       }},
      {"report header picture", [](const QString& path) { return CTARQBitmap().Load(path); }},
      {"layout file",
       [](const QString& path) {
         reportframework::ReportModel model;
         return reportframework::LoadReportLayout(path, QStringLiteral("Grid"), model);
       }},
      {"item data file",
       [](const QString& path) {
         QString error;
         return CXMLItemDataFile().Read(path, nullptr, error) != nullptr;
       }},
      {"item data file's head",
       [](const QString& path) {
         ItemDataFileHead head;
         QString error;
         return CXMLItemDataFile().ReadHead(path, head, error);
       }},
  };
  for (const QString& special : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
    if (!QFileInfo::exists(special)) continue;
    for (const auto& r : readers) {
      SCOPED_TRACE(special.toStdString() + " as the " + r.reader);
      const auto read = r.read;
      const std::optional<bool> result = testsupport::EndsWithin<bool>([read, special] { return read(special); });
      ASSERT_TRUE(result.has_value()) << "the reader hung";
      EXPECT_FALSE(*result);
    }
  }
}
