#pragma once
// The grid model as a Qt item model, for CReportControl's tree view: one index per row and
// column, the record's item captions as display and edit text, colours, fonts, check boxes and
// alignment as their roles. It follows the grid model's changes (IReportModelObserver): a
// Populate, a column change or RemoveAllRecords resets it. Sorting is the grid model's
// (ReportModel::Populate), never a proxy's.
#include <QAbstractItemModel>

#include "report/framework/ReportModel.h"

namespace reportframework {

class ReportItemModel : public QAbstractItemModel, private IReportModelObserver {
  Q_OBJECT
 public:
  enum Role {
    // The cell's alignment code (int, ReportAlignment.h).
    AlignmentCodeRole = Qt::UserRole + 1,
    // The item's data (qint64, ReportRecordItem::GetItemData).
    ItemDataRole,
  };

  explicit ReportItemModel(ReportModel& model, QObject* parent = nullptr);
  ~ReportItemModel() override;

  ReportModel& Model() const { return m_model; }
  // The record of an index's row; null for an invalid index.
  ReportRecord* RecordOf(const QModelIndex& index) const;
  // The item of an index; null when the record has none for the column.
  ReportRecordItem* ItemOf(const QModelIndex& index) const;
  // The index of a record's row in a column; invalid while the record is no row.
  QModelIndex IndexOf(const ReportRecord* record, int column = 0) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Sorts by the one column (when it is sortable) and populates.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  void ReportModelAboutToReset() override;
  void ReportModelReset() override;
  void ReportItemsChanged() override;
  const ReportRecord& ParentRecord(const QModelIndex& parent) const;

  ReportModel& m_model;
};

}  // namespace reportframework
