// The labelOption element of recipes and labels: the option's country, label type, languages
// and layout, then about a hundred option values as attributes, the selected voluntary
// nutrients, the serving texts of the three languages and the supplement facts lines
// (XMLSupplements.cpp). Files of earlier versions carry attributes that are read but never
// written again (the daily-value audience, Canadian rounding rules and a few others).
#include <array>

#include "food/BaseFoodInterface.h"
#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionTypes.h"
#include "util/LongVector.h"
#include "util/NumberText.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLDataNode.h"

namespace {

const QString kLabelOption = QStringLiteral("labelOption");
const QString kVoluntaryNutrient = QStringLiteral("voluntaryNutrient");
const QString kLanguageOption = QStringLiteral("languageOption");

// The key of the supplement amounts' decimals.
constexpr int kSupplementAmountPrecision = 3017;

// How an attribute is kept in the option.
enum class Kind { Rounding, Boolean, Real, Integer, Text, Display };

struct OptionAttribute {
  const char* Name;
  Kind ValueKind;
  int Key;
  bool Read;  // files carry it for others; this program reads it back or not
};

// The rounding rules of the United States, in the order written.
constexpr std::array kRoundingRules = {
    OptionAttribute{"rrUSCalories", Kind::Rounding, 2000, true},
    OptionAttribute{"rrUSCaloriesFat", Kind::Rounding, 2001, true},
    OptionAttribute{"rrUSCholesterol", Kind::Rounding, 2002, true},
    OptionAttribute{"rrUSCarbs", Kind::Rounding, 2003, true},
    OptionAttribute{"rrUSOtherCarbs", Kind::Rounding, 2004, true},
    OptionAttribute{"rrUSSugars", Kind::Rounding, 2005, true},
    OptionAttribute{"rrUSProtein", Kind::Rounding, 2006, true},
    OptionAttribute{"rrUSVitMin", Kind::Rounding, 2007, true},
    OptionAttribute{"rrUSFiberDietary", Kind::Rounding, 2008, true},
    OptionAttribute{"rrUSFiberSoluble", Kind::Rounding, 2009, true},
    OptionAttribute{"rrUSFiberInsoluble", Kind::Rounding, 2010, true},
};

// The plain option values between the rounding rules and the display options. The layout values
// and the two flags whose written value is not the stored one are handled by name.
constexpr std::array kOptionValues = {
    OptionAttribute{"hideContributesAdditionalFootnote", Kind::Boolean, 515, true},
    OptionAttribute{"hideGramWeight", Kind::Boolean, 501, true},
    OptionAttribute{"calcDVRaw", Kind::Boolean, 500, true},
    OptionAttribute{"hideServings", Kind::Boolean, 503, true},
    OptionAttribute{"vitaminMineralColumn", Kind::Boolean, 504, true},
    OptionAttribute{"useAbbrev", Kind::Boolean, 502, true},
    OptionAttribute{"includeRecipeNameAllergenStmt", Kind::Boolean, 517, false},
    OptionAttribute{"includeRecipeNameAdditionalAllergenStmt", Kind::Boolean, 518, false},
    OptionAttribute{"voUSProteinPDCAA", Kind::Real, 3000, false},
    OptionAttribute{"voUSProteinPER", Kind::Real, 3001, false},
    OptionAttribute{"voUSHideVitACCI", Kind::Boolean, 3002, true},
    OptionAttribute{"hideInsigFootnote", Kind::Boolean, 3004, true},
    OptionAttribute{"hide449Footnote", Kind::Boolean, 3006, true},
    OptionAttribute{"noBoldLinear", Kind::Boolean, 3007, true},
    OptionAttribute{"showProteinPercentDV", Kind::Boolean, 3008, true},
    OptionAttribute{"voUSSupplementShowInsignificant", Kind::Boolean, 3018, true},
    OptionAttribute{"voUSPutAmtPerServInCol", Kind::Boolean, 3009, true},
    OptionAttribute{"voUSPutAmtPerServOverCol", Kind::Boolean, 3010, true},
    OptionAttribute{"voUSSupplementAmountPrecision", Kind::Integer, 3017, true},
    OptionAttribute{"voUSShowEvenIfInsigTransFat", Kind::Boolean, 3005, true},
    OptionAttribute{"voUSShowEvenIfInsigSugar", Kind::Boolean, 3020, true},
    OptionAttribute{"voUSShowEvenIfInsigCalFromFat", Kind::Boolean, 3021, true},
    OptionAttribute{"voUSShowEvenIfInsigCalFromSatFat", Kind::Boolean, 3022, true},
    OptionAttribute{"voUSShowEvenIfInsigSatFat", Kind::Boolean, 3023, true},
    OptionAttribute{"voUSShowEvenIfInsigCholesterol", Kind::Boolean, 3024, true},
    OptionAttribute{"voUSFootnotePosition", Kind::Integer, 3011, false},
    OptionAttribute{"voUSLanguagePrimary", Kind::Integer, 3012, false},
    OptionAttribute{"voUSLanguageSecondary", Kind::Integer, 3013, false},
    OptionAttribute{"voUSHideTransFat", Kind::Boolean, 3014, false},
    OptionAttribute{"voUSSupplementSolidThickLinesAcrossColumns", Kind::Boolean, 3034, true},
    OptionAttribute{"voUSSupplementShowLineAfterNameRow", Kind::Boolean, 3035, true},
    OptionAttribute{"doUSSupplementSecondaryFootnoteSymbol", Kind::Display, 1023, true},
    OptionAttribute{"doUSSupplementPercentDVHeading", Kind::Display, 1024, true},
    OptionAttribute{"voUSSupplement1stDualRcmdHeading", Kind::Text, 3025, false},
    OptionAttribute{"voUSSupplement2ndDualRcmdHeading", Kind::Text, 3026, false},
    OptionAttribute{"voUSSupplement1stDualRcmdHeadingEnglish", Kind::Text, 3027, true},
    OptionAttribute{"voUSSupplement2ndDualRcmdHeadingEnglish", Kind::Text, 3030, true},
    OptionAttribute{"voUSSupplement1stDualRcmdHeadingSpanish", Kind::Text, 3028, true},
    OptionAttribute{"voUSSupplement2ndDualRcmdHeadingSpanish", Kind::Text, 3031, true},
    OptionAttribute{"voUSSupplement1stDualRcmdHeadingFrench", Kind::Text, 3029, true},
    OptionAttribute{"voUSSupplement2ndDualRcmdHeadingFrench", Kind::Text, 3032, true},
    OptionAttribute{"voUSSupplementAmountPerServingHeadingOverride", Kind::Text, 3033, true},
    OptionAttribute{"voCAShowPercentCholesterol", Kind::Boolean, 6000, true},
    OptionAttribute{"voCAOverrideAndRoundToZero", Kind::Boolean, 6003, true},
};

// The display options of both countries, in the order written.
constexpr std::array kDisplayOptions = {
    OptionAttribute{"doUSCalories", Kind::Display, 1000, true},
    OptionAttribute{"doUSCalsFromSatFat", Kind::Display, 1007, true},
    OptionAttribute{"doUSFolate", Kind::Display, 1006, true},
    OptionAttribute{"doUSCarbohydrates", Kind::Display, 1001, true},
    OptionAttribute{"doUSFat", Kind::Display, 1002, true},
    OptionAttribute{"doUSSatFat", Kind::Display, 1003, true},
    OptionAttribute{"doUSPolyUnsatFat", Kind::Display, 1004, true},
    OptionAttribute{"doUSMonoUnsatFat", Kind::Display, 1005, true},
    OptionAttribute{"doUSVitaminCAscorbic", Kind::Display, 1008, true},
    OptionAttribute{"doUSThiaminVitB1", Kind::Display, 1009, true},
    OptionAttribute{"doUSRiboflavinVitB2", Kind::Display, 1010, true},
    OptionAttribute{"doCanServings", Kind::Display, 4001, true},
    OptionAttribute{"doCanKilijoules", Kind::Display, 4003, true},
    OptionAttribute{"doCanCaloriesFat", Kind::Display, 4004, true},
    OptionAttribute{"doCanSatFatTransFat", Kind::Display, 4022, true},
    OptionAttribute{"doCanPolyunsat", Kind::Display, 4007, true},
    OptionAttribute{"doCanOmega6", Kind::Display, 4008, true},
    OptionAttribute{"doCanOmega3", Kind::Display, 4009, true},
    OptionAttribute{"doCanMonounsat", Kind::Display, 4010, true},
    OptionAttribute{"doCanFibre", Kind::Display, 4012, true},
    OptionAttribute{"doCanSolubleFibre", Kind::Display, 4013, true},
    OptionAttribute{"doCanInsolubleFibre", Kind::Display, 4014, true},
    OptionAttribute{"doCanSugarAlcohols", Kind::Display, 4015, true},
    OptionAttribute{"doCanPercentDVFootnote", Kind::Display, 4020, true},
    OptionAttribute{"doCanServingSize", Kind::Display, 4000, true},
    OptionAttribute{"doCanCalories", Kind::Display, 4002, true},
    OptionAttribute{"doCanFat", Kind::Display, 4005, true},
    OptionAttribute{"doCanVitamin", Kind::Display, 4016, true},
    OptionAttribute{"doCanThiamine", Kind::Display, 4017, true},
    OptionAttribute{"doCanRiboflavin", Kind::Display, 4018, true},
    OptionAttribute{"doCanPantothenic", Kind::Display, 4019, true},
    OptionAttribute{"doCanTransFat", Kind::Display, 4021, true},
    OptionAttribute{"doCanSatFat", Kind::Display, 4023, true},
};

// Attributes of earlier files and other writers: read, never written.
constexpr std::array kLegacyAttributes = {
    OptionAttribute{"rrCanadaCalories", Kind::Rounding, 5000, true},
    OptionAttribute{"rrCanadaCaloriesFromFat", Kind::Rounding, 5007, true},
    OptionAttribute{"rrCanadaCaloriesFromSatPlusTrans", Kind::Rounding, 5008, true},
    OptionAttribute{"rrCanadaFat", Kind::Rounding, 5001, true},
    OptionAttribute{"rrCanadaFatTrans", Kind::Rounding, 5003, true},
    OptionAttribute{"rrCanadaFatSaturated", Kind::Rounding, 5002, true},
    OptionAttribute{"rrCanadaCholesterol", Kind::Rounding, 5004, true},
    OptionAttribute{"rrCanadaPotassium", Kind::Rounding, 5006, true},
    OptionAttribute{"rrCanadaSodium", Kind::Rounding, 5005, true},
    OptionAttribute{"rrCanadaVitaminMineral", Kind::Rounding, 5009, true},
    OptionAttribute{"doUSSupplementLessThanOneDV", Kind::Display, 1018, true},
    OptionAttribute{"doUSSupplement1stDualRecommendation", Kind::Display, 1020, true},
    OptionAttribute{"doUSSupplement2ndDualRecommendation", Kind::Display, 1021, true},
};

template <size_t N>
void WriteAttributes(CXMLDataNode& node, const CLabelOption& option, const std::array<OptionAttribute, N>& table) {
  for (const OptionAttribute& attribute : table) {
    const QString name = QLatin1String(attribute.Name);
    switch (attribute.ValueKind) {
      case Kind::Rounding:
        node.SetAttribute(name, option.GetRoundingOption(attribute.Key));
        break;
      case Kind::Boolean:
        node.SetAttribute(name, option.GetBooleanOption(attribute.Key));
        break;
      case Kind::Real:
        node.SetAttribute(name, option.GetDoubleOption(attribute.Key));
        break;
      case Kind::Integer:
        node.SetAttribute(name, option.GetIntegerOption(attribute.Key));
        break;
      case Kind::Text:
        node.SetAttribute(name, option.GetStringOption(attribute.Key));
        break;
      case Kind::Display:
        node.SetAttribute(name, option.GetEnumOption(attribute.Key));
        break;
    }
  }
}

// Whether a value of an enumerated or rounding option is one of the choices the display rules
// give it; any value where they give none (rules not loaded, an option without choices).
bool IsChoiceOf(int optionKey, int value, QString& choices) {
  const auto* option = dynamic_cast<const CLabelDisplayOptionEnum*>(GetAllDisplayRules().FindOptionInAnySet(optionKey));
  if (!option || option->GetEnumCount() == 0 || option->FindEnum(value)) return true;
  QStringList keys;
  for (int i = 0; i < option->GetEnumCount(); ++i)
    if (const CLabelDisplayEnum* choice = option->GetEnumAt(i)) keys << QString::number(choice->GetEnumKey());
  choices = keys.join(QStringLiteral(", "));
  return false;
}

// Stores each present attribute of the table that is read; an enumerated or rounding value that
// is none of the option's choices is said and not read.
template <size_t N>
void ReadAttributes(const CXMLDataNode& node, CLabelOption& option, const std::array<OptionAttribute, N>& table,
                    QStringList& warnings) {
  for (const OptionAttribute& attribute : table) {
    if (!attribute.Read) continue;
    const QString name = QLatin1String(attribute.Name);
    int number = 0;
    bool flag = false;
    double real = 0.0;
    QString text;
    QString choices;
    const auto choice = [&] {
      if (IsChoiceOf(attribute.Key, number, choices)) return true;
      warnings << QStringLiteral("%1 %2 \"%3\" is no choice of the option (%4); it was not read.")
                      .arg(node.GetName(), name, node.GetAttribute(name), choices);
      return false;
    };
    switch (attribute.ValueKind) {
      case Kind::Rounding:
        if (node.GetAttribute(name, number) && choice()) option.SetRoundingOption(attribute.Key, number);
        break;
      case Kind::Boolean:
        if (node.GetAttribute(name, flag)) option.SetBooleanOption(attribute.Key, flag);
        break;
      case Kind::Real:
        if (node.GetAttribute(name, real)) option.SetDoubleOption(attribute.Key, real);
        break;
      case Kind::Integer:
        // The supplement amounts' decimals, 0 to 4 (-1 none), the one integer a file gives.
        if (!node.GetAttribute(name, number)) break;
        if (attribute.Key == kSupplementAmountPrecision && (number < -1 || number > 4)) {
          warnings << QStringLiteral("%1 %2 \"%3\" lies outside 0 to 4, what it holds (-1 for none); it was not read.")
                          .arg(node.GetName(), name, node.GetAttribute(name));
          break;
        }
        option.SetIntegerOption(attribute.Key, number);
        break;
      case Kind::Text:
        if (node.GetAttribute(name, text)) option.SetStringOption(attribute.Key, text);
        break;
      case Kind::Display:
        if (node.GetAttribute(name, number) && choice()) option.SetEnumOption(attribute.Key, number);
        break;
    }
  }
}

// The shares are written as the panels are drawn with them, so that an option without a share
// of its own (-1) travels as the whole width, not as the lower bound the setter would clamp it
// to. The panel area is narrowed only beside a United States footnote box.
double NutrFactsAreaShare(const CLabelOption& option) { return option.GetNutrFactsAreaShare(); }

// The first column: the stored share within 0.2 to 1, else the whole width; a Canadian adult
// panel draws it whole unless tabular.
double FirstColumnShare(const CLabelOption& option) {
  if (option.GetCountry() == LabelCountryCanada) return option.GetFirstColumnShare();
  const double share = option.GetDoubleOption(509);
  return share < 0.2 || share > 1.0 ? 1.0 : share;
}

// The country and label type of an audience code of earlier files.
void ClassOfDVStandard(int standard, int& country, int& labelType) {
  country = LabelCountryUS;
  labelType = LabelTypeStandard;
  switch (standard) {
    case 2:
      labelType = LabelTypeChildToddlers;
      break;
    case 3:
    case 4:
      country = LabelCountryCanada;
      break;
    case 5:
      labelType = LabelTypeChildInfants;
      break;
    case 6:
      labelType = LabelTypeChildCombined;
      break;
    default:
      break;
  }
}

// Recipes and labels hold a label option; other items never do.
bool HoldsLabelOption(const CBaseFoodInterface& item) {
  return item.GetObjectType() == ObjRecipe || item.GetObjectType() == ObjLabel;
}

}  // namespace

// ---- Writing ------------------------------------------------------------------------------------

bool CXMLBaseFood::WriteLabelOption(CXMLDataNode& element, CBaseFoodInterface& item) {
  CLabelOption* option = item.GetLabelOption();
  if (!option) return false;
  auto node = std::make_unique<CXMLDataNode>(kLabelOption);
  node->SetAttribute(QStringLiteral("labelElementType"), option->GetLabelElementType());
  node->SetAttribute(QStringLiteral("labelStyleFormat"), option->GetStyleFormat());
  node->SetAttribute(QStringLiteral("labelFootnoteOrientation"), option->GetFootnoteOrientation());
  node->SetAttribute(QStringLiteral("labelPrimaryRule"), option->GetCountry());
  node->SetAttribute(QStringLiteral("labelSecondaryRule"), option->GetLabelType());
  node->SetAttribute(QStringLiteral("labelPrimaryLanguage"), option->GetPrimaryLanguage());
  node->SetAttribute(QStringLiteral("labelSecondaryLanguage"), option->GetSecondaryLanguage());
  WriteRoundingRules(*node, option);
  WriteLabelOptionValues(*node, option);
  WriteDisplayOptions(*node, option);
  WriteVoluntaryNutrients(*node, option);
  WriteLanguageOptions(*node, option);
  WriteSupplements(*node, option);
  element.AddChild(std::move(node));
  return true;
}

bool CXMLBaseFood::WriteRoundingRules(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  WriteAttributes(node, *option, kRoundingRules);
  return true;
}

bool CXMLBaseFood::WriteLabelOptionValues(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  node.SetAttribute(QStringLiteral("autoCalcSize"), option->GetProgramCalculatesLabelSize());
  const double width = option->GetDoubleOption(507);
  node.SetAttribute(QStringLiteral("spacingWidth"), width > 0.0 ? width : 2.0);
  node.SetAttribute(QStringLiteral("nutrFactsAreaPercent"), NutrFactsAreaShare(*option));
  node.SetAttribute(QStringLiteral("mainColPercent"), FirstColumnShare(*option));
  node.SetAttribute(QStringLiteral("isBilingual"), option->GetBilingual());
  node.SetAttribute(QStringLiteral("showStandardFootnote"), option->GetShowStandardFootnote());
  WriteAttributes(node, *option, kOptionValues);
  return true;
}

bool CXMLBaseFood::WriteDisplayOptions(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  WriteAttributes(node, *option, kDisplayOptions);
  return true;
}

bool CXMLBaseFood::WriteVoluntaryNutrients(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  CLongVector keys;
  option->GetSelectedNutrients(keys);
  for (int i = 0; i < keys.GetCount(); ++i)
    node.AddChild(kVoluntaryNutrient)->SetAttribute(QStringLiteral("nutrientId"), keys.GetAt(i));
  return true;
}

bool CXMLBaseFood::WriteLanguageOptions(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  for (int language = 1; language <= 3; ++language) {
    CXMLDataNode* child = node.AddChild(kLanguageOption);
    child->SetAttribute(QStringLiteral("languageEnum"), language);
    child->SetAttribute(QStringLiteral("servingSizeText"), option->GetServingSizeText(language));
    child->SetAttribute(QStringLiteral("servingsContainerText"), option->GetServingsPerContainerText(language));
    child->SetAttribute(QStringLiteral("alternateHeading"), option->GetAlternateHeading(language));
  }
  return true;
}

// ---- Reading ------------------------------------------------------------------------------------

std::unique_ptr<CLabelOption> CXMLBaseFood::CreateLabelOptionFromNode(const CXMLDataNode& node) {
  int country = LabelCountryUS;
  int labelType = LabelTypeStandard;
  int standard = 0;
  if (node.GetAttribute(QStringLiteral("labelDVStandard"), standard)) {
    ClassOfDVStandard(standard, country, labelType);
  } else {
    node.GetAttribute(QStringLiteral("labelPrimaryRule"), country);
    node.GetAttribute(QStringLiteral("labelSecondaryRule"), labelType);
  }
  return CreateLabelOption(country, labelType);
}

bool CXMLBaseFood::ReadLabelOption(CXMLDataNode& element, CBaseFoodInterface& item) {
  const CLabelOption* current = item.GetLabelOption();
  // A recipe or label made for the file has no option yet; it takes the file's as it is.
  if (!current && !HoldsLabelOption(item)) return false;
  const CXMLDataNode* node = element.FindChild(kLabelOption);
  if (!node) return true;
  // The country and kind of label the option is made for: one that is none is said (the option
  // then is the file's as far as it reads, of the standard United States label).
  int ruled = 0;
  GetRangedAttribute(*node, "labelPrimaryRule", ruled, LabelCountryUS, LabelCountryCanada);
  GetRangedAttribute(*node, "labelSecondaryRule", ruled, LabelTypeStandard, LabelTypeSupplementLinear);
  std::unique_ptr<CLabelOption> made = CreateLabelOptionFromNode(*node);
  if (!made) return false;
  if (current) made->CopyFrom(*current);
  CLabelOption* option = made.get();
  item.SetLabelOption(std::move(made));

  const int country = option->GetCountry();
  int number = 0;
  if (GetRangedAttribute(*node, "labelPrimaryLanguage", number, 0, 3)) option->SetLanguage(number, 1, country);
  if (GetRangedAttribute(*node, "labelSecondaryLanguage", number, 0, 3)) option->SetLanguage(number, 2, country);
  // Files of this program always carry both; without them (or with one the option cannot hold,
  // said) the option keeps its own.
  int elementType = option->GetLabelElementType();
  int styleFormat = option->GetStyleFormat();
  int orientation = 0;
  GetRangedAttribute(*node, "labelElementType", elementType, 0, 3);
  GetRangedAttribute(*node, "labelStyleFormat", styleFormat, 0, 2);
  GetRangedAttribute(*node, "labelFootnoteOrientation", orientation, 0, 3);
  option->SetDefaultNutrientLines();
  option->SetLabelFormat(elementType, styleFormat);
  option->SetFootnoteOrientation(orientation);

  QStringList warnings;
  ReadAttributes(*node, *option, kRoundingRules, warnings);
  ReadAttributes(*node, *option, kOptionValues, warnings);
  ReadAttributes(*node, *option, kDisplayOptions, warnings);
  ReadAttributes(*node, *option, kLegacyAttributes, warnings);
  for (const QString& warning : warnings) AddReadWarning(warning);
  bool flag = false;
  double real = 0.0;
  if (node->GetAttribute(QStringLiteral("autoCalcSize"), flag)) option->SetProgramCalculatesLabelSize(flag);
  if (node->GetAttribute(QStringLiteral("isBilingual"), flag)) option->SetBilingual(flag);
  if (node->GetAttribute(QStringLiteral("showStandardFootnote"), flag)) option->SetShowStandardFootnote(flag);
  // The layout values, each with the range the option keeps: a value outside it is said and the
  // option keeps its own, rather than one the option would put in its place.
  if (GetRangedAttribute(*node, "spacingWidth", real, 0.0, kLargestNumber)) option->SetSpacingWidth(real);
  if (GetRangedAttribute(*node, "wrapTextPercent", real, 0.49, 1.0)) option->SetWrapTextPercent(real);
  if (GetRangedAttribute(*node, "nutrFactsAreaPercent", real, 0.2, 1.0)) option->SetNutrFactsAreaPercent(real);
  if (GetRangedAttribute(*node, "mainColPercent", real, 0.2, 1.0)) option->SetFirstColPercent(real);

  auto* source = const_cast<CXMLDataNode*>(node);
  ReadLanguageOptions(*source, option);
  ReadVoluntaryNutrients(*source, option);
  ReadSupplements(*source, option);
  return option->IsValid();
}

bool CXMLBaseFood::ReadLanguageOptions(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  for (const CXMLDataNode* child : node.FindChildren(kLanguageOption)) {
    int language = 0;
    if (!child->GetAttribute(QStringLiteral("languageEnum"), language)) continue;
    if (language < 1 || language > 3) {
      NoteElementNotRead(*child, QStringLiteral("is in no language of the program (1 to 3)"));
      continue;
    }
    // An empty text counts as absent, so a file never clears a text.
    QString text;
    if (child->GetAttribute(QStringLiteral("servingSizeText"), text)) option->SetServingSizeText(text, language);
    if (child->GetAttribute(QStringLiteral("servingsContainerText"), text))
      option->SetServingsPerContainerText(text, language);
    if (child->GetAttribute(QStringLiteral("alternateHeading"), text)) option->SetAlternateHeading(text, language);
  }
  return true;
}

bool CXMLBaseFood::ReadVoluntaryNutrients(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  for (const CXMLDataNode* child : node.FindChildren(kVoluntaryNutrient)) {
    int key = 0;
    if (child->GetAttribute(QStringLiteral("nutrientId"), key)) option->SetNutrientSelected(key, true);
  }
  return true;
}
