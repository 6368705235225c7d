/*
 * Answers the document dialogs from queues instead of windows. Each question takes the front
 * answer of its own queue, notes it, and only then fills the caller's output parameters, so a
 * cancelled choice leaves them unchanged. DocumentChoices hands out the installed implementation,
 * or a built-in headless one when none is installed.
 */
#include "app/HeadlessDocumentChoices.h"

#include "platform/ServiceRegistry.h"

#include <cstdio>

namespace {

template <class T>
std::optional<T> Next(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  // Moved out before pop_front, which destroys the element. A queue of "A" and "B" gives "A", then
  // "B", then nullopt on each later call.
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

// Returns the pointer by reference so that SetDocumentChoices can assign through it.
IDocumentChoices*& InstalledChoices() {
  static IDocumentChoices* choices = nullptr;
  return choices;
}

}  // namespace

IDocumentChoices& DocumentChoices() {
  static CHeadlessDocumentChoices headless;
  return InstalledChoices() ? *InstalledChoices() : headless;
}

// Only the pointer is kept, so the object must outlive its installation; passing null brings the
// headless choices back.
void SetDocumentChoices(IDocumentChoices* choices) { InstalledChoices() = choices; }
VARDOLIN_REGISTER_SERVICE("document choices", [] { return InstalledChoices() != nullptr; });

void CHeadlessDocumentChoices::Note(const QString& line) {
  m_asked << line;
  if (!m_quiet) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

int CHeadlessDocumentChoices::ShowSaveAsDialog(CBaseFoodInterface&, QString& newName, int, int, int&) {
  const auto name = Next(m_names);
  Note(QStringLiteral("Save As: %1").arg(name ? *name : QStringLiteral("cancelled")));
  if (!name) return kChoiceCancel;
  newName = *name;
  return kChoiceOk;
}

int CHeadlessDocumentChoices::ShowPersonSaveAsDialog(QString& firstName, QString& lastName) {
  const auto names = Next(m_personNames);
  Note(QStringLiteral("Save Person As: %1")
           .arg(names ? names->first + QLatin1Char(' ') + names->second : QStringLiteral("cancelled")));
  if (!names) return kChoiceCancel;
  firstName = names->first;
  lastName = names->second;
  return kChoiceOk;
}

int CHeadlessDocumentChoices::ShowAuditEntryDialog(CBaseFoodInterface&, QString& comment) {
  const auto text = Next(m_comments);
  Note(QStringLiteral("Audit entry: %1").arg(text ? *text : QStringLiteral("cancelled")));
  if (!text) return kChoiceCancel;
  comment = *text;
  return kChoiceOk;
}

QString CHeadlessDocumentChoices::ChooseDiskFile(const QString& proposedName, const QString&, const QString&) {
  const auto path = Next(m_files);
  Note(QStringLiteral("Save to disk file %1: %2").arg(proposedName, path ? *path : QStringLiteral("cancelled")));
  // Cancelling is an empty string here, so a queued empty path looks the same to the caller.
  return path ? *path : QString();
}

int CHeadlessDocumentChoices::EditNewItem(CBaseFoodDocument&, int) {
  const auto result = Next(m_edits);
  Note(QStringLiteral("Edit new item: %1").arg(result ? QString::number(*result) : QStringLiteral("cancelled")));
  return result ? *result : kChoiceCancel;
}

bool CHeadlessDocumentChoices::EditLabelSettings(CLabelInterface&, bool, const QString& caption) {
  const auto accepted = Next(m_labels);
  Note(QStringLiteral("%1: %2").arg(caption,
                                    accepted && *accepted ? QStringLiteral("accepted") : QStringLiteral("cancelled")));
  // The first operand guards the dereference: an empty queue and a queued false both answer false.
  return accepted && *accepted;
}
