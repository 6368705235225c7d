#include "report/framework/PDFPrinter.h"

#include <QFileInfo>
#include <QPdfWriter>

#include "platform/FileChoice.h"
#include "platform/Paths.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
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
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  if (QFileInfo::exists(path) &&
      platform::AskYesNo(
          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
          platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return {};
  return path;
}

std::unique_ptr<QPdfWriter> CPDFPrinter::MakePdfWriter(const QString& path) {
  auto writer = std::make_unique<QPdfWriter>(path);
  writer->setPageLayout(PrinterPageLayout(platform::CurrentPrinterPage()));
  writer->setResolution(600);
  writer->setTitle(platform::ModuleBaseName() + QStringLiteral(" PDF File"));
  writer->setCreator(platform::ModuleBaseName());
  return writer;
}

bool CPDFPrinter::BeginPrintToPDF(ReportPrintInfo& info, const QString& title) {
  const QString path = ChoosePdfPath(title);
  if (path.isEmpty()) return false;
  m_writer = MakePdfWriter(path);
  info.device = m_writer.get();
  return true;
}

void CPDFPrinter::EndPrintToPDF() { m_writer.reset(); }

}  // namespace reportframework
