// The application's services over the open item documents, the printer context, and the
// person and recipe choices of the item editors and reports.
#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/ItemDocumentFrame.h"
#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "platform/WaitCursor.h"
#include "util/ObjectKey.h"

namespace {
const char* const kNoDefaultPrinter =
    "You do not currently have a default printer installed.  In order to accurately size the label for printing, "
    "you must first install a printer and select it as your default.  Otherwise, the program can only estimate the "
    "correct proportions for the label.";
// Said after it when the print dialog follows, so the user knows why it comes up.
const char* const kNextDialogPicksPrinter = "The next dialog picks the printer whose page sizes the label.";
}  // namespace

bool CTARQApp::RegisterDocTemplates() { return m_documents->RegisterDocTemplates(m_documentKindFlags); }

void CTARQApp::UpdateAllItemDocuments(int hint) {
  IItemDocumentFrame* frame = ItemDocumentFrame();
  if (!frame) return;
  platform::WaitCursor wait;
  for (CBaseFoodDocument* document : frame->GetOpenItemDocuments())
    if (document && document->GetBaseFood()) document->UpdateViews(nullptr, hint);
}

void CTARQApp::RefreshOtherItemDocuments(CBaseFoodDocument* saved) {
  IItemDocumentFrame* frame = ItemDocumentFrame();
  if (!frame) return;
  bool reloaded = false;
  {
    platform::WaitCursor wait;
    for (CBaseFoodDocument* document : frame->GetOpenItemDocuments()) {
      if (document == saved) continue;
      document->RefreshItem();
      reloaded = true;
    }
  }
  if (reloaded) UpdateAllItemDocuments(0);
}

bool CTARQApp::CheckLabelOption(const CLabelOption*, int& value) const {
  value = 0;
  return false;
}

void CTARQApp::UpdateItemLabelOption(CBaseFoodInterface*, int) {}

std::unique_ptr<CPerson> CTARQApp::SelectAndLoadPerson(bool noLoad, bool existingOnly) {
  ObjectKey key;
  if (!m_personChooser || !m_personChooser(existingOnly, key)) return nullptr;
  const daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
  if (!conn) {
    // The reason is in the error handler: the user chose a person and should learn why it
    // does not come.
    m_errorHandler->Show(1);
    return nullptr;
  }
  std::unique_ptr<CPerson> person;
  const int status = LoadPerson(conn, key, noLoad, false, person, false);
  if (status != LoadStatusDone) {
    m_errorHandler->Show(status);
    return nullptr;
  }
  return person;
}

std::unique_ptr<CRecipe> CTARQApp::ChooseRecipe() {
  ObjectKey key;
  if (!m_recipeChooser || !m_recipeChooser(key)) return nullptr;
  // Without a connection its service has said why.
  const daxLayer::ConnectionPtr conn = GetDatabaseConnection();
  if (!conn) return nullptr;
  std::unique_ptr<CRecipe> recipe;
  const int status = LoadRecipe(conn, key, false, true, recipe, false);
  if (status != LoadStatusDone) {
    m_errorHandler->Show(status);
    return nullptr;
  }
  return recipe;
}

void CTARQApp::InitPrinterDC() {
  std::optional<platform::PrinterPage> page;
  if (m_printerChoice.defaultPrinter) page = m_printerChoice.defaultPrinter();
  if (!page) {
    QString message = QLatin1String(kNoDefaultPrinter);
    if (m_printerChoice.askPrinter) message += QStringLiteral("\n\n") + QLatin1String(kNextDialogPicksPrinter);
    platform::ShowMessage(message, platform::PromptIcon::None);
    if (m_printerChoice.askPrinter) page = m_printerChoice.askPrinter();
  }
  // The context made before goes: there is only ever one.
  m_printerDC = page ? *page : platform::FallbackPrinterPage();
  platform::SetCurrentPrinterPage(page);
}
