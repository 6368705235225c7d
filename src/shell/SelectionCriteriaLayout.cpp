/*
 * Places the selection controls in a five-column grid, with a running row counter so that an
 * absent button leaves no gap. Column 0 is the indent under the three method buttons, column 1
 * holds check boxes and the key file label, and columns 2 to 4 hold values and buttons.
 */
#include "shell/SelectionCriteriaLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

void LayOutSelectionCriteria(QWidget* page, const SelectionCriteriaControls& c) {
  auto* grid = new QGridLayout(page);
  const auto label = [page](const char* text) { return new QLabel(QString::fromLatin1(text), page); };
  // A value beside an optional button: the value gives the button's column up when there is one.
  const auto valueWithButton = [grid](QWidget* value, QWidget* button, int row) {
    // With a button the value spans columns 2 and 3; without one it runs on through column 4.
    grid->addWidget(value, row, 2, 1, button ? 2 : 3);
    if (button) grid->addWidget(button, row, 4);
  };
  int row = 0;
  grid->addWidget(c.all, row++, 0, 1, 5);
  grid->addWidget(c.byKeyFile, row++, 0, 1, 5);
  grid->addWidget(label("Name:"), row, 1);
  valueWithButton(c.keyFile, c.browse, row++);
  grid->addWidget(c.byCriteria, row++, 0, 1, 5);
  grid->addWidget(c.useName, row, 1);
  grid->addWidget(c.name, row++, 2, 1, 3);
  const struct {
    QCheckBox* use;
    QWidget *from, *to;
  } ranges[] = {{c.useCreation, c.creationFrom, c.creationTo}, {c.useModified, c.modifiedFrom, c.modifiedTo}};
  for (const auto& range : ranges) {
    grid->addWidget(range.use, row, 1);
    grid->addWidget(label("From:"), row, 2);
    grid->addWidget(range.from, row, 3);
    grid->addWidget(label("To:"), row + 1, 2);
    grid->addWidget(range.to, row + 1, 3);
    // Each range fills two rows: creation takes 5 and 6, modified 7 and 8, so the groups start at
    // 9.
    row += 2;
  }
  grid->addWidget(c.useGroups, row, 1);
  valueWithButton(c.groups, c.selectGroups, row++);
  grid->addWidget(c.matchAll, row, 2, 1, 2);
  grid->addWidget(c.matchAny, row++, 4);
  grid->addWidget(c.includeEmpty, row++, 0, 1, 5);
  if (c.test) grid->addWidget(c.test, row++, 4);
  // Only spanning widgets touch column 0, so the indent needs a width of its own.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(3, 1);
  // The first unused row, 13 with the test button and 12 without, takes the spare height.
  grid->setRowStretch(row, 1);
}
