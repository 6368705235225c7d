#pragma once
// The logic of the import instructions dialog and its export variant, without widgets: which
// item types a file import (or a user-items export) takes and what happens to an imported item
// that matches a database item. The window's dialog shows these members and calls these
// operations on its controls' events.
#include <QString>
#include <QStringList>

class CXMLImportInstructions {
 public:
  // textFile: a text file of recipes (the headings check box shows, the selection is fixed).
  CXMLImportInstructions(bool textFile, bool hasPersons, bool hasLabels)
      : TextFile(textFile), HasPersons(hasPersons), HasLabels(hasLabels) {}
  // The dialog owns its logic through this class, also the export variant's.
  virtual ~CXMLImportInstructions() = default;
  CXMLImportInstructions(const CXMLImportInstructions&) = default;
  CXMLImportInstructions& operator=(const CXMLImportInstructions&) = default;

  void SetChoices(int selection, int matchMode) {
    Selection = selection;
    MatchMode = matchMode;
  }
  void GetChoices(int& selection, int& matchMode) const {
    selection = Selection;
    matchMode = MatchMode;
  }
  void SetFilePath(const QString& path) { FilePath = path; }

  // The dialog starts: "all items" is selected whatever the stored choice; the match mode stays.
  void Start() { Selection = 0; }
  QString GetCaption() const { return QStringLiteral("Import Instructions for %1").arg(FilePath); }
  bool IsHeadingsBoxShown() const { return TextFile; }
  bool AreSelectionRadiosEnabled() const { return !TextFile; }
  bool IsPersonsBoxShown() const { return HasPersons; }
  bool IsLabelsBoxShown() const { return HasLabels; }
  // Persons without labels: the Persons box takes the place of the Advanced Labels box.
  bool IsPersonsBoxInLabelsPlace() const { return HasPersons && !HasLabels; }
  bool AreTypeBoxesEnabled() const { return Selection == 1; }
  // A hidden box counts for nothing, whatever its member holds.
  bool IsOkEnabled() const {
    return Selection == 0 || (Persons && HasPersons) || Recipes || Ingredients || (Labels && HasLabels);
  }
  // OK: with "all items", every offered type counts as checked.
  void Ok() {
    if (Selection != 0) return;
    Ingredients = 1;
    Recipes = 1;
    Persons = HasPersons ? 1 : 0;
    Labels = HasLabels ? 1 : 0;
  }
  // The element queries of an interchange file, in import order.
  QStringList GetQueries() const;
  // The export variant's item types: 0x1 persons, 0x2 recipes, 0x4 ingredients, 0x8 labels.
  int GetTypeFlags() const;

  // The members the dialog exchanges with its controls.
  int Selection = -1;
  int MatchMode = -1;
  int Persons = 0;
  int Recipes = 0;
  int Ingredients = 0;
  int Headings = 0;
  int Labels = 0;

 private:
  bool TextFile;
  bool HasPersons;
  bool HasLabels;
  QString FilePath;
};

// Writes the summary text, a line feed and the log to the file; false when it cannot be written.
bool SaveImportLog(const QString& path, const QString& summaryText, const QString& logText);
