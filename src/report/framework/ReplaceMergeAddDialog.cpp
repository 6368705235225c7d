/*
 * Shows a question with four buttons and turns the one pressed into a paste choice. Each button
 * ends the dialog with the number of its choice, and AskReplaceMergeAdd runs the dialog modally
 * and casts that number back. The numbers of the enum are thus the dialog's result codes.
 */
#include "report/framework/ReplaceMergeAddDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CReplaceMergeAddDialog::CReplaceMergeAddDialog(const QString& message, QWidget* parent)
    : CTARQDialog(kDialogId, parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  top->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QLabel(message.trimmed(), this);
  text->setObjectName(QStringLiteral("message"));
  text->setWordWrap(true);
  top->addWidget(text, 1);
  layout->addLayout(top);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* text;
    clipboard::PasteConflictChoice result;
  } kButtons[] = {{"&Replace", clipboard::PasteConflictChoice::Replace},
                  {"&Merge", clipboard::PasteConflictChoice::Merge},
                  {"&Add Day", clipboard::PasteConflictChoice::AddDay},
                  {"&Cancel", clipboard::PasteConflictChoice::Cancel}};
  for (const auto& entry : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
    // The click handler keeps a copy of the number, because kButtons is gone once the constructor
    // returns.
    const int result = static_cast<int>(entry.result);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
}

namespace reportframework {

clipboard::PasteConflictChoice ReplaceMergeAddChoices::AskReplaceMergeAdd(const QString& message) {
  CReplaceMergeAddDialog dialog(message, QApplication::activeWindow());
  const int result = dialog.exec();
  // Only the three numbers that ask for an action are cast back. Cancel's own 2 and the 0 that
  // QDialog gives on a rejected dialog both end in the default case.
  switch (result) {
    case static_cast<int>(clipboard::PasteConflictChoice::Replace):
    case static_cast<int>(clipboard::PasteConflictChoice::Merge):
    case static_cast<int>(clipboard::PasteConflictChoice::AddDay):
      return static_cast<clipboard::PasteConflictChoice>(result);
    default:
      return clipboard::PasteConflictChoice::Cancel;  // closed with Escape or the frame
  }
}

}  // namespace reportframework
