#pragma once
// The edit sheets of a settings document (the wizard of a new document, the tree sheet of an
// open one) live in their own window library; it installs its editor here at start-up. The
// editor runs the sheet on a working copy and answers true when the user accepted it (the
// document then holds the new settings). Without an editor the settings cannot be edited.
#include <functional>

class CVardolinDoc;

namespace shell {

using SettingsEditorFunction = std::function<bool(CVardolinDoc& document, bool isNew)>;

void SetSettingsEditor(SettingsEditorFunction editor);
const SettingsEditorFunction& GetSettingsEditor();

}  // namespace shell
