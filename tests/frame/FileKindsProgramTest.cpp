// Files of every kind the program reads, given to the window program by every route that takes a
// file from the user (File > Open > Item Data File..., File > Open > Settings Document..., a drop
// on the main window, a recent file): each opens as what it holds, whatever its name, or nothing
// opens and one message names the file and says what it is. The routes are read from the
// sources: a new caller of an opener fails here until it has its row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <map>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "importexport/VardolinDoc.h"
#include "platform/FileChoice.h"
#include "shell/AppDocuments.h"
#include "shell/VardolinAppWindows.h"
#include "support/TestPaths.h"

namespace {

// What a file is, as a user would say it, written apart from the program's judgement.
enum class Kind { ItemData, Settings, Other };

struct FileCase {
  const char* name;
  Kind kind;
  const char* says;  // what the message says of it (Other, and an item data file the settings route refuses)
};

const FileCase kFiles[] = {
    {"bread.tqx", Kind::ItemData, "is an item data file"},
    {"bread under another name.xml", Kind::ItemData, "is an item data file"},
    {"allergens.xml", Kind::Other, "is an XML interchange file of 12 items (update records of stored items)"},
    {"allergens.tqx", Kind::Other, "is an XML interchange file of 12 items"},
    {"two ingredients.tqx", Kind::Other, "is an XML interchange file of 2 items,"},
    {"analysis.vdp", Kind::Settings, ""},
    {"analysis under another name.xml", Kind::Settings, ""},
    {"notes.txt", Kind::Other, "is a text file, not a settings document"},
    {"empty.vdp", Kind::Other, "is empty"},
    {"nothing.xml", Kind::Other, "holds no ingredient, recipe, person or label"},
    {"broken.xml", Kind::Other, "is an XML file that does not read"},
    {"folder", Kind::Other, "is a folder"},
    {"gone.tqx", Kind::Other, "does not exist"},
};

enum class Route { ItemDataFile, SettingsDocument, Drop, RecentFile };

const struct {
  Route route;
  const char* name;
} kRoutes[] = {{Route::ItemDataFile, "File > Open > Item Data File..."},
               {Route::SettingsDocument, "File > Open > Settings Document..."},
               {Route::Drop, "a drop on the main window"},
               {Route::RecentFile, "a recent file"}};

// The callers of the openers of a user's file in the window libraries and the program, by file
// and function, and the route of each: every one is a route of the table above.
const QRegularExpression kOpenerCall(
    QStringLiteral(R"(\b(OpenItemFromDiskFile|OpenDocumentFile|OpenFile|OpenOtherDocument|OpenDroppedFiles|)"
                   R"(OpenRecentFile|OpenFromDisk|OnFileOpen)\s*\()"));

struct OpenerRow {
  const char* file;
  const char* function;
  int calls;
  const char* route;
};

constexpr OpenerRow kOpeners[] = {
    {"src/app/DocManager.h", "OpenDocumentFile", 1, "a document path (a recent item)"},
    {"src/app/DocManager.h", "OpenItemFromDiskFile", 1, "the item data file's opener"},
    {"src/app/DocManager.cpp", "OpenDocumentFile", 1, "a recent item of a data file"},
    {"src/app/DocManager.cpp", "OpenItemFromDiskFile", 2, "the opener; a recent item of a data file"},
    {"src/frame/TARQAppWindows.h", "OpenFromDisk", 1, "Item Data File..."},
    {"src/frame/TARQAppWindows.h", "OpenFile", 1, "every file a user gives"},
    {"src/frame/TARQAppWindows.h", "OpenDroppedFiles", 1, "a drop"},
    {"src/frame/TARQAppWindows.h", "OpenRecentFile", 1, "a recent file"},
    {"src/frame/TARQAppWindows.h", "OpenOtherDocument", 0, "(the hook's declaration has no call)"},
    {"src/frame/TARQAppWindows.cpp", "OpenFromDisk", 2, "Item Data File..."},
    {"src/frame/TARQAppWindows.cpp", "OpenFile", 4, "Item Data File..., a drop, a recent file"},
    {"src/frame/TARQAppWindows.cpp", "OpenItemFromDiskFile", 1, "an item data file"},
    {"src/frame/TARQAppWindows.cpp", "OpenOtherDocument", 1, "a settings document"},
    {"src/frame/TARQAppWindows.cpp", "OpenDocumentFile", 1, "a recent item"},
    {"src/frame/TARQAppWindows.cpp", "OpenDroppedFiles", 1, "a drop"},
    {"src/frame/TARQAppWindows.cpp", "OpenRecentFile", 2, "a recent file"},
    {"src/frame/WindowProgram.cpp", "OpenDocumentFile", 1, "a settings document, for the item frame"},
    {"src/shell/VardolinAppWindows.h", "OnFileOpen", 1, "Settings Document..."},
    {"src/shell/VardolinAppWindows.h", "OpenDocumentFile", 1, "Settings Document..., a drop, a recent file"},
    {"src/shell/VardolinAppWindows.h", "OpenDroppedFiles", 1, "a drop on the settings documents' window"},
    {"src/shell/VardolinAppWindows.cpp", "OnFileOpen", 4,
     "File > Open, Settings Document..., the welcome dialog's Open"},
    {"src/shell/VardolinAppWindows.cpp", "OpenDocumentFile", 4, "Settings Document..., a drop, a recent file"},
    {"src/shell/VardolinAppWindows.cpp", "OpenDroppedFiles", 1, "a drop on the settings documents' window"},
    {"src/main/Screenshots.cpp", "OpenDocumentFile", 1, "the screenshots' settings document (an example)"},
};

std::map<std::pair<QString, QString>, int> OpenerCalls() {
  std::map<std::pair<QString, QString>, int> calls;
  for (const char* folder : {"src/app", "src/frame", "src/shell", "src/main"}) {
    const QString root = testsupport::SourcePath(QString::fromLatin1(folder));
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      const QString relative = QString::fromLatin1(folder) + QLatin1Char('/') + QDir(root).relativeFilePath(path);
      const QString code = testsupport::CodeOfFile(path);
      for (auto it = kOpenerCall.globalMatch(code); it.hasNext();) ++calls[{relative, it.next().captured(1)}];
    }
  }
  return calls;
}

class file_kinds : public ItemProgramDbTest {
 protected:
  CTARQMainFrame& Frame() { return items->Frame(); }

  // The files of the table in the folder; the item data file is Banana bread's.
  void MakeFiles(const QString& folder) {
    CBaseFoodDocument* bread = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenItem(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"), bread));
    const QDir dir(folder);
    ASSERT_TRUE(bread->SaveToDiskFile(dir.filePath(QStringLiteral("bread.tqx")))) << prompts.All().toStdString();
    Frame().Execute(framecmd::FileCloseAll);
    ASSERT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
    const auto copy = [&](const QString& from, const char* to) {
      ASSERT_TRUE(QFile::copy(from, dir.filePath(QString::fromUtf8(to)))) << to;
    };
    const auto write = [&](const char* to, const QByteArray& bytes) {
      QFile file(dir.filePath(QString::fromUtf8(to)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
    copy(dir.filePath(QStringLiteral("bread.tqx")), "bread under another name.xml");
    copy(testsupport::SourcePath(QStringLiteral("examples/allergens.xml")), "allergens.xml");
    copy(testsupport::SourcePath(QStringLiteral("examples/allergens.xml")), "allergens.tqx");
    copy(testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp")), "analysis.vdp");
    copy(testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp")),
         "analysis under another name.xml");
    // Two whole ingredients, neither made of the other: items to import, not one item's file.
    write("two ingredients.tqx",
          "<?xml version=\"1.0\"?>\n<data><ingredient primaryKey=\"2000501\" name=\"A\"/>"
          "<ingredient primaryKey=\"2000502\" name=\"B\"/></data>\n");
    write("notes.txt", "not a settings document\n");
    write("empty.vdp", "");
    write("nothing.xml", "<?xml version=\"1.0\"?>\n<data/>\n");
    write("broken.xml", "<?xml version=\"1.0\"?>\n<data><ingredient primaryKey=\"2000501\">\n");
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder")));
  }

  // The file given to the program by the route.
  void Give(Route route, const QString& path) {
    switch (route) {
      case Route::ItemDataFile: {
        platform::HeadlessFileChoiceService choices;
        platform::ScopedFileChoiceService scope(&choices);
        choices.QueueAnswer(path);
        Frame().Execute(framecmd::OpenFromDisk);
        break;
      }
      case Route::SettingsDocument: {
        CVardolinAppWindows& settings = program->Windows();
        const auto asked = settings.AskOpenPath;
        settings.AskOpenPath = [path] { return path; };
        Frame().Execute(framecmd::OpenSettings);
        settings.AskOpenPath = asked;
        break;
      }
      case Route::Drop: {
        QWidget& target = *Frame().MdiArea()->viewport();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(target.width() / 2, target.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        ASSERT_TRUE(move.isAccepted()) << "the drag is refused";
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &dropped);
        break;
      }
      case Route::RecentFile:
        program->Windows().AddRecentFile(path);
        ASSERT_FALSE(items->ListedRecentFiles().isEmpty());
        Frame().Execute(framecmd::FirstRecentFile);
        break;
    }
    QApplication::processEvents();
  }

  frame::WindowProgram* program = nullptr;
  frame::CTARQAppWindows* items = nullptr;
};

TEST(file_kind_routes, EveryCallerOfAnOpenerOfAUsersFileHasARow) {
  const auto found = OpenerCalls();
  std::map<std::pair<QString, QString>, int> table;
  for (const OpenerRow& row : kOpeners) table[{QLatin1String(row.file), QLatin1String(row.function)}] = row.calls;
  for (const auto& [where, calls] : found) {
    const std::string name = (where.first + QStringLiteral(": ") + where.second).toStdString();
    const auto row = table.find(where);
    EXPECT_TRUE(row != table.end()) << name << " (" << calls << " calls) has no row: which route is it?";
    if (row != table.end()) {
      EXPECT_EQ(calls, row->second) << name;
    }
  }
  for (const auto& [where, calls] : table) {
    if (calls > 0) {
      EXPECT_TRUE(found.count(where)) << (where.first + QStringLiteral(": ") + where.second).toStdString()
                                      << " is in the table but not in the code";
    }
  }
}

// Every file of the table by every route: an item data file opens as its item (by Item Data
// File, a drop and a recent file, whatever its name), a settings document as a settings
// document (by every route, whatever its name); any other file opens nothing and one message
// names it and says what it is. The interchange file of the examples is never taken for an
// item that has no gram weight.
TEST_P(file_kinds, EveryFileOpensAsWhatItIsOrNamesItselfByEveryRoute) {
  frame::WindowProgram started(app, &prompts.service);
  program = &started;
  ASSERT_NO_FATAL_FAILURE(StartWindows(started, items));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_NO_FATAL_FAILURE(MakeFiles(folder.path()));
  CVardolinAppWindows& settings = started.Windows();
  for (const auto& route : kRoutes) {
    for (const FileCase& file : kFiles) {
      const QString path = QDir(folder.path()).filePath(QString::fromUtf8(file.name));
      SCOPED_TRACE(std::string(route.name) + ": " + file.name);
      // The settings route opens settings documents; it names an item data file as one.
      const Kind opens = route.route == Route::SettingsDocument && file.kind == Kind::ItemData ? Kind::Other
                                                                                               : file.kind;
      const int itemDocuments = app.GetDocManager().GetOpenDocumentCount();
      const int settingsDocuments = settings.DocumentCount();
      prompts.service.ClearShown();
      ASSERT_NO_FATAL_FAILURE(Give(route.route, path));
      const QString said = prompts.All();
      EXPECT_FALSE(said.contains(QStringLiteral("gram weight"))) << said.toStdString();
      switch (opens) {
        case Kind::ItemData: {
          ASSERT_EQ(app.GetDocManager().GetOpenDocumentCount(), itemDocuments + 1) << said.toStdString();
          CBaseFoodDocument* opened = items->ActiveDocument();
          ASSERT_NE(opened, nullptr);
          EXPECT_TRUE(opened->IsFromDiskFile());
          EXPECT_EQ(opened->GetItemName(), QStringLiteral("Banana bread"));
          EXPECT_TRUE(prompts.Texts().isEmpty()) << said.toStdString();
          prompts.service.QueueAnswer(platform::PromptAnswer::No);
          Frame().Execute(framecmd::FileCloseAll);
          prompts.service.ClearAnswers();
          break;
        }
        case Kind::Settings: {
          ASSERT_EQ(settings.DocumentCount(), settingsDocuments + 1) << said.toStdString();
          EXPECT_EQ(settings.Model().Newest()->GetPathName(), path);
          EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), itemDocuments);
          EXPECT_TRUE(prompts.Texts().isEmpty()) << said.toStdString();
          settings.CloseDocument(settings.Model().Newest());
          break;
        }
        case Kind::Other: {
          EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), itemDocuments);
          EXPECT_EQ(settings.DocumentCount(), settingsDocuments);
          ASSERT_EQ(prompts.Texts().size(), 1) << said.toStdString();
          EXPECT_TRUE(said.contains(path)) << said.toStdString();
          EXPECT_TRUE(said.contains(QString::fromUtf8(file.says))) << said.toStdString();
          break;
        }
      }
    }
  }
  // The interchange file names what reads it.
  prompts.service.ClearShown();
  ASSERT_NO_FATAL_FAILURE(Give(Route::ItemDataFile, QDir(folder.path()).filePath(QStringLiteral("allergens.xml"))));
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("read it with Database > Import... or vardolin-db import-xml")))
      << prompts.All().toStdString();
  started.Finish();
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(file_kinds);
