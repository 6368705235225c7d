#pragma once
// The fields one page of the field selection dialog still offers, as a list model over the
// dialog's SelectFieldsModel: the rows live there alone and the page's list view shows them. Each
// row shows the field's text and holds its key under Qt::UserRole.
#include <QAbstractListModel>

class SelectFieldsModel;

class SelectFieldsPageModel : public QAbstractListModel {
  Q_OBJECT
 public:
  SelectFieldsPageModel(const SelectFieldsModel& fields, int pageIndex, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The page's rows changed in the SelectFieldsModel: the views show them anew.
  void Refresh();

 private:
  const SelectFieldsModel& m_fields;
  int m_pageIndex;
};
