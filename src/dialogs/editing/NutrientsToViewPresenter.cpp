/*
 * Keeps a working copy of a nutrient selection and tracks how it stands against its file. Edit and
 * New change the copy through RunEditor, Select replaces it from a file, and Save, Save As and Ok
 * write it through Write. The modified flag decides whether Ok has to ask, the needs-a-name flag
 * whether its Yes means Save As, and two more flags tell the view which buttons work. Each step
 * sets its flags only after its editor, file choice or write has succeeded.
 */
#include "dialogs/editing/NutrientsToViewPresenter.h"

#include <QDir>
#include <QFileInfo>

#include "app/NutrientFile.h"
#include "platform/FileChoice.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace editing {

namespace {
const QString kFilter = QStringLiteral("Nutrient Files(*.nut)|*.nut||");
const QString kExtension = QStringLiteral("nut");
}  // namespace

CNutrientsToViewPresenter::CNutrientsToViewPresenter(const CNutrientSelection& selection, int showCategories,
                                                     const QString& currentFile, const QString& filesFolder,
                                                     const QString& temporaryFile)
    : m_selection(selection),
      m_showCategories(showCategories),
      m_filesFolder(filesFolder),
      m_temporaryPath(temporaryFile) {
  SetCurrentFile(currentFile);
}

// Strips all the marks, not just one: "diet.nut**" gives "diet.nut". A name without a mark comes
// back unchanged.
QString CNutrientsToViewPresenter::WithoutChangeMarks(const QString& fileText) {
  QString name = fileText;
  while (name.endsWith(QLatin1Char('*'))) name.chop(1);
  return name;
}

void CNutrientsToViewPresenter::SetCurrentFile(const QString& name) {
  m_modified = false;
  m_needsSaveAs = false;
  m_fileText = name;
  m_saveEnabled = false;
  // A file chosen after New gives OK something to load again.
  m_okEnabled = true;
}

// On failure the flags stay as they were, so the changes still count as unsaved. The quiet
// argument silences only the success message; the callers update the file text themselves.
bool CNutrientsToViewPresenter::Write(const QString& path, bool quiet) {
  if (path.isEmpty() || !nutrientfile::Write(m_selection, path)) {
    platform::ShowMessage(QStringLiteral("Unable to save Nutrients to View to file %1").arg(path),
                          platform::PromptIcon::Error);
    return false;
  }
  m_modified = false;
  m_saveEnabled = false;
  if (!quiet)
    platform::ShowMessage(QStringLiteral("Nutrients to view saved successfully."), platform::PromptIcon::Information);
  return true;
}

// The selection is taken by value, so the editor works on a copy and a cancel leaves the working
// one alone. With no editor set the call counts as cancelled. After OK the selection counts as
// modified even if nothing in it differs.
bool CNutrientsToViewPresenter::RunEditor(CNutrientSelection edited) {
  int show = m_showCategories;
  if (!m_editor || !m_editor(edited, show)) return false;
  m_showCategories = show;
  m_selection = edited;
  m_modified = true;
  return true;
}

bool CNutrientsToViewPresenter::Edit() {
  if (!RunEditor(m_selection)) return false;
  // A new list has no file name yet, so it gets no mark and Save stays off. For a named file a
  // second edit adds no second mark: "diet.nut*" stays as it is.
  if (!m_fileText.isEmpty()) {
    m_saveEnabled = true;
    if (!m_fileText.endsWith(QLatin1Char('*'))) m_fileText += QLatin1Char('*');
  }
  return true;
}

bool CNutrientsToViewPresenter::New() {
  if (!RunEditor(CNutrientSelection(true))) return false;
  // Reached only after the editor's OK, so a cancelled New keeps the current file. OK stays
  // disabled until Save As or Select provides a file.
  m_fileText.clear();
  m_okEnabled = false;
  m_saveEnabled = false;
  m_needsSaveAs = true;
  return true;
}

bool CNutrientsToViewPresenter::Select() {
  platform::FileChoiceRequest request;
  request.save = false;
  request.fileName = m_filesFolder;
  request.filter = kFilter;
  request.defaultExtension = kExtension;
  const platform::FileChoiceReply reply = platform::FileChoices().Choose(request);
  if (reply.Cancelled()) return false;
  QStringList unread;
  if (!nutrientfile::Read(m_selection, reply.path, &unread)) {
    platform::ShowMessage(
        unread.isEmpty()
            ? QStringLiteral("Failed to load nutrient file")
            : QStringLiteral("Failed to load nutrient file %1: %2.").arg(reply.path, unread.join(QStringLiteral("; "))),
        platform::PromptIcon::Error);
    return false;
  }
  // A read can succeed with some lines left out; the user is then warned, and the file still
  // becomes the current one.
  if (!unread.isEmpty())
    platform::ShowMessage(nutrientfile::UnreadLinesText(reply.path, unread), platform::PromptIcon::Warning);
  SetCurrentFile(reply.path);
  return true;
}

bool CNutrientsToViewPresenter::Save() {
  // The mark is not part of the path on disk. It leaves the shown name only after the write, so a
  // failed save still shows the change.
  if (!Write(WithoutChangeMarks(m_fileText), false)) return false;
  // Saved: the name no longer marks a change.
  m_fileText = WithoutChangeMarks(m_fileText);
  return true;
}

bool CNutrientsToViewPresenter::SaveAs() {
  const platform::FileChoiceReply reply =
      platform::FileChoices().Choose(platform::FileChoiceRequest::Save(QString(), m_filesFolder, kFilter, kExtension));
  if (reply.Cancelled()) return false;
  QString path = reply.path;
  // Done before the existence check, so that the question concerns the final name: "diet" becomes
  // "diet.nut". A name that has a suffix, such as "diet.txt", is kept.
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + kExtension;
  if (QFileInfo::exists(path) &&
      platform::AskYesNo(
          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
          platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return false;
  if (!Write(path, false)) return false;
  m_fileText = path;
  m_needsSaveAs = false;
  m_okEnabled = true;
  return true;
}

// Changing Show Categories by the check box does not set the modified flag, so OK then closes
// without a question.
bool CNutrientsToViewPresenter::Ok() {
  if (!m_modified) return true;
  switch (platform::AskYesNoCancel(QStringLiteral("Would you like to save your changes?"),
                                   platform::PromptAnswer::Cancel)) {
    case platform::PromptAnswer::Yes:
      return m_needsSaveAs ? SaveAs() : Save();
    case platform::PromptAnswer::No:
      // Kept for this run only, in the user's nutrient files folder.
      if (!platform::MakeOwnFolders(QFileInfo(m_temporaryPath).absolutePath()) || !Write(m_temporaryPath, true))
        return false;
      // The temporary path replaces the marked name, so the caller gets the file that was really
      // written.
      m_fileText = m_temporaryPath;
      m_needsSaveAs = false;
      m_okEnabled = true;
      m_wroteTemporary = true;
      return true;
    default:
      return false;
  }
}

}  // namespace editing
