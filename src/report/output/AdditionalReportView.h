#pragma once
// The window of an additional report: its pages in a scrolling preview over a bar with "Manual
// Update", the status light and "Update". Everything it decides is its controller's
// (AdditionalReportController.h); the window shows the controller's pages and states and prints
// them: on a printer through the print dialog, or to a PDF file.
#include <QWidget>

#include "report/output/AdditionalReportController.h"
#include "windowbase/TARQView.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace reportoutput {

class CAdditionalReportView : public QWidget, public CTARQView {
  Q_OBJECT
 public:
  // The view attaches itself to the document and leaves it when it goes.
  CAdditionalReportView(const AdditionalReportDefinition& definition, CBaseFoodDocument& document,
                        AdditionalReportDataService service = AdditionalReportDataService(),
                        QWidget* parent = nullptr);
  ~CAdditionalReportView() override;

  // The first update; false when the report's rows could not be written (no window then).
  bool Initialize();
  CAdditionalReportController& Controller() { return m_controller; }

  // The print dialog, then every page on the chosen printer.
  bool Print();
  bool PrintTo(QPrinter& printer);
  // The pages as a PDF file chosen through the file-choice service.
  bool PrintToPdf();

  // CTARQView: a report window's text export is empty; a change of the document refreshes it.
  QString GetExportText(QChar) override { return QString(); }
  void RefreshView(int hint) override;
  CBaseFoodInterface* GetExportAnalysisItem() override;
  // Initialize wrote the rows already: the frame's placement alone.
  void OnInitialUpdate() override { RestoreWindowPlacement(); }

  QCheckBox* ManualUpdateBox() const { return m_manual; }
  QPushButton* UpdateButton() const { return m_update; }
  QLabel* Light() const { return m_light; }
  QWidget* Pages() const { return m_pages; }

 private:
  void ShowState();

  CAdditionalReportController m_controller;
  QScrollArea* m_scroll;
  QWidget* m_pages;
  QCheckBox* m_manual;
  QLabel* m_light;
  QPushButton* m_update;
};

}  // namespace reportoutput
