#pragma once
// A grid without a window: a grid model with its paint manager. The sections of a document
// report fill, print and export one each, whether or not a view shows the report.
#include <memory>

#include "report/framework/IReportGrid.h"
#include "report/framework/TARQReportPaintManager.h"

namespace reportframework {

class ReportGrid : public IReportGrid {
 public:
  ReportGrid();
  ~ReportGrid() override;
  ReportGrid(const ReportGrid&) = delete;
  ReportGrid& operator=(const ReportGrid&) = delete;

  ReportModel& GetModel() override { return m_model; }
  CTARQReportPaintManager& GetPaintManager() override { return *m_paint; }
  void SetPaintManager(std::unique_ptr<CTARQReportPaintManager> paint) override;
  void ApplyPaintSettings() override {}
  void Populate() override;
  // How many paint managers the grid was given (one per SetPaintManager with an object).
  int GetPaintManagerChanges() const { return m_paintChanges; }

 private:
  ReportModel m_model;
  std::unique_ptr<CTARQReportPaintManager> m_paint;
  int m_paintChanges = 0;
};

}  // namespace reportframework
