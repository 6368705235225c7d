#include "dialogs/editing/GridColumns.h"

#include <QHeaderView>
#include <QTreeView>

namespace editing {

namespace {

// The room a name keeps at the least: a few words of it.
constexpr int kShortestName = 120;

// The first column stretches, the others fit their headings and texts; the grid is never
// narrower than they are beside a short name.
void FitColumns(QTreeView& grid) {
  QHeaderView* header = grid.header();
  if (header->count() == 0) return;
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  int others = 0;
  for (int column = 1; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) others += header->sectionSizeHint(column);
  grid.setMinimumWidth(kShortestName + others + 2 * grid.frameWidth());
}

}  // namespace

void ShowColumnsWhole(QTreeView& grid) {
  QHeaderView* header = grid.header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  FitColumns(grid);
  // A model that gives its columns later, or builds them again, gets the same.
  QObject::connect(header, &QHeaderView::sectionCountChanged, &grid, [&grid] { FitColumns(grid); });
}

}  // namespace editing
