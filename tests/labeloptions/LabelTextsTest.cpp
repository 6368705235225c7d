/*
 * Checks the wording that label options give for nutrient lines, headings, captions and footnotes,
 * by country, language, display choice and abbreviation. For line texts, a test stores a choice on
 * the option, TextsOf sets up the lines again, and the wording is read from the line; fixed texts
 * come straight from the option's getters. The last test works out the insignificant-nutrient
 * footnote from the line texts and compares it with the option's own. Choices and the abbreviation
 * switch stay set on an option, so later checks in a test depend on earlier ones. Some wording
 * also follows the process-wide display rules, which one test replaces and the fixture loads
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelOptionCanada.h"
#include "labeloptions/LabelOptionUS.h"

namespace {

using LabelTextsTest = labeltest::ShippedRulesTest;

// Holds the texts of one nutrient line in English and in a second language. The running texts are
// the forms used inside a sentence, as in the insignificant-nutrient footnote.
struct LineTexts {
  QString english, second, englishRunning, secondRunning;
};

// Changes the option it is given: the default lines are set anew, so that a choice stored just
// before the call shows in the texts. A nutrient that is not mandatory has no line until it is
// selected, hence the extra step.
LineTexts TextsOf(CLabelOption& option, int key, int secondLanguage) {
  option.SetDefaultNutrientLines();
  if (!option.IsMandatoryNutrient(key)) option.SetNutrientSelected(key, true);
  LabelLineInfo line;
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void. On failure the texts of an unfilled line are still returned.
  EXPECT_TRUE(option.GetNutrientLine(key, line)) << key;
  return {line.GetLanguageText(1), line.GetLanguageText(secondLanguage), line.GetRunningText(1),
          line.GetRunningText(secondLanguage)};
}

TEST_F(LabelTextsTest, UnitedStatesLineTextsByDisplayChoice) {
  auto option = CreateLabelOption(0, 1);
  LineTexts t = TextsOf(*option, 0, 3);
  EXPECT_EQ(t.english, QStringLiteral("Calories"));
  // The choice alone changes the wording: nutrient 0 goes from "Calories" to "Calories, Total",
  // and the Spanish texts follow the same choice.
  option->SetEnumOption(1000, 2);
  t = TextsOf(*option, 0, 3);
  EXPECT_EQ(t.english, QStringLiteral("Calories, Total"));
  EXPECT_EQ(t.second, QStringLiteral("Calorías totales"));
  EXPECT_EQ(t.secondRunning, QStringLiteral("caloríes totales"));

  option->SetEnumOption(1003, 1);
  t = TextsOf(*option, 18, 3);
  EXPECT_EQ(t.second, QStringLiteral("saturada"));
  EXPECT_EQ(t.secondRunning, QStringLiteral("saturada"));
  option->SetEnumOption(1003, 2);
  EXPECT_EQ(TextsOf(*option, 18, 3).english, QStringLiteral("Sat. Fat"));

  // Choice 7 still has to give a usable name for the line.
  option->SetEnumOption(1002, 7);
  EXPECT_EQ(TextsOf(*option, 17, 3).english, QStringLiteral("Total Fat"));
  option->SetEnumOption(1008, 1);
  t = TextsOf(*option, 37, 3);
  EXPECT_EQ(t.english, QStringLiteral("Vitamin C (Ascorbic Acid)"));
  EXPECT_EQ(t.englishRunning, QStringLiteral("vitamin C (acorbic acid)"));
  option->SetEnumOption(1006, 3);
  EXPECT_EQ(TextsOf(*option, 43, 3).second, QStringLiteral("Ácido Fólico"));

  // Abbreviations win over every display choice.
  option->SetUseAbbreviations(true);
  option->SetEnumOption(1001, 0);
  // Choice 0 for 1001 does not bring back the long name while abbreviations are on. Canada works
  // the other way round, as its own test shows.
  t = TextsOf(*option, 2, 3);
  EXPECT_EQ(t.english, QStringLiteral("Total Carb."));
  EXPECT_EQ(t.second, QStringLiteral("Carb. Total"));
  EXPECT_EQ(t.englishRunning, QStringLiteral("total carb."));
}

// Languages 1, 2 and 3 are English, French and Spanish; 4 stands for an unknown one. A getter
// without wording for a language returns a text that says so, not an empty string, so a gap shows
// on the label.
TEST_F(LabelTextsTest, UnitedStatesFixedTexts) {
  auto adult = CreateLabelOption(0, 1);
  struct Case {
    int language;
    QString nutritionFacts, servingSize, percentDV, andText, notSignificant;
  };
  // French is only partly covered for the United States: the title and the serving size have
  // wording, while the other three columns give the same undefined texts as language 4.
  const Case cases[] = {
      {1, "Nutrition Facts", "Serving Size", "% Daily Value", "and", "Not a significant source of"},
      {2, "Valeur nutritive", "Portion", "Undefined GetPercentDailyValueText", "Undefined GetAndText",
       "Not a significant source of text language undefined."},
      {3, "Datos de Nutrición", "Tamaño por Ración", "% Valor Diario", "y", "No es una fuente importante de"},
      {4, "Undefined GetNutritionFactsText", "Undefined Serving Size Language", "Undefined GetPercentDailyValueText",
       "Undefined GetAndText", "Not a significant source of text language undefined."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(adult->GetNutritionFactsText(c.language), c.nutritionFacts) << c.language;
    EXPECT_EQ(adult->GetServingSizeCaption(c.language), c.servingSize) << c.language;
    EXPECT_EQ(adult->GetPercentDailyValueText(c.language, false), c.percentDV) << c.language;
    EXPECT_EQ(adult->GetAndText(c.language), c.andText) << c.language;
    EXPECT_EQ(adult->GetNotSignificantSourceText(c.language), c.notSignificant) << c.language;
  }
  // Here the short form is asked for by argument. The captions further down take no such argument
  // and follow SetUseAbbreviations instead.
  EXPECT_EQ(adult->GetAmountPerServingText(3, true), QStringLiteral("Cantidad / Ración"));
  EXPECT_EQ(adult->GetPercentDailyValueText(1, true), QStringLiteral("%DV"));
  EXPECT_EQ(adult->GetDVEqualsText(2), QStringLiteral("VQ = Value Quotidienne"));
  EXPECT_EQ(adult->GetPercentDVEqualsText(3), QStringLiteral("Undefined % Daily Value language"));
  EXPECT_EQ(adult->GetNotSignificantProteinText(3), QStringLiteral("no es una fuente importante de proteínas"));
  // An adult label has no supplement heading in any of the four languages and gives a bare
  // "Undefined"; a supplement label has its own wording for languages 1 and 3.
  for (int language : {1, 2, 3, 4}) EXPECT_EQ(adult->GetSupplementFactsText(language), QStringLiteral("Undefined"));
  adult->SetUseAbbreviations(true);
  EXPECT_EQ(adult->GetServingsPerContainerCaption(3), QStringLiteral("Raciones"));
  EXPECT_EQ(adult->GetServingSizeCaption(1), QStringLiteral("Serv. Size"));
  // The abbreviation switch leaves the French caption as it was, whereas the English one becomes
  // "Serv. Size".
  EXPECT_EQ(adult->GetServingSizeCaption(2), QStringLiteral("Portion"));

  // With true and 1 the sentence uses "<" and the plural; with false and 0 below it spells out
  // "less than" and names a single nutrient.
  EXPECT_EQ(adult->GetPercentDailyValuesFootnoteText(1, true, 1),
            QStringLiteral("Contains < 2 percent of the daily value of these nutrients."));
  EXPECT_EQ(adult->GetPercentDailyValuesFootnoteText(3, false, 0),
            QStringLiteral("Contiene menos de 2 por ciento de los valores diarios de este nutriente."));
  // The second argument adds "(DV)" and the third asks for the short form. True for both gives one
  // sentence; false for both drops "(DV)" and adds the sentence about calorie needs.
  EXPECT_EQ(adult->GetCalorieFootnoteText(1, true, true),
            QStringLiteral("Percent Daily Values (DV) are based on a 2,000 calorie diet."));
  EXPECT_EQ(adult->GetCalorieFootnoteText(1, false, false),
            QStringLiteral("Percent Daily Values are based on a 2,000 calorie diet. Your daily values may be higher "
                           "or lower depending on your calorie needs:"));
  // Shared by the next two checks, because the long Spanish footnote is the short one with a
  // sentence added. The English long form ends in a colon instead.
  const QString spanishShort =
      QStringLiteral("Los Porcentajes de Valores Diarios están basados en una dieta de 2,000 calorías.");
  EXPECT_EQ(adult->GetCalorieFootnoteText(3, false, true), spanishShort);
  EXPECT_EQ(adult->GetCalorieFootnoteText(3, false, false),
            spanishShort + QStringLiteral(" Sus valores diarios pueden ser mayores o menores, dependiendo de las "
                                          "calorías que usted necesite."));
  EXPECT_EQ(adult->GetCalorieFootnoteText(2, true, true),
            QStringLiteral("Undefined GetPercentDailyValuesFootnoteText"));
}

TEST_F(LabelTextsTest, SupplementMarkersAndHeadings) {
  auto option = CreateLabelOption(0, 7);
  EXPECT_EQ(option->GetSupplementFactsText(1), QStringLiteral("Supplement Facts"));
  EXPECT_EQ(option->GetSupplementFactsText(3), QStringLiteral("Datos Supplementos"));
  EXPECT_EQ(option->GetSupplementFactsText(2), QStringLiteral("Undefined GetSupplementFactsText"));
  // Neither Spanish nor the request for the short form changes this heading on a supplement label.
  // It follows the display choice of 1024, as the next check shows.
  EXPECT_EQ(option->GetPercentDailyValueText(3, true), QStringLiteral("% Daily Value"));
  option->SetEnumOption(1024, 2);
  EXPECT_EQ(option->GetPercentDailyValueText(1, false), QStringLiteral("% Daily Value (DV)"));
  EXPECT_FALSE(option->GetBilingual());
  EXPECT_FALSE(option->IsTitleStretched());

  EXPECT_EQ(option->GetFootnoteMarker(1), QStringLiteral("**"));
  EXPECT_EQ(option->GetFootnoteMarker(2), QStringLiteral("\u2020"));
  // The override is static, so it holds for other options as well. It has to be set back to
  // QString() within the test, since the fixture reloads only the display rules.
  CLabelOptionUS::SetSecondaryFootnoteOverride(QStringLiteral("\u2021"));
  EXPECT_EQ(option->GetFootnoteMarker(3), QStringLiteral("\u2021"));
  CLabelOptionUS::SetSecondaryFootnoteOverride(QString());
  EXPECT_EQ(option->GetFootnoteMarker(4), QStringLiteral("*"));
  EXPECT_EQ(CreateLabelOption(0, 1)->GetFootnoteMarker(1), QStringLiteral("**"));

  // Option 1023 with a single choice: the second marker falls back to "*".
  auto rules = CreateDisplayRules(0, QStringLiteral("US"));
  // The option must be made with a type that has choices, or the static_cast on the next line
  // would not hold. Its one choice is added before the move, after which symbols is empty.
  auto symbols = CreateDisplayOption(1023, 1, -1, QStringLiteral("symbols"));
  static_cast<CLabelDisplayOptionEnum*>(symbols.get())->AddEnum(CreateDisplayEnum(0, QStringLiteral("\u00a7")));
  rules->AddOption(std::move(symbols));
  GetAllDisplayRules().Clear();
  GetAllDisplayRules().Add(std::move(rules));
  // The option was made before the rules were replaced, yet it gives the new symbol: markers are
  // looked up in the process-wide rules when asked for, not fixed at construction.
  EXPECT_EQ(option->GetFootnoteMarker(1), QStringLiteral("\u00a7"));
  EXPECT_EQ(option->GetFootnoteMarker(2), QStringLiteral("*"));
  GetAllDisplayRules().Clear();
  EXPECT_EQ(option->GetFootnoteMarker(1), QStringLiteral("**"));
  // Option 1024 was set to 2 above, but with the rules gone there is no "(DV)" wording to find and
  // the plain heading comes back.
  EXPECT_EQ(option->GetPercentDailyValueText(1, false), QStringLiteral("% Daily Value"));
}

TEST_F(LabelTextsTest, SupplementLinesAndDefaultElements) {
  auto option = CreateLabelOption(0, 8);
  auto* supplement = static_cast<CLabelOptionUSSupplement*>(option.get());
  // Checks the start, a middle stretch and the end of the key list, which pins the order at these
  // places without spelling out the whole list.
  const QString keys = supplement->GetDefaultSupplementNutrientKeys().ToString();
  EXPECT_TRUE(keys.startsWith(QStringLiteral("0,1004,1005,17,")));
  EXPECT_TRUE(keys.contains(QStringLiteral(",45,47,53,57,")));
  EXPECT_TRUE(keys.endsWith(QStringLiteral(",48,60,58")));
  option->SetDefaultNutrientLines();
  EXPECT_EQ(option->GetNutrientLineCount(), 45);
  option->SetDefaultSupplementNutrients();
  EXPECT_EQ(option->GetSupplementElementCount(), 15);
  EXPECT_EQ(option->GetSupplementElement(0)->GetIdentifierKey(), 0);
  // The key list ends in 58, but the last element made is 60, and there are just 15 elements: the
  // default elements are not a plain copy of that list.
  EXPECT_EQ(option->GetSupplementElement(14)->GetIdentifierKey(), 60);

  // The table index is set after the lines were made. The clone takes over the index and builds
  // its lines from that table, so it has 45 - 6 = 39 of them, while the 15 elements come across
  // unchanged.
  static_cast<CLabelOptionUSSupplementDualRecommendation*>(option.get())->SetNutrientTableIndex(1);
  auto clone = option->Clone();
  EXPECT_EQ(clone->GetNutrientTableIndex(), 1);
  EXPECT_EQ(clone->GetSupplementElementCount(), 15);
  EXPECT_EQ(clone->GetNutrientLineCount(), 39);  // the toddler table lacks six rows
}

TEST_F(LabelTextsTest, CanadaLineTextsByDisplayChoice) {
  auto option = CreateLabelOption(1, 1);
  // 4021 and 4023 start at 2.
  EXPECT_EQ(TextsOf(*option, 21, 2).english, QStringLiteral("Trans"));
  LineTexts t = TextsOf(*option, 18, 2);
  EXPECT_EQ(t.english, QStringLiteral("Saturated"));
  EXPECT_EQ(t.second, QStringLiteral("saturés"));

  option->SetEnumOption(4004, 1);
  t = TextsOf(*option, 1004, 2);
  EXPECT_EQ(t.english, QStringLiteral("Calories from Fat"));
  EXPECT_EQ(t.second, QStringLiteral("Calories provenant des lipides"));

  option->SetEnumOption(4016, 1);
  option->SetUseAbbreviations(true);
  t = TextsOf(*option, 26, 2);
  EXPECT_EQ(t.english, QStringLiteral("Vit A"));
  EXPECT_EQ(t.second, QStringLiteral("Vit A"));
  // The running form lowers the first letter only: "Vit A" becomes "vit A" and the vitamin's
  // letter stays a capital.
  EXPECT_EQ(t.englishRunning, QStringLiteral("vit A"));

  // With abbreviations on, a display choice still replaces the short names.
  option->SetEnumOption(4011, 1);
  t = TextsOf(*option, 2, 2);
  EXPECT_EQ(t.english, QStringLiteral("Total Carbohydrate"));
  EXPECT_EQ(t.second, QStringLiteral("Total des glucides"));
  option->SetEnumOption(4011, 9);
  // An out-of-the-way choice such as 9 gives neither the wording of choice 1 nor an empty text,
  // but the plain name.
  EXPECT_EQ(TextsOf(*option, 2, 2).english, QStringLiteral("Carbohydrate"));
}

TEST_F(LabelTextsTest, CanadaFixedTexts) {
  auto option = CreateLabelOption(1, 1);
  EXPECT_EQ(option->GetNutritionFactsText(2), QStringLiteral("Valeur nutritive"));
  EXPECT_EQ(option->GetNutritionFactsText(3), QStringLiteral("Undefined Nutrition Facts language."));
  EXPECT_EQ(option->GetSupplementFactsText(1), QStringLiteral("Undefined Supplement Facts for Canada"));
  EXPECT_EQ(option->GetAmountPerServingText(2, false), QStringLiteral("Teneur"));
  EXPECT_EQ(option->GetPercentDailyValueText(2, true), QStringLiteral("% VQ"));
  // The joining word on a Canadian label is "or" in English, where the United States label has
  // "and". The footnote test below relies on this difference.
  EXPECT_EQ(option->GetAndText(1), QStringLiteral("or"));
  EXPECT_EQ(option->GetNotSignificantSourceText(2), QStringLiteral("Source négligeable de"));
  // Canada has no separate protein sentence and gives an empty text here, not one of the
  // "Undefined" texts.
  EXPECT_EQ(option->GetNotSignificantProteinText(1), QString());
  EXPECT_EQ(option->GetDVEqualsText(3), QStringLiteral("Undefined Abbreviated Percent Daily Values footnote"));

  EXPECT_EQ(option->GetServingSizeCaption(1), QStringLiteral("Serving Size"));
  // The serving size caption now follows the choice: 3 turns "Serving Size" into "Per" and "pour".
  // Language 3 has no wording for Canada whatever the choice.
  option->SetEnumOption(4000, 3);
  EXPECT_EQ(option->GetServingSizeCaption(1), QStringLiteral("Per"));
  EXPECT_EQ(option->GetServingSizeCaption(2), QStringLiteral("pour"));
  EXPECT_EQ(option->GetServingSizeCaption(3), QStringLiteral("Undefined Serving Size language"));
  option->SetEnumOption(4001, 1);
  EXPECT_EQ(option->GetServingsPerContainerCaption(2), QStringLiteral("par contenant"));
  option->SetEnumOption(4001, 2);
  // The undefined text can come from the choice as well as from the language: English is valid
  // here, but choice 2 of 4001 has no caption.
  EXPECT_EQ(option->GetServingsPerContainerCaption(1), QStringLiteral("Undefined Servings Per Container language"));

  // The space at the end is part of the text and counts in the comparison.
  EXPECT_EQ(option->GetCalorieFootnoteText(1, false, false), QStringLiteral("Based on a 2,000 calorie diet. "));
  option->SetEnumOption(4020, 2);
  EXPECT_TRUE(option->GetCalorieFootnoteText(2, false, false).contains(QStringLiteral("2 000 calories.Vos valeurs")));
  EXPECT_EQ(option->GetCalorieFootnoteText(3, false, false),
            QStringLiteral("Undefined Percent Daily Values are based on footnote language"));
  EXPECT_EQ(option->GetPercentDailyValuesFootnoteText(1, false, 0),
            QStringLiteral("Contains less than 2 percent of the daily value of this nutrient."));
  EXPECT_EQ(option->GetPercentDailyValuesFootnoteText(2, true, 0),
            QStringLiteral("Contains less than 2 percent French not defined"));
}

}  // namespace

// The footnote of the insignificant nutrients names those that the panel does not state itself
// (the core nutrients stand in it), and its joining word and commas follow the nutrients it names,
// as the rule written apart below puts them: one alone; two joined by the word; more with commas
// and the word before the last. Every order of the lists below, the core nutrients (calories 0,
// protein 1, total fat 17) anywhere among them, in both countries and languages.
TEST_F(LabelTextsTest, TheInsignificantFootnoteJoinsTheNutrientsItNames) {
  // Pairs a country and a language with the heading and joining word expected for them. They are
  // kept as plain UTF-8 strings, so they are converted with fromUtf8 when the sentence is built.
  const struct {
    int country;
    int language;
    const char* heading;
    const char* andWord;
  } labels[] = {{0, 1, "Not a significant source of", "and"},
                {1, 1, "Not a significant source of", "or"},
                {1, 2, "Source négligeable de", "et"}};
  // The lists cover one nutrient, two, three and mixtures with core nutrients. In {0, 1, 17} there
  // are only core nutrients, so no footnote is expected at all.
  const std::vector<std::vector<int>> lists = {
      {1004}, {0, 1004}, {1004, 0}, {18, 21, 37}, {0, 18, 1, 21, 37}, {18, 37, 0}, {0, 1, 17}, {18, 0, 37, 17}};
  for (const auto& label : labels) {
    for (std::vector<int> keys : lists) {
      // next_permutation moves on to the next greater order and returns false after the last.
      // Starting from the sorted keys is what makes the loop reach all orders, 120 for the list of
      // five. The list is taken by value because it is rearranged here.
      std::sort(keys.begin(), keys.end());
      do {
        // A new option for each order, so that insignificant nutrients from the order before do
        // not pile up.
        auto option = CreateLabelOption(label.country, 0);
        option->SetDefaultNutrientLines();
        QStringList named;
        for (const int key : keys) {
          if (!option->IsMandatoryNutrient(key)) option->SetNutrientSelected(key, true);
          option->AddInsignificantNutrient(key);
          LabelLineInfo line;
          // Decides what the footnote may name: a core nutrient is left out even though it was
          // added as insignificant, and one without a line has no text to give. The names keep the
          // order in which they were added.
          if (!option->IsSimplifiedFormatNutrient(key) && option->GetNutrientLine(key, line))
            named << line.GetRunningText(label.language);
        }
        // Stays empty when nothing is named: then neither the heading nor the full stop may
        // appear.
        QString expected;
        if (!named.isEmpty()) {
          // Taking the last name off first leaves the rest to be joined by commas. Three names A,
          // B, C give "A, B and C", with no comma before the word; two give "A and B"; one stands
          // alone.
          const QString last = named.takeLast();
          const QString joined = named.isEmpty() ? last
                                                 : named.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                                                       QString::fromUtf8(label.andWord) + QLatin1Char(' ') + last;
          expected = QString::fromUtf8(label.heading) + QLatin1Char(' ') + joined + QLatin1Char('.');
        }
        // Keeps the order of the keys as text, so that a failure shows which arrangement caused
        // it.
        std::string trace;
        for (const int key : keys) trace += std::to_string(key) + " ";
        EXPECT_EQ(option->GetInsignificantFootnoteLine(label.language), expected)
            << "country " << label.country << ", language " << label.language << ", keys " << trace;
      } while (std::next_permutation(keys.begin(), keys.end()));
    }
  }
}
