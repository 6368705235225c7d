/*
 * Lets the user edit a printer's page layout, through Qt's dialog for a native printer and through
 * CPageSetupDialog otherwise. The constructor copies a layout into the controls, and PageLayout
 * builds a new one from them, so the dialog itself never touches a printer. EditPageLayout joins
 * the two and applies the result only after OK. Margins are in millimetres throughout, and their
 * four sides keep one order, left, top, right, bottom, in the labels, the values and the boxes.
 */
#include "report/framework/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reportframework {

namespace {

// The papers offered, the usual ones first.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::Letter,  QPageSize::Legal, QPageSize::Executive,
                                             QPageSize::Tabloid, QPageSize::A3,    QPageSize::A4,
                                             QPageSize::A5,      QPageSize::B5};

// The margins' sides in the order of the boxes.
constexpr const char* kSideNames[] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};

}  // namespace

CPageSetupDialog::CPageSetupDialog(const QPageLayout& layout, QWidget* parent)
    : CTARQDialog(parent),
      m_paper(new QComboBox(this)),
      m_portrait(new QRadioButton(QStringLiteral("P&ortrait"), this)),
      m_landscape(new QRadioButton(QStringLiteral("L&andscape"), this)) {
  setWindowTitle(QStringLiteral("Page Setup"));
  const QPageSize current = layout.pageSize();
  // Each entry carries its QPageSize as item data, which PageLayout reads back; the visible name
  // is for the user only.
  for (const QPageSize::PageSizeId id : kPapers)
    m_paper->addItem(QPageSize::name(id), QVariant::fromValue(QPageSize(id)));
  // Papers are matched by size and not by id, so a custom paper with A4's measurements selects the
  // A4 entry. The value -1 means that no entry matched.
  int shown = -1;
  for (int i = 0; i < m_paper->count(); ++i)
    if (m_paper->itemData(i).value<QPageSize>().isEquivalentTo(current)) shown = i;
  // An unlisted paper is appended after the eight usual ones, at index 8, so that OK without
  // changes keeps it. An invalid one is not added, and the selection falls back to index 0,
  // Letter.
  if (shown < 0 && current.isValid()) {
    m_paper->addItem(current.name(), QVariant::fromValue(current));
    shown = m_paper->count() - 1;
  }
  m_paper->setCurrentIndex(std::max(shown, 0));
  (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

  // Converted from whatever unit the layout uses: a margin of 72 points arrives here as 25.4.
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  const double values[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
  auto* marginsBox = new QGroupBox(QStringLiteral("Margins (millimeters)"), this);
  auto* marginsForm = new QFormLayout(marginsBox);
  for (int side = 0; side < 4; ++side) {
    auto* box = new QDoubleSpinBox(marginsBox);
    box->setDecimals(1);
    // The box holds its value to this range and to one decimal, so a margin of 120 shows as 100.0
    // and 12.34 as 12.3, and PageLayout returns those figures.
    box->setRange(0.0, 100.0);
    box->setValue(values[side]);
    marginsForm->addRow(QString::fromLatin1(kSideNames[side]), box);
    m_margins[side] = box;
  }

  auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
  auto* paperForm = new QFormLayout(paperBox);
  paperForm->addRow(QStringLiteral("Si&ze:"), m_paper);
  auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
  auto* orientationLayout = new QVBoxLayout(orientationBox);
  // Adding both buttons to this layout makes the group box their common parent, and Qt keeps radio
  // buttons of one parent exclusive, so checking one clears the other.
  orientationLayout->addWidget(m_portrait);
  orientationLayout->addWidget(m_landscape);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* sides = new QHBoxLayout;
  sides->addWidget(orientationBox);
  sides->addWidget(marginsBox);
  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->addWidget(paperBox);
  layoutBox->addLayout(sides);
  layoutBox->addWidget(buttons);
}

QPageLayout CPageSetupDialog::PageLayout() const {
  // QMarginsF takes left, top, right, bottom, the order in which the constructor filled m_margins;
  // reordering the boxes would swap margins without any error.
  const QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
  return QPageLayout(m_paper->currentData().value<QPageSize>(),
                     m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter);
}

bool EditPageLayout(QPrinter& printer, QWidget* parent) {
  if (printer.outputFormat() == QPrinter::NativeFormat) {
    // Qt's dialog works on the printer itself, so there is no layout to copy back after OK.
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    return dialog.exec() == QDialog::Accepted;
  }
  // This dialog gets a copy of the layout, so a cancel leaves the printer as it was.
  CPageSetupDialog dialog(printer.pageLayout(), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  printer.setPageLayout(dialog.PageLayout());
  return true;
}

}  // namespace reportframework
