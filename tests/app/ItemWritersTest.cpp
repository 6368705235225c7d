// Every writer of a stored item, found in the program's own source, has its row here saying how
// it keeps the rule: an item open for editing stays held by the program that opened it, every
// writer respects that hold, and a save that can no longer prove it holds the item refuses.
//
// A writer is a call of what writes an item's rows (its save, SaveToDB, and the save in one
// transaction; the deletes of items; the replacement of an item in the lists that use it) or
// rows that items hold in common or name (groups, allergens, HACCP points, user nutrients,
// products, suppliers, ingredient statements: every page of Modify Database), outside the
// folders that hold an item's own persistence (food/, person/, label/, labeloptions/,
// reference/, settings/, database/), whose calls are the steps of those writers. A call that
// appears in a file, or one more in a file, fails the test until its row says how it keeps the
// rule; a row whose calls are gone fails it too.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <set>

#include "database/PersistBaseFood.h"
#include "support/TestPaths.h"

namespace {

struct WriterRow {
  const char* file;
  const char* call;
  int count;
  const char* how;
};

// clang-format off
const WriterRow kWriters[] = {
    // ---- A window (an item document) ----
    {"src/app/BaseFoodDocument.cpp", "SaveItemInTransaction", 1,
     "Save: the document took the item's lock as it opened it; before writing it proves the lock is still this "
     "program's (itemlocks::Verify, taken over to a new session where the server ended the old one) and that the "
     "stored item is the one it loaded (its stamp), else it refuses and offers Save As. Save As writes a new item "
     "and takes its lock."},
    {"src/app/ItemSaveServices.cpp", "SaveItemInTransaction", 1,
     "the save's transaction: with the expected stamp it holds the stored row and compares it before writing; it "
     "holds every item whose nutrient values the item shares, and every line's item whose allergens a recipe's save "
     "writes (only those changed in it: CRecipe::OtherItemsItsSaveWrites); one that another program holds keeps "
     "it from writing (HeldSharer)"},
    {"src/app/ItemSaveServices.h", "SaveItemInTransaction", 1, "its declaration"},
    {"src/app/ItemSaveServices.cpp", "SaveToDB", 1, "the item's save inside that transaction"},
    {"src/app/DocumentDeletion.cpp", "DeleteIngredient", 1,
     "Delete: refuses an item that any program holds (this one's open documents too), naming the holder, and holds "
     "its lock while it deletes it; a stale lock (its program no longer runs) holds nobody out: its take frees it, "
     "says whose it was (itemlocks::FreedLockMessage) and deletes the item"},
    {"src/app/DocumentDeletion.cpp", "DeleteRecipe", 1, "as DeleteIngredient: the item's lock first"},
    {"src/app/DocumentDeletion.cpp", "DeletePerson", 1, "as DeleteIngredient: the item's lock first"},
    {"src/app/DocumentDeletion.cpp", "DeleteLabel", 1, "as DeleteIngredient: the item's lock first"},
    {"src/app/SearchReplaceService.cpp", "SearchAndReplace", 1,
     "Search and replace: takes the lock of every recipe or person whose lists it changes until it has "
     "committed; one that another program, or an open document of this one, holds is skipped and counted; the "
     "count before it judges a stale lock as the take does (no holder: the take frees it)"},
    // ---- The delimited imports ----
    {"src/importexport/ImportOperations.cpp", "DeleteIngredient", 1,
     "Ingredient Create replacing an item: the run takes the item's lock before it deletes it and holds it until "
     "the run ends (ImportLocks.h); an item another program holds is skipped with a line naming the holder"},
    {"src/importexport/ImportOperations.cpp", "DeleteRecipe", 1, "Recipe Create replacing a recipe: the same lock first"},
    {"src/importexport/ImportOperations.cpp", "SaveToDB", 3,
     "the run's item saves: an update's item was locked before it was read (FindImportItem), with every item whose "
     "nutrient values it shares (TakeItemLock: one held elsewhere leaves the item as it was, named), a replacing "
     "item after its lock was taken, a new item has no stored item to respect"},
    // ---- The XML and text imports ----
    {"src/xml/XMLImport.cpp", "DeleteIngredient", 1,
     "a replacing element: takes the item's lock in its transaction first (HoldForReplace), or is refused with "
     "\"Item open or in use\"; a stale lock is freed on the way and its holder named in the log (FreedLockText)"},
    {"src/xml/XMLImport.cpp", "DeleteRecipe", 1, "as DeleteIngredient: the item's lock first"},
    {"src/xml/XMLImport.cpp", "DeletePerson", 1, "as DeleteIngredient: the item's lock first"},
    {"src/xml/XMLImport.cpp", "DeleteLabel", 1, "as DeleteIngredient: the item's lock first"},
    {"src/xml/XMLImport.cpp", "WriteItemToDB", 3,
     "an update record: the item's lock, and those of the items sharing its nutrient values, taken in its "
     "transaction before it is read and merged (TakeReplaceLock: a stale lock freed and named in the log as a "
     "replace's, a live one refusing the update), its reference number kept whatever the file names; a created item: "
     "new, its values under its own key whatever nutrientRefNum the file names, stored only where its user may "
     "reach it; and the definition"},
    {"src/xml/XMLImportExport.h", "WriteItemToDB", 1, "its declaration"},
    {"src/xml/XMLImport.cpp", "SaveToDB", 2,
     "WriteItemToDB's save; a user nutrient definition (no item's rows)"},
    {"src/xml/ImportTextRecipe.cpp", "DeleteRecipe", 1,
     "a text recipe replacing a stored one: takes its lock first (TakeReplaceLock), or is refused"},
    {"src/xml/ImportTextRecipe.cpp", "SaveToDB", 1, "the new recipe's save"},
    // ---- What items hold in common ----
    // ---- Modify Database: what items hold in common ----
    {"src/app/MaintenanceServices.cpp", "DeleteGroupFromDB", 1,
     "Groups > Remove and Allergens > Remove: in its transaction it takes the lock of every member of the group "
     "and of the groups below it (CChangeHolds); a member open for editing in any program, this one's windows "
     "included, refuses the removal, which names the item and its holder (\"in use by another user (...)\"), and "
     "nothing is removed"},
    {"src/app/MaintenanceServices.cpp", "RemoveFromDB", 1,
     "HACCP > Remove: as a group's removal, over the items that have a point of the folder or point"},
    {"src/app/MaintenanceServices.cpp", "SaveToDB", 3,
     "New and Edit of a group, an allergen (its descriptions) or a HACCP point, a rename or a move included: the "
     "entry's own rows; items name it by key, and no item's row changes"},
    {"src/app/MaintenancePageServices.cpp", "DeleteUserAddedNutrient", 1,
     "Nutrients > Remove: takes its definition and every item's value of it, so in its transaction it takes the "
     "lock of every item with a value (CChangeHolds); one open for editing anywhere refuses the removal, named with "
     "its holder; a nutrient that supplement labels use is kept, named with them"},
    {"src/app/MaintenancePageServices.cpp", "SaveToDB", 1, "Nutrients > New and Edit: the definition, no item's rows"},
    {"src/app/ReferenceNames.cpp", "DeleteUserAddedProduct", 1,
     "Products > Remove: refused while any item names the product (the items named, as for a nutrient in use), "
     "asked and deleted in one transaction, so that no item is left naming a product that is gone; no item's row "
     "changes"},
    {"src/app/ReferenceNames.cpp", "DeleteUserAddedSupplier", 1, "Suppliers > Remove: as a product's"},
    {"src/app/ReferenceNames.cpp", "SaveToDB", 2,
     "products and suppliers, New and Edit on their pages and New in the pickers: a name under its key, which "
     "items name; no item's row changes"},
    {"src/app/IngredientStatementService.cpp", "SaveToDB", 1,
     "the Ingredient Statement editor's save, on its own or for an item, in one transaction: refused where the "
     "stored statement is no longer the one the editor loaded (another saved it meanwhile), or where an item that "
     "points to it is open for editing in any program, the item's own window aside (CChangeHolds), named with its "
     "holder"},
    {"src/app/IngredientStatementService.cpp", "DeleteIngredientStatement", 1, "an ingredient statement, shared by key: no item's own rows"},
    {"src/xml/XMLItemParts.cpp", "SaveToDB", 1, "an ingredient statement of an imported item: as above"},
    {"src/xml/XMLItemParts.cpp", "DeleteIngredientStatement", 1,
     "an ingredient statement an imported item no longer uses: no item's own rows"},
    {"src/xml/XMLGroupPaths.cpp", "SaveToDB", 2, "groups and HACCP points that an imported item names"},
    {"src/xml/XMLGroupPaths.cpp", "RemoveFromDB", 2,
     "the groups and HACCP points that reading one element made moments before, given up when the element fails "
     "to read: the reader's own new entries (inside the element's transaction on an import), which no stored item "
     "was a member of when they were made"},
    {"src/xml/XMLBaseFood.cpp", "SaveAudits", 1,
     "the audit entries of the imported item, written by the item's own writer (WriteItemToDB), which holds its "
     "lock"},
    {"src/app/TARQApp.cpp", "SaveToDB", 1, "the user's preferences"},
    // ---- Not a user's database ----
    {"src/main/Screenshots.cpp", "SaveToDB", 1, "the label of the screenshots' own new database, which no other "
                                                 "program opens"},
};
// clang-format on

// The calls that write items' rows, or rows that items hold in common or name: the saves and
// removals of items and reference entries, and every deletion the persistence layer declares
// (read from its header, so that a new one is scanned for at once).
QRegularExpression WriterCall() {
  QStringList names{QStringLiteral("SaveToDB"),          QStringLiteral("SaveItemInTransaction"),
                    QStringLiteral("WriteItemToDB"),     QStringLiteral("SearchAndReplace"),
                    QStringLiteral("DeleteGroupFromDB"), QStringLiteral("RemoveFromDB"),
                    QStringLiteral("SaveAudits")};
  QFile header(testsupport::SourcePath(QStringLiteral("src/database/PersistDelete.h")));
  if (header.open(QIODevice::ReadOnly)) {
    const QString code = testsupport::CodeOf(QString::fromUtf8(header.readAll()));
    for (auto m = QRegularExpression(QStringLiteral("\\b(?:int|void|bool) (\\w+)\\(")).globalMatch(code); m.hasNext();)
      names << m.next().captured(1);
  }
  names.removeDuplicates();
  return QRegularExpression(QStringLiteral("\\b(%1)\\s*\\(").arg(names.join(QLatin1Char('|'))));
}
const QRegularExpression kWriterCall = WriterCall();

// The folders whose calls are the steps of an item's own persistence.
const QStringList kOwnPersistence = {QStringLiteral("src/food/"),      QStringLiteral("src/person/"),
                                     QStringLiteral("src/label/"),     QStringLiteral("src/labeloptions/"),
                                     QStringLiteral("src/reference/"), QStringLiteral("src/settings/"),
                                     QStringLiteral("src/database/")};

// file and call -> count, over the program's source.
std::map<std::pair<QString, QString>, int> CallsInSource() {
  std::map<std::pair<QString, QString>, int> calls;
  const QString root = testsupport::SourcePath(QString());
  QDirIterator it(root + QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(root.size());
    if (std::any_of(kOwnPersistence.begin(), kOwnPersistence.end(),
                    [&](const QString& folder) { return relative.startsWith(folder); }))
      continue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << relative.toStdString();
      continue;
    }
    const QString code = testsupport::CodeOf(QString::fromUtf8(file.readAll()));
    for (auto match = kWriterCall.globalMatch(code); match.hasNext();) ++calls[{relative, match.next().captured(1)}];
  }
  return calls;
}

TEST(ItemWriters, EveryWriterOfAnItemInTheSourceHasItsRow) {
  // The deletions of the persistence layer were read: the scan looks for them.
  for (const char* deletion : {"DeleteUserAddedProduct", "DeleteUserAddedSupplier", "DeleteUserAddedNutrient",
                               "DeleteIngredientStatement", "DeleteFatFormulatorBlend"})
    EXPECT_TRUE(kWriterCall.pattern().contains(QLatin1String(deletion))) << deletion;
  const std::map<std::pair<QString, QString>, int> found = CallsInSource();
  ASSERT_FALSE(found.empty()) << "no source found under " << testsupport::SourcePath(QString()).toStdString();
  std::map<std::pair<QString, QString>, int> listed;
  for (const WriterRow& row : kWriters) {
    EXPECT_TRUE(QString::fromUtf8(row.how).size() > 10) << row.file << " " << row.call;
    listed[{QString::fromLatin1(row.file), QString::fromLatin1(row.call)}] += row.count;
  }
  for (const auto& [where, count] : found) {
    const auto row = listed.find(where);
    EXPECT_TRUE(row != listed.end() && row->second == count)
        << where.first.toStdString() << " calls " << where.second.toStdString() << " " << count
        << " times: give it a row that says how it respects an item's hold"
        << (row == listed.end() ? std::string() : " (the row says " + std::to_string(row->second) + ")");
  }
  for (const auto& [where, count] : listed)
    EXPECT_TRUE(found.contains(where)) << "the row of " << where.first.toStdString() << " "
                                       << where.second.toStdString() << " names calls that are gone";
}

// The scan finds what it is to find: a call spelled across lines, and none in a comment or text.
TEST(ItemWriters, TheScanCountsCallsAndNotCommentsOrTexts) {
  const QString code =
      testsupport::CodeOf(QStringLiteral("x.SaveToDB (conn,\n e); // SaveToDB(a)\n/* DeleteRecipe(b) */ "
                                         "f(\"WriteItemToDB(c)\"); CPersist::DeleteRecipe(conn, k, e);"));
  QStringList calls;
  for (auto match = kWriterCall.globalMatch(code); match.hasNext();) calls << match.next().captured(1);
  EXPECT_EQ(calls, (QStringList{QStringLiteral("SaveToDB"), QStringLiteral("DeleteRecipe")}));
}

// Every table whose rows the deletion of an item removes is covered by the item's stamp, so
// that a window's save notices a writer that changed only those rows. A table added to the
// deletions fails here until the stamp covers it (or the list below says why it need not).
TEST(ItemWriters, TheStampOfAnItemCoversEveryTableOfItsRows) {
  QFile schemaFile(testsupport::SourcePath(QStringLiteral("src/database/Schema.cpp")));
  QFile deletions(testsupport::SourcePath(QStringLiteral("src/database/PersistDelete.cpp")));
  ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly) && deletions.open(QIODevice::ReadOnly));
  QSet<QString> tables;
  const QString schema = QString::fromUtf8(schemaFile.readAll());
  for (auto m = QRegularExpression(QStringLiteral("CREATE TABLE (\\w+)")).globalMatch(schema); m.hasNext();)
    tables.insert(m.next().captured(1));
  // Rows that no item holds: a user nutrient's definition, products, suppliers, fat blends.
  const QSet<QString> notAnItems{QStringLiteral("UNutrientInfo"), QStringLiteral("ProductCode"),
                                 QStringLiteral("Supplier"), QStringLiteral("FatFormulatorItems")};
  const QStringList stamped = CPersist::ItemStampTables();
  const QString text = QString::fromUtf8(deletions.readAll());
  int seen = 0;
  for (auto m = QRegularExpression(QStringLiteral("\"(\\w+)\"")).globalMatch(text); m.hasNext();) {
    const QString name = m.next().captured(1);
    if (!tables.contains(name) || notAnItems.contains(name)) continue;
    ++seen;
    EXPECT_TRUE(stamped.contains(name)) << name.toStdString() << " holds an item's rows: the stamp must cover it";
  }
  EXPECT_GT(seen, 20);
  for (const QString& name : stamped) EXPECT_TRUE(tables.contains(name)) << name.toStdString();
}

// A function that reads (its name begins Load, Read, Get, Find or Open) writes nothing, since
// whoever calls it to show or copy an item holds no lock of it; one that writes all the same has
// its row here saying why that is no change over another's (rows only added, never replaced, or
// a database no other program opens). Found in the whole source: a reader that starts to write
// fails the test until it has its row, or stops writing.
TEST(ItemWriters, AReaderOfItemsWritesNothingUnlessItsRowSaysWhy) {
  const std::map<std::pair<QString, QString>, const char*> rows{
      {{"src/database/ReferenceData.cpp", "LoadTable"},
       "fills the reference tables of a database it is building, which no other program opens yet"},
      {{"src/xml/XMLItemParts.cpp", "ReadIngredientStatement"},
       "a step of the XML import's write of the item it imports, not a load for a window"},
      {{"src/labeloptions/SupplementDescription.cpp", "FindDescriptionCreateIfNotFound"},
       "adds a description that no row has yet, a step of the label option's save; never replaces one"},
      {{"src/reference/Keywords.cpp", "GetKeywordKey"},
       "adds a word the dictionary lacks (insert where none exists), never changes one"},
      {{"src/reference/ReferenceLookups.cpp", "FindOrAddProduct"},
       "adds a product that no row names, a step of an import; never changes one"},
      {{"src/reference/ReferenceLookups.cpp", "FindOrAddSupplier"},
       "adds a supplier that no row names, a step of an import; never changes one"},
      {{"src/xml/XMLBaseFood.cpp", "ReadAuditList"},
       "a step of the XML import's write of the item it imports: the item's audit rows"},
      {{"src/settings/PersistOwners.cpp", "FindOrAdd"}, "adds a name that no row has yet; never changes one"},
  };
  static const QRegularExpression head(QStringLiteral("^[A-Za-z][\\w:<>,&* ]*?\\b(\\w+)\\("));
  static const QRegularExpression reader(QStringLiteral("^(Load|Read|Get|Find|Open)"));
  static const QRegularExpression write(QStringLiteral(
      "ExecuteSQLnoResults|INSERT INTO|UPDATE \\w+ SET|DELETE FROM|DeleteFromTable|\\bSave\\w*(ToDB|Audits|New)\\(|"
      "RemoveFromDB"));
  const QString root = testsupport::SourcePath(QString());
  std::set<std::pair<QString, QString>> found;
  QDirIterator it(root + QStringLiteral("src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(root.size());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    QString function;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1Char('}'))) {
        function.clear();
        continue;
      }
      if (function.isEmpty()) {
        const QRegularExpressionMatch m = head.match(line);
        // A function written on one line, or a declaration, has no body to follow.
        const QString trimmed = line.trimmed();
        if (m.hasMatch() && !line.startsWith(QLatin1String("namespace")) && !trimmed.endsWith(QLatin1Char('}')) &&
            !trimmed.endsWith(QLatin1Char(';')))
          function = m.captured(1);
        continue;
      }
      if (!reader.match(function).hasMatch()) continue;
      if (write.match(line.section(QLatin1String("//"), 0, 0)).hasMatch()) found.insert({relative, function});
    }
  }
  ASSERT_FALSE(found.empty()) << "the scan found no reader that writes: is the source there?";
  for (const auto& where : found)
    EXPECT_TRUE(rows.contains(where)) << where.first.toStdString() << " " << where.second.toStdString()
                                      << " reads items and writes: a load holds no lock of what it reads";
  for (const auto& [where, why] : rows)
    EXPECT_TRUE(found.contains(where)) << "the row of " << where.first.toStdString() << " "
                                       << where.second.toStdString() << " names a reader that no longer writes";
}

}  // namespace
