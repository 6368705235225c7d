/*
 * Connects the page list to real sheets. InstallItemSheets registers the page factories and fills
 * the slots through which other code opens the editors, so it has to run before AddItemPages can
 * build these pages. AddItemPages takes the list that fits the options, has each page created and
 * adds those that come back, while PageIndexOfTemplate finds a page again by its dialog id. The
 * two choosers run an open dialog and answer true only for an accepted dialog with a valid key.
 */
#include "dialogs/editing/ItemSheets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "app/TARQApp.h"
#include "dialogs/editing/BaseDocAuditsPage.h"
#include "dialogs/editing/BaseFoodGroupsPage.h"
#include "dialogs/editing/BaseFoodNotesPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientFormPropertySheet.h"
#include "dialogs/editing/IngredientInfoPage.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/RecipeInfoPage.h"
#include "dialogs/maintenance/OpenDocumentDlg.h"
#include "dialogs/maintenance/OpenExistingDocumentDlg.h"
#include "food/Recipe.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Product.h"
#include "util/ObjectKey.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQPropertyPage.h"

namespace editing {

namespace {

const std::vector<ItemSheetKind> kAllKinds{ItemSheetKind::Person, ItemSheetKind::Recipe, ItemSheetKind::Ingredient};

// The factories capture nothing and take the item from the sheet when a page is built, so one
// registration serves all sheets of a kind. A null answer makes AddItemPages leave the page out.
void RegisterPages() {
  SetItemPageFactory(ItemPage::RecipeInfo, {ItemSheetKind::Recipe},
                     [](const ItemPageContext& context) -> CTARQPropertyPage* {
                       // The page needs the CRecipe itself; for an item of another type, or none,
                       // the cast gives null and no page is built.
                       auto* recipe = dynamic_cast<CRecipe*>(context.sheet.GetItem());
                       if (!recipe) return nullptr;
                       return new CRecipeInfoPage(*recipe, context.spec.readOnly, context.spec.wizard,
                                                  context.spec.TemplateId(), context.spec.bitmap);
                     });
  SetItemPageFactory(ItemPage::IngredientInfo, {ItemSheetKind::Ingredient},
                     [](const ItemPageContext& context) -> CTARQPropertyPage* {
                       CBaseFoodInterface* item = context.sheet.GetItem();
                       if (!item) return nullptr;
                       return new CIngredientInfoPage(*item, context.spec.readOnly, context.spec.wizard,
                                                      context.spec.TemplateId(), context.spec.bitmap);
                     });
  SetItemPageFactory(ItemPage::Notes, kAllKinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    CBaseFoodInterface* item = context.sheet.GetItem();
    if (!item) return nullptr;
    return new CBaseFoodNotesPage(*item, context.spec.readOnly, context.spec.wizard, context.spec.TemplateId(),
                                  context.spec.bitmap);
  });
  SetItemPageFactory(ItemPage::Groups, kAllKinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    CBaseFoodInterface* item = context.sheet.GetItem();
    if (!item) return nullptr;
    // One page class serves all three sheets, so it is told the kind.
    return new CBaseFoodGroupsPage(*item, context.kind, context.spec.readOnly, context.spec.wizard,
                                   context.spec.TemplateId(), context.spec.bitmap);
  });
  SetItemPageFactory(ItemPage::Audits, kAllKinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    CBaseFoodInterface* item = context.sheet.GetItem();
    if (!item) return nullptr;
    return new CBaseDocAuditsPage(*item, context.spec.wizard, context.spec.TemplateId(), context.spec.bitmap);
  });
}

CTARQPropertySheet* CreateEmbeddedIngredientSheet(CBaseFoodInterface& ingredient, QWidget* host,
                                                  std::function<void()> modified) {
  auto* sheet = new CIngredientFormPropertySheet(&ingredient, SheetMode::Tree, host);
  sheet->Embed();
  sheet->SetItemChangedNotice(std::move(modified));
  // The start page is set before AddPages, the same order as in CItemSheetEditor::CreateSheet.
  // Here it is the page last left in an ingredient sheet, where CreateSheet passes -1 and picks
  // the page itself.
  sheet->SetStartPageIndex(CItemSheetEditor::Instance().GetLastPage(ItemSheetKind::Ingredient));
  sheet->AddPages();
  return sheet;
}

}  // namespace

// On cancel the key keeps its value. After OK it is overwritten even when the selection is not
// valid and the answer is false, so callers must go by the answer, not the key.
bool ChoosePerson(bool existingOnly, ObjectKey& key) {
  const QString caption = QStringLiteral("Open Person");
  // Both dialog classes are held through their common base, so running the dialog and reading the
  // key are the same for either.
  std::unique_ptr<CSelectDocumentDlg> dialog;
  if (existingOnly)
    dialog =
        std::make_unique<COpenExistingDocumentDlg>(caption, SearchMaskPerson, QString(), QApplication::activeWindow());
  else
    dialog = std::make_unique<COpenDocumentDlg>(caption, SearchMaskPerson, QString(), QApplication::activeWindow());
  if (dialog->exec() != QDialog::Accepted) return false;
  key = dialog->GetSelectedObjectKey();
  return key.IsValid();
}

// Treats the key as ChoosePerson does: untouched on cancel, overwritten after OK.
bool ChooseRecipe(ObjectKey& key) {
  COpenDocumentDlg dialog(QStringLiteral("Open Recipe"), SearchMaskRecipe, QString(), nullptr);
  if (dialog.exec() != QDialog::Accepted) return false;
  key = dialog.GetSelectedObjectKey();
  return key.IsValid();
}

// The labelProxy and readOnly options keep their default of false. A caller whose sheet has a
// proxy or is read-only must set them before asking for the pages, or the label serving page is
// left out and the pages are built editable.
ItemSheetOptions CurrentSheetOptions(ItemSheetKind kind, SheetMode mode) {
  ItemSheetOptions options;
  options.kind = kind;
  options.mode = mode;
  options.auditTrail = util::Product().IsAuditTrailEnabled();
  options.statementSwitch = util::Product().IsIngredientStatementEnabled();
  return options;
}

int AddItemPages(CBaseFoodPropertySheet& sheet, const ItemSheetOptions& options, CLabelInterface* labelProxy,
                 int first) {
  const std::vector<ItemPageSpec> pages = ItemSheetPages(options);
  int added = 0;
  // The index counts entries of the list, not pages already in the sheet. A negative first starts
  // at 0, and one past the end adds nothing. With 9 entries, first = 1 tries entries 1 to 8; if
  // two of them yield no page, the answer is 6.
  for (size_t i = static_cast<size_t>(qMax(0, first)); i < pages.size(); ++i) {
    // The context refers to an entry of the local list, which is gone after this function, so a
    // factory must copy what its page needs and not keep the context.
    if (CTARQPropertyPage* page = CreateItemPage({options.kind, pages[i], sheet, labelProxy})) {
      sheet.AddPage(page);
      ++added;
    }
  }
  return added;
}

int PageIndexOfTemplate(const CTARQPropertySheet& sheet, int templateId) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    // Only the low 16 bits of the two ids are compared, so 65717 (65536 + 181) would match
    // template 181.
    if (static_cast<quint16>(sheet.GetPage(i)->GetDialogId()) == static_cast<quint16>(templateId)) return i;
  }
  return -1;
}

void HideApplyButton(CTARQPropertySheet& sheet) {
  // The search sees only the children that exist now, so this has to be called once the sheet has
  // its buttons. A sheet without a button box, or a box without Apply, is left as it is.
  if (auto* box = sheet.findChild<QDialogButtonBox*>()) {
    if (QPushButton* apply = box->button(QDialogButtonBox::Apply)) apply->hide();
  }
}

void HideSheetButtons(CTARQPropertySheet& sheet) {
  if (auto* box = sheet.findChild<QDialogButtonBox*>()) box->hide();
}

void InstallItemSheets() {
  RegisterPages();
  windowbase::ItemDialogs& slots = windowbase::GetItemDialogs();
  slots.EditItem = [](CBaseFoodDocument& document, int templateId) {
    // The active window is looked up when the command runs, not when the slot is filled.
    return CItemSheetEditor::Instance().EditDocumentItem(document, templateId, QApplication::activeWindow());
  };
  slots.EmbeddedIngredientSheet = &CreateEmbeddedIngredientSheet;
}

}  // namespace editing
