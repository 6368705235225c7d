/*
 * Saves label options to a test database, loads them back and compares the two, both as objects
 * and as stored rows. FullOption builds a supplement label that uses many kinds of stored data,
 * Dump turns an option into text, and StoredRows does the same for its rows. Loading takes two
 * steps: CPersist::LoadLabelOptionRules finds the country and label type, which choose the class,
 * and LoadFromDB then fills that object. Further tests cover selection order, deleted
 * descriptions, labels without rows, the wide row layout and database failures, where messages are
 * appended to the caller's text.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "LabelOptionsTestSupport.h"
#include "database/DaxLayer.h"
#include "database/PersistLabelRules.h"
#include "labeloptions/SupplementDescription.h"
#include "support/DbTest.h"

namespace {

// The label that the tests save and load. It must have no rows when a test starts, since
// ALabelWithoutRowsLoadsWithoutOptionSets loads it without saving anything first.
constexpr int kLabel = 2000100;

// Gives each test a database with the shipped display rules in memory, together with helpers that
// build, load and describe an option. Saved and loaded options are compared by text so that a
// mismatch shows which value differs.
class LabelOptionPersistDbTest : public DbTest {
 protected:
  // The rules are shared by the whole process, and options take their defaults from them, so they
  // have to be in place before a test creates an option.
  void SetUp() override {
    DbTest::SetUp();
    labeltest::LoadShippedDisplayRules(GetAllDisplayRules());
  }
  // Loads the shipped rules again so that whatever a test did to the shared object does not carry
  // over.
  void TearDown() override {
    labeltest::LoadShippedDisplayRules(GetAllDisplayRules());
    DbTest::TearDown();
  }

  void Exec(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
    daxLayer::ExecuteSQLnoResults(conn, sql, values);
  }

  // Every row of a query, one text per row, in the query's order.
  static QStringList Rows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values) {
    QStringList out;
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QStringList fields;
      for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant v = rs->Value(i);
        // A null field is written as a word so that it does not look the same as an empty string
        // when rows are compared.
        fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
      out << fields.join(QLatin1Char('|'));
    }
    return out;
  }

  // Every stored row of a label's option.
  static QStringList StoredRows(const daxLayer::ConnectionPtr& conn, int key) {
    QStringList out;
    const QVariantList k{key};
    // The fixed column order and ORDER BY make two readings comparable line by line. Supplement
    // items are reached through their SupplementLabel row, and descriptions through their item.
    // The item and description keys are included, so a save that handed out new keys for unchanged
    // lines would show up as a difference.
    out << Rows(conn, QStringLiteral("SELECT * FROM LabelOption WHERE PrimaryKey=?"), k)
        << Rows(conn,
                QStringLiteral("SELECT PrimaryKey, RuleKey, OptionKey, OptionDataType, NutrientKey, OptionData FROM "
                               "LabelOptionSelected WHERE PrimaryKey=? ORDER BY RuleKey, OptionKey, NutrientKey"),
                k)
        << Rows(conn, QStringLiteral("SELECT * FROM LabelOptionNutrient WHERE PrimaryKey=? ORDER BY NutrientKey"), k)
        << Rows(conn,
                QStringLiteral("SELECT PrimaryKey, NutrientKey, Comment FROM LabelOptionNutrientComment WHERE "
                               "PrimaryKey=? ORDER BY NutrientKey"),
                k)
        << Rows(conn,
                QStringLiteral("SELECT PrimaryKey, LanguageEnum, ServingSize, ServingsPerContainer, AlternateHeading "
                               "FROM LabelOptionLanguage WHERE PrimaryKey=? ORDER BY LanguageEnum"),
                k)
        << Rows(conn, QStringLiteral("SELECT SupplementLabelKey, PrimaryKey FROM SupplementLabel WHERE PrimaryKey=?"),
                k)
        << Rows(conn,
                QStringLiteral("SELECT i.SupplementLabelItemKey, i.SupplementLabelItemParentKey, i.SupplementTypeFlag, "
                               "i.NutrientOrder, i.NutrientKey, i.BlendKey, i.UnitOfMeasureOverride, i.IndentLevel, "
                               "i.NutrientNameIsBold, i.ShowLinearProprietaryBlend, i.LinearTextSpansAllColumns, "
                               "i.BlendNameOverride, i.LinearTextOverride, i.HideAmount, i.HidePercentDV FROM "
                               "SupplementLabelItem i JOIN SupplementLabel s ON s.SupplementLabelKey = "
                               "i.SupplementLabelKey WHERE s.PrimaryKey=? ORDER BY i.SupplementLabelItemKey"),
                k)
        << Rows(conn,
                QStringLiteral("SELECT b.SupplementLabelItemKey, b.SupplementLabelDescriptionKey FROM "
                               "SupplementLabelItemDescriptionBridge b JOIN SupplementLabelItem i ON "
                               "i.SupplementLabelItemKey = b.SupplementLabelItemKey JOIN SupplementLabel s ON "
                               "s.SupplementLabelKey = i.SupplementLabelKey WHERE s.PrimaryKey=? ORDER BY 1, 2"),
                k);
    return out;
  }

  // What an option holds, as text, for comparing a loaded option with the saved one.
  static std::string Dump(const CLabelOption& option) {
    // Collects one line per value. Object keys are part of the text, so a saved option and a
    // loaded one match only if saving also stored the assigned keys in the objects it saved.
    QStringList out;
    out << QStringLiteral("class %1/%2").arg(option.GetCountry()).arg(option.GetLabelType());
    const CSelectedOptionAll& sets = option.GetSelectedOptions();
    QStringList values;
    for (int s = 0; s < sets.GetCount(); ++s)
      for (int v = 0; v < sets.GetAt(s)->GetCount(); ++v) {
        // GetRowValues fills all three by reference; these are the same key, nutrient and text
        // that a stored row holds.
        int key = -1, nutrient = -1;
        QString text;
        sets.GetAt(s)->GetAt(v)->GetRowValues(key, nutrient, text);
        values << QStringLiteral("%1/%2/%3/%4=%5")
                      .arg(sets.GetAt(s)->GetRuleKey())
                      .arg(key)
                      .arg(sets.GetAt(s)->GetAt(v)->GetDataType())
                      .arg(nutrient)
                      .arg(text);
      }
    // Sorted because the order in which option values come back does not matter here. The selected
    // nutrients below are left unsorted, since their order does.
    values.sort();
    out << values;
    CLongVector selected;
    option.GetSelectedNutrients(selected);
    // In the order they were picked in, which the table keeps.
    QStringList selectedKeys;
    for (int i = 0; i < selected.GetCount(); ++i) selectedKeys << QString::number(selected.GetAt(i));
    out << QStringLiteral("selected ") + selectedKeys.join(QLatin1Char(','));
    for (const auto& [key, comment] : option.GetNutrientComments())
      out << QStringLiteral("comment %1 %2").arg(key).arg(comment);
    // Asks for all three languages, so a text that was stored under the wrong language shows up as
    // two differing lines.
    for (int language : {1, 2, 3})
      out << QStringLiteral("lang %1 %2|%3|%4")
                 .arg(language)
                 .arg(option.GetServingSizeText(language), option.GetServingsPerContainerText(language),
                      option.GetAlternateHeading(language));
    // Describes one supplement line and is used for top-level lines and for the items inside a
    // blend, which differ by their indent. It captures the list by reference and adds to it
    // directly.
    auto element = [&out](const CSupplementElement& e, const QString& indent) {
      QString line = indent + QStringLiteral("kind %1 id %2/%3 key %4 unit %5")
                                  .arg(e.GetSupplementTypeFlag())
                                  .arg(e.GetIdentifierKey())
                                  .arg(e.GetIdentifier().GetSupplementIdentifierBlendKey())
                                  .arg(e.GetKey())
                                  .arg(e.GetUnitOfMeasureOverride());
      // The casts add the details that only certain kinds of line have. A kind matching none of
      // them is described by its common fields alone.
      if (const auto* other = dynamic_cast<const CSupplementNutrientOther*>(&e))
        line += QStringLiteral(" bold %1").arg(other->GetNameIsBold());
      if (const auto* blend = dynamic_cast<const CSupplementBlend*>(&e))
        line += QStringLiteral(" linear %1 spans %2 name %3 text %4")
                    .arg(blend->GetDisplayAsLinearBlend())
                    .arg(blend->GetLinearTextSpansAllColumns())
                    .arg(blend->GetBlendNameOverride(), blend->GetLinearTextOverride());
      if (const auto* item = dynamic_cast<const CSupplementBlendItem*>(&e))
        line += QStringLiteral(" parent %1 name %2").arg(item->GetParentBlendKey()).arg(item->GetNameOverride());
      for (const auto& d : e.GetDescriptions())
        line += QStringLiteral(" [%1 %2 %3]").arg(d.GetLanguage()).arg(d.GetDescriptionKey()).arg(d.GetText());
      out << line;
    };
    const CSupplementNutrientArray& array = option.GetSupplementArray();
    for (int i = 0; i < array.GetCount(); ++i) {
      element(*array.GetAt(i), QString());
      // Items belong to their blend and are not entries of the array, so they have to be visited
      // separately; they follow their blend, indented by two spaces.
      if (const auto* blend = dynamic_cast<const CSupplementBlend*>(array.GetAt(i)))
        for (int j = 0; j < blend->GetItemCount(); ++j) element(*blend->GetItem(j), QStringLiteral("  "));
    }
    return out.join(QLatin1Char('\n')).toStdString();
  }

  // A supplement label option with values, nutrients, comments, three languages and lines: a
  // standard line with English and Spanish descriptions, another line, a blend of two items.
  std::unique_ptr<CLabelOption> FullOption(const daxLayer::ConnectionPtr& conn) {
    auto option = CreateLabelOption(LabelCountryUS, LabelTypeSupplementLinear);
    // Differs from the 2.0 that an option without stored values reports, so a width lost on the
    // way would be noticed.
    option->SetSpacingWidth(2.75);
    option->SetBilingual(true);
    option->SetStringOption(3025, QStringLiteral("Other ingredients: gelatin"));
    option->SetEnumOption(1001, 1);
    option->SetLanguage(2, 2, LabelCountryCanada);
    // Picked as 20 and then 19, against key order, so the comparison also covers the order of
    // selection.
    option->SetNutrientSelected(20, true);
    option->SetNutrientSelected(19, true);
    option->SetNutrientComment(71, QStringLiteral("stearic"));
    option->SetNutrientComment(5, QStringLiteral("from cane"));
    // Indexed by language minus 1. The accented letters check that text outside ASCII survives the
    // round trip.
    const QString size[] = {QStringLiteral("1 capsule"), QStringLiteral("1 gélule"), QStringLiteral("1 cápsula")};
    for (int language : {1, 2, 3}) {
      option->SetServingSizeText(size[language - 1], language);
      option->SetServingsPerContainerText(QStringLiteral("%1 x 30").arg(language), language);
    }
    option->SetAlternateHeading(QStringLiteral("Datos"), 3);

    QString errorText;
    // Descriptions are created in the database before the option is saved, because an item's
    // stored rows refer to them by key. The arguments 1 and 17 name the line by kind and nutrient,
    // the same pair FindByIdentifier takes later; the blend uses 4 and 3000001.
    auto english = CreateSupplementDescription(conn, 1, 17, -1, 1, QStringLiteral("as fish oil"), errorText);
    auto spanish = CreateSupplementDescription(conn, 1, 17, -1, 3, QStringLiteral("de aceite"), errorText);
    EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();
    auto standard = std::make_unique<CSupplementNutrientStandard>(17);
    // The order does not appear in Dump; it is compared through the NutrientOrder column in
    // StoredRows.
    standard->SetOrder(4);
    standard->SetLanguageDescription(english);
    standard->SetLanguageDescription(spanish);
    // The option takes ownership, so the local pointer is empty from here on and everything has to
    // be set on the line beforehand.
    option->AddSupplementElement(std::move(standard));
    auto other = std::make_unique<CSupplementNutrientOther>(500);
    other->SetNameIsBold(true);
    other->SetUnitOfMeasureOverride(16);
    option->AddSupplementElement(std::move(other));
    auto blend = std::make_unique<CSupplementBlend>(3000001);
    blend->SetBlendNameOverride(QStringLiteral("Energy blend"));
    blend->SetLinearTextOverride(QStringLiteral("guarana, green tea"));
    blend->SetDisplayAsLinearBlend(true);
    blend->SetUnitOfMeasureOverride(17);
    for (auto [itemKey, foodKey] : {std::pair{11, 21}, {12, 22}}) {
      auto item = std::make_unique<CSupplementBlendItem>(itemKey, foodKey);
      // Set to the key the blend itself was created with, 3000001, which ties the item to its
      // parent.
      item->SetParentBlendKey(3000001);
      item->SetNameOverride(QStringLiteral("leaf %1").arg(itemKey));
      // Ownership passes to the blend, as the blend's own passes to the option further down.
      blend->AddItem(std::move(item));
    }
    auto blendText = CreateSupplementDescription(conn, 4, 3000001, -1, 1, QStringLiteral("proprietary"), errorText);
    blend->SetLanguageDescription(blendText);
    option->AddSupplementElement(std::move(blend));
    // Guards the fixture itself: a failure here means the sample option is wrong, not the saving
    // or loading.
    EXPECT_TRUE(option->IsValid());
    return option;
  }

  // Creates an object of the given class first, since LoadFromDB fills an existing option and does
  // not choose its class. The empty text is checked as well as the result, because a load can
  // return 0 and still report something, as it does for a deleted description.
  std::unique_ptr<CLabelOption> Load(const daxLayer::ConnectionPtr& conn, int key, int country, int labelType) {
    auto option = CreateLabelOption(country, labelType);
    QString errorText;
    EXPECT_EQ(option->LoadFromDB(conn, key, errorText), 0) << errorText.toStdString();
    EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();
    return option;
  }
};

TEST_P(LabelOptionPersistDbTest, SaveThenLoadGivesTheSameOptionAndResavingTheSameRows) {
  auto conn = Connect();
  auto option = FullOption(conn);
  QString errorText;
  ASSERT_EQ(option->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();
  // Taken after the first save, as the state that later saves have to reproduce.
  const QStringList rows = StoredRows(conn, kLabel);

  int country = -1, labelType = -1;
  // Country and label type are read back from the database instead of being assumed, so the class
  // of the loaded option is part of what is tested.
  ASSERT_EQ(CPersist::LoadLabelOptionRules(conn, kLabel, country, labelType, errorText), 0);
  auto loaded = Load(conn, kLabel, country, labelType);
  EXPECT_EQ(Dump(*loaded), Dump(*option));
  EXPECT_EQ(loaded->GetSpacingWidth(), 2.75);
  EXPECT_EQ(loaded->GetLanguage(2, LabelCountryCanada), 2);

  // Saves the loaded copy and then the original over the same label. Rows must be replaced, not
  // added, and the keys must stay the same, or the comparison with the first snapshot fails.
  ASSERT_EQ(loaded->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  ASSERT_EQ(option->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  EXPECT_EQ(StoredRows(conn, kLabel).join(QLatin1Char('\n')).toStdString(), rows.join(QLatin1Char('\n')).toStdString());
  EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();
}

TEST_P(LabelOptionPersistDbTest, SelectedNutrientsLoadInTheOrderStored) {
  auto conn = Connect();
  // Saved in the order picked, keys neither ascending nor descending.
  const QList<int> picked{60, 3, 20, 19, 71};
  auto option = CreateLabelOption(LabelCountryUS, LabelTypeStandard);
  // The calls are made in list order, so the first key picked is 60 and the last is 71.
  for (int key : picked) option->SetNutrientSelected(key, true);
  QString errorText;
  ASSERT_EQ(option->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  // Copies the selected keys into a list without sorting them, so that comparing with a QList also
  // compares their order.
  auto selectedOf = [](const CLabelOption& o) {
    CLongVector keys;
    o.GetSelectedNutrients(keys);
    QList<int> out;
    for (int i = 0; i < keys.GetCount(); ++i) out << keys.GetAt(i);
    return out;
  };
  // The stored order has to bring back 60, 3, 20, 19, 71 exactly.
  EXPECT_EQ(selectedOf(*Load(conn, kLabel, LabelCountryUS, LabelTypeStandard)), picked);

  // Rows of a database upgraded from before the order was kept all hold 0: key order.
  Exec(conn, QStringLiteral("UPDATE LabelOptionNutrient SET NutrientOrder = 0"));
  // With equal order values the nutrient key decides, so the same five keys now come back as 3,
  // 19, 20, 60, 71.
  EXPECT_EQ(selectedOf(*Load(conn, kLabel, LabelCountryUS, LabelTypeStandard)), (QList<int>{3, 19, 20, 60, 71}));
}

TEST_P(LabelOptionPersistDbTest, ADeletedSupplementDescriptionLoadsAsNothingAndIsNamed) {
  auto conn = Connect();
  auto option = FullOption(conn);
  QString errorText;
  ASSERT_EQ(option->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  // The English description of the line of nutrient 17 goes; its Spanish one and the blend's stay.
  int index = -1;
  // Points into the option's own array, so it is valid as long as the option and its lines are
  // left alone. It is read again below for the key that the save gave the line.
  const CSupplementElement* line = option->GetSupplementArray().FindByIdentifier(1, 17, index);
  ASSERT_NE(line, nullptr);
  CSupplementLanguageDescription english;
  // Fetched only to learn the key of the stored description, which the deletion and the expected
  // message both need.
  ASSERT_TRUE(line->GetLanguageDescription(1, english));
  ASSERT_EQ(DeleteSupplementDescription(conn, english.GetDescriptionKey(), errorText), 0);

  auto loaded = CreateLabelOption(LabelCountryUS, LabelTypeSupplementLinear);
  errorText = QStringLiteral("before;");
  // A missing description does not count as a failure: the result is 0, and the problem is only
  // described in the text, after what the caller already had there.
  EXPECT_EQ(loaded->LoadFromDB(conn, kLabel, errorText), 0);
  EXPECT_EQ(errorText, QStringLiteral("before;The description %1 of supplement line %2 no longer exists; the line "
                                      "is loaded without it. ")
                           .arg(english.GetDescriptionKey())
                           .arg(line->GetKey()));
  const CSupplementNutrientArray& array = loaded->GetSupplementArray();
  // All three lines are still there, so losing a description does not lose its line.
  ASSERT_EQ(array.GetCount(), 3);
  const CSupplementElement* back = array.FindByKey(line->GetKey());
  ASSERT_NE(back, nullptr);
  CSupplementLanguageDescription found;
  EXPECT_FALSE(back->GetLanguageDescription(1, found));
  ASSERT_TRUE(back->GetLanguageDescription(3, found));
  EXPECT_EQ(found.GetText(), QStringLiteral("de aceite"));
  const CSupplementElement* blend = array.FindByIdentifier(4, 3000001, index);
  ASSERT_NE(blend, nullptr);
  // The blend has an English description too; it stays because the deletion was by description key
  // and not by language.
  EXPECT_TRUE(blend->GetLanguageDescription(1, found));
}

TEST_P(LabelOptionPersistDbTest, ALabelWithoutRowsLoadsWithoutOptionSets) {
  auto conn = Connect();
  // No rows at all is not an error: the Load helper expects result 0 and an empty message here
  // too.
  auto option = Load(conn, kLabel, LabelCountryUS, LabelTypeStandard);
  EXPECT_EQ(option->GetSelectedOptions().GetCount(), 0);
  // With no option sets to look in, the getters still answer with fallback values, 2.0 for the
  // spacing and 18 for option 3036, so callers need no special case.
  EXPECT_EQ(option->GetSpacingWidth(), 2.0);
  EXPECT_EQ(option->GetIntegerOption(3036), 18);
  EXPECT_EQ(option->GetSupplementElementCount(), 0);
  // The nutrient lines do not depend on stored rows, so they are present even for this label.
  EXPECT_GT(option->GetNutrientLineCount(), 0);
}

TEST_P(LabelOptionPersistDbTest, AWideRowLoadsByTheOlderMappingAndIsReplacedOnSave) {
  auto conn = Connect();
  // Canada first and second, no United States languages: those become English and Spanish.
  Exec(
      conn,
      QStringLiteral("INSERT INTO LabelOption (PrimaryKey, CountryKey, LabelElementType, StyleFormat, "
                     "PrimaryLanguageEnum, SecondaryLanguageEnum, AvailableOption3, AvailableOption4, FirstColPercent, "
                     "SpacingWidth, Bilingual, ShowStandardFootnote, RR_US_Calories, RR_Canada_Potassium, "
                     "DO_US_Carbohydrate, DO_Canada_SatFatPlusTransFat, DO_Canada_Thiamin, VO_US_ProteinScorePER) "
                     "VALUES (?, 1, 2, 1, 1, 2, 0, 0, 30, 2.5, 1, 1, 2, 1, 1, 3, 1, 2.5)"),
      {kLabel});
  // The wide row carries its country in a column of its own, so the two-step load works for it
  // unchanged.
  int country = -1, labelType = -1;
  QString errorText;
  ASSERT_EQ(CPersist::LoadLabelOptionRules(conn, kLabel, country, labelType, errorText), 0);
  auto option = Load(conn, kLabel, country, labelType);
  EXPECT_EQ(option->GetCountry(), LabelCountryCanada);
  EXPECT_EQ(option->GetLabelElementType(), LabelElementLinear);
  EXPECT_EQ(option->GetStyleFormat(), StyleFormatSimplified);
  EXPECT_EQ(option->GetLanguage(1, LabelCountryCanada), 1);
  EXPECT_EQ(option->GetLanguage(2, LabelCountryCanada), 2);
  EXPECT_EQ(option->GetLanguage(1, LabelCountryUS), 1);
  EXPECT_EQ(option->GetLanguage(2, LabelCountryUS), 3);
  // The column holds whole percents and the option holds a fraction, so 30 is read as 0.3.
  EXPECT_DOUBLE_EQ(option->GetFirstColPercent(), 0.3);
  EXPECT_DOUBLE_EQ(option->GetDoubleOption(508), 0.49);  // empty: -1 / 100, clamped
  EXPECT_EQ(option->GetSpacingWidth(), 2.5);
  EXPECT_TRUE(option->GetBilingual());
  EXPECT_TRUE(option->GetShowStandardFootnote());
  EXPECT_TRUE(option->GetShowPercentCholesterol());  // AvailableOption1 empty
  EXPECT_FALSE(option->GetHideGramWeight());
  EXPECT_EQ(option->GetFootnoteOrientation(), 1);
  // From here on, single columns are matched to option keys: RR_US_Calories holds 2 and arrives as
  // option 2000, and RR_Canada_Potassium holds 1 and arrives as option 5006.
  EXPECT_EQ(option->GetRoundingOption(2000), 2);
  EXPECT_EQ(option->GetRoundingOption(5006), 1);
  EXPECT_EQ(option->GetRoundingOption(2001), -1);  // empty short columns store -1
  // The same goes for display choices: the carbohydrate column gives 1 for 1001, the combined fat
  // column 3 for 4023 and the thiamin column 1 for 4017.
  EXPECT_EQ(option->GetEnumOption(1001), 1);
  EXPECT_EQ(option->GetEnumOption(4023), 3);
  // The inserted row gives no value for this one; 2 is also what a new option value set holds for
  // 4021.
  EXPECT_EQ(option->GetEnumOption(4021), 2);
  EXPECT_EQ(option->GetEnumOption(4017), 1);
  EXPECT_EQ(option->GetProteinPER(), 2.5);
  // The row fills only the PER score, so the other protein score reads as -1, the sign for no
  // value.
  EXPECT_EQ(option->GetProteinPDCAA(), -1.0);

  // Saving writes the option in the other layout and removes the wide row. Country and type are
  // still found afterwards, so they no longer come from that row.
  ASSERT_EQ(option->SaveToDB(conn, kLabel, errorText), 0) << errorText.toStdString();
  EXPECT_TRUE(Rows(conn, QStringLiteral("SELECT * FROM LabelOption WHERE PrimaryKey=?"), {kLabel}).isEmpty());
  ASSERT_EQ(CPersist::LoadLabelOptionRules(conn, kLabel, country, labelType, errorText), 0);
  EXPECT_EQ(country, LabelCountryCanada);
  auto thin = Load(conn, kLabel, country, labelType);
  // Both layouts have to give the same option, so the first save after loading a wide row loses
  // nothing that Dump shows.
  EXPECT_EQ(Dump(*thin), Dump(*option));
}

TEST_P(LabelOptionPersistDbTest, TheOtherWideLanguageMappings) {
  auto conn = Connect();
  // The first four values are stored in the row and the last four are the languages expected for
  // each country. In the first case 3 and 1 go to the United States, and because one of the other
  // two is 0, Canada gets 1 and 2. In the second, 2 and 1 are both set and go to Canada as they
  // are.
  struct Case {
    int p, s, a3, a4;
    int us1, us2, ca1, ca2;
  };
  // Spanish in the pair: the United States languages are P and S; Canada's A3 and A4 (1 and 2
  // when either is 0). Neither French nor Spanish: nothing is stored (the fallbacks show).
  for (const Case& c : {Case{3, 1, 0, 2, 3, 1, 1, 2}, Case{1, 3, 2, 1, 1, 3, 2, 1}, Case{1, 1, 2, 3, 1, 3, 1, 2}}) {
    // Clears the table so that the next insert can use the same key and nothing from the previous
    // case is read.
    Exec(conn, QStringLiteral("DELETE FROM LabelOption"));
    Exec(conn,
         QStringLiteral("INSERT INTO LabelOption (PrimaryKey, PrimaryLanguageEnum, SecondaryLanguageEnum, "
                        "AvailableOption3, AvailableOption4) VALUES (?, ?, ?, ?, ?)"),
         {kLabel, c.p, c.s, c.a3, c.a4});
    auto option = Load(conn, kLabel, LabelCountryUS, LabelTypeStandard);
    EXPECT_EQ(option->GetLanguage(1, LabelCountryUS), c.us1) << c.p << c.s;
    EXPECT_EQ(option->GetLanguage(2, LabelCountryUS), c.us2) << c.p << c.s;
    EXPECT_EQ(option->GetLanguage(1, LabelCountryCanada), c.ca1) << c.p << c.s;
    EXPECT_EQ(option->GetLanguage(2, LabelCountryCanada), c.ca2) << c.p << c.s;
  }
}

TEST_P(LabelOptionPersistDbTest, FailuresAreAppendedWithTheDatabaseMessageAndTheStep) {
  auto conn = Connect();
  auto option = FullOption(conn);
  // Pairs the table that is taken away with the name of the step that the save must report when it
  // gets there.
  struct Case {
    const char* table;
    const char* step;
  };
  for (const Case& c :
       {Case{"LabelOptionSelected", " CLabelOption::SaveToDBThin"},
        Case{"LabelOptionNutrientComment", " CLabelOption::SaveNutrientComment "},
        Case{"SupplementLabelItemDescriptionBridge", "CSupplementElement::SaveItemDescriptionsToDB "}}) {
    // Each case uses a new connection, so an error left on the previous one cannot affect it.
    auto fresh = Connect();
    // Renaming makes the statements on this table fail while keeping its rows, so the table can be
    // put back afterwards.
    Exec(fresh, QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(QLatin1String(c.table)));
    QString errorText = QStringLiteral("before;");
    EXPECT_EQ(option->SaveToDB(fresh, kLabel, errorText), 1) << c.table;
    EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;"))) << errorText.toStdString();
    // The table name can only come from the database's own message. Letter case is ignored because
    // databases differ in how they write names.
    EXPECT_TRUE(errorText.contains(QLatin1String(c.table), Qt::CaseInsensitive)) << errorText.toStdString();
    // The step is checked as well as the table, so the text shows both what failed and where the
    // save was at that moment.
    EXPECT_TRUE(errorText.contains(QLatin1String(c.step))) << errorText.toStdString();

    // The text is reset so that the load is judged by its own message and not by what the save
    // left in it.
    errorText = QStringLiteral("before;");
    auto loaded = CreateLabelOption(LabelCountryUS, LabelTypeSupplementLinear);
    EXPECT_EQ(loaded->LoadFromDB(fresh, kLabel, errorText), 1) << c.table;
    EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;"))) << errorText.toStdString();
    EXPECT_TRUE(errorText.contains(QLatin1String(c.table), Qt::CaseInsensitive)) << errorText.toStdString();
    // Puts the table back before the next case, which must fail at its own table and not at this
    // one. The checks above are EXPECTs, so a failed one does not skip this.
    Exec(fresh, QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(QLatin1String(c.table)));
  }
  QString errorText = QStringLiteral("before;");
  // A label key of -1 is refused with a message even though the tables are intact, unlike an
  // unused key, which loads without error.
  EXPECT_EQ(option->LoadFromDB(conn, -1, errorText), 1);
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;")));
  // The starting text has 7 characters, so a larger size means that a message was added to it.
  EXPECT_GT(errorText.size(), 7);
}

// The tests above are parameterized and run only through this instantiation, so a new TEST_P of
// this class needs no registration of its own.
VARDOLIN_DB_TEST_SUITE(LabelOptionPersistDbTest);

}  // namespace
