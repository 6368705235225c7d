/*
 * Runs an activity search and keeps its results as display rows, from which the status text, the
 * selection and the export are all derived. RunSearch must come first: until it has filled the
 * rows, Select refuses any index and ExportList returns without asking for a file. The search
 * itself is a replaceable function.
 */
#include "app/SelectActivityPresenter.h"

#include <QFile>

#include "app/TARQApp.h"
#include "food/ProxyActivity.h"
#include "platform/FileChoice.h"
#include "platform/WritePath.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

CSelectActivityPresenter::CSelectActivityPresenter(const QString& searchText, SearchFunction search, int decimals)
    : m_searchText(searchText), m_search(std::move(search)), m_decimals(decimals) {
  if (!m_search) {
    // The application is looked up when the search runs, not when the presenter is built, so it
    // may be missing at construction.
    m_search = [](const QString& text, CProxyActivityList& list, QString& errorText) {
      CTARQApp* app = CTARQApp::GetApp();
      if (!app) {
        errorText = QStringLiteral("The application is not running.");
        return false;
      }
      return app->SearchActivities(text, list, errorText);
    };
  }
  if (m_decimals < 0) m_decimals = util::Preferences().GetNumberOfDecimals();
}

bool CSelectActivityPresenter::RunSearch(QString& errorText) {
  m_rows.clear();
  CProxyActivityList found;
  const bool done = m_search(m_searchText, found, errorText);
  if (!done) return false;
  for (int i = 0; i < found.GetCount(); ++i) {
    CProxyActivity row;
    found.GetAt(i, row);
    m_rows.push_back({row.GetName(), FormatNumberText(row.GetMETs(), m_decimals, false), row.GetObjectKey().GetKey()});
  }
  return true;
}

QString CSelectActivityPresenter::GetStatusText() const {
  return QStringLiteral("Total Items = %1").arg(GetRowCount());
}

bool CSelectActivityPresenter::Select(int row) {
  // The key is reset before the range check, so a refused row also drops an earlier choice. With
  // three rows, 0 to 2 are accepted; -1 and 3 leave key -1.
  m_selected = ObjectKey(-1, 1, 0);
  if (row < 0 || row >= GetRowCount()) return false;
  m_selected = ObjectKey(m_rows[static_cast<size_t>(row)].key, 1, ObjActivity);
  return true;
}

QString CSelectActivityPresenter::ExportText() const {
  QString text = QStringLiteral("Name\tMETs\r\n");
  for (const Row& row : m_rows) text += row.name + QLatin1Char('\t') + row.mets + QStringLiteral("\r\n");
  return text;
}

bool CSelectActivityPresenter::ExportList() const {
  if (m_rows.empty()) return false;
  const platform::FileChoiceReply reply = platform::FileChoices().Choose(platform::FileChoiceRequest::Save(
      QStringLiteral("Export List"), QString(), QStringLiteral("Text Files(*.txt)|*.txt||"), QStringLiteral("txt")));
  if (reply.Cancelled()) return false;
  return WriteExport(reply.path);
}

bool CSelectActivityPresenter::WriteExport(const QString& path) const {
  // Never through another user's link in a folder others may write (platform/WritePath.h).
  QFile file;
  QString why;
  // Opened without QIODevice::Text because ExportText already ends its lines in CR LF, which text
  // mode on Windows would turn into CR CR LF.
  if (!platform::OpenForWriting(file, path, QIODevice::WriteOnly | QIODevice::Truncate, why)) return false;
  return file.write(ExportText().toUtf8()) >= 0;
}
