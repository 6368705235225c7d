// What an XML file of items is, judged by the whole file: an item data file holds its first item
// and the items that one names, in turn, however often the writer met each and whatever keys the
// kinds share; any other item makes it a file of items to import.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "xml/FileKinds.h"

namespace {

// One file to judge: the label shown on failure, the XML placed inside the document element, and
// the verdict expected.
struct ItemFileCase {
  const char* what;
  const char* items;  // the children of the document element
  // False expects Interchange, the verdict for a file with an item that the first one does not
  // lead to.
  bool itemDataFile;
};

// An item is identified by kind and key together; itemDataType or baseFoodType 1 names an
// ingredient and 2 a recipe. Recipe 7 with a line of key 5, type 1 reaches ingredient 5 but not
// recipe 5, so a file holding both is not an item data file. ReferenceAmtRecipeKey reaches recipes
// only. A label's line names its food by baseFoodKey, not itemKey: itemKey 1 with baseFoodKey 3,
// type 2 leads to recipe 3, and from there to ingredient 4. A line without a type still reaches
// ingredient 3.
const ItemFileCase kItemFiles[] = {
    {"a person and her days' foods, one of them eaten twice",
     R"(<person primaryKey="2000401"><IntakeDay><Meal>
          <MealItem itemKey="2000101" itemDataType="1"/><MealItem itemKey="2000102" itemDataType="1"/>
        </Meal><Meal><MealItem itemKey="2000101" itemDataType="1"/></Meal></IntakeDay></person>
        <ingredient primaryKey="2000101"/><nutrientNode/><ingredient primaryKey="2000102"/>
        <ingredient primaryKey="2000101"/>)",
     true},
    {"a person with a food she does not eat",
     R"(<person primaryKey="2000401"><IntakeDay><Meal><MealItem itemKey="2000101" itemDataType="1"/></Meal>
        </IntakeDay></person><ingredient primaryKey="2000101"/><ingredient primaryKey="2000109"/>)",
     false},
    {"a person who eats a recipe, and the recipe's flour",
     R"(<person primaryKey="2000401"><IntakeDay><Meal><MealItem itemKey="5" itemDataType="2"/></Meal>
        </IntakeDay></person><recipe primaryKey="5"><RecipeItem itemKey="5" itemDataType="1"/></recipe>
        <ingredient primaryKey="5"/>)",
     true},
    {"a recipe made of the ingredient of its own key",
     R"(<recipe primaryKey="5"><RecipeItem itemKey="5" itemDataType="1"/></recipe><ingredient primaryKey="5"/>)",
     true},
    {"a recipe, its ingredient and a recipe of that ingredient's key it does not name",
     R"(<recipe primaryKey="7"><RecipeItem itemKey="5" itemDataType="1"/></recipe><recipe primaryKey="5"/>
        <ingredient primaryKey="5"/>)",
     false},
    {"a recipe, its sub-recipe and the sub-recipe's ingredient",
     R"(<recipe primaryKey="7"><RecipeItem itemKey="8" itemDataType="2"/></recipe>
        <recipe primaryKey="8"><RecipeItem itemKey="3" itemDataType="1"/></recipe><ingredient primaryKey="3"/>)",
     true},
    {"a recipe and the recipe of its reference amount",
     R"(<recipe primaryKey="7" ReferenceAmtRecipeKey="9"/><recipe primaryKey="9"/>)", true},
    {"a recipe and an ingredient of its reference amount's key",
     R"(<recipe primaryKey="7" ReferenceAmtRecipeKey="9"/><ingredient primaryKey="9"/>)", false},
    {"a label and the recipe of its line, with the recipe's ingredient",
     R"(<label primaryKey="40"><LabelItem itemKey="1" baseFoodKey="3" baseFoodType="2"/></label>
        <recipe primaryKey="3"><RecipeItem itemKey="4" itemDataType="1"/></recipe><ingredient primaryKey="4"/>)",
     true},
    {"a label and an ingredient of its recipe line's key",
     R"(<label primaryKey="40"><LabelItem itemKey="1" baseFoodKey="3" baseFoodType="2"/></label>
        <ingredient primaryKey="3"/>)",
     false},
    {"a line that does not say the kind of its food names either",
     R"(<recipe primaryKey="7"><RecipeItem itemKey="3"/></recipe><ingredient primaryKey="3"/>)", true},
    {"two ingredients, neither made of the other",
     R"(<ingredient primaryKey="2000501"/><ingredient primaryKey="2000502"/>)", false},
    {"an ingredient whose key does not read, and another",
     R"(<ingredient primaryKey="x"/><ingredient primaryKey="2000502"/>)", false},
    {"a person and a second person",
     R"(<person primaryKey="2000401"/><person primaryKey="2000402"/>)", false},
};

// Writes each case to disk and judges it by path, since JudgeFile takes a file name and not XML
// text.
TEST(xml_file_kinds, AnItemDataFileIsItsFirstItemAndWhatThatNamesInTurn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const ItemFileCase& c : kItemFiles) {
    // Adds the case's description to a failure message, as all cases share the same assertions.
    SCOPED_TRACE(c.what);
    // Every case reuses this one path, so Truncate below is needed to clear the previous case's
    // XML before a shorter one is written.
    const QString path = folder.filePath(QStringLiteral("items.xml"));
    QFile file(path);
    // A failed ASSERT leaves the whole test, so the remaining cases are not run.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("<?xml version=\"1.0\"?>\n<data>") + c.items + "</data>\n");
    // Closing flushes the buffered text; without it JudgeFile, which opens the path itself, could
    // read an empty or partial file.
    file.close();
    const xml::FileKindInfo kind = xml::JudgeFile(path);
    EXPECT_EQ(kind.Kind, c.itemDataFile ? xml::FileKind::ItemDataFile : xml::FileKind::Interchange);
  }
}

}  // namespace
