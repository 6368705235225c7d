// The writers of a recipe's analysis: its values for one serving, its label's rounded values,
// its recommendations and its recipe and label fields.
#include "food/AllergenStatement.h"
#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "importexport/FieldLookup.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLists.h"
#include "util/FileText.h"
#include "util/NumberText.h"

namespace {

const QString kNoData = QStringLiteral("NO DATA:  ");

// The allergen statements of a language as the label shows them, each in the case its display
// setting asks: "Contains ...", then the "May also contain ..." one after a vertical bar when
// there is one, as the field's import reads them back into the recipe's stored text.
QString AllergenStatementField(const CRecipe& recipe, int language, const ExportFormatOptions& options) {
  const CApplicationDisplayOption& display = options.GetDisplayOption();
  const AllergenStatementTexts texts =
      AllergenStatementsOf(recipe, language, display.GetSecondDisplayFlag(), display.GetFirstDisplayFlag());
  return texts.mayContain.isEmpty() ? texts.contains : texts.contains + QLatin1Char('|') + texts.mayContain;
}

}  // namespace

CExportRecipeAnalysis::CExportRecipeAnalysis(CRecipe* recipe, const IExportLabel* label,
                                             const ExportFormatOptions* options, int userValue)
    : CExportBaseFoodAnalysis(recipe, options, userValue), Recipe(recipe), Label(label) {}

double CExportRecipeAnalysis::GetEnergyRecommendation() const { return Recipe->GetCompareValue(0); }

QString CExportRecipeAnalysis::GetItemName() const { return Recipe->GetName(); }

double CExportRecipeAnalysis::GetNutrientValue(int nutrientKey) const {
  CNutrientFormatOption request(*GetOptions());
  return Recipe->GetNutrientValue(nutrientKey, request);
}

double CExportRecipeAnalysis::GetRecommendedValue(int nutrientKey) const {
  return Recipe->GetCompareValue(nutrientKey);
}

QString CExportRecipeAnalysis::GetPanelImagePath(bool withFolder) const {
  const ExportFormatOptions& options = *GetOptions();
  QString path;
  if (withFolder) path = options.GetPanelFolder() + QLatin1Char('/');
  QString name = Recipe->GetName();
  MakeValidFileName(name, QLatin1Char('_'));
  path += name;
  if (options.GetPanelNameSuffix() == 1) {
    const QString code = Recipe->GetUserCode();
    if (!code.isEmpty()) path += QLatin1Char('_') + code;
  } else if (options.GetPanelNameSuffix() == 2) {
    path += QLatin1Char('_') + QString::number(Recipe->GetKey());
  }
  return path + options.GetPanelFileType();
}

bool CExportRecipeAnalysis::NutrientText(int nutrientKey, int classType, QString& text) const {
  if (classType != 5 && classType != 6) return CExportBaseFoodAnalysis::NutrientText(nutrientKey, classType, text);
  if (Label) {
    QString amount, percentDV;
    Label->GetNutrientTexts(nutrientKey, amount, percentDV);
    text = classType == 5 ? amount : percentDV;
  }
  return true;
}

bool CExportRecipeAnalysis::RecipeFieldText(int fieldKey, QString& text, bool& partOfLine) const {
  const ExportFormatOptions& options = *GetOptions();
  partOfLine = true;
  const int servingType = Recipe->GetServingSizeType();
  switch (fieldKey) {
    case 11000:
      // The serving as the recipe states it, as its Recipe page shows it.
      if (servingType == CRecipe::kServingWeight)
        text = Number(Recipe->GetServingSizeWeight(ExportFormatOptions::kFormat));
      else if (servingType == CRecipe::kServingCount)
        text = Number(Recipe->GetServings(ExportFormatOptions::kFormat));
      else
        text = QStringLiteral("0");
      return true;
    case 11001:
      if (servingType == CRecipe::kServingWeight)
        text = GetMeasureInfo(8).GetName();
      else if (servingType == CRecipe::kServingCount)
        text = GetMeasureInfo(31).GetName();
      else
        text = QStringLiteral("UnKnown");
      return true;
    case 11002:
      text = servingType == CRecipe::kServingWeight ? QStringLiteral("T") : QStringLiteral("F");
      return true;
    case 11003:
      text = Number(Recipe->GetCostPerServing());
      return true;
    case 11004:
      text = AllergenStatementField(*Recipe, 1, options);
      return true;
    case 11005:
      text = AllergenStatementField(*Recipe, 2, options);
      return true;
    case 11006:
      text = AllergenStatementField(*Recipe, 3, options);
      return true;
    case 11007:
      text = Recipe->GetUseStaticAllergenStmt() ? QStringLiteral("T") : QStringLiteral("F");
      return true;
    case 11010:
    case 11015: {
      CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey,
                                    fieldKey == 11010 ? CNutrientFormatOption::kPlain : ExportFormatOptions::kFormat,
                                    ExportFormatOptions::kSourceMode);
      text = Number(Recipe->GetWeight(request));
      return true;
    }
    case 11020:
      // A label that takes no claim gives the reason, so that an empty field is never read as
      // a recipe that qualifies for none.
      text = Recipe->GetClaimsTextOrRefusal();
      return true;
    case 11021:
    case 11022:
      // The claim wordings are English only (the United States' claims): there is no French or
      // Spanish claims text, and the English one is not passed off as one.
      return true;
    case 11023:
      text = Recipe->GetCookTime();
      return true;
    case 11024:
      text = Recipe->GetPreparationTime();
      return true;
    case 11025:
      text = Recipe->GetCookTemperature();
      return true;
    case 11026:
      text = Recipe->GetCookMethod();
      return true;
    case 11027:
      text = Recipe->GetPanSize();
      return true;
    case 11028:
      text = Recipe->GetPreparationInstructions();
      return true;
    case 13000:
      if (Label) text = Label->GetServingText();
      return true;
    case 13001:
    case 13005:
    case 13007:
      if (Label) text = Label->GetServingSizeText(fieldKey == 13001 ? 1 : fieldKey == 13005 ? 3 : 2);
      return true;
    case 13002:
    case 13006:
    case 13008:
      if (Label) text = Label->GetServingsPerContainerText(fieldKey == 13002 ? 1 : fieldKey == 13006 ? 3 : 2);
      return true;
    case 13003:
      if (!Label) return true;
      if (Label->GetCountry() == 0) {
        text = QStringLiteral("USA");
      } else if (Label->GetCountry() == 1) {
        text = QStringLiteral("Canada");
      } else {
        text = QStringLiteral("Undefined");
        partOfLine = false;
      }
      return true;
    case fieldKeys::PanelImageFile:
      text = GetPanelImagePath(true);
      return true;
    default:
      text = QStringLiteral("Undefined");
      partOfLine = false;
      return false;
  }
}

bool CExportRecipeAnalysis::ClassFieldText(int fieldKey, int classType, QString& text) const {
  switch (classType) {
    case 0: {
      const bool part = GeneralFieldText(fieldKey, text);
      if (fieldKey == 10000 && !Recipe->IsNutrientListValid()) text.prepend(kNoData);
      return part;
    }
    case 2:
    case 4: {
      bool part = true;
      RecipeFieldText(fieldKey, text, part);
      return part;
    }
    default:
      return false;
  }
}

bool CExportRecipeAnalysisToASCII::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  const bool part = CExportRecipeAnalysis::FieldText(fieldKey, text, info);
  if (part && (IsTextField(info) || fieldKey == 11002)) text = GetOptions()->QuoteText(text);
  return part;
}
