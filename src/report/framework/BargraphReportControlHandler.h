#pragma once
// The base of the analysis handlers whose grid draws bars (bar graph, calories and fats, single
// nutrient, MyPlate): the grid gets a paint manager that asks this handler to draw bar headers
// and bar cells, and the document goes to the concrete handler when the grid is attached.
#include <memory>

#include "report/framework/IBarGraphReportHandler.h"
#include "report/framework/ReportControlHandler.h"

class CBargraphReportControlHandler : public CReportControlHandler, public IBarGraphReportHandler {
 public:
  // The base attach, then SetDocument.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Once per handler: the bar paint manager (column style 4, rows of variable height). When
  // none can be made the grid keeps its paint manager.
  void InstallPaintManager(reportframework::IReportGrid& grid, CTARQDocument* document) override;

  // The concrete handler takes its data from the document; 0 for success, else an error code.
  virtual int SetDocument(CTARQDocument* document) = 0;
  // A paint manager that calls back this handler to draw bars.
  virtual std::unique_ptr<CTARQReportPaintManager> CreateBarPaintManager();

  bool IsBarPaintManagerInstalled() const { return m_barPaintManagerInstalled != 0; }

 private:
  int m_barPaintManagerInstalled = 0;
};
