#pragma once
// What the grid sections of the document reports (ingredient, recipe and person) share. Such a
// section shows what one embedded grid handler builds into the section's grid, and is described
// by a row of its report's section table (SectionSpec): its id and title, the three values its
// printer gets (leading columns repeated on every column block, a header row on each block, a
// frame around the grid) and its grid look.
//
// The look (GridLook): the fitted looks give the columns that size themselves (the text column
// of a paragraph, the name column of a nutrient list) what the fixed ones leave of the printed
// page's width; the header shown or hidden is that of a grid window (on paper the headers follow
// drawHeaders).
//
// A section prepared for a build knows the page width; a text section lays its paragraph out
// at the width its one text column gets on that page (GetParagraphWidth, measured on a
// ParagraphCanvas), so that the printed cells break no line a second time.
//
//   class CRecipeNotesReportSection : public CHandlerGridSection<CNotesReportHandler> { ... };
//   // the owner, the report kind, the table row, then the handler's own arguments
//   CRecipeNotesReportSection(owner) : CHandlerGridSection(owner, 2, spec, owner) {}
#include <QString>
#include <memory>
#include <utility>

#include "platform/MetricsCanvas.h"
#include "report/framework/ReportControlSection.h"

class CReportControlHandler;

namespace reportframework {
class IReportGrid;
class ReportModel;
}  // namespace reportframework

namespace reportdocuments {

// How a grid section looks: the base look only, or columns fitted to the page width with the
// column header hidden or shown, or the header shown alone.
enum class GridLook { Base, FitHeaderHidden, FitHeaderShown, HeaderShown };

// One row of a report's section table.
struct SectionSpec {
  int id;
  const char* title;
  int leadingColumns;
  int drawHeaders;
  int drawFrame;
  GridLook look;
};

// The message of an id that makes no section.
inline constexpr const char* kSectionFailedText = "Failed to add report section because memory allocation failed.";

// What a report's section factory makes of the id through make (null for an id it has no
// section for). A section that is not made (no section for the id, or no memory for it) is
// null, and the message above is shown: the section list skips the id.
std::unique_ptr<CReportSection> CreateSectionOrRefuse(std::unique_ptr<CReportSection> (*make)(CDocumentReportHandler*,
                                                                                               int),
                                                      CDocumentReportHandler* owner, int id);

// Whether the user chose the section among the selected sections of the report kind (1
// ingredient, 2 recipe, 3 person).
bool IsSectionChosen(int reportKind, int id);

// The width in grid pixels (96 to the inch) of a grid printed across a page of the width in
// print units (100 to the inch), inside its frame.
int PrintedGridWidth(int pageWidth);
// The auto-sized visible columns share what the fixed visible ones leave of the width, in
// proportion to their widths; nothing without an auto-sized column or room for it.
void FitColumnsToWidth(reportframework::ReportModel& model, int width);
// The base look of a report section's grid, then the header of a grid window as the look says.
void ApplyGridLook(reportframework::IReportGrid& grid, GridLook look);

// The canvas on which a section's paragraph is measured: the grid measures its text at 96
// pixels to the inch on every device, and a canvas measures fonts at their logical size,
// whatever device it stands for.
class ParagraphCanvas : public platform::MetricsCanvas {
 public:
  ParagraphCanvas() : MetricsCanvas(kScreenPixelsPerInch) {}
};

}  // namespace reportdocuments

class CDocumentGridSection : public CReportControlSection {
 public:
  CDocumentGridSection(CDocumentReportHandler* owner, int reportKind, const reportdocuments::SectionSpec& spec);
  ~CDocumentGridSection() override;

  // The embedded handler that builds the grid.
  virtual CReportControlHandler& GetGridHandler() = 0;
  CReportControlHandler* GetReportControlHandler() override { return &GetGridHandler(); }

  // The section's id is among the chosen sections of its report kind.
  bool IsSelected(int) override;
  // Remembers the document and the page width, then the base.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  void SetupReportControl() override;
  // The handler's columns, fitted to the page as the look says.
  void BuildColumns() override;
  void FillRows() override;

  int GetReportKind() const { return m_reportKind; }
  reportdocuments::GridLook GetLook() const { return m_look; }
  // The page width of the last build; 0 before one.
  int GetPageWidth() const { return m_pageWidth; }
  CTARQDocument* GetPreparedDocument() const { return m_document; }

 protected:
  // Whether the user chose the id in the section's report kind.
  bool IsChosen(int id) const { return reportdocuments::IsSectionChosen(m_reportKind, id); }
  // The width at which a paragraph of the section's one text column is laid out, on a
  // ParagraphCanvas.
  int GetParagraphWidth() const;

 private:
  int m_reportKind;
  reportdocuments::GridLook m_look;
  int m_pageWidth = 0;
  CTARQDocument* m_document = nullptr;
};

// A grid section that embeds its handler, made with the arguments given after the table row.
template <class Handler>
class CHandlerGridSection : public CDocumentGridSection {
 public:
  template <class... Args>
  CHandlerGridSection(CDocumentReportHandler* owner, int reportKind, const reportdocuments::SectionSpec& spec,
                      Args&&... args)
      : CDocumentGridSection(owner, reportKind, spec), m_handler(std::forward<Args>(args)...) {}

  Handler& GetHandler() { return m_handler; }
  CReportControlHandler& GetGridHandler() override { return m_handler; }

 private:
  Handler m_handler;
};

// A grid section whose handler lays a paragraph out (BuildText(canvas, width)) again at every
// build, at the printed width of its text column.
template <class Handler>
class CParagraphGridSection : public CHandlerGridSection<Handler> {
 public:
  using CHandlerGridSection<Handler>::CHandlerGridSection;

  void Prepare(CTARQDocument* document, int pageWidth) override {
    CHandlerGridSection<Handler>::Prepare(document, pageWidth);
    reportdocuments::ParagraphCanvas canvas;
    this->GetHandler().BuildText(canvas, this->GetParagraphWidth());
  }
};
