#pragma once
// A document report view over sections of a few rows each, every one opening its own page, for
// the print, preview and frame tests; and an application whose INI file and per-user data
// folder are the test's own.
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportGrid.h"
#include "support/WindowStateOverride.h"

namespace reportviewtest {

// The grid handler of one section.
class RowsHandler : public CReportControlHandler {
 public:
  void BuildColumns(reportframework::IReportGrid&) override {}
  void FillRows(reportframework::IReportGrid&) override {}
};

// A section of two columns and some rows, "Section <id>" as its title.
class RowsSection : public CReportControlSection {
 public:
  RowsSection(CDocumentReportHandler* handler, int id, int rows)
      : CReportControlSection(handler, id, QStringLiteral("Section %1").arg(id), 0, 1, 1), m_rows(rows) {
    SetFlags(GetFlags() | kStartsPage);
  }
  void BuildColumns() override {
    auto& model = GetReportControl()->GetModel();
    model.ClearColumns();
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 150));
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(1, QStringLiteral("Amount"), 80));
  }
  void FillRows() override {
    auto& model = GetReportControl()->GetModel();
    model.RemoveAllRecords();
    for (int i = 0; i < m_rows; ++i) {
      reportframework::ReportRecord* record = model.AddRecord();
      record->AddItem(QStringLiteral("s%1row%2").arg(GetId()).arg(i));
      record->AddItem(QString::number(i));
    }
  }
  bool IsSelected(int) override { return true; }
  CReportControlHandler* GetReportControlHandler() override { return &handler; }

  RowsHandler handler;
  int m_rows;
};

class FixtureAdaptor : public CReportDocumentHandler {};

class FixtureHandler : public CDocumentReportHandler {
 public:
  explicit FixtureHandler(IPrintReportView* view) : CDocumentReportHandler(view) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int id) override { return std::make_unique<RowsSection>(this, id, 3); }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }
  FixtureAdaptor adaptor;
};

// A recipe's report view (kind 2) over the fixture handler.
class FixtureReportView : public CDocumentReportControlView {
 public:
  explicit FixtureReportView(int kind = 2) : m_kind(kind), m_handler(this) {}
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  int GetObjectType() override { return m_kind; }
  FixtureHandler& Handler() { return m_handler; }

 private:
  int m_kind;
  FixtureHandler m_handler;
};

// The program's INI file and the per-user data folder in folders of the test's own.
struct AppFolders {
  AppFolders() : m_oldData(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ini = QDir(folder.path()).filePath(QStringLiteral("VardolinSQL.ini"));
    app.GetPreferences()->SetIniFile(ini);
  }
  ~AppFolders() { qputenv("XDG_DATA_HOME", m_oldData); }
  QTemporaryDir folder;
  QTemporaryDir data;
  QString ini;
  CVardolinApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};

 private:
  QByteArray m_oldData;
};

}  // namespace reportviewtest
