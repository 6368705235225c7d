/*
 * Builds the label window's context menu as a tree of entries and hands out the same list on each
 * call. Small helper functions make the three kinds of entry, which are told apart by id and
 * children alone.
 */
#include "report/labelview/LabelContextMenu.h"

#include "report/labelview/LabelViewController.h"

namespace {
LabelMenuEntry Item(int id, const char* text) { return {id, QString::fromUtf8(text), {}}; }
LabelMenuEntry Submenu(const char* text, std::vector<LabelMenuEntry> children) {
  // The children are what make this a submenu: with id 0 and an empty list the entry would count
  // as a separator.
  return {0, QString::fromUtf8(text), std::move(children)};
}
// The default values, id 0 and no children, are what IsSeparator tests for.
LabelMenuEntry Separator() { return {}; }
}  // namespace

const std::vector<LabelMenuEntry>& LabelContextMenuEntries() {
  using namespace labelviewcmd;
  // Built on first use and shared afterwards, so the returned reference stays valid between calls.
  // An ampersand precedes a text's access key.
  static const std::vector<LabelMenuEntry> entries = {
      Item(kSettings, "&Settings..."),
      Submenu("&Zoom", {Item(kZoom500, "500%"), Item(kZoom200, "200%"), Item(kZoom150, "150%"), Item(kZoom100, "100%"),
                        Item(kZoom75, " 75%"), Item(kZoom50, " 50%")}),
      Item(kDefaultLayout, "Default Layout"),
      Item(kResetBitmapSize, "&Reset Bitmap Size"),
      Separator(),
      Item(kIngredientStatement, "Ingredient Statement..."),
      Item(kAllergenStatement, "Allergen Statement..."),
      Item(kNutrientClaims, "Nutrient Content Claims..."),
      Item(kBarcode, "Barcode..."),
      Separator(),
      Submenu("E&xport", {Submenu("As &Image...", {Item(kExportImageToFile, "To &File..."),
                                                   Item(kExportImageToClipboard, "To &Clipboard...")}),
                          Submenu("As &Text...", {Item(kExportTextToFile, "To &File..."),
                                                  Item(kExportTextToClipboard, "To &Clipboard...")})}),
      Item(kPrintAsVector, "&Print as Vector"),
  };
  return entries;
}
