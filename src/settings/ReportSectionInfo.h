#pragma once
// Report sections: the numbered parts of the person (kind 3), recipe (kind 2) and ingredient
// (kind 1) document reports, their captions, which are shown by default, and the user's choice
// of sections for a report kind (an ordered list of choices). The preferences keep one choice
// list per kind as two key-list texts, the ordered ids and the selected ids.
#include <QList>
#include <QString>

#include "util/LongVector.h"

// Caption of a section; "missing id = N in ReportSectionId2Text" for an id outside the kind's
// table, "missing object type in ReportSectionId2Text" for an unknown kind.
QString ReportSectionId2Text(int id, int kind);
// Person 2..21, recipe 31..56, ingredient 71..79.
bool IsValidReportSectionId(int kind, int id);
bool IsReportSectionSelectedByDefault(int kind, int id);
// Every id of the comma-separated text is valid for the kind (the empty text is).
bool IsReportSectionIdTextValid(int kind, const QString& idsText);
// The valid ids of the kind in [firstId, endId), ascending, and those of them shown by default.
void GetDefaultReportSectionTexts(int kind, int firstId, int endId, QString& orderedText, QString& selectedText);

struct CReportSectionChoice {
  int id = -1;
  bool selected = false;
  QString name = QStringLiteral("undefined");

  CReportSectionChoice() = default;
  CReportSectionChoice(int id_, bool selected_, const QString& name_) : id(id_), selected(selected_), name(name_) {}
  bool operator==(const CReportSectionChoice&) const = default;
};

// A name that is neither empty nor "undefined", and an id of 0 or more.
bool IsReportSectionChoiceValid(const CReportSectionChoice& choice);
// Left out of the print and export section lists: 19, 20, 33, 38, 54, 55, and 74 unless costs are shown.
bool IsReportSectionHiddenInLists(const CReportSectionChoice& choice, bool costsShown);

class CReportSectionChoiceList {
 public:
  explicit CReportSectionChoiceList(int kind = 0) : m_kind(kind) {}

  int GetReportSectionChoiceListKind() const { return m_kind; }
  void AssignReportSectionChoiceList(const CReportSectionChoiceList& other);
  void AddReportSectionChoice(const CReportSectionChoice& choice);  // unless the id is present
  int CountReportSectionChoices() const { return static_cast<int>(m_choices.size()); }
  bool GetReportSectionChoiceAt(int index, CReportSectionChoice& choice) const;
  bool FindReportSectionChoiceIndex(int id, int& index) const;
  bool FindReportSectionChoice(int id, CReportSectionChoice& choice) const;
  bool SetReportSectionChoice(int id, const CReportSectionChoice& choice);
  bool RemoveReportSectionChoice(int id);
  // Mode 0 every id, mode 1 the selected ids, in list order; another mode none.
  void GetReportSectionChoiceIds(int mode, CLongVector& ids) const;
  void ClearReportSectionChoices() { m_choices.clear(); }
  void ClearReportSectionChoiceList() { ClearReportSectionChoices(); }
  bool IsReportSectionChoiceListValid() const;

  const QList<CReportSectionChoice>& Choices() const { return m_choices; }
  bool operator==(const CReportSectionChoiceList&) const = default;

 private:
  int m_kind = 0;
  QList<CReportSectionChoice> m_choices;
};
