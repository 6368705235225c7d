#pragma once
// The main window of a label document: the label's products on one page. It takes part in
// document reports through its handler, which gives no sections: only the page prints.
#include "report/framework/IDocumentReportView.h"
#include "report/labelview/LabelReportHandler.h"
#include "report/labelview/LabelViewBase.h"

class CLabelReportView : public CLabelViewBase, public IDocumentReportView {
  Q_OBJECT
 public:
  static constexpr int kLabelReportSection = 111;

  explicit CLabelReportView(QWidget* parent = nullptr);
  ~CLabelReportView() override;

  CLabelViewBaseReportHandler* GetPageHandler() override { return &m_handler; }
  CLabelReportHandler& GetReportHandler() { return m_handler; }
  int GetPageMode() const override { return LabelPageModeLabel; }

  // ILabelDisplayObj: the view's document and its label (null without one).
  CBaseFoodDocument* GetDisplayDocument() override;
  CLabelInterface* GetLabelData() override;

  // IPrintReportView: the label report, printed by the page alone.
  int GetObjectType() override { return CLabelReportHandler::kLabelReportKind; }
  int GetSectionId() override { return kLabelReportSection; }
  void OnBeginPrinting(reportframework::ReportPrintInfo&) override {}
  void OnPrint(reportframework::ReportPrintInfo& info) override { PrintLabelPage(info); }
  // IPrintReportView and IDocumentReportView: its own handler, on the view's document.
  IDocumentReportHandler* GetDocumentReportHandler() override;

 private:
  CLabelReportHandler m_handler;
};
