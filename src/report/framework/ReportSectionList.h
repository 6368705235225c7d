#pragma once
// The ordered sections of one report. A run (print, preview or export) is
//   BuildSections (or BuildSectionsForView) -> PrintPage once per page -> EndPrint
// or ExportText for the plain text. Sections are made the first time their id is asked for
// (through the document report handler's section factory), get a grid, and live as long as
// the list.
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "report/framework/ReportPrintInfo.h"
#include "util/LongVector.h"

class CReportSection;
class IDocumentReportHandler;
class IPrintReportView;

class CReportSectionList {
 public:
  // PrintPage's answers besides a section's next row.
  static constexpr int kPageEnds = -1;
  static constexpr int kEndOfDocument = -2;

  // The texts the list shows.
  static const QString kNoSectionsToExportText;
  static const QString kMyPlateNeedsProfileText;
  static const QString kAllocateFailedText;

  CReportSectionList();
  CReportSectionList(const CReportSectionList&) = delete;
  CReportSectionList& operator=(const CReportSectionList&) = delete;
  virtual ~CReportSectionList();

  // The section of the id, made by the handler's section factory when absent, with its grid.
  // Null when there is none or its grid could not be had (shown).
  virtual CReportSection* GetOrCreateSection(int id, IDocumentReportHandler* handler);
  // Builds the sections the view chose for its report kind on its printable rectangle (out);
  // answers the chosen ids.
  virtual CLongVector BuildSectionsForView(reportframework::ReportPrintInfo& info, IPrintReportView& view, QRect& rect);
  // Lets go of a grid the section does not own (a view's), so deleting the section leaves it.
  virtual void DetachViewControl(CReportSection* section);
  // Deletes every section (view grids let go first), keeping the chosen ids.
  void DeleteSections();

  // The section of the id (74 finds 73, whose section holds the cost rows); null when absent.
  CReportSection* FindSection(int id) const;
  int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
  CReportSection* GetSectionAt(int index) const;

  void ClearChosenIds() { m_chosenIds.Clear(); }
  void AddChosenId(int id) { m_chosenIds.Add(id); }
  int GetChosenIdCount() const { return m_chosenIds.GetCount(); }
  int GetChosenIdAt(int index) const { return m_chosenIds.GetAt(index); }
  bool IsChosen(int id) const { return m_chosenIds.Contains(id); }
  const CLongVector& GetChosenIds() const { return m_chosenIds; }

  void SetRefreshingId(int id) { m_refreshingId = id; }
  int GetRefreshingId() const { return m_refreshingId; }
  void SetView(IPrintReportView* view) { m_view = view; }
  IPrintReportView* GetView() const { return m_view; }

  // Makes and prepares the sections of the ids in order for a run (37 brings 38 after it) and
  // refreshes each with its columns rebuilt.
  void BuildSections(reportframework::ReportPrintInfo* info, IDocumentReportHandler* handler, const QRect& rect,
                     const CLongVector& ids);
  // Refreshes the grid sections in creation order: every one for mode 0; for mode 1 sections 5
  // and 32, for 2 section 6, for 4 section 7. From section 14 or 49 on, the refresh rebuilds
  // the columns.
  void RefreshSections(int mode);
  // Fills the current page with the chosen sections: a section's next row when the page is
  // full, kPageEnds when a section that must open a page meets a used one, kEndOfDocument
  // after the last page (learned while recounting) or without chosen ids; in find mode
  // (foundId) 3 when the page belongs to the section written there.
  int PrintPage(reportframework::ReportPrintInfo& info, QRect& rect, bool recount, bool printAll,
                int* foundId = nullptr);
  // After a run: printing off for the diet section's grid, then each section's EndPrint.
  void EndPrint(reportframework::ReportPrintInfo* info);
  // The chosen sections' plain texts in order (74 after 73 adds nothing: they are one
  // section); the no-sections message (shown) when none.
  QString ExportText(reportframework::ReportPrintInfo* info, IDocumentReportHandler* handler, const QRect& rect,
                     const CLongVector& ids, int flag);
  // Prepares the pie chart section of the view's kind (52 recipe, 17 person) again, keeping
  // its pages.
  void PreparePieChartSection(IPrintReportView& view);
  // The report font on every grid section's grid.
  void ApplyReportFontToSections();

 private:
  IPrintReportView* m_view = nullptr;
  std::vector<std::unique_ptr<CReportSection>> m_sections;
  CLongVector m_chosenIds;
  int m_refreshingId = 0;
};
