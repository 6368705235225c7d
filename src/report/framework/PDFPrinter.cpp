/*
 * Runs a PDF print job as a pair of calls: BeginPrintToPDF asks for a path, opens a replacement
 * file and makes a writer on it the job's device, and EndPrintToPDF commits or discards that file.
 * The caller draws the pages in between. m_file and m_writer hold the job between the two calls
 * and are both null outside it.
 */
#include "report/framework/PDFPrinter.h"

#include <QFileInfo>
#include <QPdfWriter>

#include "platform/FileChoice.h"
#include "platform/Paths.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
#include "platform/ReplacementFile.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportPrintInfo.h"
#include "util/FileText.h"

namespace reportframework {

CPDFPrinter::CPDFPrinter() = default;
CPDFPrinter::~CPDFPrinter() = default;

QString CPDFPrinter::ChoosePdfPath(const QString& defaultName) {
  QString name = defaultName;
  MakeValidFileName(name, QLatin1Char('-'));
  const auto request = platform::FileChoiceRequest::Save(QString(), name, QStringLiteral("PDF Files (*.pdf)|*.pdf||"),
                                                         QStringLiteral("pdf"));
  QString path = platform::FileChoices().Choose(request).path;
  if (path.isEmpty()) return {};
  // Added before the existence test, so that the test sees the name that will be written: "menu"
  // becomes "menu.pdf".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  if (QFileInfo::exists(path) &&
      platform::AskYesNo(
          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
          platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return {};
  return path;
}

std::unique_ptr<QPdfWriter> CPDFPrinter::MakePdfWriter(QIODevice& device) {
  auto writer = std::make_unique<QPdfWriter>(&device);
  writer->setPageLayout(PrinterPageLayout(platform::CurrentPrinterPage()));
  // Dots per inch: a Letter sheet of 8.5 by 11 inches is 5100 by 6600 dots before margins.
  writer->setResolution(600);
  writer->setTitle(platform::ModuleBaseName() + QStringLiteral(" PDF File"));
  writer->setCreator(platform::ModuleBaseName());
  return writer;
}

QString CPDFPrinter::WriteFailedText(const QString& path, const QString& reason) {
  return QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(path, reason);
}

bool CPDFPrinter::BeginPrintToPDF(ReportPrintInfo& info, const QString& title) {
  EndPrintToPDF(false);
  const QString path = ChoosePdfPath(title);
  if (path.isEmpty()) return false;
  auto file = std::make_unique<platform::ReplacementFile>(path);
  QString why;
  if (!file->Begin(why)) {
    platform::ShowMessage(WriteFailedText(path, why), platform::PromptIcon::Error);
    return false;
  }
  // The members are set only once the file is open, so a cancel or a failed Begin leaves no job
  // behind.
  m_file = std::move(file);
  m_writer = MakePdfWriter(*m_file);
  info.device = m_writer.get();
  return true;
}

bool CPDFPrinter::EndPrintToPDF(bool printed) {
  // The writer works on the file as its device, so it must go before the file is committed or
  // discarded.
  m_writer.reset();
  // Moving the file out empties m_file on every path, so a second call finds no job and returns
  // false.
  const std::unique_ptr<platform::ReplacementFile> file = std::move(m_file);
  if (!file) return false;
  if (!printed) {
    file->Discard();
    return false;
  }
  QString why;
  if (file->Commit(why)) return true;
  platform::ShowMessage(WriteFailedText(file->Path(), why), platform::PromptIcon::Error);
  return false;
}

}  // namespace reportframework
