#include "settings/Preferences.h"

#include <QFileInfo>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "settings/AppContext.h"
#include "util/LabelTexts.h"
#include "util/LogFontText.h"
#include "settings/PersistPreferences.h"

namespace {

const char* const kPositions[6] = {"Bottom Center", "Bottom Left", "Bottom Right", "Top Center", "Top Left", "Top Right"};

const char* const kSectionDatabase = "DatabaseConnection";
const char* const kSectionApplication = "Application";
const char* const kSectionRecentFiles = "Recent File List";



void CollectAllergenKeys(const util::IAllergenTreeNode* node, CLongVector& keys) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const util::IAllergenTreeNode* child = node->GetChild(i);
    if (!child) continue;
    if (child->GetChildCount() > 0 || child->IsGroup())
      CollectAllergenKeys(child, keys);
    else
      keys.AddUnique(child->GetKey());
  }
}

// The feature a report section needs besides its kind, or -1.
int FeatureOfSection(int id) {
  switch (id) {
    case 12: case 41: case 79: return 8;
    case 42: case 77: return 2;
    case 43: case 78: return 3;
    case 44: return 6;
    case 45: return 4;
    case 48: return 11;
    default: return -1;
  }
}

}  // namespace

const COLORREF CPreferences::kDefaultCustomColors[16] = {
    RGB(107, 158, 231), RGB(255, 130, 130), RGB(190, 220, 255), RGB(255, 255, 130), RGB(220, 190, 220), RGB(190, 140, 190),
    RGB(190, 255, 190), RGB(140, 190, 140), RGB(198, 12, 33),   RGB(0, 0, 198),     RGB(24, 162, 57),   RGB(255, 255, 0),
    RGB(255, 113, 0),   RGB(0, 0, 0),       RGB(255, 255, 255), RGB(107, 8, 156)};

CPreferences::CPreferences() {
  std::copy(std::begin(kDefaultCustomColors), std::end(kDefaultCustomColors), CustomColors.begin());
  // The column choices start as the default layout, so the report columns always have names.
  CDisplayColsSettings defaults;
  defaults.FromString(QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING));
  PrimaryDisplayColsInfo.Assign(defaults.primary);
  ClinicalDisplayColsInfo.Assign(defaults.clinical);
  NutrientsDisplayColsInfo.Assign(defaults.nutrientKeys);
  ParseLogFontString(QStringLiteral("arial,10"), ReportFont);
  FooterFont = HeaderFont = TitleFont = ReportFont;
  CompareToProfileObjectKey = ObjectKey(-1, -1, 0);
  SourceOfCalories.Clear();
}

CPreferences::~CPreferences() = default;

// ---------------------------------------------------------------------------------------------
// Application settings of the INI file

QString CPreferences::GetProgramIniPath() const {
  if (!m_programIniPath.isEmpty()) return m_programIniPath;
  const QString local = platform::ProgramFolder() + QLatin1String(kIniFileName);
  if (QFileInfo::exists(local)) return local;
  if (QFileInfo::exists(QLatin1String(kSystemIniFile))) return QString::fromLatin1(kSystemIniFile);
  return local;
}

QString CPreferences::GetUserIniPath() const {
  const QString folder = util::GetAppContext().GetUserDataFolder();
  return folder.isEmpty() ? QString() : folder + QLatin1String(kIniFileName);
}

int CPreferences::LoadAppSettings(int) {
  SetIniFile(GetProgramIniPath());
  const QString db = QLatin1String(kSectionDatabase), app = QLatin1String(kSectionApplication);
  ReadInt(db, QStringLiteral("UsesUDLFileConnection"), UsesUDLFileConnection, 0);
  ReadString(db, QStringLiteral("UDLFilePathString"), UDLFilePathString, QString());
  ReadString(db, QStringLiteral("Provider"), Provider, QLatin1String(kDefaultProvider));
  int timeout = 20;
  ReadInt(db, QStringLiteral("CommandTimeout"), timeout, 20);
  CommandTimeout = timeout;
  ReadString(db, QStringLiteral("DatabaseName"), DatabaseName, GetDefaultDatabaseName());
  ReadString(db, QStringLiteral("ServerName"), ServerName, platform::GetUsersComputerName() + QLatin1Char('\\') + GetDefaultInstanceName());
  while (ServerName.startsWith(QLatin1Char('\\'))) ServerName.remove(0, 1);

  ReadInt(app, QStringLiteral("CheckForUpdates"), CheckForUpdates, 1);
  ReadInt(app, QStringLiteral("UseGlobalSettings"), UseGlobalSettings, 0);
  ReadString(app, QStringLiteral("GlobalSettingsOwnerName"), GlobalSettingsOwnerName, QString());
  int ownerId = 0;
  ReadInt(app, QStringLiteral("GlobalSettingsOwnerId"), ownerId, 0);
  GlobalSettingsOwnerId = ownerId;
  ReadString(app, QStringLiteral("NutrientFilesFolderPath"), NutrientFilesFolderPath, QString());
  ReadString(app, QStringLiteral("NovaPdfPrinterName"), NovaPdfPrinterName, QStringLiteral("novaPDF"));

  SetIniFile(GetUserIniPath());
  return 1;
}

int CPreferences::SaveAppSettings() {
  SetIniFile(GetUserIniPath());
  const QString db = QLatin1String(kSectionDatabase), app = QLatin1String(kSectionApplication);
  WriteInt(db, QStringLiteral("UsesUDLFileConnection"), UsesUDLFileConnection);
  WriteString(db, QStringLiteral("UDLFilePathString"), UDLFilePathString);
  WriteString(db, QStringLiteral("Provider"), Provider);
  WriteString(db, QStringLiteral("DatabaseName"), DatabaseName);
  WriteString(db, QStringLiteral("ServerName"), ServerName);
  WriteInt(app, QStringLiteral("UseGlobalSettings"), UseGlobalSettings);
  WriteInt(app, QStringLiteral("GlobalSettingsOwnerId"), GlobalSettingsOwnerId);
  WriteString(app, QStringLiteral("GlobalSettingsOwnerName"), GlobalSettingsOwnerName);
  WriteInt(app, QStringLiteral("CheckForUpdates"), CheckForUpdates);
  WriteString(app, QStringLiteral("NovaPdfPrinterName"), NovaPdfPrinterName);
  return 1;
}

bool CPreferences::BuildConnectionSettings(daxLayer::ConnectionSettings& out, QString& why) const {
  if (UsesUDLFileConnection == 1) {
    why = QStringLiteral(
        "The settings name a data-link file (UsesUDLFileConnection=1), which this program cannot read; "
        "set UsesUDLFileConnection=0 and name the database with Provider, ServerName and DatabaseName.");
    return false;
  }
  daxLayer::ConnectionSettings s;
  const QString provider = Provider.trimmed();
  if (provider.isEmpty() || provider.compare(QLatin1String(kDefaultProvider), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
    s.backend = daxLayer::Backend::SQLite;
  } else if (provider.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0 ||
             provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
    s.backend = daxLayer::Backend::PostgreSQL;
  } else {
    why = QStringLiteral("Unknown database provider \"%1\" in the settings; use QSQLITE or QPSQL.").arg(provider);
    return false;
  }
  const QString name = DatabaseName.trimmed();
  if (name.isEmpty()) {
    why = QStringLiteral("The settings name no database (DatabaseName).");
    return false;
  }
  if (s.backend == daxLayer::Backend::SQLite) {
    s.database = platform::ResolveSqliteFile(name);
    // How long a statement waits for another writer's lock: the command timeout, in seconds.
    if (CommandTimeout > 0) s.busyTimeoutMs = CommandTimeout * 1000;
  } else {
    s.database = name;
    // "computer\instance": PostgreSQL has no instances, the host is the part before the '\'.
    s.host = ServerName.section(QLatin1Char('\\'), 0, 0).trimmed();
  }
  // The text must stand on its own: make sure the data-access layer accepts it.
  daxLayer::ConnectionSettings check;
  if (!daxLayer::ParseConnectionText(s.ToText(), check, why)) return false;
  out = s;
  return true;
}

bool CPreferences::BuildConnectionText(QString& text, QString& why) const {
  daxLayer::ConnectionSettings s;
  if (!BuildConnectionSettings(s, why)) return false;
  text = s.ToText();
  return true;
}

QStringList CPreferences::LoadRecentFileList(int count) {
  const QString section = QLatin1String(kSectionRecentFiles);
  QStringList files;
  for (const QString& path : {GetUserIniPath(), GetProgramIniPath()}) {
    for (int i = 1; i <= count; ++i) {
      const QString file = platform::ReadProfileString(path, section, QStringLiteral("File%1").arg(i), QString(), 4096);
      if (!file.isEmpty()) files << file;
    }
    if (!files.isEmpty()) break;
  }
  return files;
}

bool CPreferences::SaveRecentFileList(const QStringList& files) {
  const QString path = GetUserIniPath(), section = QLatin1String(kSectionRecentFiles);
  bool ok = true;
  const int count = std::max<int>(static_cast<int>(files.size()), 5);
  for (int i = 0; i < count; ++i)
    ok = platform::WriteProfileString(path, section, QStringLiteral("File%1").arg(i + 1), files.value(i)) && ok;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Copies

std::unique_ptr<CPreferences> CPreferences::Clone() const {
  std::unique_ptr<CPreferences> copy = CreateEmpty();
  copy->Copy(*this);
  return copy;
}

void CPreferences::Copy(const CPreferences& s) {
  if (&s == this) return;
  SetIniFile(s.GetIniFile());
  m_programIniPath = s.m_programIniPath;
  CommandTimeout = s.CommandTimeout;
  DatabaseName = s.DatabaseName;
  m_personSections.AssignReportSectionChoiceList(s.m_personSections);
  m_personSectionsWorking.AssignReportSectionChoiceList(s.m_personSectionsWorking);
  m_recipeSections.AssignReportSectionChoiceList(s.m_recipeSections);
  m_recipeSectionsWorking.AssignReportSectionChoiceList(s.m_recipeSectionsWorking);
  m_ingredientSections.AssignReportSectionChoiceList(s.m_ingredientSections);
  m_ingredientSectionsWorking.AssignReportSectionChoiceList(s.m_ingredientSectionsWorking);

  // These keep this object's own values.
  const int fontSize = NutritionFactsFontSize;
  const QString adults = SupplementDualRecommendationsAdultsHeading,
                infants = SupplementDualRecommendationsInfantsHeading,
                toddlers = SupplementDualRecommendationsToddlersHeading;
  const int additionalUpper = AdditionalAllergenStmtForceUpperCase;
  const std::string searchText = SearchChoices.nutrientSearchText;

  BitmaPath1 = s.BitmaPath1;
  BitmaPath2 = s.BitmaPath2;
  NutrientsDisplayColsInfo.Assign(s.NutrientsDisplayColsInfo);
  PrimaryDisplayColsInfo.Assign(s.PrimaryDisplayColsInfo);
  ClinicalDisplayColsInfo.Assign(s.ClinicalDisplayColsInfo);
  ShowRecipeReportsOriginalListString = s.ShowRecipeReportsOriginalListString;
  ShowPersonReportsOriginalListString = s.ShowPersonReportsOriginalListString;
  ShowRecipeReportsQornListString = s.ShowRecipeReportsQornListString;
  ShowPersonReportsQornListString = s.ShowPersonReportsQornListString;
  ShowLabelReportsListString = s.ShowLabelReportsListString;
  DateFormat = s.DateFormat;
  PrintOrExportEmptySections = s.PrintOrExportEmptySections;
  LabelPrimaryRule = s.LabelPrimaryRule;
  LabelCategoryRule = s.LabelCategoryRule;
  LabelRule = s.LabelRule;
  LabelType = s.LabelType;
  LabelFormat = s.LabelFormat;
  LabelFootnotePosition = s.LabelFootnotePosition;
  LabelLogicalWidth = s.LabelLogicalWidth;
  LabelProgramCalculatesSize = s.LabelProgramCalculatesSize;
  WrapTextPecent = s.WrapTextPecent;
  MainColumnPercent = s.MainColumnPercent;
  NutritionFactsPercent = s.NutritionFactsPercent;
  ShowFrench = s.ShowFrench;
  ShowSpanish = s.ShowSpanish;
  ShowAdvancedLabel = s.ShowAdvancedLabel;
  ShowAuditTrail = s.ShowAuditTrail;
  XMLImportAllItems = s.XMLImportAllItems;
  XMLImportOverwrite = s.XMLImportOverwrite;
  ShowUserCodeChecked = s.ShowUserCodeChecked;
  ShowTARQCodeChecked = s.ShowTARQCodeChecked;
  ShowUSDACodeChecked = s.ShowUSDACodeChecked;
  ShowProductChecked = s.ShowProductChecked;
  ShowSupplierChecked = s.ShowSupplierChecked;
  SourceOfCalories.Assign(s.SourceOfCalories);
  StandardOfMeasure = s.StandardOfMeasure;
  RoundWhenResizing = s.RoundWhenResizing;
  DisableColor = s.DisableColor;
  ShowPerServingCol = s.ShowPerServingCol;
  ShowPer100gCol = s.ShowPer100gCol;
  ShowRecommendationCol = s.ShowRecommendationCol;
  ShowPercentRecommendationCol = s.ShowPercentRecommendationCol;
  ReportColCount = s.ReportColCount;
  ShowLabelNutrientsOnly = s.ShowLabelNutrientsOnly;
  ShowTotalRow = s.ShowTotalRow;
  ShowPercentRecommendationRow = s.ShowPercentRecommendationRow;
  SortIntakesAscending = s.SortIntakesAscending;
  CalcProteinByWeight = s.CalcProteinByWeight;
  ShowNutrientCategories = s.ShowNutrientCategories;
  NutrientsToViewSortOrder = s.NutrientsToViewSortOrder;
  PrintSpreadsheetColumnCount = s.PrintSpreadsheetColumnCount;
  PrintFoodlistColumnCount = s.PrintFoodlistColumnCount;
  NumberOfDecimals = s.NumberOfDecimals;
  NutrientDecimals = s.NutrientDecimals;
  CompareToProfileObjectKey = s.CompareToProfileObjectKey;
  ReportInfoList = s.ReportInfoList;
  ShowNotes = s.ShowNotes;
  ShowCost = s.ShowCost;
  ShowPersonDays = s.ShowPersonDays;
  ShowPersonMeals = s.ShowPersonMeals;
  ShowFunctionKeysLegend = s.ShowFunctionKeysLegend;
  SelectedNutrientsToViewFileName = s.SelectedNutrientsToViewFileName;
  ReportFont = s.ReportFont;
  DisplayMeasure = s.DisplayMeasure;
  AdjustSpreadsheetNumericColsToUniformWidth = s.AdjustSpreadsheetNumericColsToUniformWidth;
  AdjustFoodlistNumericColsToUniformWidth = s.AdjustFoodlistNumericColsToUniformWidth;
  FlagMissingValues = s.FlagMissingValues;
  WordWrapText = s.WordWrapText;
  VerticalLines = s.VerticalLines;
  HorizontalLines = s.HorizontalLines;
  PrintScale = s.PrintScale;
  PrintDirection = s.PrintDirection;
  PrintLeftMargin = s.PrintLeftMargin;
  PrintRightMargin = s.PrintRightMargin;
  PrintTopMargin = s.PrintTopMargin;
  PrintBottomMargin = s.PrintBottomMargin;
  ExportReportFlags = s.ExportReportFlags;
  HeaderText = s.HeaderText;
  FooterText = s.FooterText;
  PrintDate = s.PrintDate;
  PrintPageNumbers = s.PrintPageNumbers;
  PrintTitle = s.PrintTitle;
  HeaderTextPos = s.HeaderTextPos;
  FooterTextPos = s.FooterTextPos;
  BitmapPosCode = s.BitmapPosCode;
  OverrideHeaderBitmapSize = s.OverrideHeaderBitmapSize;
  OverrideHeaderBitmapInchWidth = s.OverrideHeaderBitmapInchWidth;
  OverrideHeaderBitmapInchHeight = s.OverrideHeaderBitmapInchHeight;
  BitmapFilepath = s.BitmapFilepath;
  FooterFont = s.FooterFont;
  HeaderFont = s.HeaderFont;
  TitleFont = s.TitleFont;
  HeaderColor = s.HeaderColor;
  FooterColor = s.FooterColor;
  TitleColor = s.TitleColor;
  PageNumbersPos = s.PageNumbersPos;
  DatePos = s.DatePos;
  ZoomedState = s.ZoomedState;
  AdditionalRptsHdrShowBitmap = s.AdditionalRptsHdrShowBitmap;
  AdditionalRptsHdrBmpFilepath = s.AdditionalRptsHdrBmpFilepath;
  AdditionalRptsHdrBitmapInchTop = s.AdditionalRptsHdrBitmapInchTop;
  AdditionalRptsHdrBitmapInchLeft = s.AdditionalRptsHdrBitmapInchLeft;
  AdditionalRptsOverrideHeaderBitmapSize = s.AdditionalRptsOverrideHeaderBitmapSize;
  AdditionalRptsOverrideHeaderBitmapInchWidth = s.AdditionalRptsOverrideHeaderBitmapInchWidth;
  AdditionalRptsOverrideHeaderBitmapInchHeight = s.AdditionalRptsOverrideHeaderBitmapInchHeight;
  AdditionalRptsHdrShowText = s.AdditionalRptsHdrShowText;
  AdditionalRptsHdrText = s.AdditionalRptsHdrText;
  AdditionalRptsHdrTextInchTop = s.AdditionalRptsHdrTextInchTop;
  AdditionalRptsHdrTextInchLeft = s.AdditionalRptsHdrTextInchLeft;
  AdditionalRptsHdrTextInchHeight = s.AdditionalRptsHdrTextInchHeight;
  AdditionalRptsHdrTextInchWidth = s.AdditionalRptsHdrTextInchWidth;
  AdditionalRptsFooterShowDate = s.AdditionalRptsFooterShowDate;
  AdditionalRptsFooterShowTime = s.AdditionalRptsFooterShowTime;
  AdditionalRptsFooterShowPageNum = s.AdditionalRptsFooterShowPageNum;
  ShowPercentRDICol = s.ShowPercentRDICol;
  ShowAnalysisOverrideCol = s.ShowAnalysisOverrideCol;
  PercentOverrideTolerance = s.PercentOverrideTolerance;
  NoDataString = s.NoDataString;
  UsesUDLFileConnection = s.UsesUDLFileConnection;
  UDLFilePathString = s.UDLFilePathString;
  ServerName = s.ServerName;
  Provider = s.Provider;
  ShowAllNutrients = s.ShowAllNutrients;
  Documents = s.Documents;
  DefaultNewIngredientGroups = s.DefaultNewIngredientGroups;
  DefaultNewRecipeGroups = s.DefaultNewRecipeGroups;
  DefaultNewPersonGroups = s.DefaultNewPersonGroups;
  DefaultNewLabelGroups = s.DefaultNewLabelGroups;
  SelectedAllergens = s.SelectedAllergens;
  ExcludeGroups = s.ExcludeGroups;
  SearchLimit = s.SearchLimit;
  CheckDataTolerence = s.CheckDataTolerence;
  MissingDataIsZeroFat = s.MissingDataIsZeroFat;
  MissingDataIsZeroCalories = s.MissingDataIsZeroCalories;
  MissingDataIsZeroWeight = s.MissingDataIsZeroWeight;
  CheckRecipeData = s.CheckRecipeData;
  LabelPrimaryLanguage = s.LabelPrimaryLanguage;
  LabelSecondaryLanguage = s.LabelSecondaryLanguage;
  LabelPrimaryLanguageCanada = s.LabelPrimaryLanguageCanada;
  LabelSecondaryLanguageCanada = s.LabelSecondaryLanguageCanada;
  DefaultSpacingWidthStartRange = s.DefaultSpacingWidthStartRange;
  SpacingWidthStart = s.SpacingWidthStart;
  DefaultSpacingWidthEndRange = s.DefaultSpacingWidthEndRange;
  SpacingWidthEnd = s.SpacingWidthEnd;
  SpacingWidthTickSize = s.SpacingWidthTickSize;
  WrapTextPercentStartRange = s.WrapTextPercentStartRange;
  WrapTextPercentEndRange = s.WrapTextPercentEndRange;
  NutrFactsAreaPercentOfTotalWidthStartRange = s.NutrFactsAreaPercentOfTotalWidthStartRange;
  NutrFactsAreaPercentOfTotalWidthEndRange = s.NutrFactsAreaPercentOfTotalWidthEndRange;
  MainColPercentOfNutrFactsAreaWidthStartRange = s.MainColPercentOfNutrFactsAreaWidthStartRange;
  MainColPercentOfNutrFactsAreaWidthEndRange = s.MainColPercentOfNutrFactsAreaWidthEndRange;
  HACCPHeadingLevel = s.HACCPHeadingLevel;
  ShowDietAdequacy = s.ShowDietAdequacy;
  ShowValueCol = s.ShowValueCol;
  ShowRcmdCol = s.ShowRcmdCol;
  ShowPercentRcmdCol = s.ShowPercentRcmdCol;
  IncludeIngredientStmtRecipeItems = s.IncludeIngredientStmtRecipeItems;
  IncludeIngredientStmtIngredientsByWgt = s.IncludeIngredientStmtIngredientsByWgt;
  IncludeIngredientStmtIngredientStmt = s.IncludeIngredientStmtIngredientStmt;
  IngredientStmtForceUpperCase = s.IngredientStmtForceUpperCase;
  AllergenStmtForceUpperCase = s.AllergenStmtForceUpperCase;
  IngredientStmtLessThan2Pct = s.IngredientStmtLessThan2Pct;
  IncludeAllergenStmtAllergenStmt = s.IncludeAllergenStmtAllergenStmt;
  IncludeAllergenStmtRecipeItems = s.IncludeAllergenStmtRecipeItems;
  IngredientStmtExportMethod = s.IngredientStmtExportMethod;
  UseCommonName = s.UseCommonName;
  PriorityCeiling = s.PriorityCeiling;
  FrequencyFloor = s.FrequencyFloor;
  FrequencyLimit = s.FrequencyLimit;
  PerformFrequencySearch = s.PerformFrequencySearch;
  SearchChoices = s.SearchChoices;
  CheckForUpdates = s.CheckForUpdates;
  ToolBarIsVisible = s.ToolBarIsVisible;
  StatusBarIsVisible = s.StatusBarIsVisible;
  DocumentBarIsVisible = s.DocumentBarIsVisible;
  IconBarIsVisible = s.IconBarIsVisible;
  IconBarIsMinimized = s.IconBarIsMinimized;
  IconBarPosIsLeft = s.IconBarPosIsLeft;
  UseGlobalSettings = s.UseGlobalSettings;
  GlobalSettingsOwnerId = s.GlobalSettingsOwnerId;
  GlobalSettingsOwnerName = s.GlobalSettingsOwnerName;
  FatFormulatorMeatOrDairy = s.FatFormulatorMeatOrDairy;
  HorizontalExportResolution = s.HorizontalExportResolution;
  VerticalExportResolution = s.VerticalExportResolution;
  LabelZoomSetting = s.LabelZoomSetting;
  InsetFromLabelObjectFrame = s.InsetFromLabelObjectFrame;
  CustomColors = s.CustomColors;
  LastColor = s.LastColor;
  UserRecipeTextColor = s.UserRecipeTextColor;
  UserRecipeBackgroundColor = s.UserRecipeBackgroundColor;
  TARQRecipeTextColor = s.TARQRecipeTextColor;
  TARQRecipeBackgroundColor = s.TARQRecipeBackgroundColor;
  YieldAdjustmentBackgroundColor = s.YieldAdjustmentBackgroundColor;
  YieldAdjustmentTextColor = s.YieldAdjustmentTextColor;
  UserIngredientTextColor = s.UserIngredientTextColor;
  UserIngredientBackgroundColor = s.UserIngredientBackgroundColor;
  TARQIngredientTextColor = s.TARQIngredientTextColor;
  TARQIngredientBackgroundColor = s.TARQIngredientBackgroundColor;
  IntakeTextColor = s.IntakeTextColor;
  IntakeBackgroundColor = s.IntakeBackgroundColor;
  MealTextColor = s.MealTextColor;
  MealBackgroundColor = s.MealBackgroundColor;
  ActivityTextColor = s.ActivityTextColor;
  ActivityBackgroundColor = s.ActivityBackgroundColor;
  ExerciseDayTextColor = s.ExerciseDayTextColor;
  ExerciseDayBackgroundColor = s.ExerciseDayBackgroundColor;
  ProteinColor = s.ProteinColor;
  CarbohydratesColor = s.CarbohydratesColor;
  FatTotalColor = s.FatTotalColor;
  AlcoholColor = s.AlcoholColor;
  SatFatColor = s.SatFatColor;
  MonoFatColor = s.MonoFatColor;
  PolyFatColor = s.PolyFatColor;
  TransFattyAcidsColor = s.TransFattyAcidsColor;
  OtherColor = s.OtherColor;
  MultiColCategoryHeadingTextColor = s.MultiColCategoryHeadingTextColor;
  MultiColCategoryHeadingBkgrndColor = s.MultiColCategoryHeadingBkgrndColor;
  MultiColNutrientTextColor = s.MultiColNutrientTextColor;
  MultiColNutrientBkgrndColor = s.MultiColNutrientBkgrndColor;
  MultiColPerSvgTextColor = s.MultiColPerSvgTextColor;
  MultiColPerSvgBkgrndColor = s.MultiColPerSvgBkgrndColor;
  MultiColPer100gTextColor = s.MultiColPer100gTextColor;
  MultiColPer100gBkgrndColor = s.MultiColPer100gBkgrndColor;
  MultiColRecommdValuesTextColor = s.MultiColRecommdValuesTextColor;
  MultiColRecommdValuesBkgrndColor = s.MultiColRecommdValuesBkgrndColor;
  MultiColRecommdPercentTextColor = s.MultiColRecommdPercentTextColor;
  MultiColRecommdPercentBkgrndColor = s.MultiColRecommdPercentBkgrndColor;
  NutrientFilesFolderPath = s.NutrientFilesFolderPath;
  NovaPdfPrinterName = s.NovaPdfPrinterName;
  DefaultUPCABarcodeDataString = s.DefaultUPCABarcodeDataString;
  DefaultRecipeAllergenListString = s.DefaultRecipeAllergenListString;
  SkinResourcePath = s.SkinResourcePath;
  SkinIniFilePath = s.SkinIniFilePath;
  Theme = s.Theme;
  LunaTheme = s.LunaTheme;
  ApplyMetrics = s.ApplyMetrics;
  ApplyFrame = s.ApplyFrame;
  ApplyColors = s.ApplyColors;
  m_labelPageLayouts.reset(s.m_labelPageLayouts ? s.m_labelPageLayouts->Clone() : nullptr);

  NutritionFactsFontSize = fontSize;
  SupplementDualRecommendationsAdultsHeading = adults;
  SupplementDualRecommendationsInfantsHeading = infants;
  SupplementDualRecommendationsToddlersHeading = toddlers;
  AdditionalAllergenStmtForceUpperCase = additionalUpper;
  SearchChoices.nutrientSearchText = searchText;
}

// ---------------------------------------------------------------------------------------------
// Accessors

void CPreferences::GetCustomColors(COLORREF* colors) const { std::copy(CustomColors.begin(), CustomColors.end(), colors); }

void CPreferences::SetCustomColors(const COLORREF* colors) { std::copy(colors, colors + 16, CustomColors.begin()); }

int CPreferences::GetShowAdvancedLabel() const { return util::GetAppContext().HasLabels() ? ShowAdvancedLabel : 0; }

int CPreferences::GetLabelType() {
  if (!util::GetAppContext().HasLabels()) LabelType = 0;
  return LabelType;
}

void CPreferences::SetLabelType(int type) { LabelType = (type >= 0 && type <= 2) ? type : 0; }

int CPreferences::GetLabelFormat() const { return util::GetAppContext().HasLabels() ? LabelFormat : 0; }

void CPreferences::SetLabelFormat(int format) { LabelFormat = util::GetAppContext().HasLabels() ? format : 0; }

int CPreferences::GetLabelLanguage(int which, int country) const {
  if (which == 1 && country == 0) return LabelPrimaryLanguage;
  if (which == 2 && country == 0) return LabelSecondaryLanguage;
  if (which == 1 && country == 1) return LabelPrimaryLanguageCanada;
  if (which == 2 && country == 1) return LabelSecondaryLanguageCanada;
  return 1;
}

void CPreferences::SetLabelLanguage(int language, int which, int country) {
  if (which == 1 && country == 0)
    LabelPrimaryLanguage = language == 0 ? 1 : language;
  else if (which == 2 && country == 0)
    LabelSecondaryLanguage = language == 0 ? 3 : language;
  else if (which == 1 && country == 1)
    LabelPrimaryLanguageCanada = language == 0 ? 1 : language;
  else if (which == 2 && country == 1)
    LabelSecondaryLanguageCanada = language == 0 ? 2 : language;
}

QString CPreferences::GetLabelBitmapPath(int labelObjectType) const {
  if (labelObjectType == LabelObjectBitmap1) return BitmaPath1;
  if (labelObjectType == LabelObjectBitmap2) return BitmaPath2;
  return QString();
}

void CPreferences::SetLabelBitmapPath(int labelObjectType, const QString& path) {
  if (labelObjectType == LabelObjectBitmap1)
    BitmaPath1 = path;
  else if (labelObjectType == LabelObjectBitmap2)
    BitmaPath2 = path;
}

QString CPreferences::GetSupplementDualRecommendationsHeading(int group) const {
  if (group == 1) return SupplementDualRecommendationsInfantsHeading;
  if (group == 2) return SupplementDualRecommendationsToddlersHeading;
  return SupplementDualRecommendationsAdultsHeading;
}

void CPreferences::SetSelectedAllergens(int objectType, const CLongVector& list) {
  if (objectType == 23) SelectedAllergens = list;
}

CLongVector CPreferences::GetDefaultNewGroups(int objectType) const {
  switch (objectType) {
    case 2: return DefaultNewRecipeGroups;
    case 3: return DefaultNewPersonGroups;
    case 18: return DefaultNewLabelGroups;
    default: return DefaultNewIngredientGroups;
  }
}

void CPreferences::SetDefaultNewGroups(int objectType, const CLongVector& list) {
  switch (objectType) {
    case 1: DefaultNewIngredientGroups = list; break;
    case 2: DefaultNewRecipeGroups = list; break;
    case 3: DefaultNewPersonGroups = list; break;
    case 18: DefaultNewLabelGroups = list; break;
    default: break;
  }
}

QString CPreferences::GetDocument(int index) const {
  return index >= 0 && index < 5 ? Documents[static_cast<size_t>(index)] : Documents[0];
}

void CPreferences::SetDocument(int index, const QString& text) {
  if (index >= 0 && index < 5) Documents[static_cast<size_t>(index)] = text;
}

int CPreferences::PositionIndex(const QString& text) {
  for (int i = 0; i < 6; ++i)
    if (text == QLatin1String(kPositions[i])) return i;
  return -1;
}

void CPreferences::SetPosition(QString& field, int index) {
  if (index >= 0 && index < 6) field = QString::fromLatin1(kPositions[index]);
}

QString CPreferences::GetDefaultCommandList() {
  return QStringLiteral("10032,10055,10061,10059,10057,10064,10066,10072,10033");
}

QString CPreferences::GetDefaultCommandList2() {
  return QStringLiteral("10031,10056,10062,10060,10058,10065,10067,10063,10071,10033");
}

// ---------------------------------------------------------------------------------------------
// Report-section lists

CReportSectionChoiceList* CPreferences::StoredList(int kind) {
  switch (kind) {
    case 3: return &m_personSections;
    case 2: return &m_recipeSections;
    case 1: return &m_ingredientSections;
    default: return nullptr;
  }
}

CReportSectionChoiceList* CPreferences::WorkingList(int kind) {
  switch (kind) {
    case 3: return &m_personSectionsWorking;
    case 2: return &m_recipeSectionsWorking;
    case 1: return &m_ingredientSectionsWorking;
    default: return nullptr;
  }
}

void CPreferences::GetReportInfoList(bool working, CReportSectionChoiceList& list) const {
  auto* self = const_cast<CPreferences*>(this);
  const int kind = list.GetReportSectionChoiceListKind();
  if (const CReportSectionChoiceList* chosen = working ? self->WorkingList(kind) : self->StoredList(kind))
    list.AssignReportSectionChoiceList(*chosen);
}

void CPreferences::SetReportInfoList(int kind, bool working, const CReportSectionChoiceList& list) {
  if (CReportSectionChoiceList* chosen = working ? WorkingList(kind) : StoredList(kind))
    chosen->AssignReportSectionChoiceList(list);
}

CReportSectionChoiceList* CPreferences::GetReportSectionChoiceList(int kind, bool working) {
  CReportSectionChoiceList* chosen = working ? WorkingList(kind) : StoredList(kind);
  return chosen ? chosen : new CReportSectionChoiceList(0);
}

CLongVector CPreferences::GetSelectedReportSections(int kind) const {
  CLongVector ids;
  if (const CReportSectionChoiceList* list = const_cast<CPreferences*>(this)->WorkingList(kind))
    list->GetReportSectionChoiceIds(1, ids);
  return ids;
}

bool CPreferences::BuildReportInfoList(CReportSectionChoiceList& list, const QString& orderedText,
                                       QString& selectedText, const QString& selectedDefault) {
  const int kind = list.GetReportSectionChoiceListKind();
  if (!IsReportSectionIdTextValid(kind, selectedText)) selectedText = selectedDefault;
  const CLongVector ordered(orderedText), selected(selectedText);
  list.ClearReportSectionChoices();
  const util::IAppContext& app = util::GetAppContext();
  for (int id : ordered.Keys()) {
    const int feature = FeatureOfSection(id);
    if (feature >= 0 && !app.IsFeatureAvailable(feature)) continue;
    if (id >= 2 && id <= 21 && !app.IsFeatureAvailable(0)) continue;
    if (!IsValidReportSectionId(kind, id)) continue;
    list.AddReportSectionChoice(CReportSectionChoice(id, selected.Contains(id), ReportSectionId2Text(id, kind)));
  }
  return list.IsReportSectionChoiceListValid();
}

bool IsReportSectionOrderComplete(const QString& orderedDefault, const QString& orderedRead) {
  return CLongVector(orderedDefault).GetCount() == CLongVector(orderedRead).GetCount();
}

// ---------------------------------------------------------------------------------------------
// Label page layouts

CLabelPageLayout* CPreferences::FindLabelPageLayout(int labelObjectType) const {
  return m_labelPageLayouts ? m_labelPageLayouts->FindByObjectType(labelObjectType) : nullptr;
}

LOGFONT CPreferences::GetLabelObjectFont(int labelObjectType) const {
  LOGFONT font;
  if (const CLabelPageLayout* layout = FindLabelPageLayout(labelObjectType)) ParseLogFontString(layout->GetFont(), font);
  return font;
}

void CPreferences::SetLabelObjectFont(int labelObjectType, const LOGFONT& font) {
  if (CLabelPageLayout* layout = FindLabelPageLayout(labelObjectType)) layout->SetFont(FormatLogFontString(font));
}

// ---------------------------------------------------------------------------------------------
// Allergens

void CPreferences::GetAllAllergenKeysText(QString& text, const daxLayer::ConnectionPtr& conn) {
  CLongVector keys;
  if (const util::IAllergenTreeNode* group = util::GetAppContext().ReloadAllergenGroup(conn, 600000))
    CollectAllergenKeys(group, keys);
  text = keys.ToString();
}
