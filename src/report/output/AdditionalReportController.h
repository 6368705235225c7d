#pragma once
// What an additional report's window does, without its widgets: the first update writes the
// report's rows and lays the pages out; every change of the document writes them again and lays
// out anew, unless the user chose manual update, in which case only the Update command writes
// them. The status light shows (with manual update only) whether the document changed: red while
// it is modified, else green. The window's caption is the report's name, ": " and the item's.
#include <QDateTime>
#include <functional>

#include "importexport/AdditionalReportData.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "report/output/AdditionalReportLayout.h"

class CBaseFoodDocument;
class CBaseFoodInterface;

namespace reportoutput {

// Writes the rows of the item's report of the data type (importexport::UpdateAdditionalReportData);
// the single nutrient report's nutrient is the one the single nutrient sections show, the one
// chosen in the document's open single nutrient window or else the first to view.
bool WriteAdditionalReportData(CBaseFoodInterface& item, int dataType, importexport::ReportHeaderSize& headerSize);

// The data of a report: the importexport services unless a test gives others.
struct AdditionalReportDataService {
  std::function<bool(CBaseFoodInterface&, int, importexport::ReportHeaderSize&)> update = &WriteAdditionalReportData;
  std::function<bool(const CBaseFoodInterface&, int, importexport::AdditionalReportRows&, QString&)> read =
      &importexport::ReadAdditionalReportRows;
  // The moment the footer's date and time show.
  std::function<QDateTime()> now = &QDateTime::currentDateTime;
};

class CAdditionalReportController {
 public:
  using DataService = AdditionalReportDataService;
  enum class Light { None, Green, Red };

  CAdditionalReportController(const AdditionalReportDefinition& definition, CBaseFoodDocument& document,
                              AdditionalReportDataService service = AdditionalReportDataService());

  // The first update: the rows are written whatever the manual flag and the pages laid out.
  // False when the rows could not be written (the failure was shown): no window opens then.
  bool Initialize();
  // The document changed: its rows are written again unless manual update is on, and the
  // pages laid out again; a failed write leaves the report as it was.
  void OnDocumentUpdate();
  // The Update command: disabled while it runs, enabled again afterwards, also after a failure.
  void Update();

  void SetManualUpdate(bool manual);
  bool IsManualUpdate() const { return m_manual; }
  bool IsUpdateVisible() const { return m_manual; }
  bool IsUpdateEnabled() const { return m_updateEnabled; }
  Light GetLight() const;

  // The caption format of the report's window: its name, ": " and "%1", the item's name as
  // view captions build it.
  static QString CaptionFormat(const AdditionalReportDefinition& definition);
  // The caption as the window shows it.
  QString GetCaption() const;

  // A printer across lays every report out across; the spreadsheet always is.
  void SetPrinterLandscape(bool landscape);
  const ReportLayout& GetLayout() const { return m_layout; }
  const importexport::AdditionalReportRows& GetRows() const { return m_rows; }
  const AdditionalReportDefinition& GetDefinition() const { return m_definition; }
  CBaseFoodDocument& GetDocument() const { return m_document; }
  // Called after the pages or the controls' states changed.
  void SetChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

 private:
  bool WriteRows();
  // Reads the rows back and lays the pages out; a failed read keeps the pages.
  void Refresh();
  void LayOut();
  void Changed() const;

  const AdditionalReportDefinition& m_definition;
  CBaseFoodDocument& m_document;
  AdditionalReportDataService m_service;
  importexport::ReportHeaderSize m_headerSize;
  importexport::AdditionalReportRows m_rows;
  ReportLayout m_layout;
  bool m_manual = false;
  bool m_updateEnabled = true;
  bool m_printerLandscape = false;
  std::function<void()> m_changed;
};

}  // namespace reportoutput
