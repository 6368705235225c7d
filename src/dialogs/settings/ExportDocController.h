#pragma once
// The export options page without its widgets: the export file and error log, the document
// type ("Ingredient", "Recipe", "Person") with its operation radios, and the folder, file type
// and name suffix of the nutrition facts panel images of a label-rounded recipe analysis.
#include <QStringList>

#include "dialogs/settings/DocOptionsController.h"

namespace settingsdialogs {

class ExportDocController : public DocOptionsController {
 public:
  // The control ids that a problem names.
  enum Control { ExportFileControl = 1042, ErrorLogControl = 1049 };

  using DocOptionsController::DocOptionsController;

  // A new document's file names ("Export.txt" and "Error Log.txt" in the current folder),
  // stored in the document, then the operation's controls.
  void Init();

  // The ExportOperation of a document type (0 ingredient, 1 recipe, 2 person) and a radio
  // index; -1 when they give none.
  static int GetSelectedOperation(int documentType, int radio);

  // How many operation radios show (0 for ingredients, 3 for recipes, 2 for persons) and their
  // texts; whether the panel image settings show (label-rounded analyses only).
  int RadioCount() const { return m_radioTexts.size(); }
  const QStringList& RadioTexts() const { return m_radioTexts; }
  bool ShowsPanelControls() const { return m_showPanel; }

  void SetPanelFolder(const QString& folder);
  int FileTypeIndex() const;
  void SetFileTypeIndex(int index);
  int SuffixIndex() const;
  void SetSuffixIndex(int index);

  PageProblem Validate() const;

 protected:
  int OperationOf(int documentType, int radio) const override { return GetSelectedOperation(documentType, radio); }
  int FallbackOperation(int documentType) const override;
  void ShowOperation() override;

 private:
  QStringList m_radioTexts;
  bool m_showPanel = false;
};

}  // namespace settingsdialogs
