#pragma once
// The question asked when a pasted day or meal meets one that already exists: replace it, merge
// into it, add a new day, or cancel. The window program installs its dialog; without one
// (command-line runs, tests without a script) the headless answer is Cancel, which changes
// nothing.
#include <QString>

namespace clipboard {

// The dialog's results.
enum class PasteConflictChoice { Cancel = 2, Replace = 3, Merge = 4, AddDay = 5 };

class IPasteConflictChoices {
 public:
  virtual ~IPasteConflictChoices() = default;
  virtual PasteConflictChoice AskReplaceMergeAdd(const QString& message) = 0;
};

// Writes the question to standard error and answers Cancel.
class HeadlessPasteConflictChoices : public IPasteConflictChoices {
 public:
  PasteConflictChoice AskReplaceMergeAdd(const QString& message) override;
};

// The installed service (the headless one until another is installed).
IPasteConflictChoices& PasteConflictChoices();
// Installs the service (not owned; null restores the headless one).
void SetPasteConflictChoices(IPasteConflictChoices* choices);

}  // namespace clipboard
