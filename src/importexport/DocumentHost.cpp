/*
 * Holds the built-in default field lists and the in-memory host that stands in while no
 * application host is installed. GetDocumentHost chooses between the two on each call, so a
 * reference kept from before SetDocumentHost may be to the other host. Item creation and loading
 * both run through a factory made for that one call, and its status is adjusted so that
 * FactoryDone is returned only together with an item.
 */
#include "importexport/DocumentHost.h"

#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "platform/ServiceRegistry.h"

namespace importexport {

namespace {

struct ListDefault {
  const char* key;
  const char* value;
};
// Rows are found by the enum's value, so their order must follow DefaultFieldList. A missing row
// would still compile and leave null pointers at the end.
constexpr ListDefault kLists[kDefaultFieldListCount] = {
    {"IngredientFldsDefaultList", "10000,10001,1001"},     {"RecipeFoodlistFldsDefaultList", "10000,10001"},
    {"RecipeAnalysisRawFldsDefaultList", "10000,10001"},   {"RecipeAnalysisLabelFldsDefaultList", "10000,10001"},
    {"PersonSummaryFldsDefaultList", "15000,15001,15003"}, {"PersonDetailFldsDefaultList", "15000,15001,15003,17000"},
};

IDocumentHost* g_host = nullptr;

}  // namespace

const char* DefaultFieldListKey(DefaultFieldList list) { return kLists[static_cast<int>(list)].key; }

QString BuiltInDefaultFieldList(DefaultFieldList list) {
  return QString::fromLatin1(kLists[static_cast<int>(list)].value);
}

DefaultDocumentHost::DefaultDocumentHost() {
  for (int i = 0; i < kDefaultFieldListCount; ++i) Lists[i] = BuiltInDefaultFieldList(static_cast<DefaultFieldList>(i));
}

QString DefaultDocumentHost::GetDefaultFieldList(DefaultFieldList list) const { return Lists[static_cast<int>(list)]; }

void DefaultDocumentHost::SetDefaultFieldList(DefaultFieldList list, const QString& text) {
  Lists[static_cast<int>(list)] = text;
}

int DefaultDocumentHost::CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                       std::unique_ptr<CBaseFoodInterface>& item) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey made = key;
  int status = FactoryNotRun;
  item = factory.AllocAndLoadFromDB(made, true, conn, &status, nullptr);
  // No item with a status of FactoryDone would read as success, so it becomes FactoryError.
  if (!item) return status == FactoryDone ? FactoryError : status;
  if (OwnerId > 0) item->SetOwnerId(OwnerId);
  return FactoryDone;
}

int DefaultDocumentHost::LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                        std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey loaded = key;
  int status = FactoryNotRun;
  item = factory.AllocAndLoadFromDB(loaded, false, conn, &status, nullptr);
  errorText = factory.GetErrorText();
  if (item && status == FactoryDone) return FactoryDone;
  // An item that came with another status is dropped, so callers never get a partly loaded one.
  item.reset();
  return status == FactoryDone || status == FactoryNotRun ? FactoryError : status;
}

IDocumentHost& GetDocumentHost() {
  static DefaultDocumentHost defaultHost;
  // The default host is one static object, so lists and flags set on it are still there after
  // another host has been installed and removed.
  return g_host ? *g_host : defaultHost;
}

void SetDocumentHost(IDocumentHost* host) { g_host = host; }
VARDOLIN_REGISTER_SERVICE("document host", [] { return g_host != nullptr; });

}  // namespace importexport
