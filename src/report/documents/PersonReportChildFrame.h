#pragma once
// The frame of a person window: the form in a fixed pane at the top (no caption; not closed,
// hidden, floated or moved), the current tab's grid (the report view) in the middle, and the
// Notes and Function Keys panes docked below. The row commands are the frame's; they run the
// view's operation of the current tab, and their states follow the window's controller, all
// off while the view shows a print preview.
//
//   auto* frame = new CPersonReportChildFrame;
//   frame->SetReportView(new CPersonReportView);  // its document set
//   frame->show();
#include <QPointer>

#include "report/documents/PersonWindowController.h"
#include "report/framework/FoodlistDocumentReportFrame.h"

namespace reportdocuments {

class CPersonReportFormView;
class CPersonReportView;

class CPersonReportChildFrame : public CFoodlistDocumentReportFrame {
  Q_OBJECT
 public:
  // Not closed, hidden or floated, no caption, not moved.
  static constexpr int kFixedPaneOptions = 47;
  static constexpr int kCommandAddItem = PersonWindowController::kCommandAddItem;
  static constexpr int kCommandModifyItem = PersonWindowController::kCommandModifyItem;
  static constexpr int kCommandInsertItem = PersonWindowController::kCommandInsertItem;
  static constexpr int kCommandDeleteItem = PersonWindowController::kCommandDeleteItem;
  static constexpr int kCommandPreviewItem = PersonWindowController::kCommandPreviewItem;
  static constexpr int kCommandOpenItem = PersonWindowController::kCommandOpenItem;
  static constexpr int kCommandAddDay = PersonWindowController::kCommandAddDay;
  static constexpr int kCommandDisplayColumns = PersonWindowController::kCommandDisplayColumns;

  explicit CPersonReportChildFrame(QWidget* parent = nullptr);
  ~CPersonReportChildFrame() override;

  // The person view once the form is attached; until then the frame's own view.
  CReportControlView* GetReportView() const override;
  CPersonReportView* GetPersonView() const;
  CPersonReportFormView* GetFormView() const { return m_form; }
  QDockWidget* GetFormPane() const { return m_formPane; }

  void CreatePanes() override;
  // The form pane gets the form, linked both ways with the report view (false without a person
  // view); the other panes are the foodlist frame's.
  bool AttachPane(QDockWidget* pane) override;
  // The form is fixed; the notes and the function keys keep the usual options.
  int GetNormalPaneOptions(QDockWidget* pane) override;

 private:
  void RegisterRowCommands();
  void RunRowCommand(int id);
  // After the commands that change the rows: the search field emptied, with the focus.
  void ResetSearchField();

  QDockWidget* m_formPane = nullptr;
  QPointer<CPersonReportView> m_personView;
  CPersonReportFormView* m_form = nullptr;
};

}  // namespace reportdocuments
