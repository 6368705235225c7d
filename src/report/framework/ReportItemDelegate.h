#pragma once
// Draws the cells of a CReportControl through the grid's paint manager (colours, fonts, word
// wrap, check boxes and the bar-drawing hook), so that the screen shows what ReportPainter
// prints, and toggles a check box clicked in an editable cell.
#include <QStyledItemDelegate>

#include "report/framework/ReportItemModel.h"

class CTARQReportPaintManager;

namespace reportframework {

class ReportItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  ReportItemDelegate(ReportItemModel& model, const CTARQReportPaintManager* paint, QObject* parent = nullptr);

  void SetPaintManager(const CTARQReportPaintManager* paint) { m_paint = paint; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  ReportItemModel& m_model;
  const CTARQReportPaintManager* m_paint;
};

}  // namespace reportframework
