#pragma once
// CReportInfoList: the report kinds that can open with a person or recipe document, each with
// its report command per document type and three rows of 0/1 flags. Row 0 says which reports
// open with a document; the preferences keep the flags as the text " T, F; F, F; F, T;".
#include <QList>
#include <QString>

struct CReportInfo {
  QString name = QStringLiteral("Undefined");
  int personCommand = -1;
  int recipeCommand = -1;
  int ingredientCommand = 0;
  int flags1 = 0;
  int flags2 = 0;
  int flags0 = 0;
  int kind = -1;
  bool operator==(const CReportInfo&) const = default;
};

class CReportInfoList {
 public:
  explicit CReportInfoList(int mode = 0) { Build(mode); }
  virtual ~CReportInfoList() = default;
  CReportInfoList(const CReportInfoList&) = default;
  CReportInfoList& operator=(const CReportInfoList&) = default;

  // Mode 1: kinds 1 to 12 without 8; mode 2: kinds 0 to 12; another mode: none.
  void Build(int mode);
  // Empties the list, then builds it for the mode.
  void SetDefault(int mode);
  // One entry per kind index (0 to 12) with its caption and commands, flags 0.
  void AddKinds(const QList<int>& kindIndexes);

  void Add(const CReportInfo& entry) { m_entries.append(entry); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  CReportInfo GetAt(int index) const;      // a default entry for a bad index
  CReportInfo FindByKind(int kind) const;  // a default entry when absent
  int GetFlag(int index, int row) const;   // row 0, 1 or 2; 0 otherwise
  void SetFlag(int index, int row, int value);
  void SetFlagByKind(int kind, int row, int value);
  void ClearFlags();
  int GetPersonCommand(int index) const { return GetAt(index).personCommand; }
  int GetRecipeCommand(int index) const { return GetAt(index).recipeCommand; }
  bool HasPersonCommand(int index) const { return GetPersonCommand(index) != 0; }
  bool HasRecipeCommand(int index) const { return GetRecipeCommand(index) != 0; }

  // Rows 0, 1, 2: " T" or " F" per entry, "," between entries, ";" after each row.
  QString ToString() const;
  // Reads the flags of every entry back; false (entries read so far keep their flags) when a
  // flag is neither "T" nor "F" after leading blanks, or the text ends early.
  bool FromString(const QString& text);

  CReportInfoList* Clone() const { return new CReportInfoList(*this); }
  void Copy(const CReportInfoList& other);  // appends copies of the other's entries
  void RemoveAll() { m_entries.clear(); }

  bool operator==(const CReportInfoList& other) const { return m_entries == other.m_entries; }

 private:
  QList<CReportInfo> m_entries;
};
