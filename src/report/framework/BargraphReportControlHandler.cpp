#include "report/framework/BargraphReportControlHandler.h"

#include "report/framework/IReportGrid.h"
#include "report/framework/TARQReportPaintManager.h"

void CBargraphReportControlHandler::AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) {
  CReportControlHandler::AttachReportControl(grid, document);
  SetDocument(document);
}

void CBargraphReportControlHandler::InstallPaintManager(reportframework::IReportGrid& grid, CTARQDocument*) {
  if (m_barPaintManagerInstalled) return;
  if (std::unique_ptr<CTARQReportPaintManager> paint = CreateBarPaintManager()) {
    paint->SetColumnStyle(CTARQReportPaintManager::kColumnStyleOffice2007);
    paint->SetFixedRowHeight(false);
    grid.SetPaintManager(std::move(paint));
    grid.ApplyPaintSettings();
  }
  m_barPaintManagerInstalled = 1;
}

std::unique_ptr<CTARQReportPaintManager> CBargraphReportControlHandler::CreateBarPaintManager() {
  auto paint = std::make_unique<CTARQReportPaintManager>();
  paint->SetCellDrawer(this);
  return paint;
}
