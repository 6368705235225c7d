/*
 * Makes each reader on first request and caches it by data type, then refreshes its connection and
 * import pointers on every request. The makers are shared by all factories, while readers and file
 * items belong to one factory. A maker registered after a factory has cached its type 18 reader
 * does not replace that reader.
 */
#include "xml/XMLBaseFoodFactory.h"

#include "xml/XMLAdvancedLabel.h"
#include "xml/XMLIngredient.h"
#include "xml/XMLPerson.h"
#include "xml/XMLRecipe.h"

namespace {

std::map<int, CXMLBaseFoodFactory::Maker>& Makers() {
  static std::map<int, CXMLBaseFoodFactory::Maker> makers;
  return makers;
}

}  // namespace

void CXMLBaseFoodFactory::RegisterReader(int dataType, Maker maker) {
  if (maker)
    Makers()[dataType] = std::move(maker);
  else
    Makers().erase(dataType);
}

CXMLBaseFood* CXMLBaseFoodFactory::GetXMLBaseFood(int dataType, const daxLayer::ConnectionPtr& conn) {
  auto it = Readers.find(dataType);
  if (it == Readers.end()) {
    std::unique_ptr<CXMLBaseFood> reader;
    if (dataType == 1) {
      reader = std::make_unique<CXMLIngredient>();
    } else if (dataType == 2) {
      reader = std::make_unique<CXMLRecipe>();
    } else if (dataType == 3) {
      reader = std::make_unique<CXMLPerson>();
    } else if (dataType == 18) {
      const auto maker = Makers().find(dataType);
      reader = maker != Makers().end() ? maker->second() : std::make_unique<CXMLAdvancedLabel>();
    }
    // Nothing is cached here, so a maker that returned null is asked again next time.
    if (!reader) return nullptr;
    it = Readers.emplace(dataType, std::move(reader)).first;
  }
  it->second->SetConnection(conn);
  // An empty set still gives a non-null pointer; only an unset FileItems gives null.
  it->second->SetFileItems(FileItems ? &*FileItems : nullptr);
  it->second->SetFileFoods(FileItems ? &FileFoods : nullptr);
  return it->second.get();
}

void CXMLBaseFoodFactory::SetFileItems(std::set<std::pair<int, int>> items, LineFoodFileFoods foods) {
  FileItems = std::move(items);
  FileFoods = std::move(foods);
  for (auto& [type, reader] : Readers) {
    reader->SetFileItems(&*FileItems);
    reader->SetFileFoods(&FileFoods);
  }
}

void CXMLBaseFoodFactory::ClearFileItems() {
  // Readers hold raw pointers to this set, so the loop below must null them before any is used
  // again.
  FileItems.reset();
  FileFoods = LineFoodFileFoods();
  for (auto& [type, reader] : Readers) {
    reader->SetFileItems(nullptr);
    reader->SetFileFoods(nullptr);
  }
}
