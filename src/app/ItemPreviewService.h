#pragma once
// Loads a stored item for a read-only preview, on a connection of the application (window code
// never holds one).
#include <QString>
#include <memory>

class CBaseFoodInterface;
class ObjectKey;

namespace itemservices {

// The ingredient, recipe or person of the key, loaded; null with the reason in errorText when
// there is no connection or the load failed (its failure is shown as loads show theirs).
std::unique_ptr<CBaseFoodInterface> LoadItemForPreview(const ObjectKey& key, QString& errorText);

}  // namespace itemservices
