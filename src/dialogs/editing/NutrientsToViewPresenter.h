#pragma once
// The logic of "Nutrients to View", without widgets. It works on a copy of the nutrients to
// view and keeps them in nutrient files: Edit changes the list (marking the current file's name
// with a trailing '*'), New starts an empty one that must be named, Select reads a file, Save
// writes the current file and Save As a chosen one. OK asks whether changes are to be saved:
// Yes saves them (Save As for a new list), No keeps them in the temporary file of the user's
// nutrient files, Cancel stays. The caller then reads the file text (its '*' marks to remove),
// whether it is the temporary file and the Show Categories choice.
//
// A save at OK that fails or is cancelled keeps the dialog open: closing would load the old
// file over the edits. Nothing is ever written into the program's folder: the temporary file
// lives with the user's nutrient files.
#include <QString>
#include <functional>

#include "reference/NutrientSelection.h"

namespace editing {

class CNutrientsToViewPresenter {
 public:
  // Edits a selection and its Show Categories choice in the nutrient selection dialog; false
  // when cancelled (the arguments then unchanged).
  using SelectionEditor = std::function<bool(CNutrientSelection& selection, int& showCategories)>;

  // currentFile: the preferred nutrients file; filesFolder: where the file dialogs open;
  // temporaryFile: the file that No at OK writes.
  CNutrientsToViewPresenter(const CNutrientSelection& selection, int showCategories, const QString& currentFile,
                            const QString& filesFolder, const QString& temporaryFile);

  void SetSelectionEditor(SelectionEditor editor) { m_editor = std::move(editor); }

  const CNutrientSelection& GetSelection() const { return m_selection; }
  int GetShowCategories() const { return m_showCategories; }
  void SetShowCategories(int show) { m_showCategories = show; }
  QString GetFileText() const { return m_fileText; }
  bool IsModified() const { return m_modified; }
  bool NeedsSaveAs() const { return m_needsSaveAs; }
  bool IsTemporaryFile() const { return m_wroteTemporary; }
  bool IsSaveEnabled() const { return m_saveEnabled; }
  bool IsOkEnabled() const { return m_okEnabled; }

  // The buttons; each answers whether it changed or wrote anything.
  bool Edit();
  bool New();
  bool Select();
  bool Save();
  bool SaveAs();
  // True when the dialog may close.
  bool Ok();

  // The file name without its trailing '*' marks.
  static QString WithoutChangeMarks(const QString& fileText);

 private:
  void SetCurrentFile(const QString& name);
  // Runs the selection dialog on the selection; after OK it is the working one, changed.
  bool RunEditor(CNutrientSelection edited);
  // Writes the working selection; false after "Unable to save Nutrients to View to file ...".
  bool Write(const QString& path, bool quiet);

  CNutrientSelection m_selection;
  int m_showCategories;
  QString m_fileText;
  QString m_filesFolder;
  QString m_temporaryPath;
  bool m_modified = false;
  bool m_needsSaveAs = false;
  bool m_wroteTemporary = false;
  bool m_saveEnabled = false;
  bool m_okEnabled = true;
  SelectionEditor m_editor;
};

}  // namespace editing
