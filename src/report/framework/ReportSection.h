#pragma once
// One section of a printed, previewed or exported report: its id, its title, and the page
// bookkeeping that lets it start on a page, run over several pages and share pages with the
// sections around it. The section list (CReportSectionList) prepares and prints the sections
// of a run in order through PrintPart.
//
// Page state: not started (first page 0) -> started on a page (BeginOnPage) -> ended (last
// page set). Prepare returns a section to not started before every run. A section with flag 2
// starts only at the top of a page.
#include <QRect>
#include <QString>

#include "report/framework/ReportPrintInfo.h"

class CReportControlHandler;
class CTARQDocument;

class CReportSection {
 public:
  // Flag bits.
  static constexpr int kGridSection = 1;
  static constexpr int kStartsPage = 2;

  // What PrintPart answers.
  enum PrintPartCode {
    kNeverStarted = 0,  // ended without ever starting: nothing of it printed
    kPageDone = 1,      // the page is full or not yet reached: stop filling this page
    kNextSection = 2,   // nothing more here on this page: go on with the next section
    kFoundPage = 3,     // (find mode) the current page belongs to this section
  };

  // Ids 21 and 56 (the MyPlate sections) always get flag 2.
  CReportSection(int id, const QString& title, int flags);
  CReportSection(const CReportSection&) = delete;
  CReportSection& operator=(const CReportSection&) = delete;
  virtual ~CReportSection() = default;

  int GetId() const { return m_id; }
  int GetFlags() const { return m_flags; }
  void SetFlags(int flags) { m_flags = flags; }
  bool IsGridSection() const { return (m_flags & kGridSection) != 0; }
  unsigned GetFirstPage() const { return m_firstPage; }
  void SetFirstPage(unsigned page) { m_firstPage = page; }
  unsigned GetLastPage() const { return m_lastPage; }
  void SetLastPage(unsigned page) { m_lastPage = page; }
  int GetStartFlag() const { return m_startFlag; }
  void ClearStartFlag() { m_startFlag = 0; }
  int GetCanStart() const { return m_canStart; }
  void SetCanStart(int canStart) { m_canStart = canStart; }

  // The grid handler whose grid this section shows; null here.
  virtual CReportControlHandler* GetReportControlHandler() { return nullptr; }
  // Whether the section is among the user's selected sections of its report kind; false here.
  virtual bool IsSelected(int) { return false; }
  virtual bool HasData() { return true; }
  // Rebuilds the content.
  virtual void Refresh(int) {}
  // Before every print, preview or export: back to not started.
  virtual void Prepare(CTARQDocument* document, int pageWidth);
  // After a print job.
  virtual void EndPrint(reportframework::ReportPrintInfo*) {}
  // The section as plain text; empty here.
  virtual void GetExportText(QString& text, int flag);
  // Whether the section may start on the current page below the rectangle's top.
  virtual bool CanStartOnPage(reportframework::ReportPrintInfo& info, const QRect& rect, int& result);
  // Prints the section's part of the current page, moves the rectangle's top below it, sets
  // done when the section ended on this page; the answer goes to the caller's result.
  virtual int PrintOnPage(reportframework::ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) = 0;
  // The section starts on the current page.
  virtual void BeginOnPage(reportframework::ReportPrintInfo& info, const QRect& rect, int& result);
  virtual void GetTitle(QString& title) { title = m_title; }

  // Prints what belongs on the current page (see PrintPartCode). With foundId, only tells
  // whether the page belongs to this section, writing the id then.
  int PrintPart(reportframework::ReportPrintInfo& info, QRect& rect, bool recount, int pageTop, int& result,
                int* foundId = nullptr);

 private:
  int m_canStart = 1;
  unsigned m_firstPage = 0;
  unsigned m_lastPage = 0;
  int m_startFlag = 1;
  int m_id;
  int m_flags;
  QString m_title;
};
