#include "windowbase/HelpWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "windowbase/Help.h"

namespace {
// The title a page without one shows.
const char* const kHelpTitle = "Vardolin SQL Help";
}  // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
  setWindowTitle(QString::fromLatin1(kHelpTitle));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  m_back = new QPushButton(tr("&Back"), this);
  m_forward = new QPushButton(tr("&Forward"), this);
  m_contents = new QPushButton(tr("&Contents"), this);
  for (QPushButton* button : {m_back, m_forward, m_contents}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  m_close = new QPushButton(tr("C&lose"), this);
  m_close->setAutoDefault(false);
  buttons->addWidget(m_close);
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes it as it closes a dialog, wherever the keys are in the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  layout->addLayout(buttons);
  layout->addWidget(m_browser, 1);
  m_back->setEnabled(false);
  m_forward->setEnabled(false);
  // The pages' own links stay in the window; a web address goes to the desktop's browser.
  m_browser->setOpenExternalLinks(true);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
  connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_contents, &QPushButton::clicked, this, [this] { m_browser->setSource(windowbase::HelpTopicUrl(0)); });
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromLatin1(kHelpTitle) : title);
  });
  // A third of the screen's width, most of its height: beside the program's window.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize area = screen->availableGeometry().size();
    resize(qMax(560, area.width() / 3), area.height() * 3 / 4);
  }
}

void CHelpWindow::ShowTopic(const QUrl& page) {
  if (m_browser->source() != page) m_browser->setSource(page);
  show();
  raise();
  activateWindow();
}

QUrl CHelpWindow::Topic() const { return m_browser->source(); }
