#pragma once
// The report view of a recipe window: on screen the recipe's items (section 32's grid, edited
// through the foodlist handler); for printing, preview, PDF and the plain text the recipe
// sections the user chose in the preferences, in the chosen order. Every update of the document
// recalculates the recipe, refreshes the form's texts, the notes and the sections, and opens or
// closes the Notes and Function Keys panes as the preferences say.
#include <QPointer>

#include "report/documents/RecipeReportHandler.h"
#include "report/framework/FoodlistDocumentReportView.h"

namespace reportdocuments {

class CRecipeReportChildFrame;
class CRecipeReportFormView;

class CRecipeReportView : public CFoodlistDocumentReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Recipe: %1";
  // The report preferences' page of the chosen sections.
  static constexpr int kSectionsPage = 2;

  // Empty services take the application's.
  explicit CRecipeReportView(reportframework::FoodlistEditServices services = {}, QWidget* parent = nullptr);
  ~CRecipeReportView() override;

  CRecipeReportHandler& GetHandler() { return m_handler; }
  // The form above the grid (not owned; null until the frame attaches it).
  void SetFormView(CRecipeReportFormView* form);
  CRecipeReportFormView* GetFormView() const;
  CRecipeReportChildFrame* GetRecipeFrame() const;

  CFoodlistDocumentReportHandler* GetFoodlistDocumentReportHandler() override { return &m_handler; }
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  QWidget* GetDocumentReportFormView() override;
  int GetObjectType() override { return 2; }
  QString GetSearchText() override;

  // Section 32 and its grid become the view's grid, then the base's first update.
  void OnInitialUpdate() override;
  // The search field takes the focus.
  void OnFrameActivated() override;
  // The base look, then the item grid's: its header, several rows selected, drags and drops of
  // items.
  void SetupReportControl() override;
  // Without a chosen recipe section: the message, the report preferences' sections page, and
  // no preview.
  void ShowPrintPreview() override;
  // The Notes pane follows ShowNotes, the Function Keys pane ShowFunctionKeysLegend.
  void ApplyPanePreferences();
  // Runs a command of the window (the view's, else the frame's) when it is enabled; whether it
  // ran.
  bool RunWindowCommand(int id);
  // The class's own name: it names the view's placement and grid layout.
  QString GetPlacementSection() const override { return QStringLiteral("CRecipeReportView"); }

 protected:
  // The base update, the recipe recalculated, the form's texts, the notes, the sections, then
  // the panes.
  void OnUpdate(int hint) override;

 private:
  CRecipeReportHandler m_handler;
  QPointer<CRecipeReportFormView> m_form;
};

}  // namespace reportdocuments
