/*
 * Checks a fat blend and writes it as one row, inserting or updating by its key. An invalid blend
 * is turned away before the database is touched.
 */
#include "reference/FatBlend.h"

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"

bool CFatBlend::IsValid() const {
  // Only negative item keys, such as the default -1, count as unset; 0 passes.
  if (LowFatItemId < 0 || HighFatItemId < 0) return false;
  if (FatBlendType == 1 && WaterItemId < 0) return false;
  return !FatBlendName.isEmpty();
}

int CFatBlend::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (!IsValid()) {
    errorText = QStringLiteral("CFatBlend::IsValid is false");
    return 1;
  }
  errorText.clear();
  const QString table = QStringLiteral("FatFormulatorItems");
  const QString keyColumn = QStringLiteral("FatBlendKey");
  // A failure's text is followed by the connection's provider errors.
  return daxLayer::RunPersist(conn, errorText, {}, [&] {
    auto rs = daxLayer::SelectFromTable(conn, FatBlendKey, table, keyColumn, daxLayer::adLockOptimistic);
    // A positive key that has no row is inserted under that same key; only a negative one is
    // replaced by a random key.
    if (rs->IsEOF() || FatBlendKey <= 0) {
      if (FatBlendKey < 0) FatBlendKey = CPersist::NewRandomKey(conn, table, keyColumn);
      rs->AddNew();
      daxLayer::SetField(rs, keyColumn, FatBlendKey);
    }
    daxLayer::SetField(rs, QStringLiteral("FatBlendName"), FatBlendName);
    // Types other than 1 are all stored as false, so the row cannot tell them apart.
    daxLayer::SetField(rs, QStringLiteral("FatBlendType"), FatBlendType == 1);
    daxLayer::SetField(rs, QStringLiteral("LowFatItemId"), LowFatItemId);
    daxLayer::SetField(rs, QStringLiteral("HighFatItemId"), HighFatItemId);
    daxLayer::SetField(rs, QStringLiteral("WaterItemId"), WaterItemId);
    rs->Update();
  });
}
