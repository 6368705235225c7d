/*
 * Checks how ingredient statements are loaded by key or by name and text, searched for
 * look-alikes, traced to the base foods that share them, and read all at once into a map. The
 * fixture first writes eight rows that make seven statements, since statement 1 exists in two
 * languages. Each test then hands a local Statement or Keys object to the CPersist functions,
 * which fill it through its own setters, and compares the result. The stored names and texts
 * contain quotes and pattern characters, so a search that treated its input as a pattern would
 * find too much.
 */
#include <gtest/gtest.h>

#include <QVector>
#include <map>

#include "PersistTestSupport.h"

using namespace persisttest;

namespace {

// Stand-ins with the operations the food layer's statement record and key vector offer.
struct Statement {
  // -1 stands for no statement loaded.
  int key = -1;
  // One slot for each language: 1, 2 and 3 go to index 0, 1 and 2. The defaulted comparison lets a
  // test check a slot against an untouched one.
  struct Record {
    bool userAdded = false;
    QString altName, text;
    bool operator==(const Record&) const = default;
  } records[3];
  void Clear() { *this = Statement{}; }
  void SetStatement(int language, bool userAdded, const QString& altName, const QString& text) {
    // Languages 2 and 3 go to slots 1 and 2, and every other value falls into slot 0. A row of
    // language 4 passed in here would overwrite the text of language 1, so the caller has to leave
    // such rows out.
    records[language == 2 || language == 3 ? language - 1 : 0] = {userAdded, altName, text};
  }
  // Key 0 is stored as -1, so a zero key looks the same as no statement.
  void SetIngStmtKey(int k) { key = k == 0 ? -1 : k; }
};

using Keys = persisttest::KeyList;

}  // namespace

class PersistIngredientStatementsTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    // A skip in the base SetUp only leaves that function, so this one has to stop by itself before
    // it connects.
    if (IsSkipped()) return;
    c = Connect();
    auto add = [&](int key, int language, const char* alt, const char* text) {
      Exec(c,
           "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtAltName, IngStmtText, UserAdded) "
           "VALUES (?, ?, ?, ?, 1)",
           {key, language, QString::fromUtf8(alt), QString::fromUtf8(text)});
    };
    // The rows work in pairs: ABC would match A_C if the underscore were a wildcard, and "1000
    // juice" would match "100% juice" if the percent sign were one.
    add(1, 1, "Bob's", "Water, Bob's sugar, salt");
    add(1, 2, "De Bob", "Eau, sucre");
    add(2, 1, "50%", "Water, flour");
    add(3, 1, "A_C", "Water, Bob's sugar");
    add(4, 1, "ABC", "water, Bob's sugar, pepper");
    add(5, 1, "", "100% juice");
    add(6, 1, "", "1000 juice");
    add(7, 2, "", "Eau, sel");
  }
  daxLayer::ConnectionPtr c;
};

TEST_P(PersistIngredientStatementsTest, LoadsAStatementInItsLanguages) {
  Statement st;
  QString error = QStringLiteral("emptied");
  EXPECT_EQ(CPersist::LoadIngredientStatement(c, 1, st, error), 0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(st.key, 1);
  EXPECT_EQ(st.records[0].altName, QStringLiteral("Bob's"));
  EXPECT_EQ(st.records[1].text, QStringLiteral("Eau, sucre"));
  EXPECT_TRUE(st.records[1].userAdded);
  // Statement 1 has no row in language 3, so that slot keeps its defaults.
  EXPECT_EQ(st.records[2], Statement::Record{});
  // A key without rows leaves the record cleared.
  EXPECT_EQ(CPersist::LoadIngredientStatement(c, 99, st, error), 0);
  // The record still held statement 1 from the load above, so -1 shows that it is cleared even
  // when no row follows.
  EXPECT_EQ(st.key, -1);
  EXPECT_EQ(st.records[0], Statement::Record{});
}

TEST_P(PersistIngredientStatementsTest, LoadsByAlternateNameAndTextAsValues) {
  Statement st;
  QString error = QStringLiteral("kept when nothing is found");
  // As a pattern, A%C would match statement 3, whose text is exactly this one. Finding nothing
  // still returns 0 and leaves both the key at -1 and the error text as it was.
  EXPECT_EQ(CPersist::LoadIngredientStatementByText(c, QStringLiteral("A%C"), QStringLiteral("Water, Bob's sugar"), st,
                                                    error),
            0);
  EXPECT_EQ(st.key, -1);
  EXPECT_EQ(error, QStringLiteral("kept when nothing is found"));
  EXPECT_EQ(CPersist::LoadIngredientStatementByText(c, QStringLiteral("bob's"),
                                                    QStringLiteral("WATER, BOB'S SUGAR, SALT"), st, error),
            0);
  EXPECT_EQ(st.key, 1);
  // The name and text matched the row of language 1, yet language 2 is filled as well: the match
  // yields the key, and the statement comes with its other languages.
  EXPECT_EQ(st.records[1].altName, QStringLiteral("De Bob"));
}

// An empty name or text sets no condition. The comparison of the key lists covers their order too,
// so the keys have to come in ascending order.
TEST_P(PersistIngredientStatementsTest, FindsLookAlikes) {
  struct Case {
    const char* alt;
    const char* text;
    int language;
    QVector<int> expected;
  } cases[] = {
      {"A_C", "", 1, {3}},                                // '_' is no wildcard
      {"50%", "", 1, {2}},                                // nor is '%'
      {"bob's", "", 1, {1}},                              // without regard to case
      {"", "Water, Bob's sugar and more", 1, {1, 3, 4}},  // the first ten characters of the raw text
      {"", "Wat", 1, {1, 2, 3, 4}},
      {"", "100% juice", 1, {5}},
      {"", "", 2, {1, 7}},  // every statement of the language
      {"", "", 3, {}},
  };
  for (const Case& k : cases) {
    Keys keys;
    QString error;
    EXPECT_EQ(CPersist::FindIngredientStatements(c, QString::fromUtf8(k.alt), QString::fromUtf8(k.text), k.language,
                                                 keys, error),
              0);
    EXPECT_EQ(keys.keys, k.expected) << k.alt << " | " << k.text;
  }
  // A text whose quote falls within the first ten characters counts it once.
  Exec(c,
       "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText) VALUES (8, 1, 'O''Brien''s "
       "stew')");
  Keys keys;
  QString error;
  // "O'Brien's " with its final blank is exactly ten characters, so soup and stew agree on the
  // whole compared part.
  EXPECT_EQ(CPersist::FindIngredientStatements(c, QString(), QStringLiteral("O'Brien's soup"), 1, keys, error), 0);
  EXPECT_EQ(keys.keys, QVector<int>{8});
}

TEST_P(PersistIngredientStatementsTest, SharedStatementAddsEachBaseFoodOnce) {
  for (int key : {2000001, 2000002, 2000003})
    Exec(c, "INSERT INTO BaseFoodName (PrimaryKey, Description, IngStmtKey) VALUES (?, 'x', 1)", {key});
  Keys keys;
  // One of the three foods is in the list beforehand; a size of 3 instead of 4 shows that it is
  // not added again.
  keys.keys << 2000002;
  QString error;
  EXPECT_EQ(CPersist::FindSharedIngredientStatement(c, 1, keys, error), 0);
  EXPECT_EQ(keys.keys.size(), 3);
  // The view goes first, because PostgreSQL refuses to drop a table that a view still depends on.
  Exec(c, "DROP VIEW vw_BaseFoodSearch");
  Exec(c, "DROP TABLE BaseFoodName");
  EXPECT_EQ(CPersist::FindSharedIngredientStatement(Connect(), 1, keys, error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral(" FindSharedIngredientStatementADO Errors: 1\r\n"))) << error.toStdString();
}

TEST_P(PersistIngredientStatementsTest, LoadsEveryStatementIntoTheMap) {
  Exec(c,
       "INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText) VALUES (9, 4, 'other "
       "language')");
  std::map<int, Statement> all;
  all[1].SetIngStmtKey(1);
  // Statement 1 has no stored row in language 3, so this text can only survive if the load merges
  // into existing entries instead of clearing them.
  all[1].SetStatement(3, false, QStringLiteral("kept"), QStringLiteral("Spanish"));
  QString error = QStringLiteral("emptied");
  EXPECT_EQ(CPersist::LoadAllIngredientStatements(c, all, error), 0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(all.size(), 7u);  // statements 1 to 7; 9 has no language of the three
  EXPECT_EQ(all[1].records[0].text, QStringLiteral("Water, Bob's sugar, salt"));
  EXPECT_EQ(all[1].records[1].text, QStringLiteral("Eau, sucre"));
  EXPECT_EQ(all[1].records[2].altName, QStringLiteral("kept"));
  EXPECT_EQ(all[7].key, 7);
  EXPECT_EQ(CPersist::LoadAllIngredientStatements(nullptr, all, error), 1);
  EXPECT_EQ(error, QStringLiteral("ConnectionPtr NULL"));
}

VARDOLIN_DB_TEST_SUITE(PersistIngredientStatementsTest);
