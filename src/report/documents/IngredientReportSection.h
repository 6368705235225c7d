#pragma once
// The base of the ingredient report's sections (ids 71 to 79, 73 and 74 sharing one): a grid
// section whose grid an embedded handler fills and whose plain text an embedded
// CExportIngredientReport writes. What tells the sections apart beyond their handler and their
// text is data: the layout table below (title, print values, whether the column header shows).
//
// Every section fills the page's width with its columns; only "Nutrients" shows its column
// header, prints it on every page and repeats its first column on every block of columns.
#include <QString>

#include "platform/LogFont.h"
#include "platform/MetricsCanvas.h"
#include "report/framework/ReportControlSection.h"
#include "report/output/ExportIngredientReport.h"

class CDocumentReportHandler;

namespace reportdocuments {

// One row of the ingredient sections' table.
struct IngredientSectionLayout {
  int id;
  const char* title;
  int repeatedColumns;
  int drawHeaders;
  int drawFrame;
  bool headerShown;
};

// The row of the id (74 has 73's); null for an id that is no ingredient section.
const IngredientSectionLayout* FindIngredientSectionLayout(int id);

class CIngredientReportSection : public CReportControlSection {
 public:
  // The id must have a row in the table.
  CIngredientReportSection(CDocumentReportHandler* owner, int id);
  ~CIngredientReportSection() override;

  // The section's plain text, the separator between a label and its value where the section
  // has both.
  virtual QString ExportText(QChar separator) = 0;
  const IngredientSectionLayout& GetLayout() const { return m_layout; }

  // The base look, the columns sized to the grid's width and the header shown as the table says.
  void SetupReportControl() override;
  // The embedded handler builds the columns and fills the rows of the section's grid.
  void BuildColumns() override;
  void FillRows() override;
  void GetExportText(QString& text, int flag) override { text = ExportText(QChar(flag)); }

 protected:
  CExportIngredientReport& Exporter() { return m_exporter; }
  // Whether the user chose the section of the id among the ingredient sections.
  static bool IsChosen(int id);
  // A paragraph handler's lines wrapped at the page's width: measured in screen pixels of the
  // report font, which prints 100 / 96 as large in the page's units.
  template <class ParagraphHandler>
  static void BuildParagraph(ParagraphHandler& handler, int pageWidth) {
    platform::MetricsCanvas canvas(platform::kDesktopLogPixelsY);
    handler.BuildText(canvas, pageWidth * platform::kDesktopLogPixelsY / 100);
  }

 private:
  const IngredientSectionLayout& m_layout;
  CExportIngredientReport m_exporter;
};

}  // namespace reportdocuments
