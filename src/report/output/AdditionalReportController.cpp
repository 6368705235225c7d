/*
 * Keeps an additional report in step with its document and tells the window when to repaint. The
 * data goes through storage: WriteRows has the service write the rows, Refresh reads them back,
 * and LayOut turns them into pages. Writing also fills in the header picture's size, which LayOut
 * uses later. Changed runs the window's handler at the end of these steps, also after a failed
 * one, so that the controls follow the state.
 */
#include "report/output/AdditionalReportController.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/analysis/AnalysisGrid.h"
#include "settings/Product.h"
#include "windowbase/TARQView.h"

namespace reportoutput {

bool WriteAdditionalReportData(CBaseFoodInterface& item, int dataType, importexport::ReportHeaderSize& headerSize) {
  constexpr int kSingleNutrient = 3;
  if (dataType != kSingleNutrient) return importexport::UpdateAdditionalReportData(item, dataType, headerSize);
  CLongVector nutrient;
  // A negative key means that no nutrient is available; the transfer then gets an empty list,
  // which differs from the other data types, where no list is passed. Key 0 is a valid nutrient.
  if (const int key = reportanalysis::GetSingleNutrientReportKey(); key >= 0) nutrient.Add(key);
  return importexport::UpdateAdditionalReportData(item, dataType, headerSize, &nutrient);
}

// The definition and the document are kept as references, so both must outlive the controller.
CAdditionalReportController::CAdditionalReportController(const AdditionalReportDefinition& definition,
                                                         CBaseFoodDocument& document, DataService service)
    : m_definition(definition), m_document(document), m_service(std::move(service)) {}

bool CAdditionalReportController::Initialize() {
  if (!WriteRows()) return false;
  Refresh();
  return true;
}

void CAdditionalReportController::OnDocumentUpdate() {
  // With manual update on, the write is skipped but Refresh still runs, so the pages are laid out
  // again from the rows stored last.
  if (!m_manual && !WriteRows()) {
    Changed();
    return;
  }
  Refresh();
}

void CAdditionalReportController::Update() {
  m_updateEnabled = false;
  Changed();
  // Enabled again however the update ends, a thrown failure included.
  struct EnableAgain {
    // The guard is destroyed after Refresh has returned, so the handler calls made inside Refresh
    // still see the command disabled and the last call sees it enabled.
    CAdditionalReportController& controller;
    ~EnableAgain() {
      controller.m_updateEnabled = true;
      controller.Changed();
    }
  } enableAgain{*this};
  if (WriteRows()) Refresh();
}

void CAdditionalReportController::SetManualUpdate(bool manual) {
  m_manual = manual;
  Changed();
}

CAdditionalReportController::Light CAdditionalReportController::GetLight() const {
  if (!m_manual) return Light::None;
  return m_document.IsModified() ? Light::Red : Light::Green;
}

QString CAdditionalReportController::CaptionFormat(const AdditionalReportDefinition& definition) {
  return definition.name + QStringLiteral(": %1");
}

QString CAdditionalReportController::GetCaption() const {
  return CTARQView::FormatCaption(CaptionFormat(m_definition), CTARQView::BuildCaptionName(m_document));
}

void CAdditionalReportController::SetPrinterLandscape(bool landscape) {
  if (m_printerLandscape == landscape) return;
  m_printerLandscape = landscape;
  // The direction affects only the pages, so the rows already held are laid out again without a
  // write or a read.
  LayOut();
  Changed();
}

bool CAdditionalReportController::WriteRows() {
  CBaseFoodInterface* item = m_document.GetBaseFood();
  return item && m_service.update(*item, m_definition.dataType, m_headerSize);
}

void CAdditionalReportController::Refresh() {
  const CBaseFoodInterface* item = m_document.GetBaseFood();
  // Reading into a local keeps m_rows and the pages intact when the read fails halfway.
  importexport::AdditionalReportRows rows;
  QString errorText;
  if (!item || !m_service.read(*item, m_definition.dataType, rows, errorText)) {
    if (!errorText.isEmpty()) platform::ShowMessage(errorText, platform::PromptIcon::Error);
    Changed();
    return;
  }
  m_rows = std::move(rows);
  LayOut();
  Changed();
}

void CAdditionalReportController::LayOut() {
  // Preferences and time are fetched for each layout, so changed header or footer settings show up
  // at the next one.
  const ReportPageSetup setup = ReportPageSetup::FromPreferences(util::Preferences(), m_headerSize, m_service.now());
  m_layout = LayOutAdditionalReport(m_definition, m_rows, setup, m_printerLandscape);
}

void CAdditionalReportController::Changed() const {
  if (m_changed) m_changed();
}

}  // namespace reportoutput
