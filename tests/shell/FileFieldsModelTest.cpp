/*
 * Checks the grid that shows an export file as it stands: one column per field of the document,
 * one row per row of the file. Each test sets up a CVardolinDoc with a file and a log path, calls
 * Load and reads the cells back through model indexes.
 */
#include "shell/FileFieldsModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "ShellTestSupport.h"
#include "support/PrintQString.h"

namespace {

using shelltest::SetUpExport;
using shelltest::WriteFile;

TEST(FileFieldsModelTest, OneColumnPerFieldAndOneRowPerFileRow) {
  QTemporaryDir dir;
  const QString file = WriteFile(dir, "export.csv",
                                 "\"Oats\",\"U1\",\"\"\r\n"
                                 "\"Honey\",\"U2\",\"sweet\"\r\n"
                                 "\"Bread\",\"U3\",\"\"\r\n"
                                 "\"Bread\",\"U3\",\"second item row\"\r\n"
                                 ",\"U5\",\"\"\r\n");
  CVardolinDoc doc;
  SetUpExport(doc, file, dir.filePath("log.txt"));
  FileFieldsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.Load(doc);
  EXPECT_EQ(model.columnCount(), 3);
  ASSERT_EQ(model.rowCount(), 5);  // rows sharing a key still show one by one
  // Values as they stand in the file, qualifiers kept.
  EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("\"Honey\""));
  EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("\"sweet\""));
  EXPECT_EQ(model.index(3, 2).data().toString(), QStringLiteral("\"second item row\""));
  // An empty first value shows four blanks.
  EXPECT_EQ(model.index(4, 0).data().toString(), QStringLiteral("    "));
}

TEST(FileFieldsModelTest, HeadingAndCommentRowsAreLeftOut) {
  QTemporaryDir dir;
  const QString file = WriteFile(dir, "export.csv",
                                 "\"Name\",\"User Code\",\"Notes\"\r\n"
                                 "\"Oats\",\"U1\",\"\"\r\n"
                                 "\"Rye\",\"U2\",\"*not shown\"\r\n"
                                 "\"Barley\",\"U3\",\"a * b\"\r\n");
  CVardolinDoc doc;
  SetUpExport(doc, file, dir.filePath("log.txt"));
  // Four rows in the file become two: the first is taken as headings, and Rye is dropped because
  // its note begins with an asterisk. Barley stays, as its asterisk stands inside the value.
  doc.SetFirstRowHeadings(1);
  FileFieldsModel model;
  model.Load(doc);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("\"Oats\""));
  EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("\"Barley\""));
}

// Showing the file is no run: the run's error log stays as it was.
TEST(FileFieldsModelTest, AFileThatCannotBeReadGivesAnEmptyGridAndLeavesTheLogAlone) {
  QTemporaryDir dir;
  CVardolinDoc doc;
  // The folder does not exist, so the file cannot be opened.
  SetUpExport(doc, dir.filePath("no-such-folder/export.csv"), dir.filePath("log.txt"));
  FileFieldsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.Load(doc);
  EXPECT_EQ(model.rowCount(), 0);
  // The columns come from the document's fields and not from the file, so they are there even
  // without any rows.
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_FALSE(QFile::exists(dir.filePath("log.txt")));
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
}

}  // namespace
