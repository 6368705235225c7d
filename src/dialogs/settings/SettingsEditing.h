#pragma once
// Editing the settings of a document: the edit sheet runs on a working copy, a wizard for a
// new document and a tree of pages otherwise; only OK or Finish copies the settings back. An
// export then selects its items again, so that the view lists what the new settings find.
#include <functional>

class CTARQPropertySheet;
class CVardolinDoc;

namespace settingsdialogs {

// True when the user accepted the sheet (the document then holds the edited settings and is
// marked modified, and its views show them); false when cancelled, the document unchanged.
bool EditSettings(CVardolinDoc& document, bool isNew);

// Runs a sheet and answers whether it was accepted. The default shows it modally; tests drive
// the sheet themselves.
using SheetRunner = std::function<bool(CTARQPropertySheet& sheet)>;
void SetSheetRunner(SheetRunner runner);

}  // namespace settingsdialogs
