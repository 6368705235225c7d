/*
 * Lets the user pick the sections of a report and send them to a text file, the clipboard or both.
 * DoModal loads the ticks and destinations from the preferences, passes them to the file-choice
 * service, and takes the reply back into the same members before OnFileNameOK settles the
 * destinations and stores them. While the chooser is open, changes to its list pass through
 * m_sections, which may adjust them. Without a document only a file name is asked for and the text
 * file is the sole destination.
 */
#include "windowbase/ExportFileDialog.h"

#include "platform/FileChoice.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/ReportSectionInfo.h"
#include "util/ObjectKey.h"
#include "windowbase/ReportTextExport.h"

namespace windowbase {

namespace {

constexpr int kLeftOutSection = 46;
enum : size_t { kTextFileBox = 0, kClipboardBox = 1 };

}  // namespace

CExportFileDialog::CExportFileDialog(int itemType, const QString& caption, const QString& defaultExtension,
                                     const QString& fileName, const QString& filter)
    : m_itemType(itemType),
      m_caption(caption),
      m_defaultExtension(defaultExtension),
      m_fileName(fileName),
      m_filter(filter) {}

CPreferences& CExportFileDialog::Preferences() { return util::Preferences(); }

QString CExportFileDialog::TextFilePath(const QString& chosenPath) {
  // The ".txt" is looked for in the file's name only, so that a folder named "x.txt" never
  // moves the file out of the folder that was chosen.
  const qsizetype nameStart = chosenPath.lastIndexOf(QLatin1Char('/')) + 1;
  // Cuts at the first ".txt" and adds it again: "a/r.txt.bak" gives "a/r.txt", and "a/r.csv" gives
  // "a/r.csv.txt". The match is case-sensitive, so "r.TXT" becomes "r.TXT.txt". A name that starts
  // with ".txt" is not cut, which would leave it empty.
  const qsizetype at = chosenPath.indexOf(QStringLiteral(".txt"), nameStart, Qt::CaseSensitive);
  return (at > nameStart ? chosenPath.left(at) : chosenPath) + QStringLiteral(".txt");
}

void CExportFileDialog::OnInitDialog() {
  // Stays 1 unless OnFileNameOK meets a refused replacement.
  m_accepted = 1;
  if (!HasDocument()) return;
  const CPreferences& preferences = Preferences();
  const bool costsShown = preferences.GetShowCost() != 0;
  m_sections.Fill(m_itemType, preferences, [costsShown](const CReportSectionChoice& choice) {
    return choice.id == kLeftOutSection || IsReportSectionHiddenInLists(choice, costsShown);
  });
  m_selectAll = m_sections.rowCount() > 0;
  const uint32_t flags = preferences.ExportReportFlags;
  m_textFileChecked = (flags & kTextFile) != 0;
  m_clipboardChecked = (flags & kClipboard) != 0;
}

bool CExportFileDialog::IsOKEnabled() const {
  if (!HasDocument()) return true;
  return m_sections.IsAnyChecked() && (m_textFileChecked || m_clipboardChecked);
}

void CExportFileDialog::OnSectionCheckChanged() {
  // Runs before the save, so that the ticks stored are those the profile check leaves.
  if (m_itemType == ObjRecipe) m_sections.CheckProfileSections(m_profileCheck);
  // Saved at each change rather than on OK; DoModal does not undo this when the user cancels.
  if (HasDocument()) m_sections.SaveChecked(Preferences());
}

void CExportFileDialog::OnSelectAllClicked(bool checked) {
  m_selectAll = checked;
  m_sections.SetAllChecked(checked);
  OnSectionCheckChanged();
}

bool CExportFileDialog::OnFileNameOK(const QString& path) {
  m_path = path;
  if (HasDocument()) m_sections.SaveChecked(Preferences());
  if (m_plain)
    m_destinations = kTextFile;
  else
    m_destinations = (m_textFileChecked ? kTextFile : 0) | (m_clipboardChecked ? kClipboard : 0);
  if (m_destinations & kTextFile) {
    // Asks about the name with its ".txt" settled, while m_path keeps the path as chosen.
    if (!ConfirmReplaceFile(TextFilePath(path))) {
      // A refusal still ends the dialog and DoModal returns kOK, so a caller has to look at the
      // accepted flag too. The stored export flags keep their earlier value.
      m_accepted = 0;
      return true;
    }
  }
  Preferences().ExportReportFlags = static_cast<uint32_t>(m_destinations);
  return true;
}

int CExportFileDialog::DoModal() {
  m_plain = !HasDocument();
  // Must come before the request is built, which copies its rows and box ticks from the members
  // filled here.
  OnInitDialog();

  platform::FileChoiceRequest request =
      platform::FileChoiceRequest::Save(m_caption, m_fileName, m_filter, m_defaultExtension);
  if (!m_plain) {
    request.listTitle = QStringLiteral("Report Sections to Export:  ");
    // Rows are added in the order of m_sections, because ticks come back by position, not by
    // section id.
    for (int row = 0; row < m_sections.rowCount(); ++row)
      request.listRows.push_back(
          {m_sections.data(m_sections.index(row)).toString(), m_sections.GetSectionId(row), m_sections.IsChecked(row)});
    request.boxesTitle = QStringLiteral(" Export To: ");
    request.boxes = {{QStringLiteral("Single &Text File"), m_textFileChecked, 0},
                     {QStringLiteral("&Clipboard"), m_clipboardChecked, 0}};
    request.onListChanged = [this](platform::FileChoiceState& state) {
      for (size_t row = 0; row < state.listTicks.size(); ++row)
        m_sections.SetChecked(static_cast<int>(row), state.listTicks[row]);
      OnSectionCheckChanged();
      // Hands the ticks back to the chooser, since the profile check may have changed rows the
      // user did not touch.
      for (size_t row = 0; row < state.listTicks.size(); ++row)
        state.listTicks[row] = m_sections.IsChecked(static_cast<int>(row));
    };
    // Applies the rule of IsOKEnabled to the chooser's own state, because the box ticks reach the
    // members only after it closes. The size test guards the two index reads.
    request.canAccept = [](const platform::FileChoiceState& state) {
      bool anyTicked = false;
      for (bool tick : state.listTicks) anyTicked = anyTicked || tick;
      return anyTicked && state.boxes.size() > kClipboardBox &&
             (state.boxes[kTextFileBox] || state.boxes[kClipboardBox]);
    };
  }

  const platform::FileChoiceReply reply = platform::FileChoices().Choose(request);
  if (reply.Cancelled()) return kCancel;
  if (!m_plain) {
    bool changed = false;
    for (size_t row = 0; row < reply.state.listTicks.size(); ++row) {
      // The comparison has to come before SetChecked, which overwrites the old tick.
      changed = changed || m_sections.IsChecked(static_cast<int>(row)) != reply.state.listTicks[row];
      m_sections.SetChecked(static_cast<int>(row), reply.state.listTicks[row]);
    }
    // Ticks that came without the panel's own change step still pass the profile check.
    if (changed) OnSectionCheckChanged();
    // A reply without both boxes leaves the destinations as loaded from the preferences.
    if (reply.state.boxes.size() > kClipboardBox) {
      m_textFileChecked = reply.state.boxes[kTextFileBox];
      m_clipboardChecked = reply.state.boxes[kClipboardBox];
    }
  }
  OnFileNameOK(reply.path);
  return kOK;
}

}  // namespace windowbase
