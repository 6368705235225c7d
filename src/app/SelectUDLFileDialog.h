#pragma once
// CSelectUDLFileDialog: the open dialog in which the user picks a data-link file (.udl). Its
// caption reads "Select UDL File" and its OK button "Select"; it lists data-link files first and
// takes only a file that exists. It goes through the file-choice service, so the window program
// shows its file dialog and a run without windows (or a test) answers from the queued replies.
#include <QString>

#include "platform/FileChoice.h"

class CSelectUDLFileDialog {
 public:
  // Opens on the file of the path (its folder and name).
  explicit CSelectUDLFileDialog(const QString& fileName);

  const platform::FileChoiceRequest& GetRequest() const { return m_request; }
  // Shows the dialog: the chosen file, empty when the user cancelled.
  QString DoModal() const;

 private:
  platform::FileChoiceRequest m_request;
};
