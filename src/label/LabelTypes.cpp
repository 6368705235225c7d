/*
 * Gives the item factory one creator function for each label object type, so that an object can be
 * made from its key alone.
 */
#include "label/LabelTypes.h"

#include "food/ItemFactory.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"

void RegisterLabelObjectTypes() {
  // The key is passed on as its three parts: key, yield key and type.
  CBaseFoodInterfaceFactory::RegisterObjectType(
      ObjLabel, [](const ObjectKey& key) -> std::unique_ptr<CBaseFoodInterface> {
        return std::make_unique<CLabel>(key.GetKey(), key.GetYieldKey(), key.GetType());
      });
  // The proxy gets no food here, so a factory-made one answers with its fallbacks until a product
  // is added.
  CBaseFoodInterfaceFactory::RegisterObjectType(
      ObjLabelProxy,
      [](const ObjectKey& key) -> std::unique_ptr<CBaseFoodInterface> { return std::make_unique<CLabelProxy>(key); });
  CBaseFoodInterfaceFactory::RegisterObjectType(
      ObjLabelItem, [](const ObjectKey& key) -> std::unique_ptr<CBaseFoodInterface> {
        return std::make_unique<CLabelItem>(key.GetKey(), key.GetYieldKey(), key.GetType());
      });
  CBaseFoodInterfaceFactory::RegisterObjectType(
      ObjLabelItemProxy, [](const ObjectKey& key) -> std::unique_ptr<CBaseFoodInterface> {
        return std::make_unique<CLabelItemProxy>(key.GetKey(), key.GetYieldKey(), key.GetType());
      });
}
