#pragma once
// "Print List": a grid dialog's list printed as a job of its own through the print dialog of the
// printing windows (without sections; Selection offered when rows are selected), with a cancel
// box while the pages go out. Print to file, or no printer, writes a PDF.
#include <QString>

class QWidget;

namespace reportframework {

class IReportGrid;

// Prints the grid (no repeated columns, scale 1, column headers and frame, from page 1) with the
// title on every page. False when the user cancelled or the job could not run.
bool PrintGridList(QWidget* parent, IReportGrid& grid, const QString& title);

}  // namespace reportframework
