/*
 * Turns a PromptRequest into a modal message box and the pressed button into a PromptReply. Show
 * maps the icon and the buttons on the way in, waits in exec, and maps the result on the way out
 * together with the tick of the optional check box. The box lives on the stack for one call, so
 * the box itself carries nothing over to the next prompt.
 */
#include "windowbase/QtPromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/ProductName.h"
#include "windowbase/Help.h"

namespace windowbase {

namespace {
QMessageBox::Icon IconOf(platform::PromptIcon icon) {
  switch (icon) {
    case platform::PromptIcon::Information:
      return QMessageBox::Information;
    case platform::PromptIcon::Warning:
      return QMessageBox::Warning;
    case platform::PromptIcon::Error:
      return QMessageBox::Critical;
    case platform::PromptIcon::Question:
      return QMessageBox::Question;
    case platform::PromptIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(platform::PromptButtons buttons) {
  switch (buttons) {
    case platform::PromptButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case platform::PromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case platform::PromptButtons::YesNoAll:
      // The only set with the two "all" buttons; Show relies on this when it relabels them and
      // picks the default button.
      return QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel;
    case platform::PromptButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

platform::PromptAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return platform::PromptAnswer::Yes;
    case QMessageBox::No:
      return platform::PromptAnswer::No;
    case QMessageBox::YesToAll:
      return platform::PromptAnswer::YesToAll;
    case QMessageBox::NoToAll:
      return platform::PromptAnswer::NoToAll;
    case QMessageBox::Cancel:
      return platform::PromptAnswer::Cancel;
    default:
      // Ok itself and every code without a case of its own answer Ok.
      return platform::PromptAnswer::Ok;
  }
}
}  // namespace

platform::PromptReply QtPromptService::Show(const platform::PromptRequest& request) {
  QMessageBox box(IconOf(request.icon),
                  request.caption.isEmpty() ? QString::fromLatin1(platform::kProductName) : request.caption,
                  platform::ClipLongLines(request.text), ButtonsOf(request.buttons), QApplication::activeWindow());
  // Esc and the close box must give a definite answer: here both mean Cancel, not No.
  if (request.buttons == platform::PromptButtons::YesNoCancel || request.buttons == platform::PromptButtons::YesNoAll)
    box.setEscapeButton(QMessageBox::Cancel);
  // Enter must not replace every item of a run by accident.
  if (request.buttons == platform::PromptButtons::YesNoAll) box.setDefaultButton(QMessageBox::No);
  // button() gives null for a button the box does not have, so the other button sets pass these
  // two lines untouched.
  if (auto* all = box.button(QMessageBox::YesToAll)) all->setText(QObject::tr("Yes to all"));
  if (auto* none = box.button(QMessageBox::NoToAll)) none->setText(QObject::tr("No to all"));
  // Stays null when the prompt does not offer the box; the reply then reports false for it.
  QCheckBox* stop = nullptr;
  if (request.offerStopShowing) {
    stop = new QCheckBox(QObject::tr("Do not show this again"), &box);
    box.setCheckBox(stop);
  }
  if (request.helpId != 0) {
    // Help opens the topic and keeps the box open.
    QPushButton* help = box.addButton(QMessageBox::Help);
    // Cuts the button's link to the message box, which would otherwise end exec on the click and
    // return Help as the answer.
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, &box, [id = request.helpId] { OpenHelpTopic(id); });
  }
  // A short message makes a narrow box, whose title bar would cut the caption: the box is at
  // least as wide as the caption in a bold font with room for the title bar's icon and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A caption 200 pixels wide in a font 15 pixels high asks for 200 + 8 * 15 = 320 pixels.
    const int wanted = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    // QMessageBox works out its size from its layout, so a minimum width set on the box would not
    // last. A spacer without height, in a new row across all columns, widens the layout itself.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  const int button = box.exec();
  return {AnswerOf(button), stop && stop->isChecked()};
}

}  // namespace windowbase
