#pragma once
// The user's column layout of the report views, kept in "ReportControls.xml" in the per-user
// data folder. The root element "ReportControls" holds one element per view class (its Qt
// class name); a view reads and writes only its own. A view's element holds "Columns" (a
// "Column" per grid column in shown order, then "GroupsOrder" and "SortOrder") and "Header",
// with the grid's flags as attributes.
//
// The file is read without document type declarations or entities; a file that does not parse,
// or a section that does not make sense, leaves the grid as it was set up.
#include <QString>

class CXMLDataNode;

namespace reportframework {

class ReportModel;

// The grid's options kept beside the columns; the values a report view sets up.
struct ReportGridLayoutFlags {
  bool showGroupBox = false;
  int freezeColumnsCount = 0;
  bool fullColumnScrolling = true;
  int hScrollStep = 7;
  bool allowColumnRemove = false;
  bool allowColumnResize = true;
  bool allowColumnReorder = false;
  bool allowColumnSort = true;
  bool autoColumnSizing = false;
  bool showItemsInGroups = false;
  bool compactMode = false;
  bool operator==(const ReportGridLayoutFlags&) const = default;
};

// The file's path: the per-user data folder and "ReportControls.xml".
QString ReportLayoutFilePath();

// Writes the grid's layout into the (empty) section element.
void WriteReportLayoutSection(const ReportModel& model, const ReportGridLayoutFlags& flags, CXMLDataNode& section);
// Applies a section to the grid: saved columns matched by item index take their width,
// visibility, alignments and saved position; the sort order is restored. False, with the grid
// unchanged, when the section is not a layout.
bool ReadReportLayoutSection(const CXMLDataNode& section, ReportModel& model, ReportGridLayoutFlags* flags);

// Replaces the view's section in the file (made when missing or unreadable) and saves it.
bool SaveReportLayout(const QString& path, const QString& sectionName, const ReportModel& model,
                      const ReportGridLayoutFlags& flags);
// Applies the view's section of the file; false when the file or the section is missing or
// cannot be read.
bool LoadReportLayout(const QString& path, const QString& sectionName, ReportModel& model,
                      ReportGridLayoutFlags* flags = nullptr);

}  // namespace reportframework
