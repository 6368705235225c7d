#pragma once
// CTARQPropertySheet: the base of every property sheet, in one of three modes: plain tabs, a
// tree of pages beside a stacked page area (the tree skips disabled pages), or a wizard with
// Back, Next and Finish driven by the pages' validity. Its state lives in a SheetNavigator.
// A sheet of its own (not one inside a window) opens with the keyboard in its page's first
// field that takes input, unless the page put it in a field itself; a wizard's Back and Next
// leave it in the new page's first field (InitialFocus.h). In a wizard, Enter that no field
// takes is the page's OK-if-valid: Finish (or Next while Finish waits for a later page) on a
// valid page, the next field on one that is not; never a button of the page.
#include <QColor>
#include <QDialog>
#include <vector>

#include "windowbase/SheetNavigator.h"
#include "windowbase/TARQDialogHandler.h"

class CTARQPropertyPage;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

class CTARQPropertySheet : public QDialog, public CTARQDialogHandler {
  Q_OBJECT
 public:
  CTARQPropertySheet(const QString& caption, SheetMode mode, QWidget* parent = nullptr, int firstPage = 0);

  // The sheet takes the page.
  int AddPage(CTARQPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CTARQPropertyPage* GetPage(int index) const;
  CTARQPropertyPage* GetActivePage() const { return GetPage(m_nav.GetActive()); }
  int GetActiveIndex() const { return m_nav.GetActive(); }
  // Activates a page; the page being left may refuse. False when it stayed.
  bool SetActivePage(int index);
  // A disabled page cannot be reached through the tree or the tabs.
  void SetPageEnabled(int index, bool enabled);
  void SetPageCaption(int index, const QString& caption);
  bool SelectPageByTemplateId(int templateId);
  // The page the sheet opens on when it is first shown.
  void SetFirstPage(int index) { m_firstPage = index; }
  // Pages added from now on sit in scroll areas (tabbed sheets): a page that does not fit the
  // sheet scrolls rather than squeezing its controls out of view, while the sheet still asks for
  // each page's whole size. For a sheet inside a window the user can make small.
  void SetScrollingPages(bool on) { m_scrollingPages = on; }

  SheetMode GetSheetMode() const { return m_nav.GetMode(); }
  bool IsWizard() const { return m_nav.GetMode() == SheetMode::Wizard; }
  int GetCurrentPage() const { return m_currentPage; }
  void SetCurrentPage(int index) { m_currentPage = index; }
  void SetFinishEnabled(bool enabled) { m_nav.SetFinishEnabled(enabled); }
  // A wizard's Finish waits until the page of the index has been shown (SheetNavigator).
  void SetFinishAfterPage(int index) { m_nav.SetFinishAfterPage(index); }

  bool ValidateActivePage();
  // What the user typed into the sheet's focused field reaches the item as leaving the field
  // would take it (a line edit's editingFinished, a grid's open editor committing), and the
  // focus stays where it was. With check, the active page, once the user changed it, is then
  // validated as leaving the page would: false when it refused a text (it said why and holds
  // the focus on the field).
  bool TakeEditInProgress(bool check);
  // The first initialized page that fails becomes active (no message); true when all pass.
  bool ValidateAllPages();
  // Shows the wizard buttons for the active page; false before the sheet is shown or outside a
  // wizard. The wizard's default button is Finish, or Next while Finish is off and Next on.
  bool UpdateWizardButtons();
  // A wizard's step forward, as its default button takes it: Finish when it is enabled, else
  // Next when that is; false when neither is (or outside a wizard).
  bool FinishOrNext();

  // Remembers the page shown, for the next sheet of its kind to open on; nothing here.
  virtual void RememberActivePage() {}

  // Whether a tree sheet shows the active page's banner under the tree.
  virtual bool HasBanner() const { return true; }
  // The accent of the sheet: the rule under the page caption of a tree sheet.
  virtual QColor GetFrameColor() const { return QColor(147, 30, 49); }
  // Shows the active page's banner under the tree (tree sheets; a page without one changes
  // nothing).
  virtual void UpdateBanner();

  // The buttons and the tree (tests and subclasses).
  QPushButton* BackButton() const { return m_back; }
  QPushButton* NextButton() const { return m_next; }
  QPushButton* FinishButton() const { return m_finish; }
  QTreeWidget* PageTree() const { return m_tree; }
  QLabel* BannerArea() const { return m_banner; }
  QLabel* PageCaption() const { return m_pageCaption; }

 public Q_SLOTS:
  void OnBack();
  void OnNext();
  void OnFinish();
  void OnApplyNow();
  void accept() override;

 protected:
  virtual void OnInitDialog();
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildButtons();
  void ShowPage(int index);

  SheetNavigator m_nav;
  std::vector<CTARQPropertyPage*> m_pages;
  int m_firstPage = 0;
  int m_currentPage = 0;
  bool m_initialized = false;
  bool m_switching = false;
  bool m_scrollingPages = false;
  QTabWidget* m_tabs = nullptr;
  QTreeWidget* m_tree = nullptr;
  QVBoxLayout* m_treeColumn = nullptr;
  QLabel* m_banner = nullptr;
  QLabel* m_pageCaption = nullptr;
  QFrame* m_rule = nullptr;
  QStackedWidget* m_stack = nullptr;
  QPushButton *m_back = nullptr, *m_next = nullptr, *m_finish = nullptr;
};
