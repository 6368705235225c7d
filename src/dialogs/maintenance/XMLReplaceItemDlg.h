#pragma once
// CXMLReplaceItemDlg: asked once per matching item when an import asks each time. It shows the
// database item and the file's item, each with its modify date, and closes with the id of the
// button pressed: 6 Yes, 7 No, 8 Yes to all, 9 No to all, 2 Cancel (also when closed).
#include <QDialog>

class QLabel;

class CXMLReplaceItemDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CXMLReplaceItemDlg(QWidget* parent = nullptr);

  void SetDatabaseItemText(const QString& text);
  void SetImportedItemText(const QString& text);

 public Q_SLOTS:
  void reject() override { done(2); }

 private:
  QLabel* m_databaseItem;
  QLabel* m_importedItem;
};
