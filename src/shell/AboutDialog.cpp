#include "shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/SystemInfo.h"

CVDAboutDlg::CVDAboutDlg(QWidget* parent) : CTARQDialog(1708, 364, parent), m_version(new QLabel(this)) {
  setWindowTitle(QStringLiteral("About Vardolin SQL"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Vardolin SQL Edition"), this));
  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel(QStringLiteral("Version"), this));
  version->addWidget(m_version, 1);
  layout->addLayout(version);
  auto group = [this, layout](const QString& title, const QString& text) {
    auto* box = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(box);
    // Each text keeps its one line: a wrapped label is given the height of a narrower box than
    // the one it gets, and its last lines were cut.
    inner->addWidget(new QLabel(text, box));
    layout->addWidget(box);
  };
  group(QStringLiteral("Credits"), QStringLiteral("Built with Qt, SQLite and PostgreSQL."));
  group(QStringLiteral("Notices"),
        QStringLiteral("Nutrient values of the example data come from public-domain food composition tables."));
  group(QStringLiteral("Contact"), QStringLiteral("vardolin.org"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // The box grows with its texts (the version is set as it opens) and never below them.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
}

void CVDAboutDlg::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  m_version->setText(platform::GetFileVersionText(2));
}
