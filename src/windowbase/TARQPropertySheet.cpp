#include "windowbase/TARQPropertySheet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "windowbase/Artwork.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/WaitCursor.h"

namespace {
// The width of the page tree.
constexpr int kTreeWidth = 175;

// A page in a scroll area that asks for the page's whole size: a plain scroll area asks for
// a fixed small one.
class PageScrollArea : public QScrollArea {
 public:
  explicit PageScrollArea(QWidget* page) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(page);
    // The page keeps the look it has straight on its tab.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
  }
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame);
  }
};
}  // namespace

CTARQPropertySheet::CTARQPropertySheet(const QString& caption, SheetMode mode, QWidget* parent, int firstPage)
    : QDialog(parent), m_nav(mode), m_firstPage(firstPage) {
  setWindowTitle(caption);
  // A sheet of its own opens with the keyboard in its page's first field: typed keys go there,
  // not to a button (the first in the Tab order, or the default one) or to the window behind.
  // Again as the sheet becomes active: its page may have filled its fields since it showed.
  windowbase::FocusFirstFieldWhenShown(*this, [this]() -> QWidget* { return GetActivePage(); });
  auto* layout = new QVBoxLayout(this);
  if (mode == SheetMode::Tabs) {
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
      if (!m_switching && index != m_nav.GetActive()) SetActivePage(index);
    });
  } else {
    auto* row = new QHBoxLayout;
    if (mode == SheetMode::Tree) {
      m_tree = new QTreeWidget(this);
      m_tree->setHeaderHidden(true);
      m_tree->setRootIsDecorated(false);
      m_tree->setFixedWidth(kTreeWidth);
      m_treeColumn = new QVBoxLayout;
      m_treeColumn->addWidget(m_tree, 1);
      row->addLayout(m_treeColumn);
      connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_switching || !item) return;
        SetActivePage(m_tree->indexOfTopLevelItem(item));
      });
    }
    auto* pageColumn = new QVBoxLayout;
    if (mode == SheetMode::Tree) {
      // The page's caption above the page, over a rule in the sheet's accent colour.
      m_pageCaption = new QLabel(this);
      QFont font = m_pageCaption->font();
      font.setBold(true);
      font.setPointSizeF(font.pointSizeF() * 1.15);
      m_pageCaption->setFont(font);
      pageColumn->addWidget(m_pageCaption);
      m_rule = new QFrame(this);
      m_rule->setFixedHeight(2);
      pageColumn->addWidget(m_rule);
    }
    m_stack = new QStackedWidget(this);
    pageColumn->addWidget(m_stack, 1);
    row->addLayout(pageColumn, 1);
    layout->addLayout(row, 1);
  }
  BuildButtons();
}

void CTARQPropertySheet::BuildButtons() {
  auto* box = new QDialogButtonBox(this);
  if (IsWizard()) {
    m_back = box->addButton(tr("< &Back"), QDialogButtonBox::ActionRole);
    m_next = box->addButton(tr("&Next >"), QDialogButtonBox::ActionRole);
    m_finish = box->addButton(tr("F&inish"), QDialogButtonBox::ActionRole);  // after Back and Next
    box->addButton(QDialogButtonBox::Cancel);
    connect(m_back, &QPushButton::clicked, this, &CTARQPropertySheet::OnBack);
    connect(m_next, &QPushButton::clicked, this, &CTARQPropertySheet::OnNext);
    connect(m_finish, &QPushButton::clicked, this, &CTARQPropertySheet::OnFinish);
  } else {
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    connect(box, &QDialogButtonBox::accepted, this, &CTARQPropertySheet::accept);
    connect(box->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CTARQPropertySheet::OnApplyNow);
  }
  connect(box, &QDialogButtonBox::rejected, this, &CTARQPropertySheet::reject);
  layout()->addWidget(box);
}

int CTARQPropertySheet::AddPage(CTARQPropertyPage* page) {
  const int index = m_nav.AddPage();
  m_pages.push_back(page);
  page->AttachToSheet(this, index);
  if (m_tabs) {
    m_tabs->addTab(m_scrollingPages ? new PageScrollArea(page) : static_cast<QWidget*>(page), page->GetCaption());
  } else {
    m_stack->addWidget(page);
    if (m_tree) m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{page->GetCaption()}));
  }
  return index;
}

CTARQPropertyPage* CTARQPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

void CTARQPropertySheet::UpdateBanner() {
  const CTARQPropertyPage* page = GetActivePage();
  if (!m_banner || !page) return;
  const int id = page->GetBannerBitmapId();
  if (id == 0 || id == -1) return;
  if (LoadBannerBitmap(id, QRect(0, 0, windowbase::kBannerWidth, windowbase::kBannerHeight)))
    m_banner->setPixmap(QPixmap::fromImage(GetBanner()));
}

void CTARQPropertySheet::SetPageCaption(int index, const QString& caption) {
  if (m_pageCaption && index == m_nav.GetActive()) m_pageCaption->setText(caption);
  if (m_tabs) m_tabs->setTabText(index, caption);
  if (m_tree && m_tree->topLevelItem(index)) m_tree->topLevelItem(index)->setText(0, caption);
}

void CTARQPropertySheet::SetPageEnabled(int index, bool enabled) {
  m_nav.SetPageEnabled(index, enabled);
  if (m_tabs) m_tabs->setTabEnabled(index, enabled);
  if (m_tree) {
    if (QTreeWidgetItem* item = m_tree->topLevelItem(index)) item->setDisabled(!enabled);
  }
}

bool CTARQPropertySheet::SetActivePage(int index) {
  const int from = m_nav.GetActive();
  // A disabled page is skipped in the direction of the move.
  index = m_nav.NearestEnabled(index, index < from ? -1 : 1);
  if (index < 0 || (index == from && m_initialized)) {
    ShowPage(from);
    return index == from;
  }
  CTARQPropertyPage* leaving = m_initialized ? GetPage(from) : nullptr;
  if (leaving && !leaving->OnKillActive()) {
    ShowPage(from);
    return false;
  }
  // A page chosen in the page list (a click, a letter, an arrow) leaves the keys in the list, as
  // any list keeps them until Tab: a page that puts the focus in its own field as it starts does
  // not take them.
  QWidget* const focus = QApplication::focusWidget();
  const QPointer<QWidget> list =
      focus && ((m_tree && focus == m_tree) || (m_tabs && focus == m_tabs->tabBar())) ? focus : nullptr;
  m_nav.SetActive(index);
  ShowPage(index);
  CTARQPropertyPage* page = GetPage(index);
  if (!page->IsInitialized()) page->OnInitDialog();
  page->OnSetActive();
  UpdateWizardButtons();
  if (list && QApplication::focusWidget() != list) list->setFocus(Qt::OtherFocusReason);
  // Back and Next leave the keyboard in the new page's first field, not on the button pressed;
  // the tree and the tabs keep it, so the arrow keys go on walking them.
  if (IsWizard() && isWindow() && isVisible()) windowbase::FocusFirstField(*page);
  return true;
}

void CTARQPropertySheet::ShowPage(int index) {
  if (m_pageCaption) {
    const CTARQPropertyPage* page = GetPage(index);
    m_pageCaption->setText(page ? page->GetCaption() : QString());
  }
  m_switching = true;
  if (m_tabs) m_tabs->setCurrentIndex(index);
  if (m_stack) m_stack->setCurrentIndex(index);
  if (m_tree) m_tree->setCurrentItem(m_tree->topLevelItem(index));
  m_switching = false;
  UpdateBanner();
}

bool CTARQPropertySheet::SelectPageByTemplateId(int templateId) {
  for (int i = 0; i < GetPageCount(); ++i) {
    if (static_cast<quint16>(m_pages[i]->GetDialogId()) == static_cast<quint16>(templateId)) {
      SetActivePage(i);
      return true;
    }
  }
  return false;
}

bool CTARQPropertySheet::ValidateActivePage() {
  windowbase::WaitCursor wait;
  CTARQPropertyPage* page = GetActivePage();
  return !page || page->Validate(true);
}

bool CTARQPropertySheet::TakeEditInProgress(bool check) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && isAncestorOf(focus)) {
    // The field loses the focus and gets it back, so whatever it does when left runs, whichever
    // kind of field it is.
    const QPointer<QWidget> field(focus);
    focus->clearFocus();
    // A grid's editor closes as it commits: the focus goes back to the grid.
    QWidget* back = field.data();
    while (back && back != this && !(back->isVisible() && back->isEnabled() && back->focusPolicy() != Qt::NoFocus))
      back = back->parentWidget();
    if (back && back != this) back->setFocus(Qt::OtherFocusReason);
  }
  if (!check) return true;
  CTARQPropertyPage* page = GetActivePage();
  return !page || !page->IsModified() || page->Validate(true);
}

bool CTARQPropertySheet::ValidateAllPages() {
  windowbase::WaitCursor wait;
  m_currentPage = m_nav.GetActive();
  for (int i = 0; i < GetPageCount(); ++i) {
    PageValidationInfo info;
    if (m_pages[i]->IsInitialized() && !m_pages[i]->ValidateData(info)) {
      m_nav.SetActive(i);
      ShowPage(i);
      m_pages[i]->OnSetActive();
      return false;
    }
  }
  return true;
}

bool CTARQPropertySheet::UpdateWizardButtons() {
  if (!m_initialized || !IsWizard()) return false;
  const WizardButtons buttons = m_nav.GetWizardButtons();
  m_back->setEnabled(buttons.back);
  m_next->setEnabled(buttons.next);
  m_finish->setEnabled(buttons.finish);
  // Drawn as the default, so that no button of a page (its first "Select...") is taken for it.
  (buttons.finish || !buttons.next ? m_finish : m_next)->setDefault(true);
  return true;
}

bool CTARQPropertySheet::FinishOrNext() {
  if (!IsWizard() || !m_initialized) return false;
  if (m_finish->isEnabled()) {
    OnFinish();
    return true;
  }
  if (m_next->isEnabled()) {
    OnNext();
    return true;
  }
  return false;
}

void CTARQPropertySheet::OnBack() {
  if (CTARQPropertyPage* page = GetActivePage()) page->OnWizardBack();
  SetActivePage(m_nav.GetActive() - 1);
}

void CTARQPropertySheet::OnNext() {
  if (CTARQPropertyPage* page = GetActivePage()) page->OnWizardNext();
  SetActivePage(m_nav.GetActive() + 1);
}

void CTARQPropertySheet::OnFinish() {
  CTARQPropertyPage* page = GetActivePage();
  if (page && !page->OnWizardFinish()) return;
  QDialog::accept();
}

void CTARQPropertySheet::OnApplyNow() {
  if (CTARQPropertyPage* page = GetActivePage()) page->OnApply();
}

void CTARQPropertySheet::accept() {
  // OK: every shown page must hold acceptable values; each then stores them.
  CTARQPropertyPage* page = GetActivePage();
  if (page && !page->OnKillActive()) return;
  if (!ValidateAllPages()) return;
  for (CTARQPropertyPage* each : m_pages) {
    if (each->IsInitialized()) each->OnOK();
  }
  QDialog::accept();
}

void CTARQPropertySheet::OnInitDialog() {
  if (m_rule) {
    QPalette palette = m_rule->palette();
    palette.setColor(QPalette::Window, GetFrameColor());
    m_rule->setAutoFillBackground(true);
    m_rule->setPalette(palette);
  }
  Initialize(this);
  if (m_tree && HasBanner() && !m_banner) {
    // The tree gives the lower part of its column to the banner.
    m_banner = new QLabel(this);
    m_banner->setFixedSize(windowbase::kBannerWidth, windowbase::kBannerHeight);
    m_treeColumn->addSpacing(7);
    m_treeColumn->addWidget(m_banner, 0, Qt::AlignHCenter);
  }
  m_initialized = false;
  const int first = m_nav.NearestEnabled(qBound(0, m_firstPage, GetPageCount() - 1), 1);
  if (first >= 0) {
    m_nav.SetActive(first);
    ShowPage(first);
    GetPage(first)->OnInitDialog();
    GetPage(first)->OnSetActive();
  }
  m_initialized = true;
  UpdateWizardButtons();
}

void CTARQPropertySheet::showEvent(QShowEvent* event) {
  if (!m_initialized) OnInitDialog();
  QDialog::showEvent(event);
}

void CTARQPropertySheet::keyPressEvent(QKeyEvent* event) {
  // Here only when the field with the keyboard did not take the key (a line of text passes
  // Enter on once it took the text; a text of several lines keeps it for a new line).
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (IsWizard() && enter && modifiers == Qt::NoModifier) {
    if (CTARQPropertyPage* page = GetActivePage()) page->OkIfValid();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
