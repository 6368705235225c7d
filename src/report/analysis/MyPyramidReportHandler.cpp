/*
 * Compares what a recipe or a person eats of each food group with the amounts of an energy-based
 * food pattern, and feeds the result to a grid. Attaching sets up the grid and the document, then
 * calculates: an exporter analyses the item, its energy recommendation selects the pattern, and
 * each group gets a record of texts, numbers and bar lengths. Building columns and filling rows
 * come afterwards and only read those records. A later change of the document therefore shows up
 * only after a new calculation and a new filling of the rows.
 */
#include "report/analysis/MyPyramidReportHandler.h"

#include <algorithm>

#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "person/CompareToProfile.h"
#include "person/MyPyramidInfo.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/analysis/MyPyramidColumnProperties.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportModel.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/CNumbers.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

using reportframework::IReportGrid;
using reportframework::ReportModel;

// The analysis of the report's item that the energy level and the group amounts come from: for
// a recipe, a copy of it, which the exporter reads.
struct MyPlateAnalysis {
  // The exporter is given plain pointers to the copy and the options. Members are destroyed in
  // reverse order, so the exporter, declared last, goes first; keep this order.
  std::unique_ptr<CBaseFoodInterface> copy;
  std::unique_ptr<ExportFormatOptions> options;
  std::unique_ptr<CExportBaseFoodAnalysis> exporter;
};

namespace {

// The adult label profiles (United States, Canada), whose label values assume 2000 kcal.
constexpr int kUsLabelProfile = 100;
constexpr int kCanadianLabelProfile = 4700;

// Indexed by group number minus one. COLORREF holds red in its lowest byte, so 0x2082F5 is red F5,
// green 82, blue 20, an orange.
constexpr COLORREF kGroupColors[] = {0x2082F5, 0x6AB530, 0x2C25C9, 0xEFAE00, 0xA15069};

// The body profile a recipe is compared with; null without one.
const CPersonProfile* ComparedProfileOf(const CRecipe& recipe) {
  // The cast works on a pointer, so a recipe compared with something other than a profile gives
  // null rather than an exception.
  const auto* compare = dynamic_cast<const CCompareToProfile*>(&recipe.GetCompare());
  return compare ? compare->GetComparedProfile() : nullptr;
}

}  // namespace

const QString CMyPyramidReportHandler::kExportTitle = QStringLiteral("MyPlate Report");
const QString CMyPyramidReportHandler::kUnknownDocumentText = QStringLiteral("Unknown document type");
const QString CMyPyramidReportHandler::kHeadingCaption = QStringLiteral("My Plate - Intake vs Recommendation");

CMyPyramidReportHandler::CMyPyramidReportHandler() = default;

CMyPyramidReportHandler::~CMyPyramidReportHandler() = default;

CMyPyramidReportHandler::GroupInfo CMyPyramidReportHandler::GetGroupInfo(int group) {
  GroupInfo info;
  info.nutrientKey = CMyPyramidInfo::GetGroupNutrientKey(group);
  info.unit = CMyPyramidInfo::GetGroupUnitText(group);
  // The key check also guards the index: group 1 reads entry 0, while a number that is no group
  // has key 0 and keeps the default white.
  if (info.nutrientKey != 0) info.color = kGroupColors[group - 1];
  return info;
}

// ---- Grid ----------------------------------------------------------------------------------------

void CMyPyramidReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  // The base must run first, since Calculate reads the document that it attaches. Calculate must
  // in turn precede FillRows, which copies the texts and bars into the items.
  CBarColumnsReportHandler::AttachReportControl(grid, document);
  m_drawer.SetScaleMaximum(kScaleMaximum);
  m_drawer.SetDivisionCount(kDivisions);
  Calculate();
}

int CMyPyramidReportHandler::SetDocument(CTARQDocument* document) {
  CReportDocumentHandler& adaptor = GetReportDocumentHandler();
  // The first document stays: a later call with another one changes nothing and still returns 0.
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
  return 0;
}

std::unique_ptr<CTARQReportPaintManager> CMyPyramidReportHandler::CreateBarPaintManager() {
  auto paint = std::make_unique<CMyPyramidReportPaintManager>();
  paint->SetCellDrawer(this);
  return paint;
}

void CMyPyramidReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Old columns go first, so that a rebuild does not append a second set. The order below matters
  // too: GetColumnBarDrawer finds the Comparison column by its place before the last.
  reportanalysis::RemoveAllColumns(*this, model);
  std::vector<std::unique_ptr<IColumnProperties>> columns;
  columns.push_back(std::make_unique<CMyPyramidGroupNameColumnProperties>(*this));
  columns.push_back(std::make_unique<CMyPyramidPercentOfRecommendedColumnProperties>(*this));
  columns.push_back(std::make_unique<CMyPyramidComparisonBarGraphColumnProperties>(*this));
  columns.push_back(std::make_unique<CMyPyramidAmountDailyColumnProperties>(*this));
  reportanalysis::AddReportColumns(*this, model, std::move(columns), false, -1);
}

void CMyPyramidReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllRows(*this, model);
  for (int group = 1; group <= CMyPyramidInfo::kGroupCount; ++group) {
    const int nutrientKey = CMyPyramidInfo::GetGroupNutrientKey(group);
    // The recommendation row comes second because the paint manager draws the line that closes a
    // group under it.
    for (const int kind : {kIntakeRow, kRecommendationRow}) {
      reportframework::ReportRecord* record = model.AddRecord();
      for (int column = 0; column < GetColumnCount(); ++column) {
        // The item is added even if its column cannot fill it, so that item positions keep
        // matching column positions. The flag tells the paint manager the row kind.
        reportframework::ReportRecordItem* item =
            record->AddItem(std::make_unique<CMyPyramidReportRecordItemText>(kind == kRecommendationRow));
        // The column interfaces are unrelated classes, so this casts across to the one that takes
        // a row kind.
        if (auto* properties = dynamic_cast<IMyPyramidColumnProperties*>(GetColumnProperties(column)))
          properties->FillItem(nutrientKey, *item, kind);
      }
    }
  }
}

CBarGraphReportColItemBarDrawer* CMyPyramidReportHandler::GetColumnBarDrawer(int position) {
  // With four columns this is position 2. The test for a positive position refuses the first
  // column when there are just two, where count minus 2 would be 0.
  return position > 0 && position == GetColumnCount() - 2 ? &m_drawer : nullptr;
}

bool CMyPyramidReportHandler::DrawColumnHeader(QPainter& painter, const reportframework::ReportColumn& column,
                                               const QRect& rect) {
  CBarGraphReportColItemBarDrawer* drawer = GetColumnBarDrawer(column.GetItemIndex());
  if (!drawer) return false;
  drawer->LayoutScale(painter, rect, true);
  return true;
}

// ---- Comparison ----------------------------------------------------------------------------------

double CMyPyramidReportHandler::EnergyLevelOf(double recommendation, int profileKey) {
  const bool labelProfile = profileKey == kUsLabelProfile || profileKey == kCanadianLabelProfile;
  // A recommendation of -1 becomes 2000 for profile 100 but stays -1 for a profile that is not a
  // label profile. Zero counts as a recommendation and is kept.
  return recommendation < 0.0 && labelProfile ? kLabelProfileEnergy : recommendation;
}

double CMyPyramidReportHandler::GetCalorieLevel(QStringList* headerLines,
                                                std::unique_ptr<MyPlateAnalysis>* analysisOut) const {
  const CReportDocumentHandler& adaptor = GetReportDocumentHandler();
  CBaseFoodInterface* item = adaptor.GetDocumentObject();
  const CPreferences& prefs = util::Preferences();
  auto analysis = std::make_unique<MyPlateAnalysis>();
  // A missing value gives an empty text: the record then has no intake.
  analysis->options = CreateExportFormatOptions(QChar(), QChar(), false, prefs.GetNumberOfDecimals(), QString());
  const int commonName = prefs.GetUseCommonName();
  const CPersonProfile* profile = nullptr;
  if (const auto* recipe = dynamic_cast<const CRecipe*>(item)) {
    analysis->copy = recipe->Clone();
    auto* copy = dynamic_cast<CRecipe*>(analysis->copy.get());
    // On this and the other early return, neither the header lines nor the caller's analysis
    // pointer has been touched.
    if (!copy) return -1.0;
    analysis->exporter = std::make_unique<CExportRecipeAnalysis>(copy, nullptr, analysis->options.get(), commonName);
    profile = ComparedProfileOf(*copy);
  } else if (auto* person = dynamic_cast<CPerson*>(item)) {
    analysis->exporter = std::make_unique<CExportPersonAnalysis>(person, analysis->options.get(), commonName);
    profile = &person->GetProfile();
  } else {
    // An empty report returns -1 silently; the message appears only when a document is present but
    // of another kind.
    if (adaptor.HasDocument()) platform::ShowMessage(kUnknownDocumentText, platform::PromptIcon::None);
    return -1.0;
  }
  if (headerLines && profile) BuildHeaderLines(*profile, *headerLines);
  // Without a profile the key passed is -1, which matches no label profile. The energy is read
  // before the analysis is moved out, as the pointer is null afterwards.
  const double energy = EnergyLevelOf(analysis->exporter->GetEnergyRecommendation(), profile ? profile->GetKey() : -1);
  if (analysisOut) *analysisOut = std::move(analysis);
  return energy;
}

void CMyPyramidReportHandler::Calculate() {
  // Clears the previous results, so a group without an analysis does not keep its old intake.
  m_records = {};
  std::unique_ptr<MyPlateAnalysis> analysis;
  QStringList lines;
  const double energy = GetCalorieLevel(&lines, &analysis);
  m_headerLines = lines;
  // Sets the pattern name along with the index. It also runs for an energy of -1, so
  // recommendations are filled in even without an analysis.
  m_patternIndex = CMyPyramidInfo::GetPatternIndex(energy, m_patternName);

  double largest = 0.0;
  for (int group = 1; group <= CMyPyramidInfo::kGroupCount; ++group) {
    MyPlateGroupRecord& record = m_records[static_cast<size_t>(group - 1)];
    const GroupInfo info = GetGroupInfo(group);
    QString amount;
    if (analysis) {
      ReportAnalysisRow row(GetNutrientInfo(info.nutrientKey));
      FillReportAnalysisRow(*analysis->exporter, row);
      // Tested against the same no-data text that the exporter was given, so a missing value is
      // told apart from a real zero.
      record.hasIntake = CMyPyramidInfo::HasAmount(row.DisplayValue, analysis->options->GetNoDataText());
      amount = row.DisplayValue;
    }
    // Read back from the displayed text, so the percent and the bar follow the amount that the
    // cell shows. Without data the intake is 0 and cannot raise the largest amount.
    record.intake = record.hasIntake ? cnum::Atof(amount) : 0.0;
    record.intakeText = QLatin1Char(' ') + (record.hasIntake ? amount + info.unit : GetNoDataString());
    record.recommended = CMyPyramidInfo::GetGroupAmount(group, m_patternIndex);
    // A percent of 50 gives "50 % ", and missing data gives the no-data text with the same closing
    // blank.
    record.percentText =
        record.hasIntake ? QString::asprintf("%d %% ", CMyPyramidInfo::GetPercentOf(record.intake, record.recommended))
                         : GetNoDataString() + QLatin1Char(' ');
    QString recommended;
    FormatNumber(recommended, record.recommended, -2);
    record.recommendedText = QLatin1Char(' ') + recommended + info.unit;
    largest = std::max({largest, record.intake, record.recommended});
  }
  // A second pass, because the bars of every group share one scale and the largest amount is known
  // only after all groups are read. Example: with intakes and recommendations of 3, 6, 2 and 8 in
  // two groups, all four bars are measured against 8.
  for (MyPlateGroupRecord& record : m_records) {
    record.intakeBar = record.hasIntake ? CMyPyramidInfo::GetBarOf(record.intake, largest) : 0.0;
    record.recommendedBar = CMyPyramidInfo::GetBarOf(record.recommended, largest);
  }
}

const MyPlateGroupRecord& CMyPyramidReportHandler::GetGroupRecord(int group) const {
  // Static, so the returned reference stays valid. Groups 0 and 6 end here instead of reading
  // outside the array.
  static const MyPlateGroupRecord kNoGroup;
  if (group < 1 || group > CMyPyramidInfo::kGroupCount) return kNoGroup;
  return m_records[static_cast<size_t>(group - 1)];
}

QString CMyPyramidReportHandler::GetGroupName(int group) {
  // The name is derived from the group's nutrient, not from a table of its own, so a renamed
  // nutrient changes the labels as well.
  return CMyPyramidInfo::GetGroupName(GetNutrientInfo(CMyPyramidInfo::GetGroupNutrientKey(group)).GetName());
}

QString CMyPyramidReportHandler::GetIntakeLabel(int group) {
  return QLatin1Char(' ') + GetGroupName(group) + QStringLiteral(" Intake");
}

QString CMyPyramidReportHandler::GetRecommendedLabel(int group) {
  return QLatin1Char(' ') + GetGroupName(group) + QStringLiteral(" Recommended");
}

QString CMyPyramidReportHandler::ExportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}
