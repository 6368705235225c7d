/*
 * Answers null to a request for a section or a grid, whatever the id, so callers must test the
 * result.
 */
#include "report/labelview/LabelReportHandler.h"

#include "report/framework/IReportGrid.h"
#include "report/framework/ReportSection.h"

CLabelReportHandler::CLabelReportHandler() = default;
CLabelReportHandler::~CLabelReportHandler() = default;

std::unique_ptr<CReportSection> CLabelReportHandler::CreateSection(int) { return nullptr; }

std::unique_ptr<reportframework::IReportGrid> CLabelReportHandler::CreateReportControl(int) { return nullptr; }
