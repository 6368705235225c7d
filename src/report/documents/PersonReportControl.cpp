#include "report/documents/PersonReportControl.h"

#include <QKeyEvent>

#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/PersonWindowController.h"
#include "report/framework/ReportContextMenus.h"

namespace reportdocuments {

CPersonReportControl::CPersonReportControl(CFoodlistDocumentReportHandler* handler, int sectionId, QWidget* parent)
    : CFoodlistDocumentReportControl(handler, parent), m_sectionId(sectionId) {
  // Only diet rows are dragged and dropped as items.
  if (sectionId != kDietSection) {
    setDragEnabled(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
  }
}

CPersonReportControl::~CPersonReportControl() = default;

int CPersonReportControl::GetContextMenuId() const {
  switch (m_sectionId) {
    case kDietSection:
      return reportframework::kMenuPersonDiet;
    case kExercisesSection:
      return reportframework::kMenuPersonExercises;
    case kClinicalSection:
      return reportframework::kMenuPersonClinical;
    default:
      return 0;
  }
}

void CPersonReportControl::keyPressEvent(QKeyEvent* event) {
  if (m_sectionId == kDietSection) return CFoodlistDocumentReportControl::keyPressEvent(event);
  auto* view = dynamic_cast<CPersonReportView*>(GetView());
  switch (event->key()) {
    case Qt::Key_Delete:
      if (view) view->RunWindowCommand(PersonWindowController::kCommandDeleteItem);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (view) view->RunWindowCommand(PersonWindowController::kCommandModifyItem);
      return;
    default:
      // The diet log's keys (Insert, the searches, F2, F9, F12) mean nothing here.
      CReportControl::keyPressEvent(event);
  }
}

}  // namespace reportdocuments
