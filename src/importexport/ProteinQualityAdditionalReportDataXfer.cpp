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
  const char* name;
  const char* partnerName;
};

// The names stand in for a nutrient list without the amino acids.
constexpr AminoAcid kPattern[] = {{99, 0, 18, "Histidine", nullptr},      {100, 0, 25, "Isoleucine", nullptr},
                                  {101, 0, 55, "Leucine", nullptr},       {102, 0, 51, "Lysine", nullptr},
                                  {103, 96, 25, "Methionine", "Cystine"}, {104, 109, 47, "Phenylalanine", "Tyrosine"},
                                  {107, 0, 27, "Threonine", nullptr},     {108, 0, 7, "Tryptophan", nullptr},
                                  {110, 0, 32, "Valine", nullptr}};

// The row of the key, filled; a nutrient the list lacks is still asked for by its key.
ReportAnalysisRow FilledRow(CExportBaseFoodAnalysis& exporter, int key) {
  CNutrientInfo info = GetNutrientInfo(key);
  if (!info.IsValid()) info.SetNutrientKey(key);
  ReportAnalysisRow row(info);
  FillReportAnalysisRow(exporter, row);
  return row;
}

QString NameOf(const ReportAnalysisRow& row, const char* name) {
  const QString own = row.Nutrient.GetName();
  return own.isEmpty() ? QString::fromLatin1(name) : own;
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
  const ExportFormatOptions& options = *exporter.GetOptions();
  const QString noData = options.GetNoDataText();
  const ReportAnalysisRow proteinRow = FilledRow(exporter, kProtein);
  const double protein = options.IsValueText(proteinRow.DisplayValue) ? LeadingNumber(proteinRow.DisplayValue) : 0.0;
  const int decimals = options.GetDecimalPlaces();
  for (const AminoAcid& acid : kPattern) {
    const ReportAnalysisRow row = FilledRow(exporter, acid.key);
    bool known = options.IsValueText(row.DisplayValue);
    double amount = LeadingNumber(row.DisplayValue);
    QString description = NameOf(row, acid.name);
    if (acid.partner != 0) {
      const ReportAnalysisRow partner = FilledRow(exporter, acid.partner);
      description += QStringLiteral(" + ") + NameOf(partner, acid.partnerName);
      known = known && options.IsValueText(partner.DisplayValue);
      amount += LeadingNumber(partner.DisplayValue);
    }
    // Without the amino acid's amount (or its partner's), or without protein, there is no
    // score: the row says there is no data rather than a score of 0.
    known = known && protein > 0;
    double perGram = 0.0;
    QString display = known ? QStringLiteral("0") : noData;
    if (known && amount > 0) {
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
    record.labelPercent = known ? QString::number(score) : noData;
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
