#pragma once
// Hands out one reader and writer per item data type (1 ingredient, 2 recipe, 3 person,
// 18 label), made on first request and kept until the factory goes. Every type has its own
// here (labels need the label types of the item factory, which start-up registers); a maker
// registered through RegisterReader stands in for the label's.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "database/DaxConnectionFwd.h"
#include "food/LineLoading.h"
#include "xml/XMLBaseFood.h"

class CXMLBaseFoodFactory {
 public:
  using Maker = std::function<std::unique_ptr<CXMLBaseFood>()>;
  // Registers (or, with an empty maker, removes) the reader and writer of a data type.
  static void RegisterReader(int dataType, Maker maker);

  CXMLBaseFoodFactory() = default;
  CXMLBaseFoodFactory(const CXMLBaseFoodFactory&) = delete;
  CXMLBaseFoodFactory& operator=(const CXMLBaseFoodFactory&) = delete;
  virtual ~CXMLBaseFoodFactory() = default;

  // The reader and writer of the type, given the connection; null for a type without one.
  // The factory keeps it.
  CXMLBaseFood* GetXMLBaseFood(int dataType, const daxLayer::ConnectionPtr& conn);
  // The items (key, object type) of the file an import reads, which every reader handed out
  // knows until they are cleared (CXMLBaseFood::SetFileItems).
  void SetFileItems(std::set<std::pair<int, int>> items, LineFoodFileFoods foods = {});
  void ClearFileItems();

 private:
  std::map<int, std::unique_ptr<CXMLBaseFood>> Readers;
  std::optional<std::set<std::pair<int, int>>> FileItems;
  LineFoodFileFoods FileFoods;
};
