/*
 * Puts the maintenance pages together as tabs and turns the standard button row into a single
 * Close button. The constructor decides which tabs exist from the nutrient limit and the product,
 * so both are fixed for the life of the sheet. Help goes by the dialog id of the active page.
 */
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensPage.h"
#include "dialogs/maintenance/ModifyDatabaseGroupsPage.h"
#include "dialogs/maintenance/ModifyDatabaseHACCPPage.h"
#include "dialogs/maintenance/ModifyDatabaseNamesPage.h"
#include "dialogs/maintenance/ModifyDatabaseNutrientsPage.h"
#include "settings/Product.h"
#include "windowbase/Help.h"

namespace {
// The function-local static is constructed on first use, so a maker can be set at any time before
// a sheet is built; it starts out empty.
CModifyDatabasePropertySheet::NutrientsPageMaker& NutrientsMaker() {
  static CModifyDatabasePropertySheet::NutrientsPageMaker maker;
  return maker;
}
}  // namespace

// The maker is shared by the whole process and read in the sheet's constructor, so it affects
// sheets built afterwards. Setting an empty one brings back the standard page.
void CModifyDatabasePropertySheet::SetNutrientsPageMaker(NutrientsPageMaker maker) {
  NutrientsMaker() = std::move(maker);
}

CModifyDatabasePropertySheet::CModifyDatabasePropertySheet(const QString& caption, int userNutrientLimit,
                                                           QWidget* parent, int firstPage)
    : CTARQPropertySheet(caption, SheetMode::Tabs, parent, firstPage), m_userNutrientLimit(userNutrientLimit) {
  auto add = [this](CTARQPropertyPage* page, const QString& title) {
    AddPage(page);
    page->SetPageTitle(title);
  };
  // With a limit of 0 this block is skipped and Products becomes the first page. A maker may also
  // answer null, which leaves the tab out.
  if (m_userNutrientLimit > 0) {
    CTARQPropertyPage* nutrients = NutrientsMaker() ? NutrientsMaker()(m_userNutrientLimit)
                                                    : new CModifyDatabaseNutrientsPage(m_userNutrientLimit);
    if (nutrients) add(nutrients, QStringLiteral("Nutrients"));
  }
  add(new CModifyDatabaseNamesPage(CReferenceNames::Products), QStringLiteral("Products"));
  add(new CModifyDatabaseNamesPage(CReferenceNames::Suppliers), QStringLiteral("Suppliers"));
  add(new CModifyDatabaseHACCPPage, QStringLiteral("HACCP"));
  add(new CModifyDatabaseGroupsPage, QStringLiteral("Groups"));
  if (!util::Product().HasPersons()) add(new CModifyDatabaseAllergensPage, QStringLiteral("Allergens"));
  // Every change is stored as it is made: the sheet only closes.
  if (auto* box = findChild<QDialogButtonBox*>()) {
    box->button(QDialogButtonBox::Ok)->hide();
    box->button(QDialogButtonBox::Apply)->hide();
    m_close = maintenance::Named(box->button(QDialogButtonBox::Cancel), 2);
    m_close->setText(QStringLiteral("Close"));
    m_close->setDefault(true);
  }
}

void CModifyDatabasePropertySheet::OnInitDialog() {
  CTARQPropertySheet::OnInitDialog();
  // The label is set again after the base class's initialisation, so it reads Close whatever that
  // step does to the buttons.
  if (m_close) m_close->setText(QStringLiteral("Close"));
}

void CModifyDatabasePropertySheet::ShowActivePageHelp() const {
  if (const CTARQPropertyPage* page = GetActivePage()) windowbase::OpenHelpTopic(page->GetDialogId());
}

void CModifyDatabasePropertySheet::keyPressEvent(QKeyEvent* event) {
  // F1 outside a page (its tab or the Close button): the active page's topic all the same.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowActivePageHelp();
    // Accepting the event and returning keeps F1 from going on to the base class and asking for
    // help twice.
    event->accept();
    return;
  }
  CTARQPropertySheet::keyPressEvent(event);
}
