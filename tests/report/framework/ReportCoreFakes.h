#pragma once
// Fakes for the report handlers, sections and section lists: a grid printer that lays rows out
// on pages of a few lines and records what each page holds, grid sections with a number of
// rows, and a document report handler whose section factory makes them.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ITreeViewReportsReportControlHandler.h"
#include "report/framework/ITreeViewReportsReportControlSection.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportGrid.h"

namespace reportcoretest {

using reportframework::IReportGrid;
using reportframework::ReportPrintInfo;

// What the fake printers printed, page by page: "p1 Title", "p1 33:0-2" (rows 0 to 2).
struct PrintLog {
  QStringList lines;
  QString Joined() const { return lines.join(QLatin1Char('|')); }
};

// One line per title, one for the header, one per row; a page is the rectangle's height.
class FakeGridPrinter : public reportframework::IReportGridPrinter {
 public:
  FakeGridPrinter(int sectionId, PrintLog* log) : m_id(sectionId), m_log(log) {}

  void SetUp(IReportGrid& grid, int, double, int, int, unsigned firstPage) override {
    m_rows = grid.GetModel().GetRecordCount();
    m_next = 0;
    m_startPage = m_rows > 0 ? static_cast<int>(firstPage) : -1;
  }
  bool FitsOnPage(IReportGrid&, const ReportPrintInfo&, const QRect& rect, const QString&, int minRows) override {
    return rect.height() >= 2 + minRows;
  }
  void DrawTitle(ReportPrintInfo& info, QRect& rect, const QString& title) override {
    if (m_log) m_log->lines << QStringLiteral("p%1 %2").arg(info.currentPage).arg(title);
    rect.setTop(rect.top() + 1);
  }
  int PrintRows(ReportPrintInfo& info, int, QRect& rect, bool& done) override {
    const int room = rect.height() - 1;  // the header
    const int count = std::max(0, std::min(room, m_rows - m_next));
    if (m_log && count > 0)
      m_log->lines
          << QStringLiteral("p%1 %2:%3-%4").arg(info.currentPage).arg(m_id).arg(m_next).arg(m_next + count - 1);
    m_next += count;
    rect.setTop(rect.top() + 1 + count);
    done = m_next >= m_rows;
    return m_next;
  }
  int GetStartPage() const override { return m_startPage; }

 private:
  int m_id;
  PrintLog* m_log;
  int m_rows = 0;
  int m_next = 0;
  int m_startPage = -1;
};

// The grid handler of one section.
class FakeSectionHandler : public CReportControlHandler {
 public:
  void BuildColumns(IReportGrid&) override {}
  void FillRows(IReportGrid&) override {}
};

// A grid section of one column and a number of rows, with a grid handler of its own; records
// its refreshes.
class FakeGridSection : public CReportControlSection {
 public:
  FakeGridSection(CDocumentReportHandler* handler, int id, int rows, PrintLog* log)
      : CReportControlSection(handler, id, QStringLiteral("Section %1").arg(id), 1, 1, 1), m_rowCount(rows) {
    SetPrinter(std::make_unique<FakeGridPrinter>(id, log));
  }
  void BuildColumns() override {
    auto& model = GetReportControl()->GetModel();
    model.ClearColumns();
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 100));
  }
  void FillRows() override {
    auto& model = GetReportControl()->GetModel();
    model.RemoveAllRecords();
    for (int i = 0; i < m_rowCount; ++i) model.AddRecord()->AddItem(QStringLiteral("row %1").arg(i));
  }
  bool IsSelected(int) override { return true; }
  CReportControlHandler* GetReportControlHandler() override { return &sectionHandler; }
  void Refresh(int flags) override {
    refreshes.push_back(flags);
    CReportControlSection::Refresh(flags);
  }
  void GetExportText(QString& text, int) override { text = QStringLiteral("[%1]").arg(GetId()); }

  std::vector<int> refreshes;
  FakeSectionHandler sectionHandler;
  int m_rowCount;
};

// A spreadsheet-like section: its rows come only from the analysis window's grid it copies,
// found through its source at each refresh.
class FakeCopySection : public FakeGridSection,
                        public ITreeViewReportsReportControlSection,
                        public ITreeViewReportsReportControlHandler {
 public:
  FakeCopySection(CDocumentReportHandler* handler, int id, PrintLog* log) : FakeGridSection(handler, id, 0, log) {}
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return this; }
  void SetSourceReportControl(SourceReportControl found) override {
    ++sourceCalls;
    source = std::move(found);
  }
  void FillRows() override {
    IReportGrid* grid = source ? source() : nullptr;
    m_rowCount = grid ? grid->GetModel().GetRecordCount() : 0;
    FakeGridSection::FillRows();
  }
  int sourceCalls = 0;
  SourceReportControl source;
};

class FakeDocumentAdaptor : public CReportDocumentHandler {};

// A document report handler whose sections have the rows given per id (3 when not given);
// ids 13, 15, 47, 48, 50 make copying sections. No grid for ids in noGrid.
class FakeDocumentReportHandler : public CDocumentReportHandler {
 public:
  explicit FakeDocumentReportHandler(PrintLog* log = nullptr, IPrintReportView* view = nullptr)
      : CDocumentReportHandler(view), m_log(log) {}

  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    ++sectionsMade;
    if (id == 13 || id == 15 || id == 47 || id == 48 || id == 50)
      return std::make_unique<FakeCopySection>(this, id, m_log);
    const auto rows = this->rows.find(id);
    return std::make_unique<FakeGridSection>(this, id, rows == this->rows.end() ? 3 : rows->second, m_log);
  }
  std::unique_ptr<IReportGrid> CreateReportControl(int id) override {
    if (noGrid.count(id)) return nullptr;
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }

  FakeDocumentAdaptor adaptor;
  std::map<int, int> rows;
  std::map<int, bool> noGrid;
  int sectionsMade = 0;

 private:
  PrintLog* m_log;
};

// A page of the given lines.
inline QRect PageRect(int lines) { return QRect(0, 0, 100, lines); }

}  // namespace reportcoretest
