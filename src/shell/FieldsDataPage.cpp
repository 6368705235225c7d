/*
 * Shows the rows of a FileFieldsModel in a grid that can't be edited, with a count under it.
 * Activating the page runs ShowFileData, which loads the model first, since the column widths and
 * the count are both taken from what was loaded.
 */
#include "shell/FieldsDataPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "shell/FileFieldsModel.h"

namespace {
// The first column's width and every other column's, in pixels.
constexpr int kFirstColumnWidth = 150;
constexpr int kColumnWidth = 75;
}  // namespace

CFieldsDataPage::CFieldsDataPage(CVardolinDoc& document, const QString& caption)
    : CTARQPropertyPage(1709, 0, false, caption),
      m_document(document),
      m_model(new FileFieldsModel(this)),
      m_grid(new QTreeView(this)),
      m_count(new QLabel(this)) {
  m_grid->setModel(m_model);
  m_grid->setRootIsDecorated(false);
  m_grid->setUniformRowHeights(true);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSortingEnabled(false);
  m_grid->header()->setSectionsMovable(false);
  m_grid->header()->setStretchLastSection(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid, 1);
  layout->addWidget(m_count);
}

void CFieldsDataPage::ShowFileData() {
  m_model->Load(m_document);
  // The widths are made for a small dialog font: a caption that needs more widens its column.
  for (int i = 0; i < m_model->columnCount(); ++i) {
    const int least = i == 0 ? kFirstColumnWidth : kColumnWidth;
    // In a later column a caption needing 40 pixels gets 75, one needing 120 gets 120 and one
    // needing 400 stops at 300.
    m_grid->setColumnWidth(i, qBound(least, m_grid->header()->sectionSizeHint(i), 2 * kFirstColumnWidth));
  }
  // Comment rows that the model leaves out aren't counted.
  m_count->setText(QStringLiteral("Item Count: %1").arg(m_model->rowCount()));
}

bool CFieldsDataPage::OnSetActive() {
  ShowFileData();
  return CTARQPropertyPage::OnSetActive();
}
