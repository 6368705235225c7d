/*
 * Lays out the two item texts and a row of five buttons, and ends with the pressed button's id as
 * the result of exec. The texts start empty, so the caller sets both before running the dialog.
 * The buttons call done directly and do not pass through accept or reject.
 */
#include "dialogs/maintenance/XMLReplaceItemDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowbase/InitialFocus.h"
#include "xml/ImportPrompts.h"

CXMLReplaceItemDlg::CXMLReplaceItemDlg(QWidget* parent) : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("Replace Database Item"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("There is an item in the database with the same name as the item being "
                                "imported.")));
  layout->addWidget(new QLabel(QStringLiteral("Would you like to replace the item in the database:")));
  m_databaseItem = new QLabel;
  m_databaseItem->setObjectName(QStringLiteral("1480"));
  layout->addWidget(m_databaseItem);
  layout->addWidget(new QLabel(QStringLiteral("with this item in the import file:")));
  m_importedItem = new QLabel;
  m_importedItem->setObjectName(QStringLiteral("1481"));
  layout->addWidget(m_importedItem);
  auto* row = new QHBoxLayout;
  // The table gives the order from left to right. Each id serves as object name and as result:
  // "Yes to all" is named "8" and makes exec return 8, so the ids must stay the answer values that
  // the caller switches on.
  const struct {
    int id;
    const char* text;
  } buttons[] = {{ReplaceYes, "Yes"},
                 {ReplaceYesToAll, "Yes to all"},
                 {ReplaceNo, "No"},
                 {ReplaceNoToAll, "No to all"},
                 {ReplaceCancel, "Cancel"}};
  for (const auto& button : buttons) {
    auto* push = new QPushButton(QString::fromLatin1(button.text));
    push->setObjectName(QString::number(button.id));
    // No button is the default: Enter must not replace an item by accident.
    push->setAutoDefault(false);
    // The handler keeps its own copy of the id, because the table is local and is gone by the time
    // a button is clicked.
    const int id = button.id;
    connect(push, &QPushButton::clicked, this, [this, id] { done(id); });
    row->addWidget(push);
  }
  layout->addLayout(row);
}

void CXMLReplaceItemDlg::SetDatabaseItemText(const QString& text) { m_databaseItem->setText(text); }

void CXMLReplaceItemDlg::SetImportedItemText(const QString& text) { m_importedItem->setText(text); }
