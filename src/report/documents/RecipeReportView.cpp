/*
 * Connects a recipe document, its item grid and the form above it. OnInitialUpdate has the handler
 * create section 32, takes that section's grid as the view's own and then lets the base view and
 * the form start up. Later changes arrive in OnUpdate, which recalculates the recipe before the
 * form, the notes and the sections are refreshed from it. The form and the frame are optional
 * throughout, so the code that uses them tests for null.
 */
#include "report/documents/RecipeReportView.h"

#include <QDockWidget>
#include <QHeaderView>

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportControl.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportSectionList.h"
#include "settings/Preferences.h"
#include "util/LongVector.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/WindowState.h"

namespace reportdocuments {

// The handler gets this view while it is still being constructed; m_handler is a member, so it
// lives exactly as long as the view.
CRecipeReportView::CRecipeReportView(reportframework::FoodlistEditServices services, QWidget* parent)
    : CFoodlistDocumentReportView(1, parent), m_handler(this, std::move(services)) {
  SetCaptionFormat(QString::fromLatin1(kCaptionFormat));
  // F1 in the window: the recipe window's page.
  Commands().On(windowbase::kCommandHelp, [] { windowbase::OpenHelpTopic(CRecipeReportFormView::kFormId); });
}

// The grid is section 32's: the handler (a member) deletes it with its sections, before the
// widget base would delete it as a child.
CRecipeReportView::~CRecipeReportView() = default;

// Null while the view has no frame or sits in a frame of another class.
CRecipeReportChildFrame* CRecipeReportView::GetRecipeFrame() const {
  return dynamic_cast<CRecipeReportChildFrame*>(GetReportFrame());
}

// Called by the frame when it attaches the form. The form belongs to its pane, so the view does
// not delete it.
void CRecipeReportView::SetFormView(CRecipeReportFormView* form) { m_form = form; }

CRecipeReportFormView* CRecipeReportView::GetFormView() const { return m_form.data(); }

QWidget* CRecipeReportView::GetDocumentReportFormView() { return m_form.data(); }

QString CRecipeReportView::GetSearchText() { return m_form ? m_form->GetSearchText() : QString(); }

void CRecipeReportView::OnInitialUpdate() {
  CTARQDocument* document = GetViewDocument();
  // Must come first: it creates section 32, which FindSection then looks up.
  m_handler.AttachView(document);
  CReportSectionList& sections = m_handler.GetReportSectionList();
  auto* section = dynamic_cast<CReportControlSection*>(sections.FindSection(CRecipeReportHandler::kFoodlistSection));
  auto* grid = section ? dynamic_cast<CRecipeReportControl*>(section->GetReportControl()) : nullptr;
  // The grid is made the view's report control before the base class's initial update runs, so
  // that update already finds it. If the section or a grid of the recipe class is missing, the
  // view goes on without this step.
  if (grid) {
    grid->SetView(this);
    if (CReportControlHandler* own = section->GetReportControlHandler()) own->AttachReportControl(grid, document);
    SetReportControl(grid);
  }
  sections.SetView(this);
  sections.SetRefreshingId(CRecipeReportHandler::kFoodlistSection);
  // Taken here rather than in the constructor, because window() gives the top-level window only
  // once the view has been placed in it.
  m_handler.SetDialogParent(window());
  CFoodlistDocumentReportView::OnInitialUpdate();
  if (m_form) m_form->OnInitialUpdate();
}

void CRecipeReportView::OnFrameActivated() {
  CFoodlistDocumentReportView::OnFrameActivated();
  if (m_form) m_form->FocusSearchField();
}

// The base setup runs first, so the settings below have the last word for the recipe grid.
void CRecipeReportView::SetupReportControl() {
  CFoodlistDocumentReportView::SetupReportControl();
  CReportControl* grid = GetReportControl();
  if (!grid) return;
  // Otherwise Qt would widen the last column to fill the grid, whatever width it was given.
  grid->header()->setStretchLastSection(false);
  grid->GetModel().SetHeaderVisible(true);
  grid->header()->show();
  grid->SetSelectionEnabled(true);
  grid->SetMultipleSelection(true);
  grid->setDragEnabled(true);
  grid->setAcceptDrops(true);
  // The item names stay in view while the grid scrolls sideways.
  SetFreezeColumnsCount(1);
}

// The order matters: the form's header texts are read from the recipe, so refreshing them ahead of
// Recalculate would show the old figures. The grid sections follow through the handler for the
// same reason.
void CRecipeReportView::OnUpdate(int hint) {
  CFoodlistDocumentReportView::OnUpdate(hint);
  auto* document = dynamic_cast<CBaseFoodDocument*>(GetViewDocument());
  if (document && document->GetBaseFood()) document->GetBaseFood()->Recalculate();
  if (m_form) m_form->RefreshHeader();
  if (CRecipeReportChildFrame* frame = GetRecipeFrame())
    if (CFoodlistDocumentNotesFormView* notes = frame->GetNotesView()) notes->RefreshNotes();
  m_handler.Refresh(hint);
  ApplyPanePreferences();
}

void CRecipeReportView::ApplyPanePreferences() {
  if (CRecipeReportChildFrame* frame = GetRecipeFrame())
    ApplyDocumentPanePreferences(*frame, RecipeWindowController::kNotesPaneHeight,
                                 RecipeWindowController::kFKeysPaneHeight);
}

void CRecipeReportView::ShowPrintPreview() {
  // A true result means there is no section to preview: the preferences open at the sections page
  // instead, and no preview is started, even if sections are chosen there.
  if (RefusePreviewWithoutSections()) {
    windowbase::WindowState().ShowReportPreferences(kSectionsPage);
    return;
  }
  CFoodlistDocumentReportView::ShowPrintPreview();
}

// The frame may be null here and is passed on untested.
bool CRecipeReportView::RunWindowCommand(int id) { return RunDocumentWindowCommand(*this, GetRecipeFrame(), id); }

}  // namespace reportdocuments
