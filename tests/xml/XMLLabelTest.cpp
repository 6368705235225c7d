// Labels in interchange files: the label option's attributes, the supplement facts lines, the
// page objects, the barcode and the product lines, written and read back on both backends.
#include "XmlDbFixture.h"

#include <QTemporaryDir>

#include "database/PersistDelete.h"
#include "food/BarcodeData.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementDescription.h"
#include "person/PersonTypes.h"
#include "settings/LabelPageLayout.h"
#include "support/PrintQString.h"
#include "xml/XMLAdvancedLabel.h"
#include "xml/XMLBaseFoodFactory.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using daxLayer::ExecuteSQLwithResults;
using namespace xmltest;

namespace {

// The key serves twice in SupplementLabel: for the nutrient line and for the description that line
// carries, so both must name the same nutrient.
constexpr int kProtein = 1;
constexpr int kFat = 17;
// Foodlist items of the blend's food that the blend items stand for.
constexpr int kBlendItemKeys[] = {3000001, 3000002, 3000003};

// Lines are tried in their order and dynamic_cast picks the first that is a blend; with no blend
// the result is null, so callers assert on it. The pointer is into the option, so it must not
// outlive the label that holds the option.
CSupplementBlend* FirstBlend(const CLabelOption& option) {
  for (int i = 0; i < option.GetSupplementElementCount(); ++i)
    if (auto* blend = dynamic_cast<CSupplementBlend*>(option.GetSupplementElement(i))) return blend;
  return nullptr;
}

// Only the first column of the first row is read, so the statement has to be a count that gives
// one row. The values fill the question marks in order.
int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
  return ExecuteSQLwithResults(conn, sql, values)->Value(0).toInt();
}

}  // namespace

// Builds one supplement label and takes it through the stages the tests compare: SupplementLabel
// makes it in memory, SavedLabel stores it once and loads a fresh copy, Write turns a label into
// XML, and Read or ReadOption turns XML back into a label. Every stage uses kLabelKey, so a test
// that stores a label it has read deletes the stored one first.
class XmlLabel : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before anything more is set up.
    if (IsSkipped()) return;
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
  }

  // A United States supplement label of Bread and Dough: two nutrient lines (one with a
  // description), a blend of Dough with three items, a barcode, two page objects and texts in
  // three languages on the first product.
  std::unique_ptr<CLabel> SupplementLabel() {
    auto label = std::make_unique<CLabel>(kLabelKey, 1, ObjLabel);
    label->Initialize();
    label->SetName(QStringLiteral("Vitamin bread"));
    label->SetNutrientRefNum(kLabelKey);
    label->SetCreateDate(Date(2023, 4, 2));
    label->SetModifyDate(Date(2024, 1, 15));
    // The second number comes back as labelSecondaryRule="7" in the written element. The first is
    // the country, which the tests read through GetCountry.
    auto option = CreateLabelOption(0, 7);
    option->SetDefaultNutrientLines();
    option->SetFootnoteOrientation(2);
    option->SetSpacingWidth(3.25);
    // Option 2008 is the one written as rrUSFiberDietary, so the round trip expects "3" in that
    // attribute.
    option->SetRoundingOption(2008, 3);
    option->SetEnumOption(1024, 2);
    option->SetStringOption(3033, QStringLiteral("Per tablet"));
    option->SetServingSizeText(QStringLiteral("2 tablets"), 1);
    // No line is added for this nutrient. The selection is there so that the legacy test can see
    // it survive the reading of an element that does not mention it.
    option->SetNutrientSelected(kUserNutrient, true);
    auto protein = std::make_unique<CSupplementNutrientStandard>(kProtein);
    QString error;
    const CSupplementDescription described = CreateSupplementDescription(conn, SupplementNutrientStandard, kProtein, -1,
                                                                         1, QStringLiteral("Protein (whey)"), error);
    // A key of -1 means the description was not made. The check is an EXPECT because gtest's fatal
    // assertions work only in functions returning void, so the helper goes on after a failure.
    EXPECT_NE(described.GetDescriptionKey(), -1) << error.toStdString();
    protein->SetLanguageDescription(described);
    option->AddSupplementElement(std::move(protein));
    auto fat = std::make_unique<CSupplementNutrientOther>(kFat);
    fat->SetNameIsBold(true);
    option->AddSupplementElement(std::move(fat));
    auto blend = std::make_unique<CSupplementBlend>(kDoughKey);
    blend->SetBlendNameOverride(QStringLiteral("Dough blend"));
    blend->SetDisplayAsLinearBlend(true);
    // The items get keys 3000001 to 3000003 and orders 0 to 2. They share one food, so the tests
    // tell them apart by key, and only the middle one has a name of its own, which shows whether a
    // name moves with its item.
    for (int i = 0; i < 3; ++i) {
      auto item = std::make_unique<CSupplementBlendItem>(kBlendItemKeys[i], kFlourKey);
      item->SetParentBlendKey(kDoughKey);
      item->SetOrder(i);
      if (i == 1) item->SetNameOverride(QStringLiteral("Salt, iodised"));
      blend->AddItem(std::move(item));
    }
    option->AddSupplementElement(std::move(blend));
    // The option is moved into the label here and the local pointer is null afterwards, so every
    // line and setting has to be in place before this.
    label->SetLabelOption(std::move(option));

    auto layouts = std::make_unique<CLabelPageLayoutList>();
    // The title and the panel differ in number, size, flags and font, so values exchanged between
    // the two page objects do not go unnoticed when elements are compared.
    std::unique_ptr<CLabelPageLayout> title = std::make_unique<CLabelPageLayout>(
        1, LabelObjectRect{0.5, 0.25, 3.0, 0.75}, false, true, false, QStringLiteral("Liberation Serif,14,700"));
    layouts->Add(title, true);
    std::unique_ptr<CLabelPageLayout> panel = std::make_unique<CLabelPageLayout>(
        2, LabelObjectRect{0.5, 1.25, 2.5, 4.0}, false, false, true, QStringLiteral("Arial,8,400"));
    layouts->Add(panel, true);
    label->SetPageLayouts(std::move(layouts));

    CBarcodeData barcode;
    barcode.SetFormatCode(0);
    barcode.SetProductType(QStringLiteral("0"));
    barcode.SetManufacturerCode(QStringLiteral("12345"));
    barcode.SetProductCode(QStringLiteral("67890"));
    barcode.SetTopText(QStringLiteral("Vitamin bread"));
    label->SetBarcodeData(barcode);

    // One counter gives both numbers: Bread gets item key 2000400 and display order 0, Dough
    // 2000401 and 1. The key must be set first, because the display order call raises the counter.
    int order = 0;
    for (const int key : {kBreadKey, kDoughKey}) {
      auto line = std::make_unique<CLabelItem>(key, 1, ObjRecipe, Load<CRecipe>(key, ObjRecipe));
      line->Initialize();
      line->SetItemKey(2000400 + order);
      line->SetDisplayOrder(order++);
      // Only Bread gets an amount and texts of its own, in languages 1 to 3. Dough keeps what
      // Initialize gives, so both a full and a plain line go through the file.
      if (key == kBreadKey) {
        line->SetOverrideRecipeSettings(true);
        line->SetAmount(CQuantityMeasure(2.0, kServing));
        line->SetOwnServingSizeText(QStringLiteral("1 slice"), 1);
        line->SetOwnServingSizeText(QStringLiteral("1 tranche"), 2);
        line->SetOwnServingsPerContainerText(QStringLiteral("about 8"), 3);
        line->SetAlternateHeading(QStringLiteral("Pan de vitaminas"), 3);
      }
      label->AddLabelItem(std::move(line));
    }
    return label;
  }

  // Loads into a new object, so that nothing held only in memory by the saved label can hide a
  // value that was not stored. LoadFromDB gives 0 on success; on failure the test is marked failed
  // but the label is still returned.
  std::unique_ptr<CLabel> LoadLabel(int key) {
    auto label = std::make_unique<CLabel>(key, 1, ObjLabel);
    label->Initialize();
    QString error;
    EXPECT_EQ(label->LoadFromDB(CQuantityMeasure(1.0, 99), conn, error, nullptr), 0) << error.toStdString();
    return label;
  }

  // The label's element, written by a writer of its own.
  std::unique_ptr<CXMLDataNode> Write(CBaseFoodInterface& label) {
    CXMLBaseFoodFactory writers;
    auto root = std::make_unique<CXMLDataNode>(QStringLiteral("data"));
    // The label becomes child 0 of the data node. Callers keep the returned root while they use
    // that child, since the root owns it.
    EXPECT_TRUE(writers.GetXMLBaseFood(ObjLabel, conn)->AddItemElement(&label, root.get()));
    return root;
  }

  // Takes the label element itself, not the data node around it, and lets the reader create the
  // item. A refused element can leave the pointer null, so callers assert on the result before
  // using it.
  std::unique_ptr<CBaseFoodInterface> Read(CXMLDataNode& element) {
    CXMLBaseFoodFactory readers;
    std::unique_ptr<CBaseFoodInterface> item;
    QString error;
    EXPECT_TRUE(readers.GetXMLBaseFood(ObjLabel, conn)->ReadItem(item, element, conn, error)) << error.toStdString();
    return item;
  }

  // The stored label after reading its element whose labelOption carries only the given
  // attributes.
  std::unique_ptr<CLabel> ReadOption(const std::vector<std::pair<const char*, const char*>>& attributes) {
    auto label = SavedLabel();
    auto element = Write(*label);
    CXMLDataNode& node = *element->GetChildAt(0);
    auto bare = std::make_unique<CXMLDataNode>(QStringLiteral("labelOption"));
    for (const auto& [name, value] : attributes) bare->SetAttribute(QLatin1String(name), value);
    // The bare node is copied over the written labelOption in place, so the old attributes and the
    // supplements are gone while the product lines and the rest of the label stay as written.
    node.FindChild(QStringLiteral("labelOption"))->CopyFrom(*bare);
    CXMLBaseFoodFactory readers;
    // Reads into the loaded label instead of a new one, so a value the element leaves out can be
    // told apart: it is either kept from the stored option or set to a default.
    EXPECT_TRUE(readers.GetXMLBaseFood(ObjLabel, conn)->ReadIntoItem(*label, node));
    return label;
  }

  // The first call in a test stores the fixture items and then the label, in that order because
  // the product lines load their recipes while the label is built. Each later call only loads
  // another independent copy, so ReadOption can be used twice in one test.
  std::unique_ptr<CLabel> SavedLabel() {
    if (!m_saved) {
      SaveFixtureItems();
      auto label = SupplementLabel();
      Save(*label);
      m_saved = true;
    }
    return LoadLabel(kLabelKey);
  }

 private:
  // gtest makes a new fixture object for each test, so this starts as false every time and holds
  // for one test only.
  bool m_saved = false;
};

// The same label is written three times: as loaded from the database, as read from its own XML,
// and as loaded after that reading was stored. The texts are compared whole, so a value lost in
// either direction shows even where no single check names it.
TEST_P(XmlLabel, ASupplementLabelRoundTripsWithEqualValues) {
  auto stored = SavedLabel();
  auto first = Write(*stored);
  const CXMLDataNode& element = *first->GetChildAt(0);
  ASSERT_EQ(element.GetName(), "label");
  EXPECT_EQ(element.CountChildren(QStringLiteral("labelItem")), 2);
  EXPECT_FALSE(element.GetAttribute(QStringLiteral("UPCABarcodeData")).isEmpty());
  // The barcode stands in the element twice, as an attribute and as the text of a child, and the
  // two must agree.
  EXPECT_EQ(element.FindChild(QStringLiteral("barcodeString"))->GetText(),
            element.GetAttribute(QStringLiteral("UPCABarcodeData")));
  const CXMLDataNode* option = element.FindChild(QStringLiteral("labelOption"));
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->GetAttribute(QStringLiteral("labelSecondaryRule")), "7");
  EXPECT_EQ(option->GetAttribute(QStringLiteral("rrUSFiberDietary")), "3");
  // Fractions are written with six decimals, so 3.25 becomes 3.250000.
  EXPECT_EQ(option->GetAttribute(QStringLiteral("spacingWidth")), "3.250000");
  EXPECT_EQ(option->GetAttribute(QStringLiteral("isBilingual")), "false");
  EXPECT_FALSE(option->HasAttribute(QStringLiteral("rrCanadaSodium")));
  EXPECT_FALSE(option->HasAttribute(QStringLiteral("labelDVStandard")));
  // A lower bound leaves room for further attributes here, whereas the count for a supplement line
  // below is exact.
  EXPECT_GE(option->GetAttributeCount(), 100);
  const CXMLDataNode* supplements = option->FindChild(QStringLiteral("supplements"));
  ASSERT_NE(supplements, nullptr);
  ASSERT_EQ(supplements->CountChildren(QStringLiteral("supplement")), 3);
  EXPECT_EQ(supplements->GetChildAt(0)->GetAttribute(QStringLiteral("supplementDescriptionString")), "Protein (whey)");
  EXPECT_EQ(supplements->GetChildAt(0)->GetAttributeCount(), 15);
  const CXMLDataNode* items = supplements->GetChildAt(2)->FindChild(QStringLiteral("supplementItems"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->CountChildren(QStringLiteral("supplementItem")), 3);

  // Read into a new label, the element writes again as it was.
  std::unique_ptr<CBaseFoodInterface> read = Read(*first->GetChildAt(0));
  ASSERT_TRUE(read);
  auto second = Write(*read);
  EXPECT_EQ(XmlOf(*second), XmlOf(*first));

  // Stored in place of the original and loaded again, it still writes the same element.
  QString error;
  // The label that was read has the same key as the stored one. With the old rows gone, what is
  // loaded next can only come from the label saved here.
  ASSERT_EQ(CPersist::DeleteLabel(conn, kLabelKey, error), 0) << error.toStdString();
  Save(*read);
  auto reloaded = LoadLabel(kLabelKey);
  auto third = Write(*reloaded);
  EXPECT_EQ(XmlOf(*third), XmlOf(*first));
  const CLabelOption* reloadedOption = reloaded->GetLabelOption();
  ASSERT_NE(reloadedOption, nullptr);
  EXPECT_EQ(reloadedOption->GetSupplementElementCount(), 3);
  EXPECT_EQ(reloaded->GetLabelItemCount(), 2);
  EXPECT_EQ(reloaded->GetBarcodeData().GetManufacturerCode(), "12345");
}

// The written element is changed by hand before it is read, so the expected order differs from the
// order of the nodes in the file.
TEST_P(XmlLabel, BlendItemsTakeTheOrderOfTheFileAndReadingTwiceNeverDoublesLines) {
  auto root = Write(*SavedLabel());
  CXMLDataNode& element = *root->GetChildAt(0);
  CXMLDataNode* items = element.FindChild(QStringLiteral("labelOption"))
                            ->FindChild(QStringLiteral("supplements"))
                            ->GetChildAt(2)
                            ->FindChild(QStringLiteral("supplementItems"));
  // Nodes 0, 1 and 2 get orders 5, 1 and 3. Sorted, that is 1, 3, 5, so the blend must hold nodes
  // 1, 2, 0. The gaps do not matter, only which number is smaller.
  const int orders[] = {5, 1, 3};
  for (int i = 0; i < 3; ++i) items->GetChildAt(i)->SetAttribute(QStringLiteral("supplementOrder"), orders[i]);
  // Without a parent of its own, an item belongs to the blend it is read into.
  items->GetChildAt(0)->SetAttribute(QStringLiteral("supplementItemFoodlistItemParentFoodlistKey"), QString());

  std::unique_ptr<CBaseFoodInterface> read = Read(element);
  ASSERT_TRUE(read);
  CSupplementBlend* blend = FirstBlend(*read->GetLabelOption());
  ASSERT_NE(blend, nullptr);
  ASSERT_EQ(blend->GetItemCount(), 3);
  EXPECT_EQ(blend->GetItem(0)->GetIdentifierKey(), kBlendItemKeys[1]);
  EXPECT_EQ(blend->GetItem(1)->GetIdentifierKey(), kBlendItemKeys[2]);
  EXPECT_EQ(blend->GetItem(2)->GetIdentifierKey(), kBlendItemKeys[0]);
  EXPECT_EQ(blend->GetItem(2)->GetParentBlendKey(), kDoughKey);
  // Node 1 carried the name override and is now first, so the name has moved with its item.
  EXPECT_EQ(blend->GetItem(0)->GetNameOverride(), "Salt, iodised");

  auto* label = dynamic_cast<CLabel*>(read.get());
  ASSERT_EQ(label->GetLabelItemCount(), 2);
  CXMLBaseFoodFactory readers;
  // The second reading goes into the same object, which label still points to. Lines must be
  // replaced and not added: 2 product lines stay 2 instead of 4, and 3 supplement lines stay 3
  // instead of 6.
  ASSERT_TRUE(readers.GetXMLBaseFood(ObjLabel, conn)->ReadIntoItem(*read, element));
  EXPECT_EQ(label->GetLabelItemCount(), 2);
  EXPECT_EQ(read->GetLabelOption()->GetSupplementElementCount(), 3);
  const auto* bread = dynamic_cast<const CLabelItem*>(label->GetLabelItem(0));
  ASSERT_NE(bread, nullptr);
  EXPECT_EQ(bread->GetKey(), kBreadKey);
  EXPECT_EQ(bread->GetOwnServingSizeText(2), "1 tranche");
  EXPECT_EQ(bread->GetOwnAlternateHeading(3), "Pan de vitaminas");
  EXPECT_TRUE(bread->GetOverrideRecipeSettings());
  EXPECT_EQ(bread->GetAmount().GetQuantity(), 2.0);
}

// A line that was never saved has no key, yet the file needs one. Writing gives the line a key in
// memory only, and a later save must store it under that key so that file and database agree.
TEST_P(XmlLabel, WritingKeysUnsavedLinesWithoutTouchingTheStoredRows) {
  auto label = SavedLabel();
  auto added = std::make_unique<CSupplementNutrientOther>(kUserNutrient);
  // The plain pointer is taken before the line is moved into the option, which owns it from then
  // on; through it the test watches the key change from -1.
  CSupplementNutrientOther* line = added.get();
  label->GetLabelOption()->AddSupplementElement(std::move(added));
  ASSERT_EQ(line->GetKey(), -1);
  const QString countAll = QStringLiteral("SELECT COUNT(*) FROM SupplementLabelItem");
  const int rowsBefore = CountRows(conn, countAll);

  auto root = Write(*label);
  const int key = line->GetKey();
  EXPECT_GE(key, 2000000);
  const CXMLDataNode* supplements =
      root->GetChildAt(0)->FindChild(QStringLiteral("labelOption"))->FindChild(QStringLiteral("supplements"));
  // The label already had three lines, so the added one is child 3.
  EXPECT_EQ(supplements->GetChildAt(3)->GetAttribute(QStringLiteral("supplementItemKey")), QString::number(key));
  EXPECT_EQ(CountRows(conn, countAll), rowsBefore);

  Save(*label);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT COUNT(*) FROM SupplementLabelItem WHERE SupplementLabelItemKey = ?"),
                      {key}),
            1);
  EXPECT_EQ(line->GetKey(), key);
}

// Covers attributes that are read but not written back, and what happens to settings the element
// leaves out.
TEST_P(XmlLabel, LegacyAttributesChooseTheClassAndAreNeverWrittenAgain) {
  // The daily-value audience wins over the country rule.
  auto canadian = ReadOption({{"labelDVStandard", "3"}, {"labelPrimaryRule", "0"}, {"labelSecondaryRule", "7"}});
  ASSERT_TRUE(canadian);
  // labelDVStandard 3 gives country 1, although labelPrimaryRule 0 alone gives country 0, as the
  // second reading shows.
  EXPECT_EQ(canadian->GetLabelOption()->GetCountry(), 1);
  EXPECT_EQ(canadian->GetLabelOption()->GetLabelType(), 1);

  auto read = ReadOption({{"labelPrimaryRule", "0"},
                          {"labelSecondaryRule", "1"},
                          {"showStandardFootnote", "true"},
                          {"rrCanadaSodium", "2"},
                          {"rrUSFiberDietary", "3"},
                          {"hideGramWeight", "TRUE"},
                          {"useAbbrev", "yes"},
                          {"wrapTextPercent", "0.750000"},
                          {"labelSecondaryLanguage", "0"}});
  ASSERT_TRUE(read);
  CLabelOption* option = read->GetLabelOption();
  EXPECT_EQ(option->GetCountry(), 0);
  // The attribute and the option have opposite senses: showStandardFootnote="true" turns option
  // 516 off, and the writer turns it round again to "true" further down.
  EXPECT_FALSE(option->GetBooleanOption(516));
  EXPECT_EQ(option->GetRoundingOption(5005), 2);
  EXPECT_EQ(option->GetRoundingOption(2008), 3);
  // "TRUE" counts as true whatever its case, while "yes" for useAbbrev leaves that option off.
  EXPECT_TRUE(option->GetHideGramWeight());
  EXPECT_FALSE(option->GetUseAbbreviations());
  EXPECT_DOUBLE_EQ(option->GetWrapTextPercent(), 0.75);
  EXPECT_EQ(option->GetSecondaryLanguage(), 3);
  // Without labelFootnoteOrientation the orientation is 1; supplements absent empty the lines.
  EXPECT_EQ(option->GetFootnoteOrientation(), 1);
  // The stored label had orientation 2 and three lines, so 1 and 0 come from the reading and are
  // not left over from the copy.
  EXPECT_EQ(option->GetSupplementElementCount(), 0);
  // The copied option keeps what the element does not set.
  EXPECT_EQ(option->GetServingSizeText(1), "2 tablets");
  EXPECT_TRUE(option->IsNutrientSelected(kUserNutrient));

  auto again = Write(*read);
  const CXMLDataNode* written = again->GetChildAt(0)->FindChild(QStringLiteral("labelOption"));
  EXPECT_EQ(written->GetAttribute(QStringLiteral("showStandardFootnote")), "true");
  for (const char* legacy : {"rrCanadaSodium", "labelDVStandard", "wrapTextPercent"})
    EXPECT_FALSE(written->HasAttribute(QLatin1String(legacy))) << legacy;
  EXPECT_EQ(written->GetAttribute(QStringLiteral("labelFootnoteOrientation")), "1");
  // With no lines left the writer leaves the supplements element out altogether instead of writing
  // an empty one.
  EXPECT_FALSE(written->FindChild(QStringLiteral("supplements")));
}

// A product line the label cannot hold as the file gives it (a food of another type, a quantity
// below 0, texts of no language, a food neither stored nor in the file) refuses the label, naming
// the line; a line as the writer writes it is read.
TEST_P(XmlLabel, AProductLineOutsideWhatALineHoldsRefusesTheLabelNamingIt) {
  auto root = Write(*SavedLabel());
  // Each case changes one attribute of an otherwise good label. A null in named marks the case
  // that must be read, which shows that the refusals come from the changed value and not from the
  // setup.
  const struct {
    const char* what;
    const char* element;  // labelItem, or its first labelItemLanguage
    const char* attribute;
    const char* value;
    const char* named;  // in a read warning
  } cases[] = {
      {"type 7", "labelItem", "baseFoodType", "7", "baseFoodType=\"7\""},
      {"quantity -5", "labelItem", "itemQuantity", "-5", "itemQuantity=\"-5\""},
      {"language 4", "labelItemLanguage", "labelItemLanguageEnum", "4", "labelItemLanguageEnum=\"4\""},
      {"no such food", "labelItem", "baseFoodKey", "3999899", "names item 3999899 as a recipe"},
      {"as written", "labelItem", "itemDisplayOrder", "0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CXMLDataNode element;
    // Every case works on its own copy, so a bad value from one case cannot reach the next.
    element.CopyFrom(*root->GetChildAt(0));
    element.SetName(QStringLiteral("label"));
    CXMLDataNode* line = element.FindChild(QStringLiteral("labelItem"));
    ASSERT_NE(line, nullptr);
    // The language texts are children of the product line, so for those cases the search goes one
    // level further down.
    if (QLatin1String(c.element) != QLatin1String("labelItem")) line = line->FindChild(QLatin1String(c.element));
    ASSERT_NE(line, nullptr);
    line->SetAttribute(QLatin1String(c.attribute), QLatin1String(c.value));
    CXMLBaseFoodFactory readers;
    CXMLBaseFood* reader = readers.GetXMLBaseFood(ObjLabel, conn);
    // As an import of a file that holds the label alone: its items are the file's.
    const std::set<std::pair<int, int>> fileItems{{kLabelKey, ObjLabel}};
    // The reader gets the address of the set, so the set has to stay alive through ReadItem. It
    // holds only the label, so item 3999899 is found neither there nor among the stored items.
    reader->SetFileItems(&fileItems);
    std::unique_ptr<CBaseFoodInterface> item;
    QString error;
    const bool read = reader->ReadItem(item, element, conn, error);
    // Warnings are collected during ReadItem, so they are fetched after it. They name the bad
    // value, while the error only counts the lines refused.
    const QString said = reader->GetReadWarnings().join(QLatin1Char('\n'));
    if (!c.named) {
      EXPECT_TRUE(read) << error.toStdString() << said.toStdString();
      continue;
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(said.contains(QLatin1String(c.named))) << said.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("The label is not imported: 1 of its lines"))) << error.toStdString();
  }
}

// The reader checks the element's name before it makes anything, so a refusal gives a message and
// leaves the item null.
TEST_P(XmlLabel, ARecipeNodeIsNoLabel) {
  CXMLBaseFoodFactory readers;
  CXMLDataNode recipe(QStringLiteral("recipe"));
  std::unique_ptr<CBaseFoodInterface> item;
  QString error;
  EXPECT_FALSE(readers.GetXMLBaseFood(ObjLabel, conn)->ReadItem(item, recipe, conn, error));
  EXPECT_EQ(error, "Not an Label.");
  EXPECT_FALSE(item);
}

// The whole way through a file on disk: export, delete the stored label, import, load, and export
// again for comparison.
TEST_P(XmlLabel, TheEngineExportsAndImportsLabels) {
  auto label = SavedLabel();
  CXMLImportExport exporter;
  QString error;
  ASSERT_TRUE(exporter.AddItem(label.get(), conn, error)) << error.toStdString();
  // The folder is removed when this object goes out of scope, so it has to live until the importer
  // has loaded the file.
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("label.xml"));
  ASSERT_TRUE(exporter.SaveToFile(file, error)) << error.toStdString();
  const QString written = XmlOf(*exporter.GetRootNode()->GetChildAt(0));
  // Without the deletion the label loaded after the import could be the old one, and an import
  // that stored nothing would go unnoticed.
  ASSERT_EQ(CPersist::DeleteLabel(conn, kLabelKey, error), 0) << error.toStdString();

  CXMLImportExport importer;
  // The path expression picks label elements at any depth, so the import is limited to labels.
  ASSERT_TRUE(importer.LoadFromFile(file, {QStringLiteral("//label")}, error)) << error.toStdString();
  EXPECT_TRUE(importer.Import(ImportReplace, conn, nullptr))
      << importer.GetLogLines().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(importer.GetCounts().Imported, 1);
  auto imported = LoadLabel(kLabelKey);
  EXPECT_EQ(imported->GetLabelItemCount(), 2);
  ASSERT_TRUE(imported->GetLabelOption());
  EXPECT_EQ(imported->GetLabelOption()->GetSupplementElementCount(), 3);
  CXMLImportExport again;
  ASSERT_TRUE(again.AddItem(imported.get(), conn, error));
  EXPECT_EQ(XmlOf(*again.GetRootNode()->GetChildAt(0)), written);
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so
// without this line none of the tests above would run.
VARDOLIN_DB_TEST_SUITE(XmlLabel);
