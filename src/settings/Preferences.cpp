/*
 * Gives CPreferences its starting values, its copying and the accessors that keep values within
 * bounds or answer for a product without labels. Copy takes the catalogued fields in one loop and
 * names the others one by one. Report sections are held twice for each of the kinds 1, 2 and 3, as
 * a stored and a working list; the getters and setters copy between these and the caller's list,
 * and BuildReportInfoList fills a list from an order text and a selection text. Label fonts and
 * bitmap paths are reached by label object type, and the allergen keys are gathered from a tree
 * that is reloaded on demand.
 */
#include "settings/Preferences.h"

#include "settings/DataAccess.h"
#include "settings/PersistPreferences.h"
#include "settings/PreferenceCatalogue.h"
#include "settings/Product.h"
#include "util/LabelTexts.h"
#include "util/LogFontText.h"

namespace {

// The place in this array is the index that PositionIndex returns and SetPosition takes. The
// fields hold the text itself, so a changed spelling would no longer match texts already held, and
// a new entry needs the bound of 6 raised in both functions.
const char* const kPositions[6] = {"Bottom Center", "Bottom Left", "Bottom Right",
                                   "Top Center",    "Top Left",    "Top Right"};

// Walks the tree depth first and adds only the keys of leaves. A group is entered even without
// children, so its own key never lands in the list: a leaf with key 5 beside an empty group with
// key 9 gives 5 alone. AddUnique keeps a leaf found under two groups from being listed twice.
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
  // Returns the number that util::IsFeatureAvailable takes. The answer for "none" is -1 and not 0,
  // because 0 is itself a feature, the one ArePersonsOffered asks for.
  switch (id) {
    case 12:
    case 41:
    case 79:
      return 8;
    case 42:
    case 77:
      return 2;
    case 43:
    case 78:
      return 3;
    case 44:
      return 6;
    case 45:
      return 4;
    case 48:
      return 11;
    default:
      return -1;
  }
}

}  // namespace

// Must keep sixteen entries, the number SetCustomColors copies; the constructor copies the whole
// table into CustomColors.
const COLORREF CPreferences::kDefaultCustomColors[16] = {
    RGB(107, 158, 231), RGB(255, 130, 130), RGB(190, 220, 255), RGB(255, 255, 130),
    RGB(220, 190, 220), RGB(190, 140, 190), RGB(190, 255, 190), RGB(140, 190, 140),
    RGB(198, 12, 33),   RGB(0, 0, 198),     RGB(24, 162, 57),   RGB(255, 255, 0),
    RGB(255, 113, 0),   RGB(0, 0, 0),       RGB(255, 255, 255), RGB(107, 8, 156)};

// The stored rows are created per object and Copy does not touch them, so a clone has its own and
// not those of its source.
CPreferences::CPreferences() : m_storedRows(std::make_unique<CPersist::StoredPreferenceRows>()) {
  std::copy(std::begin(kDefaultCustomColors), std::end(kDefaultCustomColors), CustomColors.begin());
  // The column choices start as the default layout, so the report columns always have names.
  CDisplayColsSettings defaults;
  defaults.FromString(QString::fromLatin1(IDS_DEFAULT_COLS_INFO_STRING));
  PrimaryDisplayColsInfo.Assign(defaults.primary);
  ClinicalDisplayColsInfo.Assign(defaults.clinical);
  NutrientsDisplayColsInfo.Assign(defaults.nutrientKeys);
  ParseLogFontString(QStringLiteral("arial,10"), ReportFont);
  // Has to follow the parse above, since the three other fonts take over what ReportFont holds at
  // this point.
  FooterFont = HeaderFont = TitleFont = ReportFont;
  CompareToProfileObjectKey = ObjectKey(-1, -1, 0);
  SourceOfCalories.Clear();
}

// Defined here, where the type behind m_storedRows is complete, as a unique_ptr needs in order to
// delete it.
CPreferences::~CPreferences() = default;

// ---------------------------------------------------------------------------------------------
// Copies

std::unique_ptr<CPreferences> CPreferences::Clone() const {
  // The values that Copy leaves alone come from CreateEmpty: a clone does not take over the
  // source's NutritionFactsFontSize, dual recommendation headings,
  // AdditionalAllergenStmtForceUpperCase or nutrient search text.
  std::unique_ptr<CPreferences> copy = CreateEmpty();
  copy->Copy(*this);
  return copy;
}

// Works in three steps: set aside what this object keeps, overwrite everything, put the kept
// values back. The order matters, because the loop over the catalogue and the whole assignment of
// SearchChoices do not spare the kept values. A new field outside the catalogue has to be named
// here, or copies will lack it.
void CPreferences::Copy(const CPreferences& s) {
  if (&s == this) return;
  // These keep this object's own values.
  const int fontSize = NutritionFactsFontSize;
  const QString adults = SupplementDualRecommendationsAdultsHeading,
                infants = SupplementDualRecommendationsInfantsHeading,
                toddlers = SupplementDualRecommendationsToddlersHeading;
  const int additionalUpper = AdditionalAllergenStmtForceUpperCase;
  const std::string searchText = SearchChoices.nutrientSearchText;

  // Every plain preference of the catalogue.
  settings::ForEachCataloguedField([&](auto field) { this->*field = s.*field; });

  // The application settings of the INI files.
  SetIniFile(s.GetIniFile());
  SetSharedIniFile(s.GetSharedIniFile());
  m_programIniPath = s.m_programIniPath;
  UsesUDLFileConnection = s.UsesUDLFileConnection;
  UDLFilePathString = s.UDLFilePathString;
  Provider = s.Provider;
  CommandTimeout = s.CommandTimeout;
  DatabaseName = s.DatabaseName;
  ServerName = s.ServerName;
  CheckForUpdates = s.CheckForUpdates;
  DocumentKindFlags = s.DocumentKindFlags;
  MakerWebPage = s.MakerWebPage;
  ProductUpdatesAddress = s.ProductUpdatesAddress;
  UseGlobalSettings = s.UseGlobalSettings;
  GlobalSettingsOwnerId = s.GlobalSettingsOwnerId;
  GlobalSettingsOwnerName = s.GlobalSettingsOwnerName;
  NutrientFilesFolderPath = s.NutrientFilesFolderPath;
  NovaPdfPrinterName = s.NovaPdfPrinterName;

  // The preferences stored by rules of their own.
  ShowAuditTrail = s.ShowAuditTrail;
  ExportReportFlags = s.ExportReportFlags;
  CustomColors = s.CustomColors;
  AdditionalRptsHdrBmpFilepath = s.AdditionalRptsHdrBmpFilepath;
  SelectedNutrientsToViewFileName = s.SelectedNutrientsToViewFileName;
  Documents = s.Documents;
  CompareToProfileObjectKey = s.CompareToProfileObjectKey;
  SourceOfCalories.Assign(s.SourceOfCalories);
  ReportInfoList = s.ReportInfoList;
  NutrientsDisplayColsInfo.Assign(s.NutrientsDisplayColsInfo);
  PrimaryDisplayColsInfo.Assign(s.PrimaryDisplayColsInfo);
  ClinicalDisplayColsInfo.Assign(s.ClinicalDisplayColsInfo);
  ExcludeGroups = s.ExcludeGroups;
  SelectedAllergens = s.SelectedAllergens;
  m_personSections.AssignReportSectionChoiceList(s.m_personSections);
  m_personSectionsWorking.AssignReportSectionChoiceList(s.m_personSectionsWorking);
  m_recipeSections.AssignReportSectionChoiceList(s.m_recipeSections);
  m_recipeSectionsWorking.AssignReportSectionChoiceList(s.m_recipeSectionsWorking);
  m_ingredientSections.AssignReportSectionChoiceList(s.m_ingredientSections);
  m_ingredientSectionsWorking.AssignReportSectionChoiceList(s.m_ingredientSectionsWorking);
  LabelPrimaryRule = s.LabelPrimaryRule;
  LabelCategoryRule = s.LabelCategoryRule;
  LabelType = s.LabelType;
  LabelFormat = s.LabelFormat;
  LabelPrimaryLanguage = s.LabelPrimaryLanguage;
  LabelSecondaryLanguage = s.LabelSecondaryLanguage;
  LabelPrimaryLanguageCanada = s.LabelPrimaryLanguageCanada;
  LabelSecondaryLanguageCanada = s.LabelSecondaryLanguageCanada;
  // The layouts are cloned, so that SetLabelObjectFont on one object does not change the other. A
  // source without layouts leaves this object without them too, and a layout pointer fetched
  // before the copy must be fetched anew.
  m_labelPageLayouts.reset(s.m_labelPageLayouts ? s.m_labelPageLayouts->Clone() : nullptr);

  // What lives only while the program runs.
  DefaultNewLabelGroups = s.DefaultNewLabelGroups;
  SpacingWidthStart = s.SpacingWidthStart;
  SpacingWidthEnd = s.SpacingWidthEnd;
  SearchChoices = s.SearchChoices;

  NutritionFactsFontSize = fontSize;
  SupplementDualRecommendationsAdultsHeading = adults;
  SupplementDualRecommendationsInfantsHeading = infants;
  SupplementDualRecommendationsToddlersHeading = toddlers;
  AdditionalAllergenStmtForceUpperCase = additionalUpper;
  SearchChoices.nutrientSearchText = searchText;
}

// ---------------------------------------------------------------------------------------------
// Accessors

void CPreferences::GetCustomColors(COLORREF* colors) const {
  std::copy(CustomColors.begin(), CustomColors.end(), colors);
}

// The caller's array must hold sixteen colours; no count is passed.
void CPreferences::SetCustomColors(const COLORREF* colors) { std::copy(colors, colors + 16, CustomColors.begin()); }

// Only the answer is 0 without labels; the field keeps the user's choice.
int CPreferences::GetShowAdvancedLabel() const { return util::Product().HasLabels() ? ShowAdvancedLabel : 0; }

// Unlike GetShowAdvancedLabel, this resets the field itself when the product has no labels, which
// is why it is not const: the earlier type is gone after the call.
int CPreferences::GetLabelType() {
  if (!util::Product().HasLabels()) LabelType = 0;
  return LabelType;
}

// A type outside 0 to 2 becomes 0, so 3 and -1 both store 0. The product is not asked here but in
// GetLabelType.
void CPreferences::SetLabelType(int type) { LabelType = (type >= 0 && type <= 2) ? type : 0; }

int CPreferences::GetLabelFormat() const { return util::Product().HasLabels() ? LabelFormat : 0; }

void CPreferences::SetLabelFormat(int format) { LabelFormat = util::Product().HasLabels() ? format : 0; }

// Here which is 1 for the primary and 2 for the secondary language, and country is 0 or 1, where 1
// picks the Canada fields. Other pairs answer 1.
int CPreferences::GetLabelLanguage(int which, int country) const {
  if (which == 1 && country == 0) return LabelPrimaryLanguage;
  if (which == 2 && country == 0) return LabelSecondaryLanguage;
  if (which == 1 && country == 1) return LabelPrimaryLanguageCanada;
  if (which == 2 && country == 1) return LabelSecondaryLanguageCanada;
  return 1;
}

// A language of 0 is replaced by the default of its slot: 1 for both primary languages, 3 for the
// secondary one and 2 for the secondary one of Canada. So (0, 2, 1) stores 2 in
// LabelSecondaryLanguageCanada. An unknown pair of which and country changes nothing.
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

// Lists for object types other than 23 are dropped without notice.
void CPreferences::SetSelectedAllergens(int objectType, const CLongVector& list) {
  if (objectType == 23) SelectedAllergens = list;
}

// Type 1 has no case of its own and shares the default with unknown types. The setter differs: it
// ignores an unknown type, so that a stray call cannot overwrite the ingredient groups.
CLongVector CPreferences::GetDefaultNewGroups(int objectType) const {
  switch (objectType) {
    case 2:
      return DefaultNewRecipeGroups;
    case 3:
      return DefaultNewPersonGroups;
    case 18:
      return DefaultNewLabelGroups;
    default:
      return DefaultNewIngredientGroups;
  }
}

void CPreferences::SetDefaultNewGroups(int objectType, const CLongVector& list) {
  switch (objectType) {
    case 1:
      DefaultNewIngredientGroups = list;
      break;
    case 2:
      DefaultNewRecipeGroups = list;
      break;
    case 3:
      DefaultNewPersonGroups = list;
      break;
    case 18:
      DefaultNewLabelGroups = list;
      break;
    default:
      break;
  }
}

// An index outside 0 to 4 answers the first document, whereas SetDocument ignores it.
QString CPreferences::GetDocument(int index) const {
  return index >= 0 && index < 5 ? Documents[static_cast<size_t>(index)] : Documents[0];
}

void CPreferences::SetDocument(int index, const QString& text) {
  if (index >= 0 && index < 5) Documents[static_cast<size_t>(index)] = text;
}

// The comparison is exact, case included: "Top Left" gives 4, "top left" gives -1.
int CPreferences::PositionIndex(const QString& text) {
  for (int i = 0; i < 6; ++i)
    if (text == QLatin1String(kPositions[i])) return i;
  return -1;
}

// An index of -1, as PositionIndex gives for an unknown text, leaves the field as it is, so the
// result can be passed back unchecked.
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
  // The pointer leads to a member, so it is valid as long as this object and changes made through
  // it are changes to the preferences. Callers must test for null, the answer for other kinds.
  switch (kind) {
    case 3:
      return &m_personSections;
    case 2:
      return &m_recipeSections;
    case 1:
      return &m_ingredientSections;
    default:
      return nullptr;
  }
}

CReportSectionChoiceList* CPreferences::WorkingList(int kind) {
  switch (kind) {
    case 3:
      return &m_personSectionsWorking;
    case 2:
      return &m_recipeSectionsWorking;
    case 1:
      return &m_ingredientSectionsWorking;
    default:
      return nullptr;
  }
}

// The kind is read from the caller's list, which must therefore be set up for it beforehand; for
// an unknown kind the list stays as it was. The const_cast is needed only because the two lookups
// are not const; nothing is written through the pointer.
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

// Reads the working list, not the stored one, so choices not yet taken into the stored list count.
// An unknown kind gives an empty result.
CLongVector CPreferences::GetSelectedReportSections(int kind) const {
  CLongVector ids;
  if (const CReportSectionChoiceList* list = const_cast<CPreferences*>(this)->WorkingList(kind))
    list->GetReportSectionChoiceIds(1, ids);
  return ids;
}

bool CPreferences::ArePersonsOffered(int documentKindFlags) {
  // Either condition is enough; with no person bit in the flags, feature 0 alone decides.
  return (documentKindFlags & kPersonDocuments) != 0 || util::IsFeatureAvailable(0);
}

// The order text decides which sections can appear and in what sequence; the selection text only
// marks them, so an id found there alone is not added. With the order 41, 30, 5, feature 8 absent
// and no persons offered, 41 and 5 are left out and 30 remains if it is valid for the kind.
bool CPreferences::BuildReportInfoList(CReportSectionChoiceList& list, const QString& orderedText,
                                       QString& selectedText, const QString& selectedDefault) {
  const int kind = list.GetReportSectionChoiceListKind();
  // The caller's selectedText is changed too, so after the call it holds the selection that was
  // really used.
  if (!IsReportSectionIdTextValid(kind, selectedText)) selectedText = selectedDefault;
  const CLongVector ordered(orderedText), selected(selectedText);
  list.ClearReportSectionChoices();
  const bool persons = ArePersonsOffered();
  for (int id : ordered.Keys()) {
    const int feature = FeatureOfSection(id);
    if (feature >= 0 && !util::IsFeatureAvailable(feature)) continue;
    // This test comes on top of the one for features: section 12 needs both feature 8 and persons.
    if (id >= 2 && id <= 21 && !persons) continue;
    if (!IsValidReportSectionId(kind, id)) continue;
    list.AddReportSectionChoice(CReportSectionChoice(id, selected.Contains(id), ReportSectionId2Text(id, kind)));
  }
  return list.IsReportSectionChoiceListValid();
}

// Compares only how many ids the two texts hold: against a default of three ids, a reordered text
// of three is complete and one of two is not.
bool IsReportSectionOrderComplete(const QString& orderedDefault, const QString& orderedRead) {
  return CLongVector(orderedDefault).GetCount() == CLongVector(orderedRead).GetCount();
}

// ---------------------------------------------------------------------------------------------
// Label page layouts

CLabelPageLayout* CPreferences::FindLabelPageLayout(int labelObjectType) const {
  // Null means either that no layouts are held or that none has this type. The layout stays the
  // property of m_labelPageLayouts.
  return m_labelPageLayouts ? m_labelPageLayouts->FindByObjectType(labelObjectType) : nullptr;
}

LOGFONT CPreferences::GetLabelObjectFont(int labelObjectType) const {
  LOGFONT font;
  if (const CLabelPageLayout* layout = FindLabelPageLayout(labelObjectType))
    ParseLogFontString(layout->GetFont(), font);
  return font;
}

// A layout keeps its font as text, so what is formatted here must be readable by
// ParseLogFontString in GetLabelObjectFont. Without a layout of this type the font is not stored.
void CPreferences::SetLabelObjectFont(int labelObjectType, const LOGFONT& font) {
  if (CLabelPageLayout* layout = FindLabelPageLayout(labelObjectType)) layout->SetFont(FormatLogFontString(font));
}

// ---------------------------------------------------------------------------------------------
// Allergens

void CPreferences::GetAllAllergenKeysText(QString& text, const daxLayer::ConnectionPtr& conn) {
  CLongVector keys;
  // Without a group the key list stays empty, and text is still replaced, by the text of an empty
  // list.
  if (const util::IAllergenTreeNode* group = util::DataAccess().ReloadAllergenGroup(conn, 600000))
    CollectAllergenKeys(group, keys);
  text = keys.ToString();
}
