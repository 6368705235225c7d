#include "app/SelectUDLFileDialog.h"

CSelectUDLFileDialog::CSelectUDLFileDialog(const QString& fileName) {
  m_request.save = false;
  m_request.caption = QStringLiteral("Select UDL File");
  m_request.acceptText = QStringLiteral("Select");
  m_request.fileName = fileName;
  m_request.filter = QStringLiteral("UDL Files (*.udl)|*.udl|All Files|*.*||");
  m_request.defaultExtension = QStringLiteral("udl");
}

QString CSelectUDLFileDialog::DoModal() const { return platform::FileChoices().Choose(m_request).path; }
