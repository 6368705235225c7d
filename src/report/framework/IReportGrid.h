#pragma once
// A grid as the report handlers, sections and section lists see it: the grid model, its paint
// manager and the grid's own populate. The grid widget (CReportControl) is one; ReportGrid is
// the headless one that sections print and export from without a window.
#include <memory>

#include "report/framework/ReportModel.h"

class CTARQReportPaintManager;

namespace reportframework {

class IReportGrid {
 public:
  virtual ~IReportGrid() = default;

  virtual ReportModel& GetModel() = 0;
  virtual CTARQReportPaintManager& GetPaintManager() = 0;
  // The grid owns the paint manager from then on; a null one keeps the current.
  virtual void SetPaintManager(std::unique_ptr<CTARQReportPaintManager> paint) = 0;
  // Takes the paint manager's fonts and row height after its settings changed.
  virtual void ApplyPaintSettings() = 0;
  // Sorts the records and makes them the rows shown.
  virtual void Populate() = 0;

  // Whether expanding all rows opens the children of record rows too, not only of group rows.
  bool GetExpandRecordRows() const { return m_expandRecordRows; }
  void SetExpandRecordRows(bool on) { m_expandRecordRows = on; }

 private:
  bool m_expandRecordRows = false;
};

}  // namespace reportframework
