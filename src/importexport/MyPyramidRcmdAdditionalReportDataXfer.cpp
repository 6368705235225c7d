/*
 * Writes one report row per pyramid food group, setting the item's intake beside the amount
 * recommended for its energy level. Transfer drives the work: outside the profile pass it clears
 * the old report rows and has WritePyramidRows insert the new ones, and on either pass it then
 * replaces the document row. A failure while the group rows are built stops Transfer before the
 * document row is written.
 */
#include "importexport/MyPyramidRcmdAdditionalReportDataXfer.h"

#include <array>

#include "importexport/DocReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "person/MyPyramidInfo.h"
#include "reference/ReferenceLists.h"
#include "util/CNumbers.h"
#include "util/NumberText.h"

const QString CMyPyramidRcmdAdditionalReportDataXfer::kComponent = QStringLiteral("Pyramid Recommendation Values");

bool CMyPyramidRcmdAdditionalReportDataXfer::WritePyramidRows(const daxLayer::ConnectionPtr& conn,
                                                              const CPersist::ReportRowKeys& keys,
                                                              CExportBaseFoodAnalysis& exporter, QString& errorText) {
  try {
    const double energy = exporter.GetEnergyRecommendation();
    QString patternName;
    const int pattern = CMyPyramidInfo::GetPatternIndex(energy, patternName);
    const QString noData = exporter.GetOptions()->GetNoDataText();

    // A group that no food carries says so: its intake and percentage are the no-data text
    // (a 0 would read as foods without any of it) and it has no bar.
    std::array<QString, CMyPyramidInfo::kGroupCount> intakeTexts;
    std::array<bool, CMyPyramidInfo::kGroupCount> hasIntake{};
    std::array<double, CMyPyramidInfo::kGroupCount> recommended{};
    double largest = 0.0;
    // Two passes are needed because the bars of every group are scaled to the largest recommended
    // amount, known only once all groups have been read. Groups count from 1 and the arrays from
    // 0, so group 1 sits at index 0.
    for (int group = 1; group <= CMyPyramidInfo::kGroupCount; ++group) {
      const auto i = static_cast<size_t>(group - 1);
      ReportAnalysisRow row(GetNutrientInfo(CMyPyramidInfo::GetGroupNutrientKey(group)));
      FillReportAnalysisRow(exporter, row);
      hasIntake[i] = CMyPyramidInfo::HasAmount(row.DisplayValue, noData);
      intakeTexts[i] = hasIntake[i] ? row.DisplayValue + CMyPyramidInfo::GetGroupUnitText(group) : noData;
      recommended[i] = CMyPyramidInfo::GetGroupAmount(group, pattern);
      largest = std::max(largest, recommended[i]);
    }

    for (int group = 1; group <= CMyPyramidInfo::kGroupCount; ++group) {
      const auto i = static_cast<size_t>(group - 1);
      const QString name =
          CMyPyramidInfo::GetGroupName(GetNutrientInfo(CMyPyramidInfo::GetGroupNutrientKey(group)).GetName());
      // Read back from the display text, so the percentage and the bar follow the figure the row
      // shows. The 0.0 never reaches a cell as an intake: both uses below test hasIntake first.
      const double intake = hasIntake[i] ? cnum::Atof(intakeTexts[i]) : 0.0;
      QString amount;
      FormatNumber(amount, recommended[i], -2, QString());
      CPersist::ReportDetailsRecord record;
      record.rowType = group - 1;
      record.item = exporter.GetItemName();
      record.component = kComponent;
      // Cells go by position: four for the intake, three for the recommendation, then the energy,
      // repeated in each row with six decimals (2000 gives 2000.000000).
      record.cells << name + QStringLiteral(" Intake")
                   << (hasIntake[i] ? QString::number(CMyPyramidInfo::GetPercentOf(intake, recommended[i])) : noData)
                   << QString::number(hasIntake[i] ? static_cast<int>(CMyPyramidInfo::GetBarOf(intake, largest)) : 0)
                   << intakeTexts[i] << name + QStringLiteral(" Recommended")
                   << QString::number(static_cast<int>(CMyPyramidInfo::GetBarOf(recommended[i], largest)))
                   << amount + CMyPyramidInfo::GetGroupUnitText(group) << QString::asprintf("%f", energy);
      CPersist::InsertReportRow(conn, keys, record);
    }
    return true;
  } catch (...) {
    // Called inside the handler, while the exception is still the current one.
    errorText = CurrentReportFailureText();
    return false;
  }
}

bool CMyPyramidRcmdAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                      const CPersist::ReportRowKeys& keys,
                                                      CExportBaseFoodAnalysis& exporter, QString& errorText) {
  // The profile pass leaves the group rows as they are and renews only what follows.
  if (!ProfilePass) {
    ClearReportRows(conn, keys);
    if (!WritePyramidRows(conn, keys, exporter, errorText)) return false;
  }
  CPersist::DeleteReportRows(conn, CPersist::ReportTable::DocumentPerson, keys);
  CPersist::DeleteReportRows(conn, CPersist::ReportTable::Analysis, keys);
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}

int CMyPyramidRcmdAdditionalReportDataXfer::GetReportDocumentType() const {
  return ProfilePass ? CPersist::kRecipeDocument : CAdditionalReportDataXfer::GetReportDocumentType();
}
