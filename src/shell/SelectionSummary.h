#pragma once
// What the selection criteria summary page shows of an export: the selection method, the key
// file, and each criterion with whether it is used. Dates read month/day/year; the groups are
// their names joined by ", ".
#include <QString>

class CVardolinDoc;

struct SelectionSummary {
  int selectionMethod = 0;  // 0 all records, 1 key file, 2 criteria; any other value checks no radio
  QString keyFile;
  bool useName = false;
  QString name;
  bool useCreationDates = false;
  QString creationFrom, creationTo;
  bool useModifiedDates = false;
  QString modifiedFrom, modifiedTo;
  bool useGroups = false;
  QString groups;
  bool groupsMatchAny = false;
  bool includeEmptyRows = false;

  void RefreshFrom(const CVardolinDoc& document);
};
