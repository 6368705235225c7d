// The user's preferences in the database: the load at start-up and the save at exit. Plain
// keys come from the catalogue (PreferenceCatalogue.h); the keys with rules of their own are
// named here.
//
// A key whose row cannot be read (a database failure, not a missing row) keeps the field's
// value and is remembered, and the load answers 0; the save leaves such rows alone, so one bad
// start never replaces a user's stored settings with defaults or zeros. Once the database
// itself failed under the connection, the connection refuses every later read at once.

#include <optional>

#include "database/DaxConnection.h"
#include "database/Transaction.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/PersistOwners.h"
#include "settings/PersistPreferences.h"
#include "settings/PersistRetiredGroups.h"
#include "settings/PreferenceCatalogue.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/LabelTexts.h"
#include "util/LogFontText.h"

using namespace settings;

namespace {

struct SectionKind {
  int kind;
  const char* selectedKey;
  const char* orderedKey;
  int firstId, endId;
};
const SectionKind kSectionKinds[] = {
    {3, "ReportSectionSelectedPerson", "ReportSectionOrderedPerson", 1, 22},
    {2, "ReportSectionSelectedRecipe", "ReportSectionOrderedRecipe", 30, 57},
    {1, "ReportSectionSelectedIngredient", "ReportSectionOrderedIngredient", 70, 80},
};

// Label page objects: settings, size and font keys per object type.
struct LayoutKeys {
  int type;
  const char *settings, *size, *font;
};
const LayoutKeys kLayoutKeys[] = {
    {1, "LPOTitle", "LPOTitleSize", "LPOTitleFont"},
    {2, "LPOLabel", "LPOLabelSize", "NotUsed"},
    {3, "LPOIngrStmt", "LPOIngrStmtSize", "LPOIngrStmtFont"},
    {4, "LPONotes", "LPONotesSize", "LPONotesFont"},
    {5, "LPODate", "LPODateSize", "LPODateFont"},
    {6, "LPOBitmap1", "LPOBitmap1Size", "NotUsed"},
    {7, "LPOBitmap2", "LPOBitmap2Size", "NotUsed"},
    {8, "LPOAllergen", "LPOAllergenSize", "LPOAllergenFont"},
    {9, "LPONutrientClaim", "LPONutrientClaimSize", "LPONutrientClaimFont"},
    {10, "LPOBarcode", "LPOBarcodeSize", "NOT_USED"},
    {11, "LPOAdditionalAllergen", "LPOAdditionalAllergenSize", "LPOAdditionalAllergenFont"},
};
const char* const kNotUsed = "NotUsed";
const char* const kDefaultLayoutFont = "Arial,10,,,,";

QString Name(const char* name) { return QString::fromLatin1(name); }

// A failed read or write of a label page layout is shown, and the work goes on.
void ShowLayoutFailure(QString& errorText) {
  platform::PromptRequest request;
  request.text = errorText;
  request.icon = platform::PromptIcon::None;
  platform::Prompts().Show(request);
  errorText.clear();
}

// The one transaction of a save's rows, begun before the first row that needs writing, so that
// a save that changed nothing runs no statement; committed when the save ends. Each write keeps
// its own savepoint inside it, so a row that fails still fails alone, but the save costs one
// commit instead of one per row. A refused commit is rolled back by the guard.
class SaveTransaction {
 public:
  explicit SaveTransaction(const daxLayer::ConnectionPtr& conn) : m_conn(conn), m_previous(s_current) {
    s_current = this;
  }
  ~SaveTransaction() {
    s_current = m_previous;
    try {
      if (m_transaction) m_transaction->Commit();
    } catch (const daxLayer::CAPIException&) {}
  }
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  // Called before a row is written: the transaction of the save in force, if any, begins.
  static void BeforeWrite() {
    if (!s_current || s_current->m_begun) return;
    s_current->m_begun = true;
    try {
      s_current->m_transaction.emplace(s_current->m_conn);
    } catch (const daxLayer::CAPIException&) {}
  }

 private:
  static inline SaveTransaction* s_current = nullptr;
  const daxLayer::ConnectionPtr& m_conn;
  SaveTransaction* m_previous;
  bool m_begun = false;
  std::optional<daxLayer::CTransaction> m_transaction;
};

// Typed row access for one load or save: remembers the keys that could not be read and skips
// them when writing.
class RowIo {
 public:
  RowIo(const daxLayer::ConnectionPtr& conn, int ownerId, QSet<QString>& failed, QString& errorText)
      : m_conn(conn), m_owner(ownerId), m_failed(failed), m_error(errorText) {}

  // True when read; false leaves value as it was and marks the key.
  template <class T, class D>
  bool Read(const QString& name, T& value, const D& defaultValue, int owner = -1) {
    T read{};
    const int rowOwner = owner < 0 ? m_owner : owner;
    if (CPersist::LoadPreference(m_conn, rowOwner, name, read, m_error, defaultValue) != 0) {
      m_failed.insert(name);
      return false;
    }
    value = read;
    return true;
  }

  // False when the row could not be written; a key whose read failed is left alone.
  template <class T>
  bool Write(const QString& name, const T& value, int owner = -1) {
    if (m_failed.contains(name)) return true;
    const int rowOwner = owner < 0 ? m_owner : owner;
    QVariant stored;
    const CPersist::PreferenceRowsAhead* ahead = CPersist::PreferenceRowsAhead::Current();
    if (ahead && ahead->Find(rowOwner, name, &stored) == CPersist::PreferenceRowsAhead::Stored::Row &&
        !stored.isNull() && stored.toString() == CPersist::PreferenceText(value))
      return true;
    SaveTransaction::BeforeWrite();
    return CPersist::SavePreference(m_conn, rowOwner, name, value, m_error) == 0;
  }
  void WriteColour(const QString& name, COLORREF value) { Write(name, static_cast<int>(value)); }

  void MarkFailed(const QString& name) { m_failed.insert(name); }
  bool Failed(const QString& name) const { return m_failed.contains(name); }
  QString& ErrorText() { return m_error; }
  int Owner() const { return m_owner; }

 private:
  const daxLayer::ConnectionPtr& m_conn;
  int m_owner;
  QSet<QString>& m_failed;
  QString& m_error;
};

}  // namespace

int CPreferences::DefaultLabelRule() const {
  return util::Product().HasLabels() && util::Product().GetUserCountryName().compare(QLatin1String("Canada"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int CPreferences::LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerId) {
  QString errorText;
  if (!conn) return 1;
  m_failedKeys.clear();

  // 1. The owner: the global settings owner when one is named and found.
  if (UseGlobalSettings != 0) CPersist::GetOwnerIdFromName(conn, GlobalSettingsOwnerName, ownerId, false, errorText);
  if (UseGlobalSettings != 0) GlobalSettingsOwnerId = ownerId;
  m_loadedOwnerId = ownerId;

  // 2. The product's own preferences.
  LoadExtraPreferences(conn, ownerId, errorText);

  // The owner's rows and the shared owner's (the audit-trail switch) are read with a statement
  // each, and each key takes its value from them: a key without a row its default.
  const CPersist::PreferenceRowsAhead stored(conn, {ownerId, 0});
  // The save at the end compares with these rows instead of reading them again.
  stored.KeepIn(*m_storedRows);
  RowIo io(conn, ownerId, m_failedKeys, errorText);

  io.Read(QStringLiteral("ShowAuditTrail"), ShowAuditTrail, 0, 0);
  for (const IntKey& k : IntKeys()) io.Read(Name(k.name), this->*k.field, k.defaultValue);
  for (const IntKey& k : ReadOnlyIntKeys()) io.Read(Name(k.name), this->*k.field, k.defaultValue);
  for (const RealKey& k : RealKeys()) io.Read(Name(k.name), this->*k.field, k.defaultValue);
  for (const RealKey& k : ReadOnlyRealKeys()) io.Read(Name(k.name), this->*k.field, k.defaultValue);
  for (const ColourKey& k : ColourKeys()) io.Read(Name(k.name), this->*k.field, k.defaultValue);
  {
    uint32_t flags = 0;
    if (io.Read(QStringLiteral("ExportReportFlags"), flags, uint32_t(1))) ExportReportFlags = flags;
  }
  for (int i = 0; i < 16; ++i) {
    COLORREF c = CustomColors[static_cast<size_t>(i)];
    if (io.Read(QStringLiteral("CustomColors%1").arg(i), c, kDefaultCustomColors[i]))
      CustomColors[static_cast<size_t>(i)] = c;
  }
  for (const TextDefault& k : TextKeys()) io.Read(Name(k.name), this->*k.field, Name(k.defaultValue));
  io.Read(QStringLiteral("AdditionalRptsHdrBmpFilepath"), AdditionalRptsHdrBmpFilepath,
          platform::ProgramFolder() + QStringLiteral("tarqheader.bmp"));
  io.Read(QStringLiteral("SelectedNutrientsToViewFileName"), SelectedNutrientsToViewFileName,
          platform::ProgramFolder() + QStringLiteral("NutrientFiles/") + GetDefaultNutrientsFileName());

  // Documents 0 to 4, up to the first empty one.
  for (int i = 0; i < 5; ++i) {
    QString text;
    if (!io.Read(QStringLiteral("Documents %1").arg(i), text, QString())) break;
    Documents[static_cast<size_t>(i)] = text;
    if (text.isEmpty()) break;
  }

  // Silenced messages: the pieces between '~' join the application's list.
  {
    QString text;
    if (io.Read(QStringLiteral("StopShowMessageBoxes"), text, QString()) && !text.isEmpty()) {
      QStringList pieces = text.split(QLatin1Char('~'));
      if (text.endsWith(QLatin1Char('~'))) pieces.removeLast();
      util::DisplayServices().GetSilencedMessages().append(pieces);
    }
  }

  // Fonts: an empty row stands for arial at 10 points; a text that does not read changes nothing.
  for (const FontKey& k : FontKeys()) {
    bool failed = false;
    LoadFontPreference(conn, ownerId, Name(k.name), this->*k.field, errorText, &failed);
    if (failed) io.MarkFailed(Name(k.name));
  }

  // The profile to compare with: maker's standard profiles below 100 moved up by 100.
  {
    bool failed = false;
    LoadObjectKeyPreference(conn, ownerId, QStringLiteral("CompareToProfileObjectKey"), CompareToProfileObjectKey,
                            errorText, &failed);
    if (failed) io.MarkFailed(QStringLiteral("CompareToProfileObjectKey"));
    if (CompareToProfileObjectKey.IsValid() && CompareToProfileObjectKey.GetKey() > 0 &&
        CompareToProfileObjectKey.GetKey() < 100)
      CompareToProfileObjectKey.SetKey(CompareToProfileObjectKey.GetKey() + 100);
  }

  {
    QString text;
    if (io.Read(QStringLiteral("SourceOfCalories"), text, QString())) {
      if (text.isEmpty())
        SourceOfCalories.SetDefaults();
      else
        SourceOfCalories.FromText(text);
    }
  }

  {
    CReportInfoList list(0);
    list.SetDefault(util::Product().GetSearchReplaceMode());
    QString text;
    if (io.Read(QStringLiteral("ReportInfoList"), text, list.ToString())) {
      list.FromString(text);
      ReportInfoList = list;
    }
  }

  {
    int dropped = 0;
    io.Read(QStringLiteral("DefaultRDIStandard"), dropped, 0);
  }

  // Column choices; a text that does not read keeps the choice as it is.
  {
    QString text;
    if (io.Read(QStringLiteral("NutrientsDisplayColsInfo"), text, NutrientsDisplayColsInfo.ToString())) {
      CDisplayColsOrderList keys;
      keys.FromString(text);
      NutrientsDisplayColsInfo.Assign(keys);
    }
    if (io.Read(QStringLiteral("PrimaryDisplayColsInfo"), text, PrimaryDisplayColsInfo.ToString())) {
      CPrimaryDisplayColsInfo choice;
      if (choice.FromString(text)) PrimaryDisplayColsInfo.Assign(choice);
    }
    if (io.Read(QStringLiteral("ClinicalDisplayColsInfo"), text, ClinicalDisplayColsInfo.ToString())) {
      CClinicalDisplayColsInfo choice;
      if (choice.FromString(text)) ClinicalDisplayColsInfo.Assign(choice);
    }
  }

  // Key lists.
  {
    // The default, the retired groups, is read only for an owner without the row.
    const QString name = QStringLiteral("ExcludeGroups");
    QString retired;
    if (stored.Find(ownerId, name) != CPersist::PreferenceRowsAhead::Stored::Row &&
        CPersist::LoadDefaultRetiredGroupsString(conn, retired, errorText) != 0)
      io.MarkFailed(name);
    QString text;
    if (io.Read(name, text, retired)) ExcludeGroups.FromString(text);
  }
  for (const NewGroupsKey& k : NewGroupKeys()) {
    QString text;
    if (io.Read(Name(k.name), text, QString()) && !text.isEmpty()) (this->*k.field).FromString(text);
  }
  {
    QString text;
    if (io.Read(QStringLiteral("SelectedAllergens"), text, QString())) {
      if (text.isEmpty()) GetAllAllergenKeysText(text, conn);
      SelectedAllergens.FromString(text);
    }
  }

  LoadReportSections(conn, ownerId, errorText);

  // Labels: the rules before the languages, which may change two of them.
  {
    const int rule = DefaultLabelRule();
    io.Read(QStringLiteral("LabelPrimaryRule"), LabelPrimaryRule, rule);
    io.Read(QStringLiteral("LabelCategoryRule"), LabelCategoryRule, rule);
    int type = LabelType, format = LabelFormat;
    if (io.Read(QStringLiteral("LabelType"), type, 0)) SetLabelType(type);
    if (io.Read(QStringLiteral("LabelFormat"), format, 0)) SetLabelFormat(format);

    int primary = LabelPrimaryLanguage, secondary = LabelSecondaryLanguage;
    int primaryCa = LabelPrimaryLanguageCanada, secondaryCa = LabelSecondaryLanguageCanada;
    io.Read(QStringLiteral("LabelPrimaryLanguage"), primary, 1);
    io.Read(QStringLiteral("LabelSecondaryLanguage"), secondary, 3);
    io.Read(QStringLiteral("LabelPrimaryLanguageCanada"), primaryCa, 1);
    io.Read(QStringLiteral("LabelSecondaryLanguageCanada"), secondaryCa, 2);
    if (primary == LanguageFrench || secondary == LanguageFrench) {
      // French in the United States keys is a Canadian setting of older versions: move it.
      LabelPrimaryRule = 1;
      LabelRule = 1;
      std::swap(primary, primaryCa);
      std::swap(secondary, secondaryCa);
    }
    SetLabelLanguage(primary, 1, 0);
    SetLabelLanguage(secondary, 2, 0);
    SetLabelLanguage(primaryCa, 1, 1);
    SetLabelLanguage(secondaryCa, 2, 1);

    for (const HeadingKey& k : HeadingKeys()) {
      QString& field = this->*k.field;
      io.Read(Name(k.name), field, QString());
      if (field.isEmpty()) field = GetDualRecommendationHeadingText(k.group);
    }
    QString footnote = GetSecondaryFootnoteOverride();
    if (io.Read(QStringLiteral("SecondaryFootnoteOverride"), footnote, QString()))
      SetSecondaryFootnoteOverride(footnote);

    LoadLabelPageLayouts(conn, ownerId);
  }
  return m_failedKeys.isEmpty() ? 1 : 0;
}

int CPreferences::SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerId) {
  if (!conn) return 0;
  // With global settings only a run under the global settings owner writes the shared rows.
  if (UseGlobalSettings != 0 && GlobalSettingsOwnerId != ownerId) return 1;
  // Owner 0 is what a failed owner lookup gives: never write a user's rows under it. Nor
  // write over an owner's rows what was not loaded from them.
  if (ownerId <= 0 || ownerId != m_loadedOwnerId) return 1;

  const SaveTransaction transaction(conn);

  QString errorText;
  // Only the rows whose text differs from what the load read (and nothing since wrote through
  // this process) are written: a run that changed no setting reads and writes none.
  const CPersist::PreferenceRowsAhead stored(*m_storedRows);
  RowIo io(conn, ownerId, m_failedKeys, errorText);

  SaveLabelPageLayouts(conn, ownerId);

  io.Write(QStringLiteral("ShowAuditTrail"), ShowAuditTrail, 0);
  for (const IntKey& k : IntKeys()) io.Write(Name(k.name), this->*k.field);
  for (const RealKey& k : RealKeys()) io.Write(Name(k.name), this->*k.field);
  for (const ColourKey& k : ColourKeys()) io.WriteColour(Name(k.name), this->*k.field);
  io.WriteColour(QStringLiteral("ExportReportFlags"), ExportReportFlags);
  for (int i = 0; i < 16; ++i)
    io.WriteColour(QStringLiteral("CustomColors%1").arg(i), CustomColors[static_cast<size_t>(i)]);
  for (const TextDefault& k : TextKeys()) io.Write(Name(k.name), this->*k.field);
  io.Write(QStringLiteral("AdditionalRptsHdrBmpFilepath"), AdditionalRptsHdrBmpFilepath);
  io.Write(QStringLiteral("SelectedNutrientsToViewFileName"), SelectedNutrientsToViewFileName);

  bool documentsFailed = false;
  for (int i = 0; i < 5; ++i) documentsFailed |= io.Failed(QStringLiteral("Documents %1").arg(i));
  if (!documentsFailed) {
    for (int i = 0; i < 5 && !Documents[static_cast<size_t>(i)].isEmpty(); ++i)
      io.Write(QStringLiteral("Documents %1").arg(i), Documents[static_cast<size_t>(i)]);
  }

  io.Write(QStringLiteral("StopShowMessageBoxes"),
           util::DisplayServices().GetSilencedMessages().join(QLatin1Char('~')));
  for (const FontKey& k : FontKeys()) io.Write(Name(k.name), FormatLogFontString(this->*k.field));
  io.Write(QStringLiteral("CompareToProfileObjectKey"), CompareToProfileObjectKey.ToString());
  io.Write(QStringLiteral("SourceOfCalories"), SourceOfCalories.ToText());
  io.Write(QStringLiteral("ReportInfoList"), ReportInfoList.ToString());
  io.Write(QStringLiteral("DefaultRDIStandard"), 0);
  io.Write(QStringLiteral("NutrientsDisplayColsInfo"), NutrientsDisplayColsInfo.ToString());
  io.Write(QStringLiteral("PrimaryDisplayColsInfo"), PrimaryDisplayColsInfo.ToString());
  io.Write(QStringLiteral("ClinicalDisplayColsInfo"), ClinicalDisplayColsInfo.ToString());
  io.Write(QStringLiteral("ExcludeGroups"), ExcludeGroups.ToString());
  for (const NewGroupsKey& k : NewGroupKeys()) io.Write(Name(k.name), (this->*k.field).ToString());
  io.Write(QStringLiteral("SelectedAllergens"), SelectedAllergens.ToString());

  SaveReportSections(conn, ownerId, errorText);

  io.Write(QStringLiteral("LabelPrimaryRule"), LabelPrimaryRule);
  io.Write(QStringLiteral("LabelCategoryRule"), LabelCategoryRule);
  io.Write(QStringLiteral("LabelType"), LabelType);
  io.Write(QStringLiteral("LabelFormat"), LabelFormat);
  io.Write(QStringLiteral("LabelPrimaryLanguage"), LabelPrimaryLanguage);
  io.Write(QStringLiteral("LabelSecondaryLanguage"), LabelSecondaryLanguage);
  io.Write(QStringLiteral("LabelPrimaryLanguageCanada"), LabelPrimaryLanguageCanada);
  io.Write(QStringLiteral("LabelSecondaryLanguageCanada"), LabelSecondaryLanguageCanada);
  for (const HeadingKey& k : HeadingKeys()) io.Write(Name(k.name), this->*k.field);
  io.Write(QStringLiteral("SecondaryFootnoteOverride"), GetSecondaryFootnoteOverride());
  return 1;
}

void CPreferences::DeleteStoredPreferences(const daxLayer::ConnectionPtr& conn, int ownerId) {
  CPersist::DeleteAllPreferences(conn, ownerId);
}

void CPreferences::LoadReportSections(const daxLayer::ConnectionPtr& conn, int ownerId, QString& errorText) {
  RowIo io(conn, ownerId, m_failedKeys, errorText);
  for (const SectionKind& k : kSectionKinds) {
    QString orderedDefault, selectedDefault;
    GetDefaultReportSectionTexts(k.kind, k.firstId, k.endId, orderedDefault, selectedDefault);
    QString selected = selectedDefault, ordered = orderedDefault;
    io.Read(Name(k.selectedKey), selected, selectedDefault);
    io.Read(Name(k.orderedKey), ordered, orderedDefault);
    if (!IsReportSectionOrderComplete(orderedDefault, ordered)) ordered = orderedDefault;
    CReportSectionChoiceList* stored = StoredList(k.kind);
    BuildReportInfoList(*stored, ordered, selected, selectedDefault);
    CReportSectionChoiceList* working = WorkingList(k.kind);
    working->AssignReportSectionChoiceList(*stored);
    if (k.kind == 2) {
      int index;
      if (!working->FindReportSectionChoiceIndex(33, index))
        working->AddReportSectionChoice(CReportSectionChoice(33, false, ReportSectionId2Text(33, 2)));
    }
  }
}

void CPreferences::SaveReportSections(const daxLayer::ConnectionPtr& conn, int ownerId, QString& errorText) {
  RowIo io(conn, ownerId, m_failedKeys, errorText);
  for (const SectionKind& k : kSectionKinds) {
    if (k.kind == 3 && !ArePersonsOffered()) continue;
    const CReportSectionChoiceList* stored = StoredList(k.kind);
    CLongVector selected, ordered;
    stored->GetReportSectionChoiceIds(1, selected);
    stored->GetReportSectionChoiceIds(0, ordered);
    // Sections this build does not offer are left out of the list; keep their place at the
    // end of the order, so the stored order stays complete and the user's order survives.
    QString orderedDefault, selectedDefault;
    GetDefaultReportSectionTexts(k.kind, k.firstId, k.endId, orderedDefault, selectedDefault);
    const CLongVector all(orderedDefault);
    for (int id : all.Keys()) ordered.AddUnique(id);
    io.Write(Name(k.selectedKey), selected.ToString());
    io.Write(Name(k.orderedKey), ordered.ToString());
  }
}

void CPreferences::LoadLabelPageLayouts(const daxLayer::ConnectionPtr& conn, int ownerId) {
  QString errorText;
  RowIo io(conn, ownerId, m_failedKeys, errorText);
  m_labelPageLayouts = std::make_unique<CLabelPageLayoutList>(1);
  for (const LayoutKeys& k : kLayoutKeys) {
    auto layout = std::make_unique<CLabelPageLayout>(k.type);
    // The defaults' texts are made once: the size's formats four numbers.
    const QString defaultSettings = layout->FlagsToText(), defaultSize = layout->GetRect().ToText();
    QString settings = defaultSettings, size = defaultSize, font = Name(kDefaultLayoutFont);
    // A key that cannot be read is said by the load's caller, in the start-up's one line.
    io.Read(Name(k.settings), settings, defaultSettings);
    io.Read(Name(k.size), size, defaultSize);
    io.Read(Name(k.font), font, Name(kDefaultLayoutFont));
    LabelObjectRect rect = layout->GetRect();
    rect.FromText(size);
    layout->SetRect(rect);
    layout->FlagsFromText(settings);
    layout->SetFont(font);
    // The text keeps the object's type: a settings text naming another type changes nothing.
    layout->SetObjectType(k.type);
    if (!m_labelPageLayouts->Add(layout, true)) {
      auto fallback = std::make_unique<CLabelPageLayout>(k.type);
      m_labelPageLayouts->Add(fallback, true);
    }
  }
}

void CPreferences::SaveLabelPageLayouts(const daxLayer::ConnectionPtr& conn, int ownerId) {
  if (!m_labelPageLayouts) return;
  QString errorText;
  RowIo io(conn, ownerId, m_failedKeys, errorText);
  for (const LayoutKeys& k : kLayoutKeys) {
    const CLabelPageLayout* layout = m_labelPageLayouts->FindByObjectType(k.type);
    if (!layout) continue;
    const QString texts[3] = {layout->FlagsToText(), layout->GetRect().ToText(), layout->GetFont()};
    const char* keys[3] = {k.settings, k.size, k.font};
    for (int i = 0; i < 3; ++i)
      if (qstrcmp(keys[i], kNotUsed) != 0 && !io.Write(Name(keys[i]), texts[i])) ShowLayoutFailure(errorText);
  }
}
