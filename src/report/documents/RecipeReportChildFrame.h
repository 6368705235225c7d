#pragma once
// The frame of a recipe window: the form in a fixed pane at the top (no caption; not closed,
// hidden, floated or moved), the recipe's item grid (the report view) in the middle, and the
// Notes pane (fixed as well) and the Function Keys pane docked below. The item commands are the frame's; their states
// follow the window's controller, all off while the view shows a print preview.
//
//   auto* frame = new CRecipeReportChildFrame;
//   frame->SetReportView(new CRecipeReportView);  // its document set
//   frame->show();
#include <QPointer>

#include "report/framework/FoodlistDocumentReportFrame.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/ReportContextMenus.h"

namespace reportdocuments {

class CRecipeReportFormView;
class CRecipeReportView;
struct ItemCommandFacts;

class CRecipeReportChildFrame : public CFoodlistDocumentReportFrame {
  Q_OBJECT
 public:
  // Not closed, hidden or floated, no caption, not moved.
  static constexpr int kFixedPaneOptions = 47;
  static constexpr int kFormPaneHeight = 110;
  static constexpr int kCommandAddItem = CFoodlistDocumentReportHandler::CommandAddItem;
  static constexpr int kCommandModifyItem = CFoodlistDocumentReportHandler::CommandModifyItem;
  static constexpr int kCommandInsertItem = CFoodlistDocumentReportHandler::CommandInsertItem;
  static constexpr int kCommandDeleteItem = CFoodlistDocumentReportHandler::CommandDeleteItem;
  static constexpr int kCommandPreviewItem = CFoodlistDocumentReportHandler::CommandPreviewItem;
  static constexpr int kCommandOpenItem = CFoodlistDocumentReportHandler::CommandOpenItem;
  static constexpr int kCommandDisplayColumns = reportframework::kCommandDisplayColumns;

  explicit CRecipeReportChildFrame(QWidget* parent = nullptr);
  ~CRecipeReportChildFrame() override;

  // The recipe view once the form is attached; until then the frame's own view.
  CReportControlView* GetReportView() const override;
  CRecipeReportView* GetRecipeView() const;
  CRecipeReportFormView* GetFormView() const { return m_form; }
  QDockWidget* GetFormPane() const { return m_formPane; }

  void CreatePanes() override;
  // The form pane gets the form, linked both ways with the report view (false without a recipe
  // view); the other panes are the foodlist frame's.
  bool AttachPane(QDockWidget* pane) override;
  // The form and the notes are fixed; the function keys keep the usual options.
  int GetNormalPaneOptions(QDockWidget* pane) override;

  // What the item commands' states depend on now.
  ItemCommandFacts GetItemCommandFacts() const;

 private:
  void RegisterItemCommands();
  void RunItemCommand(int id);
  // After the commands that change the items: the search field emptied, with the focus.
  void ResetSearchField();

  QDockWidget* m_formPane = nullptr;
  QPointer<CRecipeReportView> m_recipeView;
  CRecipeReportFormView* m_form = nullptr;
};

}  // namespace reportdocuments
