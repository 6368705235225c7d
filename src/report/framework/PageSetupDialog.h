#pragma once
// Page Setup for a printer that Qt drives itself (the PDF device that stands in when the system
// has no printer, on which Qt's own page setup dialog refuses to run): the paper, its
// orientation and the four margins in millimetres, as a page layout.
//
//   QPrinter printer;                       // a printer of the system or Qt's PDF device
//   if (reportframework::EditPageLayout(printer, window)) ... printer.pageLayout() ...
#include <QPageLayout>

#include "windowbase/TARQDialog.h"

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

namespace reportframework {

class CPageSetupDialog : public CTARQDialog {
  Q_OBJECT
 public:
  // The layout shown; its paper joins the list when it is none of the usual ones.
  explicit CPageSetupDialog(const QPageLayout& layout, QWidget* parent = nullptr);

  // The layout as the controls set it.
  QPageLayout PageLayout() const;

  QComboBox* PaperBox() const { return m_paper; }
  QRadioButton* PortraitButton() const { return m_portrait; }
  QRadioButton* LandscapeButton() const { return m_landscape; }
  // Left, top, right, bottom.
  QDoubleSpinBox* MarginBox(int side) const { return m_margins[side]; }

 private:
  QComboBox* m_paper;
  QRadioButton* m_portrait;
  QRadioButton* m_landscape;
  QDoubleSpinBox* m_margins[4];
};

// The page layout of the printer edited over the parent, the printer taking what the user chose
// on OK: Qt's page setup dialog for a printer of the system, CPageSetupDialog for one that Qt
// drives itself. False when the user cancelled.
bool EditPageLayout(QPrinter& printer, QWidget* parent);

}  // namespace reportframework
