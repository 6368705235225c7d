#include "shell/InformationDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Prompt.h"

namespace {
constexpr int kInformationDialog = 363;
constexpr int kBanner = 364;
// Room left for the window's border on each side.
constexpr int kFrameAllowance = 8;
}  // namespace

CInformationDialog::CInformationDialog(CTARQApp& app, QWidget* parent)
    : CTARQDialog(kInformationDialog, kBanner, parent), m_app(app) {
  setWindowTitle(QStringLiteral("Information"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("This screen contains user information, database information and system information."), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto group = [this, layout](const QString& title, const QStringList& labels) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    for (const QString& label : labels) {
      auto* field = new QLabel(box);
      field->setTextInteractionFlags(Qt::TextSelectableByMouse);
      if (label.isEmpty())
        form->addRow(field);
      else
        form->addRow(label, field);
      m_fields << field;
    }
    layout->addWidget(box);
  };
  group(QStringLiteral("Program:"), {QStringLiteral("Program Version:")});
  group(QStringLiteral("Database:"),
        {QStringLiteral("Name:"), QStringLiteral("Server Name:"), QStringLiteral("Structure Version:"),
         QStringLiteral("Content Version:"), QStringLiteral("Content Date:")});
  group(QStringLiteral("System:"), {QStringLiteral("Operating System:"), QString(), QString()});
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void CInformationDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  QString failure;
  m_info = ProgramInformation::Gather(m_app, failure);
  if (!failure.isEmpty()) platform::ShowMessage(failure, platform::PromptIcon::Error);
  const QString texts[] = {m_info.programVersion,   m_info.databaseName,   m_info.serverName,
                           m_info.structureVersion, m_info.contentVersion, m_info.contentDate,
                           m_info.operatingSystem,  m_info.totalMemory,    m_info.availableMemory};
  for (int i = 0; i < m_fields.size(); ++i) m_fields[i]->setText(texts[i]);
  // Each value on one line where the screen is wide enough for that, else wrapped (at the
  // slashes of a path too) to the screen's width; as high as the wrapped values need, within
  // the screen. The dialog is then placed over its parent, inside the screen.
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  const QSize room = shownOn->availableGeometry().size() -
                     QSize(2 * kFrameAllowance, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * kFrameAllowance);
  const auto layOut = [this](bool wrap) {
    for (QLabel* field : m_fields) field->setWordWrap(wrap);
    // The groups take in their values first: the dialog asks them for their sizes.
    for (QGroupBox* box : findChildren<QGroupBox*>()) box->layout()->activate();
    layout()->activate();
  };
  layOut(false);
  const int oneLine = sizeHint().width();
  layOut(true);
  const int width = qBound(minimumSizeHint().width(), oneLine, room.width());
  resize(width, qBound(minimumSizeHint().height(), heightForWidth(width), room.height()));
}
