#pragma once
// What the export selection (sp_VD_Search) asks of the items besides the criteria: unless
// blanks are allowed, only items that have each flagged kind of value qualify.
struct ExportSearchFlags {
  bool HasUserCode = false;
  bool HasCost = false;
  bool HasIngStmt = false;
  bool HasNotes = false;
  bool AllowBlanks = true;
  bool operator==(const ExportSearchFlags&) const = default;
};
