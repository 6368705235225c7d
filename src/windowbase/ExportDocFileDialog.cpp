/*
 * Asks for the file of a text export through the file-choice service, with three tick boxes for
 * the options, and copies an accepted reply into the members that the getters return.
 */
#include "windowbase/ExportDocFileDialog.h"

#include "platform/FileChoice.h"

namespace windowbase {

namespace {
// Positions in the boxes list that DoModal builds; the reply is read by the same positions, so
// both orders must match.
enum : size_t { kFieldNamesBox = 0, kOverwriteBox = 1, kAppendBox = 2 };
constexpr int kWriteModeGroup = 1;
}  // namespace

CExportDocFileDialog::CExportDocFileDialog(const QString& caption, const QString& defaultExtension,
                                           const QString& fileName, const QString& filter)
    : m_caption(caption), m_defaultExtension(defaultExtension), m_fileName(fileName), m_filter(filter) {}

int CExportDocFileDialog::DoModal() {
  platform::FileChoiceRequest request =
      platform::FileChoiceRequest::Save(m_caption, m_fileName, m_filter, m_defaultExtension);
  request.boxesTitle = QStringLiteral("Export Options:");
  // The field names box starts ticked at each opening, whatever m_fieldNames holds; the other two
  // follow m_writeMode.
  request.boxes = {{QStringLiteral("Export Field Names to Row 1"), true, 0},
                   {QStringLiteral("Overwrite"), m_writeMode == kOverwrite, kWriteModeGroup},
                   {QStringLiteral("Append"), m_writeMode == kAppend, kWriteModeGroup}};
  const platform::FileChoiceReply reply = platform::FileChoices().Choose(request);
  if (reply.Cancelled()) return 2;
  m_path = reply.path;
  m_fieldNames = reply.state.boxes[kFieldNamesBox] ? 1 : 0;
  // With neither box ticked the mode stays as it was; with both, Append wins because it is tested
  // last.
  if (reply.state.boxes[kOverwriteBox]) m_writeMode = kOverwrite;
  if (reply.state.boxes[kAppendBox]) m_writeMode = kAppend;
  return 1;
}

}  // namespace windowbase
