#pragma once
// The contents of a settings document's delimited file (the import source or the export
// destination) as a table: one column per selected field, captioned with the field's heading,
// and one row per file row, each value exactly as it stands in the file (qualifiers kept). The
// file is read with the import run's reader, so what the grid shows is what an import would
// take; the reader's fatal messages go to the document's error log.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "util/LongVector.h"

class CVardolinDoc;

class FileFieldsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Rebuilds the columns from the document's fields and reads its file into the rows; a file
  // that cannot be read leaves the rows read before the failure (none when it cannot be
  // opened).
  void Load(CVardolinDoc& document);
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The key of the notes field: a row whose notes text has its first '*' as second character
  // is a comment row of the file and is not shown.
  static constexpr int kNotesField = 12000;

 private:
  CLongVector m_fields;
  QStringList m_captions;
  std::vector<QStringList> m_rows;
};
