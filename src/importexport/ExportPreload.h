#pragma once
// The items of an export run, loaded a batch at a time before they are written: their base-food
// rows read for the whole batch with a few statements, and the batch's loads under one
// savepoint instead of one per item. On PostgreSQL each of those statements is a round trip.
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <utility>

#include "database/DaxConnectionFwd.h"
#include "util/ObjectKey.h"

class CBaseFoodInterface;

namespace importexport {

// The run hands its batch to each item it exports (CExportRun::ExportItem), whose load takes the
// item from it.
class CExportPreload {
 public:
  CExportPreload() = default;
  CExportPreload(const CExportPreload&) = delete;
  CExportPreload& operator=(const CExportPreload&) = delete;

  // Loads the items of the keys as the object type, each as its own load would (the status,
  // the item and the loader's reason kept for it); a load that is cancelled ends the batch. When
  // any statement of the batch failed, nothing is kept, and each item loads on its own when it
  // is taken: its outcome and error text are then those of a load of its own.
  void Load(const daxLayer::ConnectionPtr& conn, int objectType, const QList<ObjectKey>& keys);
  // The outcome of the load of the key as the object type, taken out of the batch; false when
  // the batch has none.
  bool Take(const ObjectKey& key, int objectType, int& status, std::unique_ptr<CBaseFoodInterface>& item,
            QString& reason);

 private:
  struct Loaded {
    int status = 0;
    std::unique_ptr<CBaseFoodInterface> item;
    QString reason;
  };
  std::map<std::pair<int, int>, Loaded> m_loaded;  // by key and yield
  int m_objectType = 0;
};

}  // namespace importexport
