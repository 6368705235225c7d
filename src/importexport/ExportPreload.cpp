#include "importexport/ExportPreload.h"

#include "database/QuickUnit.h"
#include "database/ReadAhead.h"
#include "database/StartupReads.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodReadAhead.h"
#include "food/ItemFactory.h"
#include "importexport/DocumentHost.h"

namespace importexport {

void CExportPreload::Load(const daxLayer::ConnectionPtr& conn, int objectType, const QList<ObjectKey>& keys) {
  m_loaded.clear();
  m_objectType = objectType;
  if (!conn || keys.isEmpty()) return;
  std::map<std::pair<int, int>, Loaded> loaded;
  // One savepoint for the whole batch: only a failed statement makes that differ from a load
  // of each item on its own, and then nothing of the batch is kept.
  daxLayer::RunQuickOrCareful(
      conn,
      [&] {
        daxLayer::CReadAhead reader(conn);
        if (objectType == ObjIngredient || objectType == ObjRecipe) {
          QList<int> numbers;
          for (const ObjectKey& key : keys) numbers << key.GetKey();
          basefood::ReadAheadBaseFoods(reader, numbers);
        }
        for (const ObjectKey& key : keys) {
          const ObjectKey typed(key.GetKey(), key.GetYieldKey(), objectType);
          Loaded& outcome = loaded[{key.GetKey(), key.GetYieldKey()}];
          // An item that holds a stored value that does not read is read again where the run
          // judges its reads, which stops it with one line.
          if (!daxLayer::ReadUnlessValuesUnread([&] {
                outcome.status = GetDocumentHost().LoadStoredItem(conn, typed, outcome.item, outcome.reason);
              })) {
            loaded.erase({key.GetKey(), key.GetYieldKey()});
            continue;
          }
          if (outcome.status == FactoryCancelled) break;
        }
        return true;
      },
      [&] {
        loaded.clear();
        return 0;
      });
  m_loaded = std::move(loaded);
}

bool CExportPreload::Take(const ObjectKey& key, int objectType, int& status, std::unique_ptr<CBaseFoodInterface>& item,
                          QString& reason) {
  if (objectType != m_objectType) return false;
  const auto it = m_loaded.find({key.GetKey(), key.GetYieldKey()});
  if (it == m_loaded.end()) return false;
  status = it->second.status;
  item = std::move(it->second.item);
  reason = it->second.reason;
  m_loaded.erase(it);
  return true;
}

}  // namespace importexport
