#pragma once
// The frame of an ingredient window: the editor form in a pane at the top that fills the window
// (no caption, not closed, hidden, floated or moved), over the report view, which shows
// nothing itself. The form and the report view are linked as the pane is made.
//
//   auto* frame = new CIngredientReportChildFrame;
//   area.addSubWindow(frame);
//   frame->SetReportView(new CIngredientReportView);  // its document set
//   frame->show();
#include "report/framework/ReportChildFrame.h"

namespace reportdocuments {

class CIngredientReportFormView;
class CIngredientReportView;

class CIngredientReportChildFrame : public CReportChildFrame {
  Q_OBJECT
 public:
  // The pane options: not closed, hidden or floated, no caption, not moved.
  static constexpr int kFormPaneOptions = 47;

  explicit CIngredientReportChildFrame(QWidget* parent = nullptr);
  ~CIngredientReportChildFrame() override;

  // The report view once the form is attached; null before.
  CReportControlView* GetReportView() const override;
  CIngredientReportView* GetIngredientView() const { return m_reportView; }
  CIngredientReportFormView* GetFormView() const { return m_form; }
  QDockWidget* GetFormPane() const { return m_pane; }

  void CreatePanes() override;
  // The form pane gets the form, linked both ways with the report view; false when there is no
  // report view. Another pane: nothing to do.
  bool AttachPane(QDockWidget* pane) override;
  int GetNormalPaneOptions(QDockWidget*) override { return kFormPaneOptions; }

 private:
  QDockWidget* m_pane = nullptr;
  CIngredientReportView* m_reportView = nullptr;
  CIngredientReportFormView* m_form = nullptr;
};

}  // namespace reportdocuments
