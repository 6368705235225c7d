/*
 * Builds an open-file request once in the constructor and hands it to the file-choice service on
 * DoModal; connecting through the chosen file is left to the caller.
 */
#include "app/SelectUDLFileDialog.h"

CSelectUDLFileDialog::CSelectUDLFileDialog(const QString& fileName, const QString& note) {
  m_request.save = false;
  m_request.caption = QStringLiteral("Select UDL File");
  m_request.note = note;
  m_request.acceptText = QStringLiteral("Select");
  m_request.fileName = fileName;
  // Label and pattern alternate between bars, and a double bar ends the list.
  m_request.filter = QStringLiteral("UDL Files (*.udl)|*.udl|All Files|*.*||");
  m_request.defaultExtension = QStringLiteral("udl");
}

// An empty path is what ends the caller's retry loop.
QString CSelectUDLFileDialog::DoModal() const { return platform::FileChoices().Choose(m_request).path; }

QString CSelectUDLFileDialog::MissingFileNote(const QString& path) {
  return QStringLiteral(
             "The settings connect through the data-link file %1, which does not exist: choose the data-link file of "
             "the database.")
      .arg(path);
}

QString CSelectUDLFileDialog::FailedFileNote(const QString& path) {
  return QStringLiteral("The database of the data-link file %1 could not be opened: choose another data-link file.")
      .arg(path);
}
