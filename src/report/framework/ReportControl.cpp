/*
 * A tree view over a grid model of records and columns, drawn by a paint manager through an item
 * delegate. The grid model holds the lasting state, such as sort order, expansion, selection and
 * widths: a model reset copies it into the view, and the view's signals write the user's changes
 * back. The flag m_syncing is set during the first so that the second stays quiet. With frozen
 * columns, a second tree view over the left edge shares item model and selection and hands its
 * input to the grid.
 */
#include "report/framework/ReportControl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>
#include <algorithm>

#include "report/framework/ReportAlignment.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportItemDelegate.h"
#include "report/framework/TARQReportPaintManager.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ElidingHeaderView.h"
#include "windowbase/HeaderCaptions.h"
#include "windowbase/WaitCursor.h"

using reportframework::ReportRecord;

namespace {

// The grid's header as the style draws it, its captions cut at their ends where they do not
// fit, with what the paint manager's cell drawer adds to a header (the scale of a bar column).
class ReportHeaderView : public windowbase::ElidingHeaderView {
 public:
  // frozenPart: the header of the grid's frozen columns rather than the grid's own.
  ReportHeaderView(CReportControl& grid, QWidget* parent, bool frozenPart = false)
      : windowbase::ElidingHeaderView(Qt::Horizontal, parent), m_grid(grid), m_frozenPart(frozenPart) {}

 protected:
  // Where the grid's columns go on past the frozen ones, the last frozen section is drawn as one
  // between others, with its divider.
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    // The base sets the position from this header's own sections, where the columns behind the
    // frozen ones are hidden; the rest only corrects that.
    windowbase::ElidingHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!m_frozenPart) return;
    bool more = false;
    for (int i = logicalIndex + 1; i < m_grid.header()->count() && !more; ++i) more = !m_grid.isColumnHidden(i);
    if (!more) return;
    // With columns 0 and 1 frozen out of five visible ones, section 1 comes in as End and becomes
    // Middle. With column 0 alone frozen, OnlyOneSection becomes Beginning.
    if (option->position == QStyleOptionHeader::End)
      option->position = QStyleOptionHeader::Middle;
    else if (option->position == QStyleOptionHeader::OnlyOneSection)
      option->position = QStyleOptionHeader::Beginning;
  }
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // The style's section drawing may leave its clip behind.
    painter->save();
    windowbase::ElidingHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const reportframework::ReportColumn* column = m_grid.GetModel().GetColumn(logicalIndex);
    // A section without width or height has an invalid rectangle and gets no extras.
    if (column && rect.isValid()) m_grid.GetPaintManager().DrawColumnHeaderExtras(*painter, *column, rect);
  }

 private:
  const CReportControl& m_grid;
  bool m_frozenPart;
};

}  // namespace

// The frozen columns: a tree view laid over the grid's left edge, on the grid's item model and
// selection, drawn by a delegate of the grid's paint manager (so its rows are as high as the
// grid's), its other columns hidden. It never scrolls by itself: the grid's vertical scrolling
// moves it, and its wheel turns go to the grid. Its rows answer the pointer as the grid's (see
// the header); what a tree view does with a click (selection, expansion, check boxes, editors)
// it does itself, on the shared model and selection.
class CReportControl::FrozenColumns : public QTreeView {
 public:
  // Takes the grid's item model, selection, header and paint manager as they are now, so the grid
  // must have all of them before this view is made.
  explicit FrozenColumns(CReportControl& grid)
      : QTreeView(&grid),
        m_grid(grid),
        m_delegate(new reportframework::ReportItemDelegate(*grid.m_itemModel, grid.m_paint.get(), this)) {
    setHeader(new ReportHeaderView(grid, this, true));
    setModel(grid.m_itemModel);
    // This has to follow setModel: a view accepts only a selection model that works on its own
    // model, and setModel would replace this one.
    setSelectionModel(grid.selectionModel());
    setItemDelegate(m_delegate);
    // The keyboard focus stays with the grid, which holds the current index for both views.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar values are copied from the grid as they are, so both views must count in the
    // same unit, rows or pixels.
    setVerticalScrollMode(grid.verticalScrollMode());
    setAutoScroll(false);
    setUniformRowHeights(false);
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(grid.editTriggers());
    setContextMenuPolicy(Qt::PreventContextMenu);
    header()->setDefaultAlignment(grid.header()->defaultAlignment());
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setContextMenuPolicy(Qt::PreventContextMenu);
    header()->setSortIndicatorShown(false);
    header()->setMinimumSectionSize(0);

    QScrollBar* gridBar = grid.verticalScrollBar();
    connect(gridBar, &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    // A range that changed on this side (its own layout) may have moved it: the grid's position.
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { verticalScrollBar()->setValue(m_grid.verticalScrollBar()->value()); });
    // Expansion is passed on in both directions. Setting a state that a row already has sends no
    // signal, so the exchange ends after one round.
    connect(this, &QTreeView::expanded, &grid, [this](const QModelIndex& index) {
      if (!m_syncing) m_grid.setExpanded(index, true);
    });
    connect(this, &QTreeView::collapsed, &grid, [this](const QModelIndex& index) {
      if (!m_syncing) m_grid.setExpanded(index, false);
    });
    connect(&grid, &QTreeView::expanded, this, [this](const QModelIndex& index) { setExpanded(index, true); });
    connect(&grid, &QTreeView::collapsed, this, [this](const QModelIndex& index) { setExpanded(index, false); });
    // Place runs for every section, frozen or not, because it works the overlay's width out anew
    // from the grid's columns.
    connect(grid.header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
      if (section < m_grid.m_freezeCount) setColumnWidth(section, size);
      Place();
    });
    // Dragging a frozen edge sets the grid's column, whose signal comes back to the handler above.
    // The width is equal by then and nothing more is sent.
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
      if (!m_syncing && section < m_grid.m_freezeCount) m_grid.setColumnWidth(section, size);
    });
    // A click on a frozen header sorts as one on the grid's.
    connect(header(), &QHeaderView::sectionClicked, grid.header(), &QHeaderView::sectionClicked);
    // The indexes belong to the shared item model, so whoever listens to the grid can use them
    // unchanged.
    connect(this, &QAbstractItemView::clicked, &grid, &QAbstractItemView::clicked);
    connect(this, &QAbstractItemView::doubleClicked, &grid, &QAbstractItemView::doubleClicked);
    connect(this, &QAbstractItemView::activated, &grid, &QAbstractItemView::activated);
    // After this view's own reset (connected after the grid's): the grid's columns and rows, and
    // the model's selection again (that reset cleared the shared selection).
    connect(grid.m_itemModel, &QAbstractItemModel::modelReset, this, [this] {
      Sync();
      m_grid.ShowModelSelection();
    });
  }

  void SetPaintManager(const CTARQReportPaintManager* paint) { m_delegate->SetPaintManager(paint); }

  // The grid's tree settings, fonts, selection mode, frozen columns and their widths, sort
  // indicator and expanded rows; then the place over the grid.
  void Sync() {
    // While this is set, the widths and expansion copied below are not sent back to the grid as if
    // the user had changed them.
    m_syncing = true;
    setTreePosition(m_grid.treePosition());
    setRootIsDecorated(m_grid.rootIsDecorated());
    setIndentation(m_grid.indentation());
    setSelectionMode(m_grid.selectionMode());
    setDragEnabled(m_grid.dragEnabled());
    viewport()->setAcceptDrops(m_grid.viewport()->acceptDrops());
    setFont(m_grid.font());
    header()->setFont(m_grid.header()->font());
    setHeaderHidden(m_grid.isHeaderHidden());
    const int columns = m_grid.m_itemModel->columnCount();
    for (int i = 0; i < columns; ++i) {
      const bool frozen = i < m_grid.m_freezeCount;
      setColumnHidden(i, !frozen || m_grid.isColumnHidden(i));
      if (!frozen) continue;
      // A column that stretches in the grid must not stretch here, where it would fill this view's
      // width instead of the grid's. It becomes interactive and takes the grid's width as a
      // number.
      header()->setSectionResizeMode(i, m_grid.header()->sectionResizeMode(i) == QHeaderView::Fixed
                                            ? QHeaderView::Fixed
                                            : QHeaderView::Interactive);
      setColumnWidth(i, m_grid.columnWidth(i));
    }
    const QHeaderView* gridHeader = m_grid.header();
    // The indicator is copied only when the sorted column is a frozen one; -1 stands for no
    // indicator in the grid.
    const int sorted = gridHeader->isSortIndicatorShown() ? gridHeader->sortIndicatorSection() : -1;
    header()->setSortIndicatorShown(sorted >= 0 && sorted < m_grid.m_freezeCount);
    if (header()->isSortIndicatorShown()) header()->setSortIndicator(sorted, gridHeader->sortIndicatorOrder());
    CopyExpansion({});
    m_syncing = false;
    scheduleDelayedItemsLayout();
    Place();
  }

  // Over the grid's frozen columns, from the header's top to the viewport's bottom; hidden
  // while the frozen columns have no width.
  void Place() {
    // Frozen columns of 100 and 80 pixels give 180; in a viewport 150 wide the overlay is cut to
    // 150. With a header of 24 and a viewport at top 24 and 300 high, it starts at 0 and is 324
    // high.
    int width = 0;
    for (int i = 0; i < m_grid.m_freezeCount && i < m_grid.m_itemModel->columnCount(); ++i)
      if (!m_grid.isColumnHidden(i)) width += m_grid.columnWidth(i);
    const QRect port = m_grid.viewport()->geometry();
    width = std::min(width, port.width());
    const int headerHeight = m_grid.isHeaderHidden() ? 0 : m_grid.header()->height();
    // The header gets the grid's height, or else the first row here would not lie level with the
    // grid's first row.
    header()->setFixedHeight(headerHeight);
    setGeometry(port.left(), port.top() - headerHeight, width, port.height() + headerHeight);
    setVisible(width > 0);
    raise();
  }

 protected:
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
    m_grid.DrawBranch(*painter, rect, index, isExpanded(index.siblingAtColumn(0)));
  }
  void mousePressEvent(QMouseEvent* event) override {
    // As a click on the grid's own viewport: the grid takes the focus.
    if (m_grid.focusPolicy() & Qt::ClickFocus) m_grid.setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press that the grid takes goes no further: no selection, no expansion and no context menu.
    if (m_grid.TakeRowPress(index, *event)) return;
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton) m_grid.RightClick(index, event->globalPosition().toPoint());
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (!m_grid.TakeRowDoubleClick(indexAt(event->position().toPoint()), *event))
      QTreeView::mouseDoubleClickEvent(event);
  }
  // The grid scrolls, and its scroll bar's signal then moves this view, so both stay on the same
  // rows.
  void wheelEvent(QWheelEvent* event) override { m_grid.wheelEvent(event); }
  // The selection is the grid's, and so is its drag.
  void startDrag(Qt::DropActions supportedActions) override { m_grid.startDrag(supportedActions); }
  void dragEnterEvent(QDragEnterEvent* event) override {
    // The grid gets a new event with the point in its own viewport. Its decision has to be copied
    // back, since Qt reads the action and the acceptance from the original event.
    QDragEnterEvent forwarded(ToGrid(event->position()), event->possibleActions(), event->mimeData(), event->buttons(),
                              event->modifiers());
    m_grid.dragEnterEvent(&forwarded);
    Answer(*event, forwarded);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    QDragMoveEvent forwarded(ToGrid(event->position()), event->possibleActions(), event->mimeData(), event->buttons(),
                             event->modifiers());
    m_grid.dragMoveEvent(&forwarded);
    Answer(*event, forwarded);
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    QDragLeaveEvent forwarded;
    m_grid.dragLeaveEvent(&forwarded);
    event->setAccepted(forwarded.isAccepted());
  }
  void dropEvent(QDropEvent* event) override {
    QDropEvent forwarded(QPointF(ToGrid(event->position())), event->possibleActions(), event->mimeData(),
                         event->buttons(), event->modifiers());
    m_grid.dropEvent(&forwarded);
    Answer(*event, forwarded);
  }
  void paintEvent(QPaintEvent* event) override {
    QTreeView::paintEvent(event);
    // This view covers part of the grid, so what the grid paints over its rows must be painted
    // here again, after the rows.
    QPainter painter(viewport());
    m_grid.PaintOverRows(painter, viewport()->rect());
  }

 private:
  // The point of the grid's viewport over the same cell as this viewport's point: left of the
  // grid's viewport while the grid is scrolled sideways.
  QPoint ToGrid(const QPointF& pos) const {
    // With the grid scrolled 80 pixels to the right and this view at 0, x = 30 becomes 30 + 0 - 80
    // = -50. The same holds for y, where equal offsets cancel out.
    return pos.toPoint() +
           QPoint(horizontalOffset() - m_grid.horizontalOffset(), verticalOffset() - m_grid.verticalOffset());
  }
  static void Answer(QDropEvent& event, const QDropEvent& forwarded) {
    event.setDropAction(forwarded.dropAction());
    event.setAccepted(forwarded.isAccepted());
  }

  void CopyExpansion(const QModelIndex& parent) {
    const int rows = m_grid.m_itemModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
      const QModelIndex index = m_grid.m_itemModel->index(row, 0, parent);
      if (!index.isValid() || !m_grid.m_itemModel->hasChildren(index)) continue;
      setExpanded(index, m_grid.isExpanded(index));
      // Goes below collapsed rows too, so that their inner rows are right when the user opens
      // them.
      CopyExpansion(index);
    }
  }

  CReportControl& m_grid;
  reportframework::ReportItemDelegate* m_delegate;
  // This view's own flag, set only during Sync; it is not the grid's member of the same name.
  bool m_syncing = false;
};

// The item model is built on *m_model and the delegate on *m_itemModel and m_paint, so the class
// has to declare these members in that order.
CReportControl::CReportControl(IReportControlHandler* handler, QWidget* parent)
    : QTreeView(parent),
      m_handler(handler),
      m_model(std::make_unique<reportframework::ReportModel>()),
      m_paint(std::make_unique<CTARQReportPaintManager>()),
      m_itemModel(new reportframework::ReportItemModel(*m_model, this)),
      m_delegate(new reportframework::ReportItemDelegate(*m_itemModel, m_paint.get(), this)) {
  // As the tree view's own header, but drawn through the paint manager's drawer too.
  auto* headerView = new ReportHeaderView(*this, this);
  headerView->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setHeader(headerView);
  setModel(m_itemModel);
  setItemDelegate(m_delegate);
  setUniformRowHeights(false);
  // The tree view must not sort by itself: OnHeaderClicked sorts the grid model, which then
  // refills the rows.
  setSortingEnabled(false);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  setIndentation(CTARQReportPaintManager::kTreeIndent);
  setRootIsDecorated(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  header()->setContextMenuPolicy(Qt::PreventContextMenu);
  header()->setSortIndicatorShown(false);
  m_paint->SetHighlightColors(palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight));
  ApplyPaintSettings();

  connect(m_itemModel, &QAbstractItemModel::modelReset, this, &CReportControl::OnModelReset);
  // The header was replaced above. Connections made before setHeader would have stayed with the
  // old one.
  connect(header(), &QHeaderView::sectionClicked, this, &CReportControl::OnHeaderClicked);
  connect(header(), &QHeaderView::sectionResized, this, &CReportControl::OnSectionResized);
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (ReportRecord* record = m_itemModel->RecordOf(index); record && !m_syncing) record->SetExpanded(true);
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (ReportRecord* record = m_itemModel->RecordOf(index); record && !m_syncing) record->SetExpanded(false);
  });
  // setModel above created this selection model. Another call of setModel would bring a new one
  // without these two connections.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CReportControl::OnSelectionChanged);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &CReportControl::OnCurrentChanged);
}

CReportControl::~CReportControl() {
  // The frozen columns share the item model and the selection.
  delete m_frozen;
  // The overrides of scrollTo, doItemsLayout and updateGeometries test this pointer, so it is
  // cleared before the view is touched again.
  m_frozen = nullptr;
  // The item model observes the grid model: it goes first.
  setModel(nullptr);
  delete m_itemModel;
  m_itemModel = nullptr;
}

// Takes ownership of the manager; a null one is ignored and the present manager stays.
void CReportControl::SetPaintManager(std::unique_ptr<CTARQReportPaintManager> paint) {
  if (!paint) return;
  // This destroys the old manager, to which both delegates still hold plain pointers. Both must
  // get the new one before anything is measured or painted.
  m_paint = std::move(paint);
  m_paint->SetHighlightColors(palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight));
  m_delegate->SetPaintManager(m_paint.get());
  if (m_frozen) m_frozen->SetPaintManager(m_paint.get());
  ApplyPaintSettings();
}

void CReportControl::ApplyPaintSettings() {
  setFont(m_paint->GetTextFont());
  header()->setFont(m_paint->GetCaptionFont());
  // The row heights depend on the font, so a repaint alone would not do.
  scheduleDelayedItemsLayout();
  viewport()->update();
  if (m_frozen) m_frozen->Sync();
}

void CReportControl::ApplyReportSettings(const LOGFONT& reportFont) {
  m_paint->ApplyReportSettings(reportFont);
  ApplyPaintSettings();
}

void CReportControl::Populate() { m_model->Populate(); }

void CReportControl::SortByColumn(int column, bool increasing) {
  const reportframework::ReportColumn* col = m_model->GetColumn(column);
  if (!col) return;
  // The model sorts by record item, not by column position: if column 2 shows item 16, the order
  // becomes item 16. The new order replaces one of several columns, and Populate then puts it into
  // effect.
  m_model->SetSortOrder({{col->GetItemIndex(), increasing}});
  m_model->Populate();
}

int CReportControl::GetSortItemIndex() const { return m_model->GetSortItemIndex(); }
void CReportControl::SetSortItemIndex(int index) { m_model->SetSortItemIndex(index); }
bool CReportControl::IsSortIncreasing() const { return m_model->IsSortIncreasing(); }
void CReportControl::SetSortIncreasing(bool increasing) { m_model->SetSortIncreasing(increasing); }

void CReportControl::SetMultipleSelection(bool multiple) {
  m_model->SetMultipleSelection(multiple);
  // While selection is off, only the model remembers the choice, and SetSelectionEnabled applies
  // it when selection comes back.
  if (m_model->IsSelectionEnabled())
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CReportControl::SetSelectionEnabled(bool enabled) {
  m_model->SetSelectionEnabled(enabled);
  if (!enabled) {
    // Clearing goes first and through the selection model, so that OnSelectionChanged also takes
    // the mark off the records.
    clearSelection();
    setSelectionMode(QAbstractItemView::NoSelection);
  } else {
    setSelectionMode(m_model->IsMultipleSelection() ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
  }
  if (m_frozen) m_frozen->setSelectionMode(selectionMode());
}

void CReportControl::SetFreezeColumnsCount(int count) {
  // A negative count is treated as 0, which removes the overlay. The grid's own columns were only
  // covered, never hidden, so nothing has to be restored there.
  m_freezeCount = std::max(count, 0);
  if (m_freezeCount == 0) {
    delete m_frozen;
    m_frozen = nullptr;
    return;
  }
  if (!m_frozen) m_frozen = new FrozenColumns(*this);
  // Runs for an existing overlay too, since a changed count shows or hides columns in it.
  m_frozen->Sync();
}

QTreeView* CReportControl::GetFrozenView() const { return m_frozen; }

void CReportControl::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // An index in a frozen column is in sight however far the grid is scrolled sideways. The base
  // class would scroll back to the left edge for it, so the horizontal position is put back and
  // only the vertical move remains.
  if (!m_frozen || index.column() >= m_freezeCount) {
    QTreeView::scrollTo(index, hint);
    return;
  }
  const int across = horizontalScrollBar()->value();
  QTreeView::scrollTo(index, hint);
  horizontalScrollBar()->setValue(across);
}

void CReportControl::doItemsLayout() {
  QTreeView::doItemsLayout();
  if (m_frozen) m_frozen->doItemsLayout();
}

void CReportControl::updateGeometries() {
  // The grid's geometry is settled first, because Place reads the viewport and the header from it.
  QTreeView::updateGeometries();
  if (m_frozen) m_frozen->Place();
}

// This goes to the model and not to the tree view's own expandAll, since the records hold the
// state that SyncExpansion reads.
void CReportControl::ExpandAll() { m_model->ExpandAll(true); }
void CReportControl::CollapseAll() { m_model->ExpandAll(false); }

void CReportControl::SyncExpansion(const QModelIndex& parent) {
  const int rows = m_itemModel->rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = m_itemModel->index(row, 0, parent);
    const ReportRecord* record = m_itemModel->RecordOf(index);
    // Rows without children are passed over. A collapsed parent is still descended into, so its
    // inner records show their own state once it opens.
    if (!record || !record->HasChildren()) continue;
    setExpanded(index, record->IsExpanded());
    SyncExpansion(index);
  }
}

void CReportControl::OnModelReset() {
  // The handlers for widths and expansion see this flag and do not take the changes below for the
  // user's.
  m_syncing = true;
  const int columns = m_model->GetColumnCount();
  const int tree = m_model->GetTreeColumn();
  // A tree column outside 0 to columns - 1 means a flat grid: position 0, no expand marks and no
  // indent.
  setTreePosition(tree >= 0 && tree < columns ? tree : 0);
  setRootIsDecorated(tree >= 0 && tree < columns);
  setIndentation(tree >= 0 && tree < columns ? CTARQReportPaintManager::kTreeIndent : 0);
  for (int i = 0; i < columns; ++i) {
    const reportframework::ReportColumn* column = m_model->GetColumn(i);
    setColumnHidden(i, !column->IsVisible());
    header()->setSectionResizeMode(i, column->IsAutoSize()    ? QHeaderView::Stretch
                                      : column->IsResizable() ? QHeaderView::Interactive
                                                              : QHeaderView::Fixed);
    setColumnWidth(i, column->GetWidth());
  }
  header()->setMinimumSectionSize(0);
  // Has to follow the loop above, as it reads which columns are hidden, how they resize and how
  // wide they are.
  FitColumnsToTexts();
  SyncExpansion({});
  // The sort indicator of the one sort column.
  const auto& order = m_model->GetEffectiveSortOrder();
  int sortColumn = -1;
  // The loop does not run unless there is exactly one sort item, so an order of two columns shows
  // no indicator. If two columns show the same item, the last one gets it.
  for (int i = 0; order.size() == 1 && i < columns; ++i)
    if (m_model->GetColumn(i)->GetItemIndex() == order.front().itemIndex) sortColumn = i;
  header()->setSortIndicatorShown(sortColumn >= 0);
  if (sortColumn >= 0)
    header()->setSortIndicator(sortColumn, order.front().increasing ? Qt::AscendingOrder : Qt::DescendingOrder);
  m_syncing = false;
  // The view's reset dropped the selection, so it is set again from the records, now that the rows
  // exist.
  ShowModelSelection();
}

void CReportControl::FitColumnsToTexts() {
  // Enough rows to meet every kind of text a report holds, without measuring a long one whole.
  constexpr size_t kMostMeasuredRows = 500;
  const std::vector<reportframework::ReportVisibleRow> rows = m_model->GetVisibleRows();
  const size_t measured = std::min(rows.size(), kMostMeasuredRows);
  // A column skipped below keeps 0 here. GiveRoomToLongTexts then finds no need for it and leaves
  // its width alone.
  m_textWidths.assign(static_cast<size_t>(std::max(0, m_model->GetColumnCount())), 0);
  for (int i = 0; i < m_model->GetColumnCount(); ++i) {
    reportframework::ReportColumn* column = m_model->GetColumn(i);
    if (isColumnHidden(i) || header()->sectionResizeMode(i) == QHeaderView::Stretch) continue;
    // User-sized columns are known by caption, so the choice survives a rebuilt column list;
    // columns with the same caption share it.
    if (m_userSized.count(column->GetCaption())) continue;
    int wanted = windowbase::CaptionWidth(*header(), i);
    int oneLine = wanted;
    const bool tree = i == treePosition() && rootIsDecorated();
    // Only a column that wraps its words measures its texts on one line apart.
    const bool wraps = reportframework::IsWordBreak(column->GetAlignment());
    for (size_t r = 0; r < measured; ++r) {
      // In the tree column a row at depth 0 is moved in by one indent and a row at depth 2 by
      // three.
      const int indent = tree ? indentation() * (rows[r].depth + 1) : 0;
      const int text = m_paint->MeasureCellWidth(*m_model, *rows[r].record, i);
      if (text > 0) wanted = std::max(wanted, text + indent);
      const int line = wraps ? m_paint->MeasureCellWidth(*m_model, *rows[r].record, i, true) : text;
      if (line > 0) oneLine = std::max(oneLine, line + indent);
    }
    // This width is kept without the cap below, so a long text can still grow beyond the cap where
    // the viewport has room.
    m_textWidths[static_cast<size_t>(i)] = oneLine;
    wanted = std::min(wanted, windowbase::kMostCaptionWidth);
    // A column is only ever widened here; a set width that is more than the texts need stays.
    if (wanted <= columnWidth(i)) continue;
    setColumnWidth(i, wanted);
    // OnSectionResized ignores changes during a reset, so the model is told here. The next reset
    // starts from this width.
    column->SetWidth(wanted);
  }
  GiveRoomToLongTexts();
}

void CReportControl::GiveRoomToLongTexts() {
  int used = 0;
  for (int i = 0; i < header()->count(); ++i)
    if (!isColumnHidden(i)) used += columnWidth(i);
  int spare = viewport()->width() - used;
  // Nothing is shared out when the columns already fill the viewport, or before a first reset has
  // measured the texts.
  if (spare <= 0 || m_textWidths.empty()) return;
  std::vector<int> order;
  const int tree = rootIsDecorated() ? treePosition() : -1;
  if (tree >= 0) order.push_back(tree);
  for (int i = 0; i < static_cast<int>(m_textWidths.size()); ++i)
    if (i != tree) order.push_back(i);
  bool grown = false;
  // The former value is put back at the end, because this runs both within a reset, where the flag
  // is already set, and on a resize, where it is not.
  const bool syncing = m_syncing;
  m_syncing = true;  // not a width the user chose
  // The tree column is served first, then the others from the left. With 150 pixels spare, a tree
  // column lacking 100 gets them all, the next one lacking 80 gets the remaining 50, and the loop
  // ends.
  for (const int i : order) {
    if (i >= header()->count() || isColumnHidden(i)) continue;
    reportframework::ReportColumn* column = m_model->GetColumn(i);
    if (!column || m_userSized.count(column->GetCaption())) continue;
    const int need = m_textWidths[static_cast<size_t>(i)] - columnWidth(i);
    if (need <= 0) continue;
    const int add = std::min(need, spare);
    setColumnWidth(i, columnWidth(i) + add);
    // The rows' heights are measured at the model's widths.
    column->SetWidth(columnWidth(i));
    grown = true;
    spare -= add;
    if (spare <= 0) break;
  }
  m_syncing = syncing;
  // Wrapped rows take their one-line height again.
  if (grown) scheduleDelayedItemsLayout();
}

void CReportControl::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  // Width is only added: a column that grew in a wide window keeps its width when the window gets
  // narrower.
  GiveRoomToLongTexts();
}

QSize CReportControl::sizeHint() const {
  const QSize base = QTreeView::sizeHint();
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int i = 0; i < header()->count(); ++i) {
    if (isColumnHidden(i)) continue;
    // The present width of a stretched column merely follows the view, so it counts with at least
    // kLeastStretchWidth.
    width += header()->sectionResizeMode(i) == QHeaderView::Stretch ? std::max(columnWidth(i), kLeastStretchWidth)
                                                                    : columnWidth(i);
  }
  // std::clamp requires that base.width() is not above kMostHintWidth.
  return {std::clamp(width, base.width(), kMostHintWidth), base.height()};
}

void CReportControl::ShowModelSelection() {
  const bool syncing = m_syncing;
  m_syncing = true;
  QItemSelection selection;
  for (ReportRecord* record : m_model->GetSelectedRecords()) {
    const QModelIndex index = m_itemModel->IndexOf(record);
    // One cell for each record is enough, as the Rows flag below widens it to the whole row.
    if (index.isValid()) selection.select(index, index);
  }
  // One call replaces the whole selection, so records no longer selected in the model lose their
  // highlight as well.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (const QModelIndex focus = m_itemModel->IndexOf(m_model->GetFocusedRecord()); focus.isValid())
    selectionModel()->setCurrentIndex(focus, QItemSelectionModel::NoUpdate);
  m_syncing = syncing;
}

void CReportControl::OnHeaderClicked(int section) {
  const reportframework::ReportColumn* column = m_model->GetColumn(section);
  if (!column || !column->IsSortable()) return;
  const auto& order = m_model->GetEffectiveSortOrder();
  // With item 6 sorted upwards, a click on its column turns the order round, and a click on
  // another column sorts that one upwards. After a sort by several columns each click starts
  // upwards again.
  const bool same = order.size() == 1 && order.front().itemIndex == column->GetItemIndex();
  SortByColumn(section, same ? !order.front().increasing : true);
}

void CReportControl::OnSectionResized(int section, int, int newSize) {
  reportframework::ReportColumn* column = m_model->GetColumn(section);
  if (!column || m_syncing) return;
  column->SetWidth(newSize);
  // A width set by code outside m_syncing also counts as the user's, and FitColumnsToTexts then
  // leaves that column alone. Stretched and fixed columns are not remembered.
  if (header()->sectionResizeMode(section) == QHeaderView::Interactive) m_userSized.insert(column->GetCaption());
  // A new width breaks wrapped texts differently, which changes the heights of the rows.
  if (reportframework::IsWordBreak(column->GetAlignment())) scheduleDelayedItemsLayout();
}

void CReportControl::OnSelectionChanged() {
  if (m_syncing) return;
  // The marks are rebuilt from the view's full selection rather than from the difference, so both
  // sides agree whatever they held before.
  m_model->ClearSelection();
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (ReportRecord* record = m_itemModel->RecordOf(index)) record->SetSelected(true);
}

void CReportControl::OnCurrentChanged(const QModelIndex& current) {
  if (!m_syncing) m_model->SetFocusedRecord(m_itemModel->RecordOf(current));
}

void CReportControl::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  DrawBranch(*painter, rect, index, isExpanded(index.siblingAtColumn(0)));
}

// Serves both views; each passes its own expansion state, and the glyph looks the same on either
// side of the frozen edge.
void CReportControl::DrawBranch(QPainter& painter, const QRect& rect, const QModelIndex& index, bool expanded) const {
  painter.fillRect(rect, Qt::white);
  // Children hang on column 0 in the item model, while the index given may lie in another column.
  if (!m_itemModel->hasChildren(index.siblingAtColumn(0))) return;
  const int indent = CTARQReportPaintManager::kTreeIndent;
  // The glyph takes the last indent step before the text. Were the step 20 and the rectangle 0 to
  // 59, the box would start at 59 - 20 + 1 = 40.
  const QRect box(rect.right() - indent + 1, rect.top(), indent, rect.height());
  m_paint->DrawTreeGlyph(painter, box, expanded);
}

// Asked by both views before they handle a press; answering true ends the handling there. Here
// every press is left to the tree view.
bool CReportControl::TakeRowPress(const QModelIndex&, QMouseEvent&) { return false; }

bool CReportControl::TakeRowDoubleClick(const QModelIndex&, QMouseEvent&) { return false; }

// Called for each viewport after its rows, with that viewport's own painter and rectangle. Nothing
// is painted here.
void CReportControl::PaintOverRows(QPainter&, const QRect&) const {}

void CReportControl::UpdateRows() {
  // The frozen part is a widget of its own, so updating the grid's viewport would leave it stale.
  viewport()->update();
  if (m_frozen) m_frozen->viewport()->update();
}

void CReportControl::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (TakeRowPress(index, *event)) return;
  QTreeView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) RightClick(index, event->globalPosition().toPoint());
}

void CReportControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!TakeRowDoubleClick(indexAt(event->position().toPoint()), *event)) QTreeView::mouseDoubleClickEvent(event);
}

void CReportControl::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  QPainter painter(viewport());
  PaintOverRows(painter, viewport()->rect());
}

void CReportControl::RightClick(const QModelIndex& index, const QPoint& global) {
  setFocus(Qt::MouseFocusReason);
  if (state() == QAbstractItemView::EditingState) {
    // An open editor is committed and closed while its index is still the current one; the lines
    // below move the current index.
    if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
    closePersistentEditor(currentIndex());
    setState(QAbstractItemView::NoState);
  }
  // A click beside the rows leaves the selection as it is and goes straight to the menu.
  if (index.isValid()) {
    if (m_model->IsSelectionEnabled()) {
      // A right click narrows a multiple selection to the clicked row.
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A handler that answers true has dealt with the click, and the grid's menu stays closed.
    if (m_rightClick && m_rightClick(m_itemModel->RecordOf(index), index.column(), global)) return;
  }
  OpenContextMenu(global);
}

void CReportControl::OpenContextMenu(const QPoint& globalPos) {
  const auto entries = reportframework::ReportContextMenu(GetContextMenuId());
  // An unknown menu id or an empty list opens nothing, rather than an empty frame.
  if (entries.empty()) return;
  QMenu menu(this);
  platform::CommandRouter& router = windowbase::ProgramCommands();
  {
    // The commands' states may take a moment to ask.
    windowbase::WaitCursor wait;
    for (const reportframework::ReportMenuEntry& entry : entries) {
      if (entry.id == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(entry.text);
      action->setData(entry.id);
      // Each command is asked anew at every opening; the answer then holds for as long as the menu
      // is up.
      action->setEnabled(router.Query(entry.id).enabled);
      // The handler keeps its own copy of the id, because the list of entries does not belong to
      // it.
      const int id = entry.id;
      connect(action, &QAction::triggered, this, [&router, id] { router.Execute(id); });
    }
  }
  // The wait cursor's block has ended here, so it does not last while the user chooses.
  ExecContextMenu(menu, globalPos);
}

// The call blocks until the menu closes. It has to, since the menu lives on the caller's stack and
// would be gone if this returned at once.
void CReportControl::ExecContextMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }
