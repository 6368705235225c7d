#include "xml/PasteConflictChoices.h"

#include "platform/ServiceRegistry.h"

#include <cstdio>

namespace clipboard {

namespace {
IPasteConflictChoices* g_choices = nullptr;
}

PasteConflictChoice HeadlessPasteConflictChoices::AskReplaceMergeAdd(const QString& message) {
  std::fprintf(stderr, "%s [answered Cancel]\n", message.trimmed().toUtf8().constData());
  return PasteConflictChoice::Cancel;
}

IPasteConflictChoices& PasteConflictChoices() {
  static HeadlessPasteConflictChoices headless;
  return g_choices ? *g_choices : headless;
}

void SetPasteConflictChoices(IPasteConflictChoices* choices) { g_choices = choices; }
VARDOLIN_REGISTER_SERVICE("paste-conflict choices", [] { return g_choices != nullptr; });

}  // namespace clipboard
