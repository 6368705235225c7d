#pragma once
// The user's column layout of the report views, kept in "ReportControls.xml" in the per-user
// data folder. The root element "ReportControls" holds one element per view class (its Qt
// class name); a view reads and writes only its own. A view's element holds "Columns" (a
// "Column" per grid column in shown order, then "GroupsOrder" and "SortOrder") and "Header",
// with the grid's flags as attributes.
//
// The file is read without document type declarations or entities; a file that does not parse
// (or is too big for a layout file, or whose document element is not "ReportControls"), or a
// section that does not make sense, leaves the grid as it was set up. Saving over a file that
// cannot be read moves it aside first, to the first free name of "ReportControls.xml.bak",
// ".bak2" to ".bak9": an earlier backup is never replaced. A symbolic link is moved aside as
// such, so the file it names is only ever written when it is a layout file itself.
#include <QString>
#include <vector>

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

// One grid's section to write: its element name, the grid and its options.
struct ReportLayoutSection {
  QString name;
  const ReportModel* model;
  ReportGridLayoutFlags flags;
};
// One grid's section to read; flags may be null.
struct ReportLayoutTarget {
  QString name;
  ReportModel* model;
  ReportGridLayoutFlags* flags = nullptr;
};

// Replaces the view's section in the file (made when missing or unreadable) and saves it; false
// with the message to show in why (when given) when it could not be saved.
bool SaveReportLayout(const QString& path, const QString& sectionName, const ReportModel& model,
                      const ReportGridLayoutFlags& flags, QString* why = nullptr);
// Replaces the sections in the file, in order, and saves it once; false for none, and false with
// the message as above.
bool SaveReportLayouts(const QString& path, const std::vector<ReportLayoutSection>& sections,
                       QString* why = nullptr);
// Shows the message of a layout save that failed, once for each message in the program's life:
// every view saves as it closes, and one cause would otherwise be shown by each.
void ShowReportLayoutSaveFailure(const QString& why);
// Applies the view's section of the file; false when the file or the section is missing or
// cannot be read.
bool LoadReportLayout(const QString& path, const QString& sectionName, ReportModel& model,
                      ReportGridLayoutFlags* flags = nullptr);
// Applies the sections in order, stopping at the first one the file lacks (a view whose first
// grid has no layout keeps the built-in layouts of all); the number applied.
int LoadReportLayouts(const QString& path, std::vector<ReportLayoutTarget>& targets);

}  // namespace reportframework
