#pragma once
// A pie chart section of a document report that logs the pie handlers it makes and deletes
// ("made 1", "deleted 1", ...), so a test can follow the handler of each print job.
//   LoggedPieSection<CPersonCaloriesAndFatsPieChartReportSection,
//                    CPersonCaloriesAndFatsPieChartReportHandler> section(owner, log);
#include <QStringList>
#include <memory>

#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"

class CDocumentReportHandler;

namespace documentreporttest {

template <class Handler>
class LoggedPieHandler : public Handler {
 public:
  LoggedPieHandler(QStringList& log, int number) : m_log(log), m_number(number) {
    m_log << QStringLiteral("made %1").arg(m_number);
  }
  ~LoggedPieHandler() override { m_log << QStringLiteral("deleted %1").arg(m_number); }

 private:
  QStringList& m_log;
  int m_number;
};

template <class Section, class Handler>
class LoggedPieSection : public Section {
 public:
  LoggedPieSection(CDocumentReportHandler* owner, QStringList& log) : Section(owner), m_log(log) {}

 protected:
  std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> MakeHandler() override {
    return std::make_unique<LoggedPieHandler<Handler>>(m_log, ++m_made);
  }

 private:
  QStringList& m_log;
  int m_made = 0;
};

}  // namespace documentreporttest
