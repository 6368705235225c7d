#include "report/framework/BargraphReportControlHandler.h"

#include "report/framework/IReportGrid.h"
#include "report/framework/TARQReportPaintManager.h"

namespace {
// The grid kit's Office 2007 column style.
constexpr int kColumnStyleOffice2007 = 4;
}  // namespace

void CBargraphReportControlHandler::AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) {
  CReportControlHandler::AttachReportControl(grid, document);
  SetDocument(document);
}

void CBargraphReportControlHandler::InstallPaintManager(reportframework::IReportGrid& grid, CTARQDocument*) {
  if (m_barPaintManagerInstalled) return;
  if (std::unique_ptr<CTARQReportPaintManager> paint = CreateBarPaintManager()) {
    paint->SetColumnStyle(kColumnStyleOffice2007);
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
