#include "report/documents/ClinicalRowsDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "report/documents/PersonClinicalReportHandler.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace reportdocuments {
namespace {

// The name of a grid's drag and drop object.
constexpr char kDragDropName[] = "ClinicalRowsDragDrop";

// Dropped data may come from any program: more than this is no drag of clinical rows.
constexpr qsizetype kMaxRowsBytes = 64 * 1024;

// The grid a drag started in, as a number: the data names its grid by it, never to reach it.
QByteArray GridTag(const ReportModel& grid) { return QByteArray::number(reinterpret_cast<quintptr>(&grid)); }

// The grid's top-level rows that the data names, in the data's order; false when the data is
// not this grid's or names a row the grid no longer shows.
bool DraggedRows(const ReportModel& grid, const QMimeData* data, std::vector<ReportRecord*>& rows) {
  rows.clear();
  if (!HasClinicalRows(data)) return false;
  const QByteArray bytes = data->data(QString::fromLatin1(kClinicalRowsFormat));
  if (bytes.size() > kMaxRowsBytes) return false;
  const QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() < 2 || lines.front() != GridTag(grid)) return false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    bool ok = false;
    const int key = lines[i].toInt(&ok);
    if (!ok) return false;
    ReportRecord* found = nullptr;
    for (int r = 0; r < grid.GetRecordCount() && !found; ++r)
      if (CPersonClinicalReportHandler::GetRowDateKey(*grid.GetRecord(r)) == key) found = grid.GetRecord(r);
    if (!found) return false;
    rows.push_back(found);
  }
  return true;
}

}  // namespace

std::unique_ptr<QMimeData> MakeClinicalRowsMimeData(const ReportModel& grid) {
  QByteArray bytes = GridTag(grid);
  int count = 0;
  for (const ReportRecord* row : grid.GetRows()) {
    if (!row->IsSelected()) continue;
    bytes += '\n' + QByteArray::number(CPersonClinicalReportHandler::GetRowDateKey(*row));
    ++count;
  }
  if (count == 0) return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kClinicalRowsFormat), bytes);
  return data;
}

bool HasClinicalRows(const QMimeData* data) {
  return data && data->hasFormat(QString::fromLatin1(kClinicalRowsFormat));
}

bool IsDropAllowed(const ReportModel& grid, const QMimeData* data) {
  std::vector<ReportRecord*> rows;
  return DraggedRows(grid, data, rows);
}

bool DropClinicalRows(ReportModel& grid, const QMimeData* data, const ReportRecord* target, bool above) {
  std::vector<ReportRecord*> rows;
  if (!DraggedRows(grid, data, rows)) return false;
  return grid.MoveRecords(rows, target, above);
}

void EnableClinicalRowsDragDrop(reportframework::IReportGrid& grid) {
  auto* view = dynamic_cast<CReportControl*>(&grid);
  // Found by name: a look-up by class would take any child object of the grid for it.
  if (!view || view->findChild<QObject*>(QString::fromLatin1(kDragDropName), Qt::FindDirectChildrenOnly)) return;
  view->setAcceptDrops(true);
  view->viewport()->setAcceptDrops(true);
  view->viewport()->installEventFilter(new CClinicalRowsDragDrop(*view));
}

CClinicalRowsDragDrop::CClinicalRowsDragDrop(CReportControl& grid) : QObject(&grid), m_grid(grid) {
  setObjectName(QString::fromLatin1(kDragDropName));
}

bool CClinicalRowsDragDrop::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton;
      m_pressAt = mouse->position().toPoint();
      return false;  // the grid selects the row
    }
    case QEvent::MouseButtonRelease:
      m_pressed = false;
      return false;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!m_pressed || !(mouse->buttons() & Qt::LeftButton) ||
          (mouse->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return false;
      m_pressed = false;
      StartDrag();
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (IsDropAllowed(m_grid.GetModel(), drag->mimeData())) {
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::DragLeave:
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QPoint at = drop->position().toPoint();
      const QModelIndex index = m_grid.indexAt(at);
      const ReportRecord* target = m_grid.GetItemModel().RecordOf(index);
      // A drop on the upper half of a row goes before it, on the lower half after it; one
      // below the rows after the last.
      bool above = index.isValid() && at.y() < m_grid.visualRect(index).center().y();
      if (!index.isValid() && !m_grid.GetModel().GetRows().empty()) target = m_grid.GetModel().GetRows().back();
      if (target && DropClinicalRows(m_grid.GetModel(), drop->mimeData(), target, above)) {
        m_grid.Populate();
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
      } else {
        drop->ignore();
      }
      return true;
    }
    default:
      return false;
  }
}

void CClinicalRowsDragDrop::StartDrag() {
  std::unique_ptr<QMimeData> data = MakeClinicalRowsMimeData(m_grid.GetModel());
  if (!data) return;
  auto* drag = new QDrag(&m_grid);
  drag->setMimeData(data.release());
  drag->exec(Qt::MoveAction);
}

}  // namespace reportdocuments
