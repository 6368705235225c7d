#pragma once
// CExportFileDialog: where the report of an item document goes. A save dialog of the
// file-choice service (platform/FileChoice.h) with an options panel: the report sections to
// export (a check list of the user's sections for the item's type) and the destinations, a
// single text file and the clipboard. Without a document it is a plain save dialog for a text
// file. The decisions live here, without widgets; the service shows the dialog.
//
// After DoModal answers 1 (OK), the caller reads IsAccepted: 0 when the user declined to replace
// the existing text file, and the caller shows the same dialog again; with 1 it exports to the
// destinations of GetExportFlags, the text file being GetTextFilePath.
#include <QString>

#include "windowbase/ReportSectionCheckListModel.h"

class CPreferences;

namespace windowbase {

class CExportFileDialog {
 public:
  enum : int { kTextFile = 0x1, kClipboard = 0x2 };
  enum : int { kOK = 1, kCancel = 2 };

  // itemType: the ObjectType of the document's item; 0 without a document (the plain dialog).
  CExportFileDialog(int itemType, const QString& caption, const QString& defaultExtension, const QString& fileName,
                    const QString& filter);

  // The compare-profile check of recipe documents.
  void SetProfileCheck(RecipeProfileCheck check) { m_profileCheck = std::move(check); }

  int DoModal();
  int GetExportFlags() const { return m_destinations; }
  int IsAccepted() const { return m_accepted; }
  QString GetPathName() const { return m_path; }
  // The file the text goes to: the chosen path up to its first ".txt" (case counts), then ".txt".
  QString GetTextFilePath() const { return TextFilePath(m_path); }
  static QString TextFilePath(const QString& chosenPath);

  // ---- The dialog's steps (the service calls them through the request; tests call them) ----
  void OnInitDialog();
  // OK is allowed with (no document or a section ticked) and a destination ticked.
  bool IsOKEnabled() const;
  void OnSectionCheckChanged();
  void OnSelectAllClicked(bool checked);
  void SetTextFileChecked(bool checked) { m_textFileChecked = checked; }
  void SetClipboardChecked(bool checked) { m_clipboardChecked = checked; }
  bool IsTextFileChecked() const { return m_textFileChecked; }
  bool IsClipboardChecked() const { return m_clipboardChecked; }
  bool GetSelectAll() const { return m_selectAll; }
  // The chosen path: stores the ticks, rebuilds the destinations, asks before replacing the
  // text file; answers whether the name is accepted (always: a declined replacement only
  // clears the accepted flag).
  bool OnFileNameOK(const QString& path);
  CReportSectionCheckListModel& Sections() { return m_sections; }

 private:
  bool HasDocument() const { return m_itemType != 0; }
  static CPreferences& Preferences();

  int m_accepted = 1;
  int m_destinations = 0;
  int m_itemType = 0;
  bool m_plain = false;
  bool m_selectAll = false;
  bool m_textFileChecked = false;
  bool m_clipboardChecked = false;
  QString m_caption, m_defaultExtension, m_fileName, m_filter, m_path;
  CReportSectionCheckListModel m_sections;
  RecipeProfileCheck m_profileCheck;
};

}  // namespace windowbase
