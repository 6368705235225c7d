// Reading item elements back: every element of the golden exports reads into an item that
// writes the same element again, and the faults of the readers stay mended.
#include "XmlDbFixture.h"
#include "food/YieldAdjustment.h"
#include "labeloptions/LabelOption.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "xml/FieldSelectionList.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLImportExport.h"
#include "xml/XMLRecipe.h"

using daxLayer::ExecuteSQLwithResults;
using namespace xmltest;

namespace {

// Parses the bytes and returns the root that now holds the children of the document's own data
// element, so a caller finds its first item element with GetChildAt(0). A parse failure is
// reported with EXPECT_TRUE because the ASSERT macros need a function that returns void; the root
// is then returned with whatever was read.
std::unique_ptr<CXMLDataNode> ParseUnderData(const QByteArray& xml) {
  auto root = std::make_unique<CXMLDataNode>(QStringLiteral("data"));
  QString error;
  EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, root.get(), {QStringLiteral("*")}, error)) << error.toStdString();
  return root;
}

}  // namespace

// Adds one helper to the database fixture. The tests below use it for whole exports, or call the
// readers and writers one by one on small elements.
class XmlReadBack : public XmlDb {
 protected:
  // Reads every item element under the root into a new item, writes that item again with a
  // writer of another engine, and expects the same element.
  void ExpectElementsReadBackEqual(CXMLDataNode& root) {
    // Two factories, so the writer that produces the second element can't draw on anything the
    // reader kept from the first.
    CXMLBaseFoodFactory readers;
    CXMLBaseFoodFactory writers;
    int items = 0;
    for (int i = 0; i < root.GetChildCount(); ++i) {
      CXMLDataNode& element = *root.GetChildAt(i);
      const int type = CXMLImportExport::GetNodeItemType(element);
      // Type 0 is a child that is not an item. It is passed over and not counted, so it can't
      // satisfy the final check.
      if (type == 0) continue;
      ++items;
      // Starts empty for every element, which makes ReadItem create the item instead of merging
      // into the one before.
      std::unique_ptr<CBaseFoodInterface> item;
      QString error;
      // An ASSERT that fails here leaves this helper only. The calling test goes on with its next
      // step.
      ASSERT_TRUE(readers.GetXMLBaseFood(type, conn)->ReadItem(item, element, conn, error))
          << element.GetAttribute(QStringLiteral("description")).toStdString() << ": " << error.toStdString();
      CXMLDataNode again(QStringLiteral("again"));
      ASSERT_TRUE(writers.GetXMLBaseFood(type, conn)->WriteToNode(again, *item));
      // The comparison works on a copy because the lines below remove children and blank an
      // attribute. The first test reads an element of the same document again after this helper
      // returns, so the original has to stay whole.
      CXMLDataNode expected;
      expected.CopyFrom(element);
      // Removes the children of that name, walking from the last to the first: taking a child out
      // shifts the ones behind it, and those have been visited already.
      auto drop = [](CXMLDataNode& node, const char* name) {
        for (int j = node.GetChildCount() - 1; j >= 0; --j)
          if (node.GetChildAt(j)->GetName() == QLatin1String(name)) node.TakeChildAt(j);
      };
      // A stored option that never chose its footnote position reports the raw value -1, while
      // an option read from a file always holds a position (1 when the file has none).
      for (CXMLDataNode* written : {&expected, &again})
        if (CXMLDataNode* option = written->FindChild(QStringLiteral("labelOption")))
          option->SetAttribute(QStringLiteral("voUSFootnotePosition"), QString());
      // A recipe generates its statement from its items' foods, which a recipe just read from
      // a file has not loaded yet.
      if (type == ObjRecipe) {
        // Dropped on both sides. Taking it from one side alone would make a recipe differ from its
        // own element.
        drop(expected, "ingredientStmt");
        drop(again, "ingredientStmt");
      }
      EXPECT_EQ(XmlOf(again), XmlOf(expected));
    }
    // Without this, a root with no item elements would pass with nothing compared.
    EXPECT_GT(items, 0);
  }
};

// Compares two documents: one with the user nutrients and three ingredients, one with the bread
// written alone and then again with its components. After that a handful of values is checked on
// the object, since two equal elements would not show a value that both writers leave out.
TEST_P(XmlReadBack, EveryExportedElementReadsIntoAnEqualItem) {
  SaveFixtureItems();
  CXMLImportExport users;
  users.AddUserNutrients();
  QString error;
  for (const int key : {kSaltKey, kFlourKey}) {
    auto ingredient = Load<CIngredient>(key, ObjIngredient);
    ASSERT_TRUE(users.AddItem(ingredient.get(), conn, error));
  }
  // Unlike salt and flour, this ingredient is taken straight from the fixture and not loaded from
  // the database under a key.
  auto makers = MakersIngredient();
  ASSERT_TRUE(users.AddItem(makers.get(), conn, error));
  ExpectElementsReadBackEqual(*users.GetRootNode());

  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  CXMLImportExport document;
  // The bread goes in alone first, which makes it child 0 of the document; the check on the
  // objects further down relies on that position.
  ASSERT_TRUE(document.AddItem(bread.get(), conn, error));
  ASSERT_TRUE(document.AddItemWithComponents(bread.get(), conn, true, error));
  ExpectElementsReadBackEqual(*document.GetRootNode());

  // A few values seen on the objects themselves.
  std::unique_ptr<CBaseFoodInterface> item;
  CXMLBaseFoodFactory readers;
  // Type 2 is the recipe, as 1 is the ingredient. The element is read from the node tree in
  // memory, so no text is escaped or parsed between writing and reading.
  ASSERT_TRUE(readers.GetXMLBaseFood(2, conn)->ReadItem(item, *document.GetRootNode()->GetChildAt(0), conn, error));
  auto* read = dynamic_cast<CRecipe*>(item.get());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetKey(), kBreadKey);
  // The line breaks have to come back as CR LF and the angle brackets in the instructions as plain
  // characters.
  EXPECT_EQ(read->GetMemo(), QStringLiteral("Family recipe.\r\nBake on the middle rack."));
  EXPECT_EQ(read->GetPreparationInstructions(), QStringLiteral("Knead <well>.\r\nLet rise twice."));
  EXPECT_EQ(read->GetGroups(), bread->GetGroups());
  // Asserted before use, because the next line follows the pointer.
  ASSERT_NE(read->GetProperty(2), nullptr);
  EXPECT_EQ(read->GetProperty(2)->GetCookedYield().GetNetYieldPercent(), 85.0);
  ASSERT_EQ(read->GetItemCount(), 2);
  EXPECT_EQ(read->GetItem(1)->GetNote(), QStringLiteral("for dusting"));
  EXPECT_EQ(read->GetStoredValue(kUserNutrient), 2.5);
  // Type 1 is the fat adjustment, the one that yieldType "fat" produces in the elements further
  // down.
  EXPECT_TRUE(read->HasYieldAdjustmentOfType(1));
}

// Follows an update record from writing to merging. The flour carries a changed memo and a
// statement, but only the notes field is selected, so the record must hold the memo and the
// identifying attributes and nothing of the statement.
TEST_P(XmlReadBack, AnUpdateRecordChangesOnlyWhatItCarries) {
  SaveFixtureItems();
  auto flour = Load<CIngredient>(kFlourKey, ObjIngredient);
  CIngredientStatementInfo statement;
  statement.SetStatement(1, true, QStringLiteral("Wheat flour"), QStringLiteral("wheat flour, niacin"));
  flour->SetIngredientStatementInfo(statement);
  flour->SetMemo(QStringLiteral("new note"));
  CBaseFoodFieldSelectionList notes;
  notes.SetSelected(FieldNotes, true);
  CXMLImportExport engine;
  ASSERT_TRUE(engine.AddUpdateRecord(flour.get(), &notes, conn));
  CXMLDataNode& record = *engine.GetRootNode()->GetChildAt(0);
  // QStringList compares position by position, so this fixes the order of the names, here
  // alphabetical, as well as the set.
  EXPECT_EQ(record.GetAttributeNames(),
            (QStringList{"modifyDate", "nutrientRefNum", "primaryKey", "recordType", "tarqCode", "usdaCode"}));
  ASSERT_EQ(record.GetChildCount(), 1);
  EXPECT_EQ(record.GetChildAt(0)->GetName(), QStringLiteral("memo"));

  // Merged into the item of the database: its groups and statement stay.
  std::unique_ptr<CBaseFoodInterface> stored = Load<CIngredient>(kFlourKey, ObjIngredient);
  // The stored item gets the statement too, so that a merge which cleared fields missing from the
  // record would be noticed below.
  stored->SetIngredientStatementInfo(statement);
  QString error;
  CXMLBaseFoodFactory readers;
  // ReadItem receives an item that already exists and changes it in place; with an empty pointer
  // it would make a new one, as in the first test.
  ASSERT_TRUE(readers.GetXMLBaseFood(1, conn)->ReadItem(stored, record, conn, error)) << error.toStdString();
  EXPECT_EQ(stored->GetMemo(), QStringLiteral("new note"));
  // Group 101 came with the flour from the database. The record carries no groups, so the
  // membership must survive.
  EXPECT_TRUE(stored->IsGroupMember(101));
  EXPECT_EQ(stored->GetIngredientStatementInfo().GetText(1), QStringLiteral("wheat flour, niacin"));

  // With the groups chosen, the record's groups replace the item's.
  CBaseFoodFieldSelectionList groups;
  groups.SetSelected(FieldGroups, true);
  auto regrouped = Load<CIngredient>(kFlourKey, ObjIngredient);
  // Leaves group 12 as the sole membership, so the record built from this item carries 12 and not
  // 101.
  regrouped->ClearGroups();
  regrouped->SetGroupMembership(12, true);
  CXMLImportExport second;
  ASSERT_TRUE(second.AddUpdateRecord(regrouped.get(), &groups, conn));
  // Merges into the same stored item as before, which is still in group 101. The record's list
  // replaces the old one: 101 goes and 12 arrives.
  ASSERT_TRUE(readers.GetXMLBaseFood(1, conn)->ReadItem(stored, *second.GetRootNode()->GetChildAt(0), conn, error));
  EXPECT_FALSE(stored->IsGroupMember(101));
  EXPECT_TRUE(stored->IsGroupMember(12));
}

// Writes and reads nutrient values for two items, one identified by its key and code, the other by
// its membership in the protected group, and expects the amounts back without rounding.
TEST_P(XmlReadBack, ProtectedValuesKeepTheirDecimals) {
  auto makers = IngredientBuilder(12345).TarqCode(12345).Basis(100).Nutrient(17, 12.345).Nutrient(0, 99.5).Build();
  auto pork = IngredientBuilder(2000500).Basis(100).Nutrient(17, 7.25).Group(CXMLBaseFood::kProtectedGroupKey).Build();
  CXMLBaseFoodFactory factory;
  CXMLBaseFood* writer = factory.GetXMLBaseFood(1, conn);
  for (CIngredient* item : {makers.get(), pork.get()}) {
    CXMLDataNode element(QStringLiteral("ingredient"));
    ASSERT_TRUE(writer->WriteNutrientData(element, *item));
    // The target takes over the key, the code and, for the pork, the group of the item written, so
    // that reading deals with an item of the same kind. Its amounts start out unset and can come
    // only from the element.
    auto target = IngredientBuilder(item->GetKey()).TarqCode(item->GetTarqCode()).Build();
    if (item == pork.get()) target->SetGroupMembership(CXMLBaseFood::kProtectedGroupKey, true);
    for (CXMLDataNode* data : element.FindChildren(QStringLiteral("nutrientData")))
      EXPECT_TRUE(writer->ReadNutrientData(*data, *target));
    // Compared as exact doubles: 99.5 and 12.345 for the first item, 7.25 for the pork. The pork
    // was built without nutrient 0, so there the check is that reading brings in no amount the
    // source lacks.
    for (const int key : {0, 17})
      EXPECT_EQ(target->GetNutrientList()->GetAmount(key), item->GetNutrientList()->GetAmount(key)) << key;
  }
}

// The recipe holds a stored value of 3.0 for nutrient 17, and the file brings a fat yield
// adjustment for the same nutrient. The two compete, so the reader asks, and the answer Yes drops
// the stored value and keeps the adjustment.
TEST_P(XmlReadBack, TheOverriddenValueQuestionNamesTheNutrient) {
  auto recipe = RecipeBuilder().Servings(1).With([](CRecipe& r) { r.PutStoredValue(17, 3.0); }).Build();
  const auto root = ParseUnderData(
      "<data><recipe><YieldAdjustment yieldType=\"fat\" yieldAmount=\"10\" yieldUnit=\"0\" yieldOperation=\"loss\"/>"
      "</recipe></data>");
  platform::HeadlessPromptService prompts;
  // Puts the headless service in place of the program's prompts until the end of the test, so the
  // question is recorded and no dialog waits for a user.
  platform::ScopedPromptService scope(&prompts);
  // Has to be queued before ReadItem, which asks its question while it runs.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  // ReadItem takes a pointer to the interface type, so ownership passes from the recipe's pointer
  // to this one.
  std::unique_ptr<CBaseFoodInterface> item(recipe.release());
  QString error;
  CXMLBaseFoodFactory readers;
  readers.GetXMLBaseFood(2, conn)->ReadItem(item, *root->GetChildAt(0), conn, error);
  // Asserted because the next lines read entry 0; it also shows that one conflict leads to one
  // question.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("The value for \"Total Fat\" has also been")))
      << prompts.Shown()[0].text.toStdString();
  auto* read = dynamic_cast<CRecipe*>(item.get());
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->HasStoredValue(17));
  EXPECT_TRUE(read->HasYieldAdjustmentOfType(1));
  EXPECT_TRUE(read->IsTargetPercentage(1));
}

// The recipe's groups stand before its yield adjustment, and that adjustment lacks the yieldUnit
// the previous test supplied. The read therefore fails after the groups were handled, and they
// must be gone from the tree in memory and from the table.
TEST_P(XmlReadBack, GroupsCreatedByAFailedElementDoNotStay) {
  const auto root = ParseUnderData(
      "<data><recipe description=\"Cake\" version=\"2.2.0\"><GroupData><Group groupName=\"Imported\" "
      "groupIsFolder=\"true\"><Group groupName=\"Cakes\" groupIsFolder=\"false\"/></Group></GroupData>"
      "<YieldAdjustment yieldType=\"fat\" yieldAmount=\"10\" yieldOperation=\"loss\"/></recipe></data>");
  std::unique_ptr<CBaseFoodInterface> item;
  QString error;
  CXMLBaseFoodFactory readers;
  EXPECT_FALSE(readers.GetXMLBaseFood(2, conn)->ReadItem(item, *root->GetChildAt(0), conn, error));
  // A failed read hands out no half-filled item; the pointer stays empty.
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(error.contains(QStringLiteral("Bad yield adjustment data"))) << error.toStdString();
  for (const auto& group : GetBaseFoodGroupTree())
    EXPECT_NE(group->GetName(), QStringLiteral("Cakes")) << "left in the tree";
  // The tree and the table are checked separately, since a group could be taken out of one and
  // remain in the other.
  auto rs = ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT COUNT(*) FROM UBaseFoodGroupInfo WHERE Name IN ('Imported', 'Cakes')"), {});
  EXPECT_EQ(rs->Value(0).toInt(), 0);

  // The same path in an element that reads creates both, the inner one below the outer.
  const auto good = ParseUnderData(
      "<data><ingredient description=\"Sponge\" version=\"2.2.0\"><GroupData><Group groupName=\"Imported\" "
      "groupIsFolder=\"true\"><Group groupName=\"Cakes\" groupIsFolder=\"false\"/></Group></GroupData>"
      "<nutrientData nutrientId=\"1001\" value=\"100\"/></ingredient></data>");
  // The pointer is still empty after the failed read, so this call creates a new ingredient.
  ASSERT_TRUE(readers.GetXMLBaseFood(1, conn)->ReadItem(item, *good->GetChildAt(0), conn, error))
      << error.toStdString();
  // The path Imported, Cakes yields one membership, in its innermost group. The outer folder is
  // created but the item does not join it.
  ASSERT_EQ(item->GetGroupCount(), 1);
  CBaseFoodGroupInfo* cakes = nullptr;
  // The membership is a key only; the tree gives the group behind it, whose parent key leads to
  // the folder.
  ASSERT_TRUE(FindGroupInTree(item->GetGroupAt(0), GetBaseFoodGroupTree(), cakes) && cakes);
  EXPECT_EQ(cakes->GetName(), QStringLiteral("Cakes"));
  EXPECT_FALSE(cakes->IsHeading());
  CBaseFoodGroupInfo* imported = FindRootBaseFoodGroup(cakes->GetParentKey());
  ASSERT_TRUE(imported);
  // groupIsFolder="true" became a heading, while "false" on the inner group did not.
  EXPECT_TRUE(imported->IsHeading());
  EXPECT_EQ(imported->GetParentKey(), CXMLBaseFood::kTopGroupParentKey);
}

// Two rules on a file of version 2.1.0: a known group is found by name whatever its case and the
// path given above it, and groupIsFolder is ignored, where a 2.2.0 file in the test before had it
// obeyed.
TEST_P(XmlReadBack, GroupNamesAreFoundAnywhereAndOldFilesMakeNoFolders) {
  const auto root = ParseUnderData(
      "<data><ingredient version=\"2.1.0\"><GroupData>"
      "<Group groupName=\"FOOD GROUPS\"><Group groupName=\"dairy and eggs\"/></Group>"
      "<Group groupName=\"Old folder\" groupIsFolder=\"true\"/></GroupData></ingredient></data>");
  auto item = IngredientBuilder().Build();
  CXMLBaseFoodFactory readers;
  CXMLBaseFood* reader = readers.GetXMLBaseFood(1, conn);
  QString error;
  // Reads straight into an existing item, without ReadItem around it. The groups are then looked
  // at directly.
  reader->ReadFromNode(*root->GetChildAt(0), *item, error);
  ASSERT_EQ(item->GetGroupCount(), 2);
  // "dairy and eggs" resolved to the existing group 101. Memberships follow the order of the file,
  // so the new group is at position 1.
  EXPECT_EQ(item->GetGroupAt(0), 101);
  CBaseFoodGroupInfo* old = FindRootBaseFoodGroup(item->GetGroupAt(1));
  ASSERT_TRUE(old);
  // Created as an ordinary group despite groupIsFolder="true", which is also why the item could
  // become a member of it.
  EXPECT_FALSE(old->IsHeading());
}

TEST_P(XmlReadBack, HACCPPathsAreFoundOrCreatedBelowTheTop) {
  const auto root = ParseUnderData(
      "<data><recipe><HACCPData><HACCP HACCPString=\"critical control points\"><HACCP HACCPString=\"Receiving\">"
      "<HACCP HACCPString=\"Check the seals\"/></HACCP></HACCP></HACCPData></recipe></data>");
  auto recipe = RecipeBuilder().Servings(1).Build();
  CXMLBaseFoodFactory readers;
  // ReadHACCPPath and WriteHACCPData are called on the recipe's own reader type, so the general
  // pointer from the factory is cast first.
  auto* reader = dynamic_cast<CXMLRecipe*>(readers.GetXMLBaseFood(2, conn));
  ASSERT_TRUE(reader);
  QString error;
  // Hands over the outermost HACCP element; the reader walks down the nested ones from there.
  CXMLDataNode& path = *root->GetChildAt(0)->FindChild(QStringLiteral("HACCPData"))->GetChildAt(0);
  ASSERT_TRUE(reader->ReadHACCPPath(path, *recipe, error)) << error.toStdString();
  // A path of three levels selects one entry, the innermost. The two above it serve to find its
  // place.
  ASSERT_EQ(recipe->GetSelectedHACCPs().GetCount(), 1);
  CHACCPInfo point;
  ASSERT_TRUE(FindHACCPInTree(recipe->GetSelectedHACCPs().GetKey(0), GetHACCPTree(), point));
  EXPECT_EQ(point.GetName(), QStringLiteral("Check the seals"));
  // 10 is the key of the entry "Receiving" already in the tree. The new point was hung below it,
  // not below a second "Receiving".
  EXPECT_EQ(point.GetParentKey(), 10);

  CXMLDataNode written(QStringLiteral("recipe"));
  ASSERT_TRUE(reader->WriteHACCPData(written, *recipe));
  // Written back with the names as the tree holds them.
  CXMLDataNode* top = root->GetChildAt(0)->FindChild(QStringLiteral("HACCPData"))->GetChildAt(0);
  top->SetAttribute(QStringLiteral("HACCPString"), QStringLiteral("Critical Control Points"));
  EXPECT_EQ(XmlOf(*written.GetChildAt(0)), XmlOf(*root->GetChildAt(0)->FindChild(QStringLiteral("HACCPData"))));
}

// Covers three owners: one the database knows, one it does not, and the maker's ingredient.
// Reading succeeds for an unknown owner as well, with the item given to the current user and the
// name reported in the error text.
TEST_P(XmlReadBack, OwnersAreLookedUpAndNeverAddedByAFile) {
  int alice = -1;
  QString error;
  ASSERT_EQ(CPersist::CreateOwner(conn, QStringLiteral("host\\alice"), alice, error), 0) << error.toStdString();
  CXMLBaseFoodFactory readers;
  CXMLBaseFood* reader = readers.GetXMLBaseFood(1, conn);
  auto item = IngredientBuilder().Build();
  CXMLDataNode known(QStringLiteral("ingredient"));
  // Differs from the created owner in case only, so the lookup has to ignore case. Writing then
  // gives the spelling of the database, not that of the file.
  known.SetAttribute(QStringLiteral("ownerName"), QStringLiteral("HOST\\Alice"));
  ASSERT_TRUE(reader->ReadOwnerName(known, *item, error));
  EXPECT_EQ(item->GetOwnerId(), alice);
  CXMLDataNode written(QStringLiteral("ingredient"));
  ASSERT_TRUE(reader->WriteOwnerName(written, *item));
  EXPECT_EQ(written.GetAttribute(QStringLiteral("ownerName")), QStringLiteral("host\\alice"));

  CXMLDataNode unknown(QStringLiteral("ingredient"));
  unknown.SetAttribute(QStringLiteral("ownerName"), QStringLiteral("elsewhere\\mallory"));
  // Cleared so that the name found in the text below can come only from this read.
  error.clear();
  ASSERT_TRUE(reader->ReadOwnerName(unknown, *item, error));
  const std::optional<int> me = CPersist::FindCurrentOwnerId(conn, false, error);
  ASSERT_TRUE(me);
  EXPECT_EQ(item->GetOwnerId(), *me);
  EXPECT_TRUE(error.contains(QStringLiteral("elsewhere\\mallory")));
  auto rs = ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM OwnerLookup WHERE OwnerFullName = ?"),
                                  {QStringLiteral("elsewhere\\mallory")});
  EXPECT_EQ(rs->Value(0).toInt(), 0);

  auto makers = MakersIngredient();
  CXMLDataNode maker(QStringLiteral("ingredient"));
  ASSERT_TRUE(reader->WriteOwnerName(maker, *makers));
  // A null QString compares equal to an empty one, so the value alone could not tell an empty
  // attribute from a missing one. Hence the separate check that it is there.
  EXPECT_TRUE(maker.HasAttribute(QStringLiteral("ownerName")));
  EXPECT_EQ(maker.GetAttribute(QStringLiteral("ownerName")), QString());
}

// The item starts with yield 2 at 90% cooked and 5% refuse plus a cup measure. The first element
// is refused and must change nothing; the second updates the percentages and adds to the measures.
TEST_P(XmlReadBack, YieldsAreCheckedAndMergedIntoTheItemsProperty) {
  auto item = IngredientBuilder().Measure(1, kCup, 125, 2).CookedYield(2, 90, 5).Build();
  const auto root = ParseUnderData(
      "<data><i><Yield yieldKey=\"2\" cookedYield=\"85\" percentRefuse=\"150\"/>"
      "<Yield yieldKey=\"2\" cookedYield=\"80\" percentRefuse=\"10\"><measure quantity=\"1\" measureKey=\"1\" "
      "gramWeight=\"8\"/><cost quantity=\"2\" cost=\"1.5\"/></Yield></i></data>");
  CXMLBaseFoodFactory readers;
  CXMLBaseFood* reader = readers.GetXMLBaseFood(1, conn);
  const std::vector<CXMLDataNode*> yields = root->GetChildAt(0)->FindChildren(QStringLiteral("Yield"));
  // A refuse of 150% is out of range, so the whole element is refused, including its valid
  // cookedYield of 85. The net yield stays 90 * 0.95 = 85.5.
  EXPECT_FALSE(reader->ReadYield(*yields[0], *item));
  EXPECT_EQ(item->GetProperty(2)->GetCookedYield().GetNetYieldPercent(), 90.0 * 0.95);
  EXPECT_TRUE(reader->ReadYield(*yields[1], *item));
  const CBaseFoodProperty* property = item->GetProperty(2);
  // 80% cooked with 10% refuse: 80 * 0.9 = 72.
  EXPECT_EQ(property->GetCookedYield().GetNetYieldPercent(), 72.0);
  // The cup is not in the element and stays; the teaspoon comes from measureKey 1 in the element.
  EXPECT_TRUE(property->HasMeasure(kCup));
  EXPECT_TRUE(property->HasMeasure(kTeaspoon));
  // The cost element names no measure, which reads as key 0.
  EXPECT_EQ(property->GetCost().GetMeasureKey(), 0);
}

// Sets two claims, one with all its values and one with an id only, then takes them through an
// element into a new recipe and out again. The label option's serving text travels along.
TEST_P(XmlReadBack, ClaimsAndTheLabelOptionTravelWithTheRecipe) {
  SaveFixtureItems();
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  const int fat = CNutrientContentClaims::GetClaimNutrientKey(1);
  const int sodium = CNutrientContentClaims::GetClaimNutrientKey(5);
  CNutrientContentClaims& claims = bread->GetNutrientContentClaims();
  claims.SetClaimId(fat, 52);
  claims.SetShowClaim(fat, true);
  claims.SetReferenceAmount(fat, 4.5);
  // Sodium gets neither the show flag nor an amount, so its entry shows what is written for values
  // left unset.
  claims.SetClaimId(sodium, 2);
  ASSERT_TRUE(bread->GetLabelOption());
  bread->GetLabelOption()->SetServingSizeText(QStringLiteral("1 slice"), 1);

  CXMLBaseFoodFactory writers;
  CXMLDataNode root(QStringLiteral("data"));
  ASSERT_TRUE(writers.GetXMLBaseFood(ObjRecipe, conn)->AddItemElement(bread.get(), &root));
  CXMLDataNode& element = *root.GetChildAt(0);
  const CXMLDataNode* data = element.FindChild(QStringLiteral("NCCData"));
  ASSERT_NE(data, nullptr);
  const std::vector<CXMLDataNode*> entries = data->FindChildren(QStringLiteral("NCCEntry"));
  // Entries are written for the two nutrients that have a claim, not for the others that could
  // have one.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->GetAttribute(QStringLiteral("nutrientId")), QString::number(fat));
  EXPECT_EQ(entries[0]->GetAttribute(QStringLiteral("claimId")), "52");
  EXPECT_EQ(entries[0]->GetAttribute(QStringLiteral("selected")), "true");
  EXPECT_EQ(entries[0]->GetAttribute(QStringLiteral("override")), "4.500000");
  // Without a reference recipe an unset amount is the reference value itself.
  EXPECT_EQ(entries[1]->GetAttribute(QStringLiteral("override")), "-1.000000");
  // An entry without one of its four attributes is passed over.
  CXMLDataNode* partial = element.FindChild(QStringLiteral("NCCData"))->AddChild(QStringLiteral("NCCEntry"));
  // Has nutrientId and claimId but neither selected nor override, so claim 7 must not reach the
  // recipe.
  partial->SetAttribute(QStringLiteral("nutrientId"), CNutrientContentClaims::GetClaimNutrientKey(2));
  partial->SetAttribute(QStringLiteral("claimId"), 7);

  std::unique_ptr<CBaseFoodInterface> item;
  QString error;
  CXMLBaseFoodFactory readers;
  ASSERT_TRUE(readers.GetXMLBaseFood(ObjRecipe, conn)->ReadItem(item, element, conn, error)) << error.toStdString();
  auto* read = dynamic_cast<CRecipe*>(item.get());
  ASSERT_TRUE(read);
  ContentClaimEntry entry;
  ASSERT_TRUE(read->GetNutrientContentClaims().GetClaim(fat, entry));
  EXPECT_EQ(entry.ContentClaimId, 52);
  EXPECT_TRUE(entry.ShowClaim);
  EXPECT_EQ(entry.ReferenceAmount, 4.5);
  ASSERT_TRUE(read->GetNutrientContentClaims().GetClaim(sodium, entry));
  EXPECT_EQ(entry.ContentClaimId, 2);
  EXPECT_FALSE(entry.ShowClaim);
  // The variable still holds sodium's id 2 from above, so a 0 here was put there by this call and
  // means no claim.
  read->GetNutrientContentClaims().GetClaim(CNutrientContentClaims::GetClaimNutrientKey(2), entry);
  EXPECT_EQ(entry.ContentClaimId, 0);
  // A recipe made for the file takes the file's label option.
  ASSERT_TRUE(read->GetLabelOption());
  EXPECT_EQ(read->GetLabelOption()->GetServingSizeText(1), "1 slice");

  CXMLDataNode again(QStringLiteral("data"));
  ASSERT_TRUE(writers.GetXMLBaseFood(ObjRecipe, conn)->AddItemElement(read, &again));
  // The partial entry was not kept in any form: writing the recipe again gives the two real
  // claims.
  EXPECT_EQ(again.GetChildAt(0)->FindChild(QStringLiteral("NCCData"))->CountChildren(QStringLiteral("NCCEntry")), 2);
}

// Writes the same recipe under both settings of the preference. The salt must stay below 2% for
// the wording to appear: beside 500 g of flour that is a weight under about 10.2 g, as 10.2 /
// 510.2 is 2%.
TEST_P(XmlReadBack, TheRecipesStatementFollowsTheLessThanTwoPercentChoice) {
  SaveFixtureItems();
  // Never saved. The foods are loaded into its items here, which the statement needs, as it is
  // made from them.
  auto recipe = RecipeBuilder(2000203)
                    .Name(QStringLiteral("Plain bread"))
                    .Servings(1)
                    .Item(Load<CIngredient>(kFlourKey, ObjIngredient), 500, kGram)
                    .Item(Load<CIngredient>(kSaltKey, ObjIngredient), 1, kTeaspoon)
                    .Build();
  CPreferences& preferences = util::Preferences();
  CXMLBaseFoodFactory writers;
  // Uses a new node on every call but the same writers, so a changed result shows that the
  // preference is looked up at the time of writing.
  auto englishStatement = [&] {
    CXMLDataNode node(QStringLiteral("recipe"));
    writers.GetXMLBaseFood(ObjRecipe, conn)->WriteIngredientStatement(node, *recipe);
    return node.FindChild(QStringLiteral("ingredientStmt"))->GetAttribute(QStringLiteral("ingStmtText"));
  };
  preferences.IngredientStmtLessThan2Pct = 0;
  const QString plain = englishStatement();
  preferences.IngredientStmtLessThan2Pct = 1;
  const QString grouped = englishStatement();
  // Put back before the checks, because the preferences are shared and outlive this test.
  preferences.IngredientStmtLessThan2Pct = 0;
  EXPECT_FALSE(plain.contains(QLatin1String("less than 2%"))) << plain.toStdString();
  EXPECT_TRUE(grouped.contains(QLatin1String("Contains less than 2% of"))) << grouped.toStdString();
}

// Supplies the parameters for the TEST_P cases above, which do not run without an instantiation.
VARDOLIN_DB_TEST_SUITE(XmlReadBack);
