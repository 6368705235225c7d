// The application's services over the open item documents and the person choice of the item
// editors.
#include "app/BaseFoodDocument.h"
#include "app/ItemDocumentFrame.h"
#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "person/Person.h"
#include "util/ObjectKey.h"

void CTARQApp::UpdateAllItemDocuments(int hint) {
  IItemDocumentFrame* frame = ItemDocumentFrame();
  if (!frame) return;
  for (CBaseFoodDocument* document : frame->GetOpenItemDocuments())
    if (document && document->GetBaseFood()) document->UpdateViews(nullptr, hint);
}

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
