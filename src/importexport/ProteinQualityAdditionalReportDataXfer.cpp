#include "importexport/ProteinQualityAdditionalReportDataXfer.h"

#include <QRegularExpression>
#include <cmath>

#include "importexport/DocReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {

constexpr int kProtein = 1;

struct AminoAcid {
  int key;
  int partner;    // 0 for none
  int reference;  // mg per g of protein
};

// Histidine, isoleucine, leucine, lysine, methionine + cystine, phenylalanine + tyrosine,
// threonine, tryptophan, valine.
constexpr AminoAcid kPattern[] = {{99, 0, 18},    {100, 0, 25}, {101, 0, 55}, {102, 0, 51}, {103, 96, 25},
                                  {104, 109, 47}, {107, 0, 27}, {108, 0, 7},  {110, 0, 32}};

// The row of the key, filled; a nutrient the list lacks is still asked for by its key.
ReportAnalysisRow FilledRow(CExportBaseFoodAnalysis& exporter, int key) {
  CNutrientInfo info = GetNutrientInfo(key);
  if (!info.IsValid()) info.SetNutrientKey(key);
  ReportAnalysisRow row(info);
  FillReportAnalysisRow(exporter, row);
  return row;
}

}  // namespace

double CProteinQualityAdditionalReportDataXfer::LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

void CProteinQualityAdditionalReportDataXfer::WriteAnalysisRows(const daxLayer::ConnectionPtr& conn,
                                                                const CPersist::ReportRowKeys& keys,
                                                                CExportBaseFoodAnalysis& exporter) {
  const double protein = LeadingNumber(FilledRow(exporter, kProtein).DisplayValue);
  const int decimals = exporter.GetOptions()->GetDecimalPlaces();
  for (const AminoAcid& acid : kPattern) {
    const ReportAnalysisRow row = FilledRow(exporter, acid.key);
    double amount = LeadingNumber(row.DisplayValue);
    QString description = row.Nutrient.GetName();
    if (acid.partner != 0) {
      const ReportAnalysisRow partner = FilledRow(exporter, acid.partner);
      description += QStringLiteral(" + ") + partner.Nutrient.GetName();
      amount += LeadingNumber(partner.DisplayValue);
    }
    double perGram = 0.0;
    QString display = QStringLiteral("0");
    if (amount > 0 && protein > 0) {
      perGram = amount * 1000 / protein;
      FormatNumber(display, perGram, decimals, QString());
    }
    // The whole percent, toward zero; the small allowance keeps a score that is exactly whole
    // (25 of 25) from falling one short through binary fractions.
    const int score = static_cast<int>(std::trunc(perGram / acid.reference * 100 + 1e-9));
    CPersist::ReportAnalysisRecord record;
    record.description = description;
    record.nutrientKey = acid.key;
    record.nutrientType = row.NutrientType;
    record.displayValue = display;
    record.labelValue = QString::number(acid.reference);
    record.labelPercent = QString::number(score);
    CPersist::InsertReportRow(conn, keys, record);
  }
}

bool CProteinQualityAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                       const CPersist::ReportRowKeys& keys,
                                                       CExportBaseFoodAnalysis& exporter, QString&) {
  ClearReportRows(conn, keys);
  WriteAnalysisRows(conn, keys, exporter);
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
