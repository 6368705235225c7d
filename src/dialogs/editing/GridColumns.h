#pragma once
// The grids of the item pages (Cost, Yields/Measures) show every column whole in the page they
// stand in: the first column, the item's or yield's name, takes the width the others leave and
// shows as much of a long name as fits; the others are as wide as their headings and texts.
class QTreeView;

namespace editing {

// Sets the grid's columns so, now and whenever its model gives it columns, and its smallest width
// to the other columns' and a short name's, so that the page grows to show them rather than
// cutting the last column.
void ShowColumnsWhole(QTreeView& grid);

}  // namespace editing
