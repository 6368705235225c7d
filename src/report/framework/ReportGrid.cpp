/*
 * Starts with a default paint manager and ignores a null replacement, so GetPaintManager can
 * dereference m_paint without a check.
 */
#include "report/framework/ReportGrid.h"

namespace reportframework {

ReportGrid::ReportGrid() : m_paint(std::make_unique<CTARQReportPaintManager>()) {}

ReportGrid::~ReportGrid() = default;

void ReportGrid::SetPaintManager(std::unique_ptr<CTARQReportPaintManager> paint) {
  if (!paint) return;
  m_paint = std::move(paint);
  ++m_paintChanges;
}

void ReportGrid::Populate() { m_model.Populate(); }

}  // namespace reportframework
