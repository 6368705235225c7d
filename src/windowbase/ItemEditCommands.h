#pragma once
// The application's edit commands of the active person or recipe document: the item editor of
// ItemDialogs.h on a copy of the document's item, opening on the page last left. Item commands
// are disabled while the active view shows a print preview.
class CBaseFoodDocument;
class CTARQView;

namespace windowbase {

constexpr int kCommandEditPerson = 32792;
constexpr int kCommandEditRecipe = 32815;

// Whether item commands are held back: the active view is in print preview.
bool IsItemCommandBlocked(const CTARQView* activeView);
// Edit Person needs a person document, Edit Recipe a recipe document; both an item editor and
// no print preview.
bool IsEditItemEnabled(int command, const CTARQView* activeView, const CBaseFoodDocument* document);
// Runs the command's editor on the document when it is enabled; true when the item changed.
bool RunEditItem(int command, const CTARQView* activeView, CBaseFoodDocument* document);

}  // namespace windowbase
