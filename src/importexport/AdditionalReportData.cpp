#include "importexport/AdditionalReportData.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>
#include <cmath>
#include <memory>

#include "app/ErrorHandler.h"
#include "database/PersistReference.h"
#include "food/Recipe.h"
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/AdditionalReportKinds.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "importexport/MyPyramidRcmdAdditionalReportDataXfer.h"
#include "importexport/PersonReportDataXfer.h"
#include "importexport/RecipeReportDataXfer.h"
#include "label/PanelImages.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLoaders.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/RunReporting.h"

namespace importexport {

namespace {

constexpr int kHeaderImage = 1;
constexpr int kPanelImage = 2;
constexpr int kMyPlateType = 7;
constexpr int kRecipeCardType = 4;
// The general fields every report's analysis carries before the nutrients to view.
constexpr int kReportGeneralFields[] = {12002, 12003};
// The panel picture is drawn as the screen would show it.
constexpr int kPanelPixelsPerInch = 96;
constexpr double kInchesPerMetre = 39.3700787;

// A failure shown through the application's error handler ("Failed to " + action, the details);
// with no application (a test), through the prompt service.
void ShowRunError(const QString& action, const QString& details) {
  if (CErrorHandler* handler = util::RunReporting().GetErrorHandler()) {
    handler->Clear();
    handler->SetAction(action);
    handler->AddDetails(details);
    handler->Show(1);
    return;
  }
  platform::ShowMessage(CErrorHandler::ComposeText(QStringLiteral("Failed to ") + action, QString(), details),
                        platform::PromptIcon::Error);
}

// Pixels per metre as whole dots per inch, rounded half away from zero; 72 for a resolution
// that rounds to nothing.
int DotsPerInch(qint32 pixelsPerMetre) {
  const long dpi = std::lround(pixelsPerMetre / kInchesPerMetre);
  return dpi >= 1 ? static_cast<int>(dpi) : 72;
}

bool MeasureBitmap(const QByteArray& data, const CPreferences* prefs, ReportHeaderSize& size, QString& warning) {
  // The 14-byte file header, then an info header of at least 40 bytes, which holds the
  // resolution; a core header (12 bytes) has none and the page size would be a guess.
  constexpr int kFileHeader = 14;
  constexpr int kInfoHeader = 40;
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  const bool whole = data.size() >= kFileHeader + kInfoHeader && data.startsWith("BM") &&
                     qFromLittleEndian<quint32>(bytes + kFileHeader) >= kInfoHeader;
  const qint32 width = whole ? qFromLittleEndian<qint32>(bytes + 18) : 0;
  const qint32 height = whole ? qFromLittleEndian<qint32>(bytes + 22) : 0;
  if (!whole || width <= 0 || height == 0 || QImage::fromData(data, "BMP").isNull()) {
    warning = QStringLiteral("The file is not a complete Windows bitmap (.bmp) file.");
    return false;
  }
  qint32 ppmX = qFromLittleEndian<qint32>(bytes + 38);
  qint32 ppmY = qFromLittleEndian<qint32>(bytes + 42);
  if (ppmX <= 0 || ppmY <= 0) ppmX = ppmY = 2834;  // 72 dots per inch
  double inchWidth = static_cast<double>(width) / DotsPerInch(ppmX);
  double inchHeight = std::abs(static_cast<double>(height)) / DotsPerInch(ppmY);
  if (prefs && prefs->AdditionalRptsOverrideHeaderBitmapSize == 1) {
    inchWidth = prefs->AdditionalRptsOverrideHeaderBitmapInchWidth;
    inchHeight = prefs->AdditionalRptsOverrideHeaderBitmapInchHeight;
  }
  size.width = static_cast<int>(inchWidth * 1440);
  size.height = static_cast<int>(inchHeight * 1440);
  return true;
}

// The recipe card's panel picture: the label's nutrition facts panel as a .bmp file image at
// screen resolution. False with the reason.
bool StorePanelImage(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                     const IExportLabel* exportLabel, QString& errorText) {
  CLabelInterface* labelInterface = exportLabel ? exportLabel->GetLabelInterface() : nullptr;
  label::IPanelImages* images = label::GetPanelImages();
  QByteArray bytes;
  if (!labelInterface || !images || !images->BitmapFileBytes(*labelInterface, kPanelPixelsPerInch, bytes)) {
    errorText = label::kPanelGenerateFailed;
    return false;
  }
  return CPersist::SaveReportImage(conn, keys, kPanelImage, bytes, errorText) == 1;
}

// The header bitmap of the preferences, stored as the report's image 1. A missing file stores
// nothing, quietly, as a report without a header picture; a file that is not a bitmap is
// refused with a warning, so that nothing unchecked reaches the table or the page.
void StoreHeaderImage(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                      const CPreferences& prefs, ReportHeaderSize& headerSize) {
  QString path = prefs.AdditionalRptsHdrBmpFilepath;
  if (path.isEmpty()) path = platform::ProgramFolder() + QStringLiteral("TarqHeader.bmp");
  if (!QFileInfo::exists(path)) return;
  QByteArray data;
  QString warning;
  if (!ReadReportBitmap(path, prefs, data, headerSize, warning)) {
    headerSize = {};
    platform::ShowMessage(
        QStringLiteral("The report header picture \"") + path + QStringLiteral("\" is not shown. ") + warning,
        platform::PromptIcon::Warning);
    return;
  }
  QString errorText;
  if (CPersist::SaveReportImage(conn, keys, kHeaderImage, data, errorText) != 1)
    ShowRunError(QStringLiteral("update header bitmap image data."), errorText);
}

// Runs one transfer; a failure is shown under the action and does not stop the update.
void RunTransfer(CAdditionalReportDataXfer& xfer, const daxLayer::ConnectionPtr& conn, int dataType,
                 const CPersist::ReportRowKeys& keys, CExportBaseFoodAnalysis& exporter, const QString& action) {
  QString errorText;
  if (!xfer.TransferData(conn, dataType, keys.reportKey, keys.ownerId, exporter, errorText))
    ShowRunError(action, errorText);
}

}  // namespace

bool GetReportDocumentInfo(const CBaseFoodInterface& item, int dataType, ReportDocumentInfo& info) {
  const int type = item.GetObjectType();
  if (type != CPersist::kRecipeDocument && type != CPersist::kPersonDocument) return false;
  info.reportKey = MakeReportKey(item.GetKey(), dataType);
  info.documentType = type;
  if (const auto* person = dynamic_cast<const CPerson*>(&item); person && person->GetDietLog())
    info.numberOfDays = person->GetDietLog()->GetIncludedItemCount();
  return true;
}

bool MeasureReportBitmap(const QByteArray& data, const CPreferences& prefs, ReportHeaderSize& size, QString& warning) {
  return MeasureBitmap(data, &prefs, size, warning);
}

bool MeasureReportBitmap(const QByteArray& data, ReportHeaderSize& size) {
  QString warning;
  return MeasureBitmap(data, nullptr, size, warning);
}

bool ReadReportBitmap(const QString& path, const CPreferences& prefs, QByteArray& data, ReportHeaderSize& size,
                      QString& warning) {
  // A FIFO or device is refused at once; the bound counts the bytes read (a device reports a
  // size of 0).
  QString why;
  if (!platform::ReadRegularFile(path, kMaxReportBitmapBytes, data, why)) {
    warning = QStringLiteral("The file cannot be read: ") + why;
    return false;
  }
  return MeasureReportBitmap(data, prefs, size, warning);
}

bool UpdateAdditionalReportData(CBaseFoodInterface& item, int dataType, ReportHeaderSize& headerSize,
                                const CLongVector* nutrientKeys) {
  IDocumentHost& host = GetDocumentHost();
  const daxLayer::ConnectionPtr conn = host.OpenDatabaseConnection();
  if (!conn) {
    // The reason stays in the application's error handler.
    if (CErrorHandler* handler = util::RunReporting().GetErrorHandler()) handler->Show(1);
    return false;
  }
  ReportDocumentInfo info;
  if (!GetReportDocumentInfo(item, dataType, info)) return false;
  // The report names the allergen groups, products and suppliers as the database holds them now.
  QString listsError;
  if (!ReloadListsOthersChange(conn, listsError)) {
    platform::ShowMessage(QStringLiteral("Failed to update the report's data for reason: ") + listsError.trimmed(),
                          platform::PromptIcon::Error);
    return false;
  }
  const CPersist::ReportRowKeys keys{info.reportKey, host.GetOwnerId(conn), dataType, info.documentType};
  const CPreferences& prefs = util::Preferences();

  CLongVector fieldKeys;
  for (int key : kReportGeneralFields) fieldKeys.Add(key);
  if (nutrientKeys)
    fieldKeys.Append(*nutrientKeys);
  else if (const CNutrientSelection* selection = util::Product().GetNutrientSelection())
    fieldKeys.Append(selection->GetNutrientKeys(nullptr));
  const std::unique_ptr<ExportFormatOptions> options = CreateDefaultExportFormatOptions(&fieldKeys);
  const int useCommonName = prefs.GetUseCommonName() != 0 ? 1 : 0;

  // A recipe is written from a copy, so that the label's panel and the analysis see one state.
  std::unique_ptr<CBaseFoodInterface> clone;
  std::unique_ptr<IExportLabel> label;
  std::unique_ptr<CExportBaseFoodAnalysis> exporter;
  std::unique_ptr<CDocReportDataXfer> docXfer;
  CRecipe* recipe = nullptr;
  if (info.documentType == CPersist::kRecipeDocument) {
    clone = item.Clone();
    recipe = dynamic_cast<CRecipe*>(clone.get());
    if (!recipe) return false;
    label = CreateExportLabel(*recipe);
    exporter = std::make_unique<CExportRecipeAnalysis>(recipe, label.get(), options.get(), useCommonName);
    docXfer = std::make_unique<CRecipeReportDataXfer>();
  } else {
    auto* person = dynamic_cast<CPerson*>(&item);
    if (!person) return false;
    exporter = std::make_unique<CExportPersonAnalysis>(person, options.get(), useCommonName);
    docXfer = std::make_unique<CPersonReportDataXfer>();
  }

  if (dataType == kMyPlateType) {
    const QString action = QStringLiteral("Update MyPlate report data. The MyPlate report may not have all groups.");
    CMyPyramidRcmdAdditionalReportDataXfer own(docXfer.get(), false);
    RunTransfer(own, conn, dataType, keys, *exporter, action);
    // A recipe's report compares with its profile: the profile's person row joins it. A recipe
    // compared with a standard profile (or with nothing) has no person for that pass.
    auto* profile = recipe ? dynamic_cast<CPerson*>(recipe->GetCompareProfile()) : nullptr;
    if (profile) {
      CExportPersonAnalysis profileExporter(profile, options.get(), useCommonName);
      CPersonReportDataXfer profileDoc;
      CMyPyramidRcmdAdditionalReportDataXfer profilePass(&profileDoc, true);
      RunTransfer(profilePass, conn, dataType, keys, profileExporter, action);
    }
  } else {
    const std::unique_ptr<CAdditionalReportDataXfer> xfer = CreateAdditionalReportDataXfer(dataType, docXfer.get());
    if (!xfer) return false;
    RunTransfer(*xfer, conn, dataType, keys, *exporter, QStringLiteral("update the report's data"));
  }

  QString runError;
  if (dataType == kRecipeCardType) {
    QString labelError;
    if (!StorePanelImage(conn, keys, label.get(), labelError))
      runError = QStringLiteral("Failed to update label data for reason: ") + labelError;
  }
  if (!runError.isEmpty()) {
    platform::ShowMessage(runError, platform::PromptIcon::None);
    return false;
  }
  headerSize = {};
  if (prefs.GetAdditionalRptsHdrShowBitmap() == 1) StoreHeaderImage(conn, keys, prefs, headerSize);
  return true;
}

QVariant AdditionalReportRows::Value(CPersist::ReportTable table, int row, const QString& column) const {
  const CPersist::ReportRows& rows = Table(table);
  const int index = rows.columns.indexOf(column);
  if (index < 0 || row < 0 || row >= rows.rows.size()) return {};
  return rows.rows[row].value(index);
}

QByteArray AdditionalReportRows::Image(int imageKind) const {
  const CPersist::ReportRows& images = Table(CPersist::ReportTable::Image);
  for (int row = 0; row < images.rows.size(); ++row)
    if (Value(CPersist::ReportTable::Image, row, QStringLiteral("ImageEnum")).toInt() == imageKind)
      return Value(CPersist::ReportTable::Image, row, QStringLiteral("ImageData")).toByteArray();
  return {};
}

bool ReadAdditionalReportRows(const CBaseFoodInterface& item, int dataType, AdditionalReportRows& rows,
                              QString& errorText) {
  IDocumentHost& host = GetDocumentHost();
  const daxLayer::ConnectionPtr conn = host.OpenDatabaseConnection();
  ReportDocumentInfo info;
  if (!conn || !GetReportDocumentInfo(item, dataType, info)) {
    errorText = QStringLiteral("The report's data cannot be read: there is no database connection.");
    return false;
  }
  rows.keys = {info.reportKey, host.GetOwnerId(conn), dataType, info.documentType};
  try {
    for (CPersist::ReportTable table : CPersist::kReportTables)
      rows.tables[static_cast<int>(table)] = CPersist::ReadReportRows(conn, table, rows.keys);
  } catch (...) {
    errorText = CurrentReportFailureText();
    return false;
  }
  return true;
}

}  // namespace importexport
