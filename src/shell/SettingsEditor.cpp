/*
 * Keeps the program's one settings editor and tells the service registry whether it is installed.
 */
#include "shell/SettingsEditor.h"

#include "platform/ServiceRegistry.h"

namespace shell {

namespace {
SettingsEditorFunction& Editor() {
  // Created on first use, whatever the start-up order.
  static SettingsEditorFunction editor;
  return editor;
}
}  // namespace

void SetSettingsEditor(SettingsEditorFunction editor) { Editor() = std::move(editor); }
const SettingsEditorFunction& GetSettingsEditor() { return Editor(); }
VARDOLIN_REGISTER_SERVICE("settings editor", [] { return bool(Editor()); });

}  // namespace shell
