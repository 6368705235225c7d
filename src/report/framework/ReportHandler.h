#pragma once
// The base of every report handler: the view that prints the report, the print range, and the
// section list (an embedded one, or a specialised one the handler was given and owns).
#include <memory>

#include "report/framework/IReportHandler.h"
#include "report/framework/ReportPrintRange.h"
#include "report/framework/ReportSectionList.h"

class CReportSection;
class IPrintReportView;

class CReportHandler : public IReportHandler {
 public:
  CReportHandler();
  CReportHandler(const CReportHandler&) = delete;
  CReportHandler& operator=(const CReportHandler&) = delete;
  ~CReportHandler() override;

  // A new section of the id from the print view's document report handler; null without a
  // print view or such a handler.
  virtual std::unique_ptr<CReportSection> CreateSection(int id);

  void SetPrintView(IPrintReportView* view) { m_printView = view; }
  IPrintReportView* GetPrintView() const { return m_printView; }
  CReportPrintRange& GetPrintRange() { return m_printRange; }
  // The specialised list when one was set, else the embedded one.
  CReportSectionList& GetReportSectionList() { return m_ownSectionList ? *m_ownSectionList : m_sectionList; }
  // Takes the list; a list set before is deleted.
  void SetReportSectionList(std::unique_ptr<CReportSectionList> list);
  // Deletes the sections of both lists. A handler whose section grids call back into it runs
  // this in its own destructor, while it is still whole.
  void DeleteSections();

 private:
  IPrintReportView* m_printView = nullptr;
  CReportPrintRange m_printRange;
  // Declared before the specialised list, so that list goes first.
  CReportSectionList m_sectionList;
  std::unique_ptr<CReportSectionList> m_ownSectionList;
};
