#include "shell/InformationDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Prompt.h"

namespace {
constexpr int kInformationDialog = 363;
constexpr int kBanner = 364;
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
}
