#pragma once
// CPreferences: every setting of a run. The machine-wide settings come from the INI file of the
// program (how to reach the database, a few switches); the user's settings are rows of
// UPreferences read once at start-up and written at exit; the rest lives only while the
// program runs. One object per process, made by the application's factory.
//
// A field named after a key holds that key's value; fields without an accessor are read and
// written directly by their users.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>

#include "database/DaxConnectionFwd.h"
#include "platform/LogFont.h"
#include "settings/DisplayColsInfo.h"
#include "settings/LabelPageLayout.h"
#include "settings/PreferenceFile.h"
#include "settings/ReportInfoList.h"
#include "settings/ReportSectionInfo.h"
#include "settings/SourceOfCalories.h"
#include "util/LabelLineInfo.h"
#include "util/LongVector.h"
#include "util/ObjectKey.h"

// The INI file name of the program, in the program folder and in the per-user data folder.
constexpr const char* kIniFileName = "VardolinSQL.ini";
// The machine-wide copy read when the program folder holds none.
constexpr const char* kSystemIniFile = "/etc/vardolin/VardolinSQL.ini";
// The provider name of the original settings; it stands for the build's default backend.
constexpr const char* kDefaultProvider = "SQLOLEDB.1";

// Label languages.
// LanguageEnum (1 English, 2 French, 3 Spanish) comes with the label line record.

namespace CPersist {
class StoredPreferenceRows;
}

// True when the two id texts hold the same number of ids.
bool IsReportSectionOrderComplete(const QString& orderedDefault, const QString& orderedRead);

class CPreferences : public CPreferenceFile {
 public:
  CPreferences();
  ~CPreferences() override;
  CPreferences(const CPreferences&) = delete;
  CPreferences& operator=(const CPreferences&) = delete;

  // ---- Application settings of the INI file ----
  // Reads the settings key by key from the per-user INI file, else from the shared one (the
  // program folder's, else the machine-wide copy), else the defaults; the per-user file stays
  // current, over the shared one, for every later read and write. Always 1.
  virtual int LoadAppSettings(int unused = 0);
  // Writes the settings back. The shared files are never written: they go to the per-user
  // INI file, which stays current; only the values that differ from what the files give now
  // are written. Always 1.
  virtual int SaveAppSettings();
  // Writes UDLFilePathString to the per-user INI file at once, as SaveAppSettings would: the
  // data-link file the user chose is the one the next start connects through, whatever the
  // product saves at its end.
  void SaveDataLinkPath();
  virtual QString GetDefaultDatabaseName() const { return QStringLiteral("TARQDATA"); }
  QString GetDefaultInstanceName() const { return QStringLiteral("TARQ"); }
  int GetCommandTimeout() const { return CommandTimeout; }

  // What the last LoadAppSettings could not read, in words: for each settings file that is
  // there but reads as empty (a folder, FIFO or device, one over 4 MiB, one this user may not
  // read), which file, why, and what to do. Empty when every file there was read. A run stops
  // on it before it opens anything: the defaults that stood in for the file's keys would name
  // another database. Then each number of the files that did not read or lay outside what its
  // setting holds (GetUnreadValues): the wait of a database or the kinds of documents the program
  // offers would be other than the file says.
  QString GetUnreadSettingsText() const;
  // The most seconds CommandTimeout holds: its wait in milliseconds is an int.
  static constexpr int kMostCommandTimeout = 2147483;

  // Where the settings files are; the application's folders by default.
  void SetProgramIniPath(const QString& path) { m_programIniPath = path; }
  QString GetProgramIniPath() const;
  QString GetUserIniPath() const;

  // The connection settings of the data-access layer made from Provider, ServerName and
  // DatabaseName; false with the reason when they name nothing the program can open. On
  // PostgreSQL a DatabaseName or ServerName holding a blank, '?', ';' or "://" (where a password
  // written into it could begin) is refused before any connection, the reason never repeating
  // the setting's text.
  bool BuildConnectionSettings(daxLayer::ConnectionSettings& out, QString& why) const;
  // The connection text of those settings ("Driver=QSQLITE;Database=..."), for slot 0 of the
  // data-access layer's table; false with the reason as above.
  bool BuildConnectionText(QString& text, QString& why) const;
  // Where a password written into a database or server name could begin: the index of its
  // first blank, '?', ';', '=' or "://" (a libpq keyword list, a URI, another part of a
  // connection text), of a ':' with an '@' after it ("user:password@host"), or of a '%' and two
  // hexadecimal digits (a URI's encoded character, "db%20password%3D..."); -1 when nowhere.
  // Messages name such a name only up to there, and BuildConnectionSettings and vardolin-db
  // refuse it on PostgreSQL.
  static qsizetype PasswordCouldBeginAt(const QString& name);
  // What stands there, in words ("a blank", "'?'", "\"://\"" wherever a URI's mark stands,
  // ...), for the refusal; empty when nothing does.
  static QString PasswordCouldBeginText(const QString& name);

  // The recent-file list: read from the per-user INI file (the program folder's as a fallback
  // for an older installation), always written to the per-user file.
  QStringList LoadRecentFileList(int count);
  bool SaveRecentFileList(const QStringList& files);

  // ---- User preferences of the database ----
  // Reads every preference of the owner (or of the global settings owner): 1, or 0 when a key's
  // row could not be read, for any reason (the keys not read keep their values, GetFailedKeys).
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerId);
  // Writes every preference of the owner; 0 for a null connection, else 1 (also when the
  // save is skipped: with global settings under another owner, for an owner id that is not
  // a real owner, or for an owner other than the one whose preferences were loaded).
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerId);
  void DeleteStoredPreferences(const daxLayer::ConnectionPtr& conn, int ownerId);
  // The keys whose rows could not be read at the last load; the save leaves their rows alone.
  const QSet<QString>& GetFailedKeys() const { return m_failedKeys; }

  // ---- Overridable operations ----
  virtual void LoadExtraPreferences(const daxLayer::ConnectionPtr& conn, int ownerId, QString& errorText) {}
  // The file name that the default of SelectedNutrientsToViewFileName ends with.
  virtual QString GetDefaultNutrientsFileName() const { return QString(); }
  virtual int GetLabelPrimaryRule() const { return LabelPrimaryRule; }
  virtual int GetLabelCategoryRule() const { return LabelCategoryRule; }
  virtual int GetLabelRule() const { return LabelRule; }
  // A new object of the concrete class filled by Copy from this one.
  virtual std::unique_ptr<CPreferences> Clone() const;
  // Copies the settings of another object (see the .cpp for what is not copied).
  virtual void Copy(const CPreferences& source);
  // Rebuilds a section list of its kind from the ordered and selected id texts; a selected
  // text with an id that is not the kind's is replaced by the default. True when valid.
  virtual bool BuildReportInfoList(CReportSectionChoiceList& list, const QString& orderedText, QString& selectedText,
                                   const QString& selectedDefault);

  // ---- Accessors ----
  int GetNumberOfDecimals() const { return NumberOfDecimals; }
  QString GetNoDataString() const { return NoDataString; }
  CLongVector GetExcludeGroups() const { return ExcludeGroups; }
  int GetSearchLimit() const { return SearchLimit; }
  int GetStandardOfMeasure() const { return StandardOfMeasure; }
  int GetAllergenStmtForceUpperCase() const { return AllergenStmtForceUpperCase; }
  int GetAdditionalAllergenStmtForceUpperCase() const { return AdditionalAllergenStmtForceUpperCase; }
  int GetIngredientStmtForceUpperCase() const { return IngredientStmtForceUpperCase; }
  int GetIngredientStmtLessThan2Pct() const { return IngredientStmtLessThan2Pct; }
  int GetDisplayMeasure() const { return DisplayMeasure; }
  void SetDisplayMeasure(int measure) {
    if (measure > 0) DisplayMeasure = measure;
  }
  void SetDateFormat(const QString& format) { DateFormat = format; }
  int GetShowFunctionKeysLegend() const { return ShowFunctionKeysLegend; }
  void SetShowFunctionKeysLegend(int v) { ShowFunctionKeysLegend = v; }
  int GetShowNotes() const { return ShowNotes; }
  void SetShowNotes(int v) { ShowNotes = v; }
  int GetShowCost() const { return ShowCost; }
  void SetShowCost(int v) { ShowCost = v; }
  int GetShowPersonDays() const { return ShowPersonDays; }
  void SetShowPersonDays(int v) { ShowPersonDays = v; }
  int GetShowPersonMeals() const { return ShowPersonMeals; }
  void SetShowPersonMeals(int v) { ShowPersonMeals = v; }
  int GetAdditionalRptsHdrShowBitmap() const { return AdditionalRptsHdrShowBitmap; }
  int GetUseCommonName() const { return UseCommonName; }
  ObjectKey GetCompareToProfileObjectKey() const { return CompareToProfileObjectKey; }
  void SetCompareToProfileObjectKey(const ObjectKey& key) { CompareToProfileObjectKey = key; }
  const QString& GetSelectedNutrientsToViewFileName() const { return SelectedNutrientsToViewFileName; }
  void SetSelectedNutrientsToViewFileName(const QString& name) { SelectedNutrientsToViewFileName = name; }
  void GetCustomColors(COLORREF* colors) const;  // sixteen
  void SetCustomColors(const COLORREF* colors);
  int GetShowAdvancedLabel() const;
  int GetLabelFootnotePosition() const { return LabelFootnotePosition; }
  void SetLabelFootnotePosition(int v) { LabelFootnotePosition = v; }
  int GetLabelType();
  void SetLabelType(int type);
  int GetLabelFormat() const;
  void SetLabelFormat(int format);
  void SetLabelPrimaryRule(int v) { LabelPrimaryRule = v; }
  void SetLabelCategoryRule(int v) { LabelCategoryRule = v; }
  void SetLabelRule(int v) { LabelRule = v; }
  // which: 1 primary, 2 secondary; country: 0 United States, 1 Canada.
  int GetLabelLanguage(int which, int country) const;
  void SetLabelLanguage(int language, int which, int country);
  void SetNutritionFactsFontSize(int v) { NutritionFactsFontSize = v; }
  void SetLabelLogicalWidth(double v) { LabelLogicalWidth = v; }
  void SetLabelProgramCalculatesSize(int v) { LabelProgramCalculatesSize = v; }
  void SetWrapTextPecent(double v) { WrapTextPecent = v; }
  void SetMainColumnPercent(double v) { MainColumnPercent = v; }
  void SetNutritionFactsPercent(double v) { NutritionFactsPercent = v; }
  QString GetLabelBitmapPath(int labelObjectType) const;
  void SetLabelBitmapPath(int labelObjectType, const QString& path);
  // 0 adults, 1 infants, 2 toddlers; another value the adults heading.
  QString GetSupplementDualRecommendationsHeading(int group) const;
  CLongVector GetSelectedAllergens(int objectType) const { return SelectedAllergens; }
  void SetSelectedAllergens(int objectType, const CLongVector& list);
  CLongVector GetDefaultNewGroups(int objectType) const;
  void SetDefaultNewGroups(int objectType, const CLongVector& list);
  QString GetDocument(int index) const;
  void SetDocument(int index, const QString& text);
  int GetPageNumbersPosIndex() const { return PositionIndex(PageNumbersPos); }
  int GetDatePosIndex() const { return PositionIndex(DatePos); }
  void SetPageNumbersPosIndex(int index) { SetPosition(PageNumbersPos, index); }
  void SetDatePosIndex(int index) { SetPosition(DatePos, index); }
  CSourceOfCalories GetSourceOfCalories() const { return SourceOfCalories; }
  void SetSourceOfCalories(const CSourceOfCalories& sources) { SourceOfCalories = sources; }
  bool GetCalcProteinByWeight() const { return CalcProteinByWeight != 0; }
  void SetCalcProteinByWeight(bool byWeight) { CalcProteinByWeight = byWeight ? 1 : 0; }
  void SetBitmapFilepath(const QString& path) { BitmapFilepath = path; }
  int GetDefaultRDIStandard() const { return 0; }
  void SetDefaultRDIStandard(int) {}

  // Report-section lists of kind 3 person, 2 recipe, 1 ingredient: the stored list (loaded and
  // saved) and the working list (a copy made at load, used by the report views).
  void GetReportInfoList(bool working, CReportSectionChoiceList& list) const;
  void SetReportInfoList(int kind, bool working, const CReportSectionChoiceList& list);
  // The chosen list; for another kind a new empty list of kind 0 that the caller owns.
  CReportSectionChoiceList* GetReportSectionChoiceList(int kind, bool working);
  CLongVector GetSelectedReportSections(int kind) const;
  // Persons are offered with the product's person feature, or with the persons' family turned
  // on in the document kind flags (the person window): then the person report sections (2 to
  // 21) are offered, loaded and saved, and a person's item data file opens.
  static bool ArePersonsOffered(int documentKindFlags);
  bool ArePersonsOffered() const { return ArePersonsOffered(DocumentKindFlags); }

  // Label page layouts.
  void LoadLabelPageLayouts(const daxLayer::ConnectionPtr& conn, int ownerId);
  void SaveLabelPageLayouts(const daxLayer::ConnectionPtr& conn, int ownerId);
  CLabelPageLayoutList* GetLabelPageLayouts() const { return m_labelPageLayouts.get(); }
  void SetLabelPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) { m_labelPageLayouts = std::move(layouts); }
  CLabelPageLayout* FindLabelPageLayout(int labelObjectType) const;
  LOGFONT GetLabelObjectFont(int labelObjectType) const;
  void SetLabelObjectFont(int labelObjectType, const LOGFONT& font);

  // Comma-separated keys of all allergens (the allergen groups' leaves, each once).
  void GetAllAllergenKeysText(QString& text, const daxLayer::ConnectionPtr& conn);

  static QString GetDefaultCommandList();
  static QString GetDefaultCommandList2();
  static const COLORREF kDefaultCustomColors[16];

  // ---- Fields ----
  QString BitmaPath1, BitmaPath2;
  QString DatabaseName;
  CDisplayColsOrderList NutrientsDisplayColsInfo;
  CPrimaryDisplayColsInfo PrimaryDisplayColsInfo;
  CClinicalDisplayColsInfo ClinicalDisplayColsInfo;
  QString ShowRecipeReportsOriginalListString, ShowPersonReportsOriginalListString, ShowRecipeReportsQornListString,
      ShowPersonReportsQornListString, ShowLabelReportsListString, DateFormat;
  int PrintOrExportEmptySections = 0;
  int NutritionFactsFontSize = 18;
  int LabelPrimaryRule = 0, LabelCategoryRule = 0, LabelRule = 1;
  int LabelType = 0, LabelFormat = 0, LabelFootnotePosition = 1;
  double LabelLogicalWidth = 2.0;
  int LabelProgramCalculatesSize = 1;
  double WrapTextPecent = 1.0, MainColumnPercent = 1.0, NutritionFactsPercent = 1.0;
  int ShowFrench = 1, ShowSpanish = 1;
  int ShowAdvancedLabel = 0;
  int ShowAuditTrail = 0, XMLImportAllItems = 0, XMLImportOverwrite = 0, ShowUserCodeChecked = 1,
      ShowTARQCodeChecked = 1, ShowUSDACodeChecked = 1, ShowProductChecked = 1, ShowSupplierChecked = 1;
  CSourceOfCalories SourceOfCalories;
  int StandardOfMeasure = 0;
  int RoundWhenResizing = 1, DisableColor = 0, ShowPerServingCol = 1, ShowPer100gCol = 1, ShowRecommendationCol = 0,
      ShowPercentRecommendationCol = 0, ReportColCount = 2, ShowLabelNutrientsOnly = 1, ShowTotalRow = 0,
      ShowPercentRecommendationRow = 0, SortIntakesAscending = 1, CalcProteinByWeight = 1, ShowNutrientCategories = 1,
      NutrientsToViewSortOrder = 1;
  int PrintSpreadsheetColumnCount = 6, PrintFoodlistColumnCount = 6;
  int NumberOfDecimals = 2, NutrientDecimals = 2;
  ObjectKey CompareToProfileObjectKey;
  CReportInfoList ReportInfoList{0};
  int ShowNotes = 1, ShowCost = 0, ShowPersonDays = 1, ShowPersonMeals = 1, ShowFunctionKeysLegend = 0;
  QString SelectedNutrientsToViewFileName;
  LOGFONT ReportFont;
  int DisplayMeasure = 8, AdjustSpreadsheetNumericColsToUniformWidth = 0, AdjustFoodlistNumericColsToUniformWidth = 1,
      FlagMissingValues = 0, WordWrapText = 1, VerticalLines = 0, HorizontalLines = 0, PrintScale = 3,
      PrintDirection = 0;
  double PrintLeftMargin = 0.5, PrintRightMargin = 0.25, PrintTopMargin = 0.75, PrintBottomMargin = 0.75;
  uint32_t ExportReportFlags = 1;
  QString HeaderText, FooterText;
  int PrintDate = 0, PrintPageNumbers = 1, PrintTitle = 1;
  int HeaderTextPos = 1, FooterTextPos = 1, BitmapPosCode = 0, OverrideHeaderBitmapSize = 0;
  double OverrideHeaderBitmapInchWidth = 1.0, OverrideHeaderBitmapInchHeight = 1.0;
  QString BitmapFilepath;
  LOGFONT FooterFont, HeaderFont, TitleFont;
  COLORREF HeaderColor = RGB(0, 0, 0), FooterColor = RGB(0, 0, 0), TitleColor = RGB(0, 0, 0);
  QString PageNumbersPos = QStringLiteral("Bottom Right"), DatePos = QStringLiteral("Bottom Left");
  int ZoomedState = 0, AdditionalRptsHdrShowBitmap = 1;
  QString AdditionalRptsHdrBmpFilepath;
  double AdditionalRptsHdrBitmapInchTop = 0.0, AdditionalRptsHdrBitmapInchLeft = 0.0;
  int AdditionalRptsOverrideHeaderBitmapSize = 0;
  double AdditionalRptsOverrideHeaderBitmapInchWidth = 1.0, AdditionalRptsOverrideHeaderBitmapInchHeight = 1.0;
  int AdditionalRptsHdrShowText = 0;
  QString AdditionalRptsHdrText;
  double AdditionalRptsHdrTextInchTop = 0.0, AdditionalRptsHdrTextInchLeft = 2.0, AdditionalRptsHdrTextInchHeight = 1.0,
         AdditionalRptsHdrTextInchWidth = 3.0;
  int AdditionalRptsFooterShowDate = 1, AdditionalRptsFooterShowTime = 1, AdditionalRptsFooterShowPageNum = 1,
      ShowPercentRDICol = 0, ShowAnalysisOverrideCol = 1;
  double PercentOverrideTolerance = 0.05;
  QString NoDataString;  // the stored preference fills it ("--" when there is none)
  int UsesUDLFileConnection = 0;
  QString UDLFilePathString;
  int CommandTimeout = 20;
  QString ServerName, Provider;
  int ShowAllNutrients = 0;
  std::array<QString, 5> Documents;
  QString SupplementDualRecommendationsAdultsHeading, SupplementDualRecommendationsInfantsHeading,
      SupplementDualRecommendationsToddlersHeading;
  CLongVector DefaultNewIngredientGroups, DefaultNewRecipeGroups, DefaultNewPersonGroups, DefaultNewLabelGroups,
      SelectedAllergens, ExcludeGroups;
  int SearchLimit = 400, CheckDataTolerence = 5, MissingDataIsZeroFat = 1, MissingDataIsZeroCalories = 1,
      MissingDataIsZeroWeight = 1, CheckRecipeData = 0;
  int LabelPrimaryLanguage = LanguageEnglish, LabelSecondaryLanguage = LanguageSpanish,
      LabelPrimaryLanguageCanada = LanguageEnglish, LabelSecondaryLanguageCanada = LanguageFrench;
  double DefaultSpacingWidthStartRange = -1.0, DefaultSpacingWidthEndRange = -1.0, SpacingWidthTickSize = 0.125;
  // Worked out by the label page views from the spacing ranges.
  double SpacingWidthStart = -1.0, SpacingWidthEnd = -1.0;
  int WrapTextPercentStartRange = 10, WrapTextPercentEndRange = 100, NutrFactsAreaPercentOfTotalWidthStartRange = 10,
      NutrFactsAreaPercentOfTotalWidthEndRange = 100, MainColPercentOfNutrFactsAreaWidthStartRange = 10,
      MainColPercentOfNutrFactsAreaWidthEndRange = 100;
  int HACCPHeadingLevel = 1, ShowDietAdequacy = 0, ShowValueCol = 1, ShowRcmdCol = 1, ShowPercentRcmdCol = 1,
      IncludeIngredientStmtRecipeItems = 1, IncludeIngredientStmtIngredientsByWgt = 1,
      IncludeIngredientStmtIngredientStmt = 1, IngredientStmtForceUpperCase = 0, AllergenStmtForceUpperCase = 0,
      AdditionalAllergenStmtForceUpperCase = 0, IngredientStmtLessThan2Pct = 0, IncludeAllergenStmtAllergenStmt = 1,
      IncludeAllergenStmtRecipeItems = 1, IngredientStmtExportMethod = 0, UseCommonName = 0, PriorityCeiling = 20,
      FrequencyFloor = 1, FrequencyLimit = 8, PerformFrequencySearch = 1;
  // The last choices of the search dialogs, kept for the rest of the run.
  struct SearchDialogChoices {
    int moreSearch1 = 0, moreSearch2 = 0;
    CLongVector keys1;
    int moreSearch3 = 0, nutrientSearch = 0;
    CLongVector keys2;
    std::string nutrientSearchText;  // not copied with the preferences
    int nutrientSearchLimit = 1000;
  } SearchChoices;
  int CheckForUpdates = 1;
  // The families of item documents offered (1 persons, 2 recipes, 4 ingredients, 8 labels);
  // none unless the settings turn them on.
  static constexpr int kPersonDocuments = 1;
  int DocumentKindFlags = 0;
  // The maker's web page (Help > "Vardolin on the Web") and the page of product updates (Help >
  // "Check for product updates"); an empty one hides its command.
  QString MakerWebPage;
  QString ProductUpdatesAddress;
  int ToolBarIsVisible = 1, StatusBarIsVisible = 1, DocumentBarIsVisible = 1, IconBarIsVisible = 1,
      IconBarIsMinimized = 0, IconBarPosIsLeft = 1;
  int UseGlobalSettings = 0, GlobalSettingsOwnerId = 0;
  QString GlobalSettingsOwnerName;
  int FatFormulatorMeatOrDairy = 0, HorizontalExportResolution = 600, VerticalExportResolution = 600;
  double LabelZoomSetting = 1.0;
  int InsetFromLabelObjectFrame = 20;
  std::array<COLORREF, 16> CustomColors;
  COLORREF LastColor = RGB(255, 255, 255), UserRecipeTextColor = RGB(0, 0, 0),
           UserRecipeBackgroundColor = RGB(190, 140, 190), TARQRecipeTextColor = RGB(0, 0, 0),
           TARQRecipeBackgroundColor = RGB(220, 190, 220), YieldAdjustmentBackgroundColor = RGB(255, 255, 255),
           YieldAdjustmentTextColor = RGB(255, 0, 0), UserIngredientTextColor = RGB(0, 0, 0),
           UserIngredientBackgroundColor = RGB(140, 190, 140), TARQIngredientTextColor = RGB(0, 0, 0),
           TARQIngredientBackgroundColor = RGB(190, 255, 190), IntakeTextColor = RGB(0, 0, 0),
           IntakeBackgroundColor = RGB(190, 220, 255), MealTextColor = RGB(0, 0, 0),
           MealBackgroundColor = RGB(139, 171, 224), ActivityTextColor = RGB(0, 0, 0),
           ActivityBackgroundColor = RGB(139, 171, 224), ExerciseDayTextColor = RGB(0, 0, 0),
           ExerciseDayBackgroundColor = RGB(190, 220, 255), ProteinColor = RGB(136, 199, 232),
           CarbohydratesColor = RGB(71, 167, 218), FatTotalColor = RGB(35, 128, 177), AlcoholColor = RGB(23, 84, 117),
           SatFatColor = RGB(249, 6, 24), MonoFatColor = RGB(255, 128, 0), PolyFatColor = RGB(247, 203, 72),
           TransFattyAcidsColor = RGB(179, 4, 17), OtherColor = RGB(126, 3, 13),
           MultiColCategoryHeadingTextColor = RGB(0, 0, 0), MultiColCategoryHeadingBkgrndColor = RGB(190, 220, 255),
           MultiColNutrientTextColor = RGB(0, 0, 0), MultiColNutrientBkgrndColor = RGB(255, 255, 255),
           MultiColPerSvgTextColor = RGB(0, 0, 0), MultiColPerSvgBkgrndColor = RGB(222, 235, 254),
           MultiColPer100gTextColor = RGB(0, 0, 0), MultiColPer100gBkgrndColor = RGB(180, 209, 252),
           MultiColRecommdValuesTextColor = RGB(0, 0, 0), MultiColRecommdValuesBkgrndColor = RGB(135, 183, 255),
           MultiColRecommdPercentTextColor = RGB(0, 0, 0), MultiColRecommdPercentBkgrndColor = RGB(87, 154, 255);
  QString NutrientFilesFolderPath, NovaPdfPrinterName, DefaultUPCABarcodeDataString, DefaultRecipeAllergenListString,
      SkinResourcePath, SkinIniFilePath;
  int Theme = -1, LunaTheme = 6, ApplyMetrics = 1, ApplyFrame = 1, ApplyColors = 1;

 protected:
  // Copies for Clone: a subclass constructs its own object and calls Copy.
  virtual std::unique_ptr<CPreferences> CreateEmpty() const { return std::make_unique<CPreferences>(); }

 private:
  // ServerName as the files give it, without leading backslashes.
  QString ReadServerName();
  static int PositionIndex(const QString& text);
  static void SetPosition(QString& field, int index);
  CReportSectionChoiceList* StoredList(int kind);
  CReportSectionChoiceList* WorkingList(int kind);
  void LoadReportSections(const daxLayer::ConnectionPtr& conn, int ownerId, QString& errorText);
  void SaveReportSections(const daxLayer::ConnectionPtr& conn, int ownerId, QString& errorText);
  int DefaultLabelRule() const;

  QString m_programIniPath;
  QString m_unreadSettings;
  CReportSectionChoiceList m_personSections{3}, m_personSectionsWorking{3}, m_recipeSections{2},
      m_recipeSectionsWorking{2}, m_ingredientSections{1}, m_ingredientSectionsWorking{1};
  std::unique_ptr<CLabelPageLayoutList> m_labelPageLayouts;
  QSet<QString> m_failedKeys;
  int m_loadedOwnerId = -1;  // the owner whose rows the last load read; -1 before a load
  std::unique_ptr<CPersist::StoredPreferenceRows> m_storedRows;  // the rows as the last load read them
};
