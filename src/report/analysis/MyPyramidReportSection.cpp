/*
 * Puts the MyPlate comparison into a printed or exported report, leaving the figures and the
 * drawing to the handler it owns and the grid to the base class. Prepare has to come first: it
 * stores the document and attaches the grid to the handler, on which the later calls rely.
 * Printing goes from heading to grid to advice, with the area's top moving down on the way. The
 * recipe and person classes differ only in section id, report kind and handler.
 */
#include "report/analysis/MyPyramidReportSection.h"

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/TARQReportPaintManager.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/TARQView.h"

using reportframework::ReportPrintInfo;

namespace {

constexpr int kRecipeReportKind = 2;
constexpr int kPersonReportKind = 3;

}  // namespace

const QString CMyPyramidReportSection::kTitle = QStringLiteral("MyPlate");

CMyPyramidReportSection::CMyPyramidReportSection(CDocumentReportHandler* owner, int id, int objectType,
                                                 std::unique_ptr<CMyPyramidReportHandler> handler)
    : CReportControlSection(owner, id, kTitle, 0, 1, 1), m_objectType(objectType), m_handler(std::move(handler)) {}

// Members are destroyed after this body and the base class after them, so the handler's cells are
// still alive while the grid lets go of its records.
CMyPyramidReportSection::~CMyPyramidReportSection() {
  // The grid's bar cells belong to the handler's columns: the records that point at them go
  // first.
  if (reportframework::IReportGrid* grid = GetReportControl()) grid->GetModel().RemoveAllRecords();
}

bool CMyPyramidReportSection::IsSelected(int) {
  return util::Preferences().GetSelectedReportSections(m_objectType).Contains(GetId());
}

void CMyPyramidReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  m_document = document;
  m_handler->AttachReportControl(GetReportControl(), document);
  SetupReportControl();
  CReportControlSection::Prepare(document, pageWidth);
}

void CMyPyramidReportSection::GetExportText(QString& text, int flag) {
  // The flag is taken as a character code: 9, for example, separates the fields with tabs.
  text = m_handler->ExportText(QChar(static_cast<char16_t>(flag)));
}

void CMyPyramidReportSection::SetupReportControl() {
  CReportControlSection::SetupReportControl();
  if (reportframework::IReportGrid* grid = GetReportControl()) grid->GetPaintManager().SetGridLines(true, false);
}

void CMyPyramidReportSection::BuildColumns() {
  if (GetReportControl()) m_handler->BuildColumns(*GetReportControl());
}

void CMyPyramidReportSection::FillRows() {
  if (GetReportControl()) m_handler->FillRows(*GetReportControl());
}

QString CMyPyramidReportSection::GetHeadingTitle() const {
  CDocumentReportHandler* owner = GetHandler();
  // Each step may come up null. Without an owner, a view or a CTARQView window the caption stays
  // empty and is built from the document that Prepare stored.
  IPrintReportView* view = owner ? owner->GetView() : nullptr;
  const auto* window = view ? dynamic_cast<const CTARQView*>(view->GetView()) : nullptr;
  QString caption = window ? window->GetCaption() : QString();
  if (caption.isEmpty() && m_document) caption = CTARQView::BuildCaptionName(*m_document);
  return m_handler->GetTitle(caption);
}

int CMyPyramidReportSection::PrintRows(ReportPrintInfo& info, int, QRect& rect, bool& done) {
  if (info.painter) m_handler->DrawHeader(*info.painter, GetHeadingTitle(), rect.left(), rect.top());
  // The top moves down even without a painter, so a pass that draws nothing uses up the same
  // height. With the top at 100, the heading starts at 100 and the grid at 275.
  rect.setTop(rect.top() + CMyPyramidReportHandler::kHeadingHeight);
  const int result = CReportControlSection::PrintRows(info, rect.top(), rect, done);
  if (info.painter) m_handler->DrawAdvice(*info.painter, rect.left(), rect.top());
  return result;
}

int CMyPyramidReportSection::PrintOnPage(ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) {
  const int result = CReportControlSection::PrintOnPage(info, pageTop, rect, done);
  // Leaves the area no height for a following section, and done is then set whatever the base
  // reported.
  rect.setTop(rect.bottom());
  done = true;
  return result;
}

CRecipeMyPyramidReportSection::CRecipeMyPyramidReportSection(CDocumentReportHandler* owner)
    : CMyPyramidReportSection(owner, CRecipeMyPyramidReportHandler::kSectionId, kRecipeReportKind,
                              std::make_unique<CRecipeMyPyramidReportHandler>()) {}

CPersonMyPyramidReportSection::CPersonMyPyramidReportSection(CDocumentReportHandler* owner)
    : CMyPyramidReportSection(owner, CPersonMyPyramidReportHandler::kSectionId, kPersonReportKind,
                              std::make_unique<CPersonMyPyramidReportHandler>()) {}
