#include "shell/SettingsEditor.h"

namespace shell {

namespace {
SettingsEditorFunction& Editor() {
  static SettingsEditorFunction editor;
  return editor;
}
}  // namespace

void SetSettingsEditor(SettingsEditorFunction editor) { Editor() = std::move(editor); }
const SettingsEditorFunction& GetSettingsEditor() { return Editor(); }

}  // namespace shell
