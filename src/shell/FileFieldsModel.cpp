/*
 * Reads a document's delimited file into memory and serves it to views as a flat, read-only table.
 * Load takes the selected fields, builds one caption for each, then turns the rows of each item
 * read into string lists in field order. The other methods answer from those stored captions and
 * rows, so the file isn't touched again until the next Load.
 */
#include "shell/FileFieldsModel.h"

#include "importexport/FieldLists.h"
#include "importexport/ImportItem.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"

void FileFieldsModel::Clear() {
  beginResetModel();
  m_fields = CLongVector();
  m_captions.clear();
  m_rows.clear();
  endResetModel();
}

void FileFieldsModel::Load(CVardolinDoc& document) {
  // Views drop their indexes over the reset, so columns and rows can change together. It ends even
  // if the file doesn't open, leaving captions without rows.
  beginResetModel();
  m_fields = document.GetSelectedFields();
  m_captions.clear();
  for (int i = 0; i < m_fields.GetCount(); ++i) m_captions << GetFieldHeading(m_fields.GetAt(i));
  m_rows.clear();

  CVardolinFile file(document.GetSeparatorCharacter(), document.GetQualifierCharacter());
  // Showing the file writes nothing into the run's error log.
  CErrorLog quiet(nullptr);
  if (file.OpenImportFile(document.ResolvePath(document.GetImportExportFile()), m_fields,
                          document.GetFirstRowHeadings() != 0, quiet)) {
    ImportItem item;
    while (file.GetNextItem(item)) {
      for (int r = 0; r < item.GetRowCount(); ++r) {
        QString notes;
        // Notes of "x*y" have the star at index 1 and are skipped; "*y" (0) and "xy*" (2) are
        // shown.
        if (item.GetFieldText(r, kNotesField, notes) && notes.indexOf(QLatin1Char('*')) == 1) continue;
        QStringList values;
        for (int i = 0; i < m_fields.GetCount(); ++i) {
          QString text;
          item.GetFieldText(r, m_fields.GetAt(i), text);
          // A value is added even if GetFieldText fails, so each row is as long as the captions
          // and data() can index it by column.
          values << text;
        }
        m_rows.push_back(values);
      }
    }
  }
  endResetModel();
}

int FileFieldsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FileFieldsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant FileFieldsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
  const QString& value = m_rows[static_cast<size_t>(index.row())].at(index.column());
  // An empty first value would leave the row without anything to click on.
  if (index.column() == 0 && value.isEmpty()) return QStringLiteral("    ");
  return value;
}

QVariant FileFieldsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
    return {};
  return m_captions.at(section);
}

Qt::ItemFlags FileFieldsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
