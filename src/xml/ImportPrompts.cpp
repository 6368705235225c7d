#include "xml/ImportPrompts.h"

#include <QStringList>

#include "platform/Prompt.h"

QString FormatImportSummary(const ImportSummaryCounts& counts) {
  return QString::asprintf(
      "Import Summary:\n\tTotal Items: %d\n\tSuccessfully imported: %d\n\tUpdated: %d\n\tSkipped: %d\n\tErrors on "
      "import: %d\n\t",
      counts.Total, counts.Imported, counts.Updated, counts.Skipped, counts.Errors);
}

QString JoinImportLog(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

ReplaceAnswer CHeadlessImportPrompts::AskReplaceItem(const QString&, const QString&) { return ReplaceNo; }

void CHeadlessImportPrompts::ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) {
  platform::ShowMessage(FormatImportSummary(counts) + QLatin1Char('\n') + logText);
}

namespace {

IImportPrompts* g_installed = nullptr;

}  // namespace

IImportPrompts& ImportPrompts() {
  static CHeadlessImportPrompts headless;
  return g_installed ? *g_installed : headless;
}

void SetImportPrompts(IImportPrompts* prompts) { g_installed = prompts; }
