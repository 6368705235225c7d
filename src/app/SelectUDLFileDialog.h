#pragma once
// CSelectUDLFileDialog: the open dialog in which the user picks a data-link file (.udl). Its
// caption reads "Select UDL File" and its OK button "Select"; it lists data-link files first and
// takes only a file that exists. It goes through the file-choice service, so the window program
// shows its file dialog and a run without windows (or a test) answers from the queued replies.
#include <QString>

#include "platform/FileChoice.h"

class CSelectUDLFileDialog {
 public:
  // Opens on the file of the path (its folder and name); the note says in one line why a file
  // is asked for.
  explicit CSelectUDLFileDialog(const QString& fileName, const QString& note = QString());

  // Why the start-up asks: the data-link file of the settings does not exist; the file (of the
  // settings, or the one chosen) did not connect.
  static QString MissingFileNote(const QString& path);
  static QString FailedFileNote(const QString& path);

  const platform::FileChoiceRequest& GetRequest() const { return m_request; }
  // Shows the dialog: the chosen file, empty when the user cancelled.
  QString DoModal() const;

 private:
  platform::FileChoiceRequest m_request;
};
