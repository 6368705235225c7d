// The created schema on both backends: every named table and view exists, keys refuse
// duplicates, the version record and the seed rows are there, and creating twice changes
// nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "database/DaxLayer.h"
#include "database/Schema.h"
#include "support/DbTest.h"
#include "support/TestRoles.h"
#include "util/CaseKey.h"

namespace {

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;

// These tests start from a database that already holds the schema and its seed rows;
// SchemaOnEmptyTest further down starts without them.
class SchemaTest : public DbTest {};

// The lists are compared as they stand, so ExistingSchemaTables has to give the names in the order
// and spelling of TableNames, also on PostgreSQL, which stores unquoted names in lower case. The
// select with WHERE 1 = 0 reads no rows but makes the database resolve the name. That matters for
// views on SQLite, which looks up a view's columns only when the view is used.
TEST_P(SchemaTest, EveryNamedTableAndViewExists) {
  auto conn = Connect();
  const QStringList names = dbschema::TableNames();
  EXPECT_EQ(dbschema::ExistingSchemaTables(conn), names);
  // Spot checks that the list is the whole schema, not a stub.
  for (const char* t : {"UDatabaseVersion", "OwnerLookup", "UPreferences", "Locking", "ActiveUsers", "BaseFoodName",
                        "BaseFoodCommonName", "UMeasureInfo", "UNutrientInfo", "UFieldInfo", "Person", "LabelItem",
                        "SupplementLabelItem", "ReportHeader", "ReportDetails", "vw_BaseFoodSearch"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(t))) << t;
  // Every table answers a plain select.
  for (const QString& t : names)
    EXPECT_NO_THROW(ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t)))
        << t.toStdString();
}

TEST_P(SchemaTest, VersionRecordAndSeedRows) {
  auto conn = Connect();
  auto rs =
      ExecuteSQLwithResults(conn, QStringLiteral("SELECT StructureVersion, NutrientVersion FROM UDatabaseVersion"));
  ASSERT_EQ(rs->RecordCount(), 1);
  QString structure;
  daxLayer::GetField(rs, QStringLiteral("StructureVersion"), structure, QString());
  EXPECT_EQ(structure, QStringLiteral("9.2.6"));

  rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT IsEnabled, DefaultAccessLevel FROM USecurity"));
  ASSERT_EQ(rs->RecordCount(), 1);
  // Both variables and their defaults hold values the seed row must not have, so a field that is
  // NULL or not read at all fails the checks instead of passing by chance.
  bool enabled = true;
  int level = -1;
  daxLayer::GetField(rs, QStringLiteral("IsEnabled"), enabled, true);
  daxLayer::GetField(rs, QStringLiteral("DefaultAccessLevel"), level, -1);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(level, 2);

  // The single-row tables keep a single row.
  EXPECT_THROW(
      ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO USecurity (SecurityKey, IsEnabled) VALUES (2, 1)")),
      daxLayer::CAPIException);
  // Both inserts use key 2 and not 1, so that what refuses them is a rule keeping the table to one
  // row rather than a clash of keys.
  EXPECT_THROW(ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UDatabaseVersion (VersionKey, StructureVersion, "
                                                        "NutrientVersion) VALUES (2, '1', '1')")),
               daxLayer::CAPIException);
}

// Two inserts for one rule of the schema: the first has to be accepted and the second refused. The
// name shows up in the trace of a failure, and the name "missing key" also marks the one case that
// is no duplicate.
struct DuplicateCase {
  const char* what;
  const char* first;
  const char* second;  // violates a key of the first row
};

// The cases share one database and nothing is removed between them, so a new case needs keys and
// names that neither the seed rows nor the other cases use. If a first insert fails, the test ends
// there, because its second insert would prove nothing.
TEST_P(SchemaTest, KeysRefuseDuplicates) {
  // Where a name or code is tested, the two rows have different primary keys or none given. With
  // 'abc-1' under 2000004 and 'ABC-1' under 2000005, only a unique index on the text without
  // regard to case can refuse the second. The sigma and micro sign pairs need more than lower
  // case: the final sigma and the ordinary one, or the micro sign and the Greek mu, have to get
  // the same key.
  const DuplicateCase cases[] = {
      {"item key", "INSERT INTO BaseFoodName (PrimaryKey, Description) VALUES (2000001, 'Stew')",
       "INSERT INTO BaseFoodName (PrimaryKey, Description) VALUES (2000001, 'Soup')"},
      {"lock of an item", "INSERT INTO Locking (PrimaryKey, UserName) VALUES (7, 'ann')",
       "INSERT INTO Locking (PrimaryKey, UserName) VALUES (7, 'bob')"},
      {"preference of an owner",
       "INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (5, 'A', '1')",
       "INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (5, 'A', '2')"},
      {"owner name in another case", "INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (2000002, 'DOM\\Ann')",
       "INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (2000003, 'dom\\ANN')"},
      {"common name", "INSERT INTO BaseFoodCommonName (CommonName) VALUES ('Crème brûlée')",
       "INSERT INTO BaseFoodCommonName (CommonName) VALUES ('CRÈME BRÛLÉE')"},
      {"user code of another item", "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000004, 'abc-1')",
       "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000005, 'ABC-1')"},
      {"user code with the final sigma", "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000008, 'ΟΔΟΣ')",
       "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000009, 'οδος')"},
      {"user code with the micro sign", "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000010, 'µg')",
       "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000011, 'ΜG')"},
      {"group name within a type",
       "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, GroupType) VALUES (2000101, 'Dairy', 1)",
       "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, GroupType) VALUES (2000102, 'dairy', 1)"},
      {"nutrient name", "INSERT INTO UNutrientInfo (NutrientKey, Name) VALUES (2000006, 'Vitamin Q')",
       "INSERT INTO UNutrientInfo (NutrientKey, Name) VALUES (2000007, 'vitamin q')"},
      {"statement language", "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum) VALUES (3, 1)",
       "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum) VALUES (3, 1)"},
      {"report image", "INSERT INTO ReportImage (ReportKey, OwnerId, ImageEnum) VALUES (9, 1, 1)",
       "INSERT INTO ReportImage (ReportKey, OwnerId, ImageEnum) VALUES (9, 1, 1)"},
      {"missing key", "INSERT INTO UPreferences (OwnerId, PreferenceName) VALUES (6, 'B')",
       "INSERT INTO UPreferences (OwnerId, PreferenceName) VALUES (NULL, 'B')"},
  };
  auto conn = Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_THROW(ExecuteSQLnoResults(conn, QString::fromUtf8(c.first)));
    // Emptied so that the last error looked at below belongs to the second insert of this case and
    // not to an earlier one.
    conn->Errors().clear();
    EXPECT_THROW(ExecuteSQLnoResults(conn, QString::fromUtf8(c.second)), daxLayer::CAPIException);
    // A NULL owner breaks a NOT NULL rule, which is refused but is no unique violation. The rule
    // has to be written out in the schema, since SQLite otherwise lets NULL into most primary
    // keys. The name is made a std::string because comparing two char pointers would compare
    // addresses.
    if (std::string(c.what) != "missing key") {
      ASSERT_FALSE(conn->Errors().isEmpty());
      EXPECT_TRUE(daxLayer::IsUniqueViolation(conn->Errors().last()));
    }
  }
  // Group names may repeat across types.
  EXPECT_NO_THROW(ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, GroupType) VALUES (2000103, 'Dairy', 5)")));
}

// ci() is the program's own comparison key (util::CaseKey) on both backends, for every character
// of the first two planes and where PostgreSQL's lower() reads the letters around one (a capital
// sigma that ends a word): both backends keep the same texts apart, as the program does.
TEST_P(SchemaTest, CiIsTheProgramsCaseKeyForEveryCharacter) {
  auto conn = Connect();
  // The last code point of the second plane, 131071.
  constexpr int kLast = 0x1FFFF;
  // Both queries give each code point with its ci() key. They begin at 1 because PostgreSQL's
  // chr() refuses 0, and they leave out 55296 to 57343, the surrogates, which are no characters by
  // themselves. In the SQLite form the filter stands outside the recursion: inside it, the
  // counting would stop at the first surrogate and the characters after it would never be
  // compared.
  auto rs = ExecuteSQLwithResults(
      conn,
      IsPostgres() ? QStringLiteral("SELECT n, ci(chr(n)) FROM generate_series(1, ?) AS n "
                                    "WHERE n NOT BETWEEN 55296 AND 57343 ORDER BY n")
                   : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < ?) "
                                    "SELECT n, ci(char(n)) FROM s WHERE n NOT BETWEEN 55296 AND 57343"),
      {kLast});
  int characters = 0;
  QStringList otherwise;
  for (; !rs->IsEOF(); rs->MoveNext(), ++characters) {
    // The character is made from the number and not read back from the database, so a driver's
    // text conversion can't change both sides alike.
    const char32_t c = rs->Value(0).toUInt();
    // No letters: the byte order mark and two noncharacters, which the drivers' text conversions
    // drop or replace.
    if (c == 0xFEFF || c == 0xFFFE || c == 0xFFFF) continue;
    // Beyond the first plane a character takes two UTF-16 units; fromUcs4 gives one or two as
    // needed, and the view covers them while the call runs.
    const QString key = util::CaseKey(QStringView(QChar::fromUcs4(c)));
    // Differences are gathered as hexadecimal code points and compared once at the end, so a wrong
    // ci() gives one list instead of a failure for each character.
    if (rs->Value(1).toString() != key) otherwise << QString::number(c, 16);
  }
  // 131071 code points less 2048 surrogates make 129023 rows. The count goes up in the loop's
  // header, so the three skipped characters are in it too. A query that ended early would leave
  // the list of differences empty and be noticed only here.
  EXPECT_EQ(characters, kLast - 2048);
  EXPECT_EQ(otherwise, QStringList());
  // Whole words are needed because a capital sigma is lowered by its place: at the end of a word
  // it becomes the final form, while alone or before a letter it becomes the ordinary one. Single
  // characters can't show this.
  for (const char* text : {"ΟΔΟΣ", "ΑΣ ΑΣ.", "Σ", "ΣΑ", "ΑΣΑ", "ΟΔΟΣ-ΟΔΟΣ", "µΜ", "İstanbul", "ſ"}) {
    rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT ci(?)"), {QString::fromUtf8(text)});
    EXPECT_EQ(rs->Value(0).toString(), util::CaseKey(QString::fromUtf8(text))) << text;
  }
}

// The check that holds a server's ci() to the program's key: silent for the function the schema
// makes; for one that keys otherwise (the lower case alone, without the folding) it names the first
// characters where they differ and how many there are.
TEST_P(SchemaTest, TheServersCaseKeyIsCheckedAgainstTheProgramsKey) {
  auto conn = Connect();
  EXPECT_EQ(dbschema::OtherCaseKeyOnServer(conn), QString());
  // SQLite's ci() is the program's own function, so there is no server function to replace and
  // compare.
  if (!IsPostgres()) return;
  ExecuteSQLnoResults(conn, QStringLiteral("CREATE OR REPLACE FUNCTION ci(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
                                           "AS $$ SELECT lower(t COLLATE \"und-x-icu\") $$"));
  const QString other = dbschema::OtherCaseKeyOnServer(conn);
  // Lower case alone leaves these three as they are, while folding turns them into other letters.
  // They come in order of their code points: B5, 17F, 345. The expected text stops at the bracket
  // before the total, since that number depends on the Unicode data of the server and the program.
  EXPECT_TRUE(other.startsWith(QString::fromUtf8(
      "The server compares texts without regard to case otherwise than this program: its ci() keys \"µ\" (U+00B5) "
      "as \"µ\" where the program has \"μ\", \"ſ\" (U+017F) as \"ſ\" where the program has \"s\", \"ͅ\" (U+0345) "
      "as \"ͅ\" where the program has \"ι\" (")))
      << other.toStdString();
  EXPECT_TRUE(
      other.contains(QLatin1String(" characters and words in all). Its ICU library is likely of another "
                                   "Unicode version than the program's")))
      << other.toStdString();
}

TEST_P(SchemaTest, IdentityColumnsNumberNewRows) {
  auto conn = Connect();
  auto rs = daxLayer::SelectFromTable(conn, -1, QStringLiteral("BaseFoodCommonName"), QStringLiteral("CommonNameKey"),
                                      daxLayer::adLockOptimistic);
  // Stays at -1 if no key comes back, which the check for a positive key then catches.
  int keys[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    rs->AddNew();
    daxLayer::SetField(rs, QStringLiteral("CommonName"), QStringLiteral("Name %1").arg(i));
    rs->Update();
    // The key is read from the same recordset right after Update, without another query, so Update
    // has to bring the number the database gave back into the current row.
    daxLayer::GetField(rs, QStringLiteral("CommonNameKey"), keys[i], -1);
  }
  EXPECT_GT(keys[0], 0);
  EXPECT_GT(keys[1], keys[0]);
  // The inserts leave out TableKey, which the database has to fill in. For the second table it is
  // enough that the insert is accepted.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (1, 2)"));
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO URecipeHACCPTree (ParentKey, ChildKey) VALUES (1, 2)"));
  rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT TableKey FROM UBaseFoodGroupTree WHERE ParentKey = 1"));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_FALSE(rs->Value(QStringLiteral("TableKey")).isNull());
}

// The first item has a row in each table the view draws on, the second in none of them. Two result
// rows therefore show that the view keeps items without a supplier, product, code or common name;
// inner joins would drop the water.
TEST_P(SchemaTest, SearchViewShowsOneRowPerItem) {
  auto conn = Connect();
  for (const char* sql : {"INSERT INTO ProductCode (ProductKey, ProductName) VALUES (2000010, 'Bakery')",
                          "INSERT INTO Supplier (SupplierKey, SupplierName) VALUES (2000011, 'Acme')",
                          "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, ProductKey, SupplierKey) "
                          "VALUES (2000012, 'Rye bread', 1, 2000010, 2000011)",
                          "INSERT INTO BaseFoodName (PrimaryKey, Description, Type) VALUES (2000013, 'Water', 1)",
                          "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000012, 'RB1')",
                          "INSERT INTO BaseFoodCommonName (CommonNameKey, CommonName) VALUES (1, 'Bread')",
                          "INSERT INTO BaseFoodCommonNameBridge (PrimaryKey, CommonNameKey) VALUES (2000012, 1)"})
    ExecuteSQLnoResults(conn, QString::fromUtf8(sql));
  auto rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM vw_BaseFoodSearch ORDER BY PrimaryKey"));
  ASSERT_EQ(rs->RecordCount(), 2);
  QString name, common, code, product, supplier;
  short type = -1;
  daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
  daxLayer::GetField(rs, QStringLiteral("CommonName"), common, QString());
  daxLayer::GetField(rs, QStringLiteral("UserCode"), code, QString());
  daxLayer::GetField(rs, QStringLiteral("ProductName"), product, QString());
  daxLayer::GetField(rs, QStringLiteral("SupplierName"), supplier, QString());
  daxLayer::GetField(rs, QStringLiteral("BaseFoodType"), type, short(-1));
  EXPECT_EQ(name, QStringLiteral("Rye bread"));
  EXPECT_EQ(common, QStringLiteral("Bread"));
  EXPECT_EQ(code, QStringLiteral("RB1"));
  EXPECT_EQ(product, QStringLiteral("Bakery"));
  EXPECT_EQ(supplier, QStringLiteral("Acme"));
  EXPECT_EQ(type, 1);
  rs->MoveNext();
  // The variable still holds RB1 from the first item. The default "none" has to replace it, which
  // shows that the column is NULL for an item without a code.
  daxLayer::GetField(rs, QStringLiteral("UserCode"), code, QStringLiteral("none"));
  EXPECT_EQ(code, QStringLiteral("none"));
}

TEST_P(SchemaTest, ActiveUsersListsOtherProgramsSessionsOnly) {
  auto conn = Connect();
  // Kept open until the count is taken; a session that had ended would not be listed anyway and
  // would prove nothing.
  auto own = Connect();  // the program's own second connection is no other user
  ExecuteSQLwithResults(own, QStringLiteral("SELECT 1"));
  EXPECT_EQ(ExecuteSQLwithResults(conn, QStringLiteral(" SELECT UserId FROM ActiveUsers"))->RecordCount(), 0);
  if (!IsPostgres()) return;

  // Another program of the same login (as another instance would be) counts.
  auto theirs = Connect();
  // The view tells sessions apart by their application name, so renaming this one is enough to
  // make it count. The last argument, false, keeps the name for the whole session and not just for
  // the current transaction.
  ExecuteSQLwithResults(theirs, QStringLiteral("SELECT set_config('application_name', ?, false)"),
                        {QStringLiteral("another program")});
  auto rs = ExecuteSQLwithResults(conn, QStringLiteral(" SELECT UserId FROM ActiveUsers"));
  ASSERT_EQ(rs->RecordCount(), 1);
  QString user;
  daxLayer::GetField(rs, QStringLiteral("UserId"), user, QString());
  // The session was opened with the same login, so the login's name is listed although the session
  // counts as another's.
  EXPECT_EQ(user, conn->LoginName());
}

// The system's role writes every table but the security tables, which only the
// administrators' role writes.
TEST_P(SchemaTest, SystemRoleMayUseEveryTableAndOnlyAdministratorsWriteSecurity) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite has no roles";
  auto conn = Connect();
  // The tables for which the two rights below are the other way round.
  const QStringList security{QStringLiteral("USecurity"), QStringLiteral("GroupPermissions"),
                             QStringLiteral("DefaultSecurityGroup")};
  for (const QString& t : dbschema::TableNames()) {
    // The role names are matched letter by letter, so they keep their capitals.
    auto rs = ExecuteSQLwithResults(conn,
                                    QStringLiteral("SELECT has_table_privilege('MKRole', ?, 'SELECT') AS r, "
                                                   "has_table_privilege('MKRole', ?, 'INSERT') AS w, "
                                                   "has_table_privilege('MKAdmin', ?, 'UPDATE') AS a"),
                                    {t.toLower(), t.toLower(), t.toLower()});
    EXPECT_TRUE(rs->Value(QStringLiteral("r")).toBool()) << t.toStdString();
    // Comparing with contains() checks both directions at once: for USecurity MKRole must not
    // insert and MKAdmin must update, while for Person MKRole must insert and MKAdmin must have no
    // right to update.
    EXPECT_EQ(rs->Value(QStringLiteral("w")).toBool(), !security.contains(t)) << t.toStdString();
    EXPECT_EQ(rs->Value(QStringLiteral("a")).toBool(), security.contains(t)) << t.toStdString();
  }
}

TEST_P(SchemaTest, CreatingAgainRefusesAndChangesNothing) {
  auto conn = Connect();
  // A row that is not in the seed data: had the second Create emptied and filled the tables again,
  // the number of rows would no longer match.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UMeasureInfo (MeasureKey, Name) VALUES (1000, 'test')"));
  const int measures = ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM UMeasureInfo"))->RecordCount();
  QString error;
  EXPECT_FALSE(dbschema::Create(conn, QStringLiteral("x"), error));
  EXPECT_TRUE(error.contains(QStringLiteral("already holds")));
  auto rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM UMeasureInfo"));
  EXPECT_EQ(rs->RecordCount(), measures);
  rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM UDatabaseVersion"));
  EXPECT_EQ(rs->RecordCount(), 1);
}

VARDOLIN_DB_TEST_SUITE(SchemaTest);

// The index statements read on their own are those that the schema is made of, in its order.
TEST(SchemaIndexes, AreTheIndexStatementsOfTheSchema) {
  for (const daxLayer::Backend backend : {daxLayer::Backend::SQLite, daxLayer::Backend::PostgreSQL}) {
    QStringList indexes;
    for (const QString& sql : dbschema::CreateStatements(backend))
      if (sql.startsWith(QLatin1String("CREATE INDEX ")) || sql.startsWith(QLatin1String("CREATE UNIQUE INDEX ")))
        indexes << sql;
    // The comparison includes the order, so an index added to the schema has to turn up at the
    // same place in both lists.
    EXPECT_EQ(dbschema::SchemaIndexStatements(backend), indexes);
    // Two empty lists would be equal as well, for instance if the statements began with other
    // words; the lower limit rules that out.
    EXPECT_GT(indexes.size(), 40);
  }
}

// A database that is empty but for one table of a schema name is refused before anything is
// created.
class SchemaOnEmptyTest : public DbTest {
 public:
  // Leaves the database empty so that the tests can call dbschema::Create themselves.
  bool WantsSchema() const override { return false; }
};

TEST_P(SchemaOnEmptyTest, ForeignTableOfASchemaNameIsRefused) {
  auto conn = Connect();
  ExecuteSQLnoResults(conn, QStringLiteral("CREATE TABLE Person (Id INTEGER)"));
  QString error;
  EXPECT_FALSE(dbschema::Create(conn, QStringLiteral("x"), error));
  EXPECT_TRUE(error.contains(QStringLiteral("Person"))) << error.toStdString();
  // Only the table made above is left, so the refusal came before any table was created. It is
  // reported as Person, in the schema's spelling, although PostgreSQL stores it in lower case.
  EXPECT_EQ(dbschema::ExistingSchemaTables(conn), QStringList{QStringLiteral("Person")});
}

TEST_P(SchemaOnEmptyTest, CreatesOnAnEmptyDatabase) {
  auto conn = Connect();
  QString error;
  ASSERT_TRUE(dbschema::Create(conn, QStringLiteral("1.2.3"), error)) << error.toStdString();
  EXPECT_EQ(dbschema::ExistingSchemaTables(conn), dbschema::TableNames());
}

// A server whose lower() keys a letter otherwise than the program (here one that knows no small
// Cherokee letters, as an ICU library of before Unicode 8 did) gets no schema.
TEST_P(SchemaOnEmptyTest, AServerWithAnotherCaseKeyIsRefused) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite's ci() is the program's own";
  auto conn = Connect();
  // The inner call names pg_catalog so that it reaches the built-in function; without that, the
  // function could find itself once public is searched first. It changes one small letter back to
  // its capital and leaves all other text as the built-in function gives it.
  ExecuteSQLnoResults(conn,
                      QString::fromUtf8("CREATE FUNCTION public.lower(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
                                        "AS $$ SELECT replace(pg_catalog.lower(t), 'ꭰ', 'Ꭰ') $$"));
  // PostgreSQL searches pg_catalog before all other schemas unless the path names it, so it is put
  // after public here and a plain lower() finds the function above. The setting belongs to this
  // session, which is why Create has to run on the same connection.
  ExecuteSQLnoResults(conn, QStringLiteral("SET search_path = public, pg_catalog"));
  QString error;
  EXPECT_FALSE(dbschema::Create(conn, QStringLiteral("1.2.3"), error));
  // Exactly one character differs, so the message can be compared whole and has no total, unlike
  // the one for the missing folding.
  EXPECT_EQ(error, QString::fromUtf8("The server compares texts without regard to case otherwise than this program: "
                                     "its ci() keys \"Ꭰ\" (U+13A0) as \"Ꭰ\" where the program has \"ꭰ\". Its ICU "
                                     "library is likely of another Unicode version than the program's, so the "
                                     "database would keep apart names and codes that the program takes for one, or "
                                     "the other way round. Nothing was changed; use a server whose ICU library gives "
                                     "the program's keys."));
  EXPECT_EQ(dbschema::ExistingSchemaTables(conn), QStringList());
}

// The owner of a database who may not create roles still creates the schema, and the roles
// that an administrator made get their grants.
TEST_P(SchemaOnEmptyTest, AnOwnerWithoutRoleRightsGrantsTheExistingRoles) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite has no roles";
  TestRoles roles;
  const QString owner = roles.Name(QStringLiteral("Owner"));
  {
    auto admin = Connect();
    // Roles belong to the server and not to one database, so they may be there already. CREATE
    // ROLE has no IF NOT EXISTS, hence the block that ignores a duplicate; the unique violation
    // comes up when two sessions create the same role at once.
    for (const char* role : {"MKRole", "MKAdmin"})
      ExecuteSQLnoResults(admin,
                          QStringLiteral("DO $$ BEGIN CREATE ROLE \"%1\" NOLOGIN; EXCEPTION WHEN duplicate_object "
                                         "OR unique_violation THEN NULL; END $$")
                              .arg(QLatin1String(role)));
    ExecuteSQLnoResults(admin, QStringLiteral("CREATE ROLE \"%1\" LOGIN NOCREATEROLE").arg(owner));
    // Owning the database gives the new login the right to create the schema in it, while
    // NOCREATEROLE keeps it from making the roles.
    ExecuteSQLnoResults(admin, QStringLiteral("ALTER DATABASE %1 OWNER TO \"%2\"").arg(Settings().database, owner));
  }
  {
    // Create runs under the restricted login. The rights are then read over an ordinary
    // connection, after this one has closed at the end of the block.
    auto conn = daxLayer::OpenConnection(AsLogin(Settings(), owner));
    QString error;
    ASSERT_TRUE(dbschema::Create(conn, QStringLiteral("1.2.3"), error)) << error.toStdString();
  }
  auto conn = Connect();
  auto rs =
      ExecuteSQLwithResults(conn, QStringLiteral("SELECT has_table_privilege('MKRole', 'basefoodname', 'INSERT') AS w, "
                                                 "has_table_privilege('MKRole', 'usecurity', 'UPDATE') AS s, "
                                                 "has_table_privilege('MKAdmin', 'usecurity', 'UPDATE') AS a"));
  EXPECT_TRUE(rs->Value(QStringLiteral("w")).toBool());
  EXPECT_FALSE(rs->Value(QStringLiteral("s")).toBool());
  EXPECT_TRUE(rs->Value(QStringLiteral("a")).toBool());
  // PostgreSQL does not drop a database while a session is connected to it, so this one is closed
  // first.
  conn.reset();
  // Called by hand because the roles object is destroyed when the body ends, before the test
  // framework calls TearDown, and a role that still owns a database can't be dropped. The
  // framework's own call follows later, so TearDown has to bear being run twice.
  DbTest::TearDown();  // the database goes before its owner's role
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so each fixture needs
// a line of its own like this one.
VARDOLIN_DB_TEST_SUITE(SchemaOnEmptyTest);

}  // namespace
