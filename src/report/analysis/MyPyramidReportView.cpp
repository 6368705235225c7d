/*
 * Shows the MyPlate grid in a window between a heading pane and an advice pane. OnUpdate drives
 * the display: it has the handler calculate, refills the grid and asks the panes to repaint, and
 * they draw from that same handler. The frame creates the docks, then AttachPane gives each its
 * form and registers it with the view, so that later updates reach it.
 */
#include "report/analysis/MyPyramidReportView.h"

#include <QDockWidget>
#include <QPainter>

#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "report/framework/ReportControl.h"

namespace {

// A recipe without a compare-to profile: its MyPlate comparison cannot be computed.
bool IsRecipeWithoutProfile(CTARQDocument* document) {
  // A document that is not a recipe's gives false and updates as usual; a recipe document holding
  // no recipe counts as one without a profile.
  auto* recipeDoc = dynamic_cast<CRecipeDoc*>(document);
  if (!recipeDoc) return false;
  int kind = 0;
  return !recipeDoc->GetRecipe() || !recipeDoc->GetRecipe()->GetCompareKind(kind);
}

}  // namespace

CMyPyramidReportView::CMyPyramidReportView(QWidget* parent)
    : CAnalysisReportView(QString::fromLatin1(kCaptionFormat), parent) {}

CMyPyramidReportView::~CMyPyramidReportView() = default;

QString CMyPyramidReportView::GetHeadingTitle() { return GetMyPlateHandler().GetTitle(GetCaption()); }

void CMyPyramidReportView::AddPane(QWidget* pane) { m_panes.append(pane); }

void CMyPyramidReportView::SetupReportControl() {
  CAnalysisReportView::SetupReportControl();
  if (CReportControl* grid = GetReportControl()) grid->GetPaintManager().SetGridLines(true, false);
}

void CMyPyramidReportView::OnUpdate(int hint) {
  if (IsRecipeWithoutProfile(GetViewDocument())) return;
  CMyPyramidReportHandler& handler = GetMyPlateHandler();
  // Calculating comes first because the grid and the panes show only what the handler holds.
  handler.Calculate();
  SetupReportControl();
  CAnalysisReportView::OnUpdate(hint);
  if (CReportControl* grid = GetReportControl()) handler.Populate(grid, hint);
  // The guarded pointers turn null when Qt destroys a pane along with its dock, so panes that are
  // gone are skipped.
  for (const QPointer<QWidget>& pane : m_panes)
    if (pane) pane->update();
}

// ---- The panes -----------------------------------------------------------------------------------

CMyPyramidReportFormView::CMyPyramidReportFormView(CMyPyramidReportView& view, Block block, QWidget* parent)
    : QWidget(parent), m_view(&view), m_block(block) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setFixedHeight(CMyPyramidReportHandler::kHeadingHeight);
}

void CMyPyramidReportFormView::paintEvent(QPaintEvent*) {
  // The pane does not own the view and may outlive it; it then paints only its white background.
  if (!m_view) return;
  QPainter painter(this);
  CMyPyramidReportHandler& handler = m_view->GetMyPlateHandler();
  if (m_block == Block::Heading)
    handler.DrawHeader(painter, m_view->GetHeadingTitle(), 10, 0);
  else
    handler.DrawAdvice(painter, 10, 0);
}

// ---- The frame -----------------------------------------------------------------------------------

void CMyPyramidReportChildFrame::CreatePanes() {
  m_heading = AddPane(QString(), Qt::TopDockWidgetArea);
  m_advice = AddPane(QString(), Qt::BottomDockWidgetArea);
  for (QDockWidget* pane : {m_heading.data(), m_advice.data()})
    if (pane) HidePaneCaption(*pane);
}

bool CMyPyramidReportChildFrame::AttachPane(QDockWidget* pane) {
  auto* view = dynamic_cast<CMyPyramidReportView*>(GetReportView());
  // Any other dock is accepted too, but gets no form here.
  if (!view || (pane != m_heading && pane != m_advice)) return true;
  const auto block =
      pane == m_heading ? CMyPyramidReportFormView::Block::Heading : CMyPyramidReportFormView::Block::Advice;
  // The dock is the form's parent and deletes it; the view keeps only a guarded pointer.
  auto* form = new CMyPyramidReportFormView(*view, block, pane);
  pane->setWidget(form);
  view->AddPane(form);
  return true;
}
