#include "report/output/ReportTextBlocks.h"

#include <vector>

#include "app/ErrorHandler.h"
#include "app/GroupRecords.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportSection.h"
#include "report/framework/ReportSectionList.h"
#include "settings/DataAccess.h"
#include "settings/RunReporting.h"
#include "util/DisplayTexts.h"
#include "util/GroupKeys.h"
#include "util/LongVector.h"

namespace reportoutput {

namespace {

// A group that could not be read is named by this text, after it was shown.
QString GroupReadFailure(int key) {
  const QString text = QStringLiteral("Error Loading Group Info with id:%1").arg(key);
  if (CErrorHandler* errors = util::RunReporting().GetErrorHandler()) {
    errors->AddReason(text);
    errors->AddDetails(util::DataAccess().GetConnectionErrorText());
    errors->Show(1);
  }
  return text;
}

}  // namespace

QString NumberText(double value, int decimals) { return FormatNumberText(value, decimals, false); }

QString TextBlock(const QString& title, const QString& text) { return title + kLineEnd + text + kLineEnd + kLineEnd; }

QString GroupsBlock(const QString& title, const CLongVector& groupKeys) {
  QString text = title + kLineEnd;
  std::vector<groupservices::GroupRecord> records;
  if (!groupservices::LoadGroupRecords(groupKeys, records)) {
    text += QStringLiteral("Failed to load groups.") + kLineEnd;
  } else {
    for (const groupservices::GroupRecord& record : records) {
      // A major allergen's group row says the item is free of it: the allergen statement
      // speaks of allergens, as the printed groups leave them out.
      if (record.loaded && record.groupType == kAllergenGroupType) continue;
      text += (record.status == 1 ? GroupReadFailure(record.key) : record.name) + kLineEnd;
    }
  }
  return text + kLineEnd + kLineEnd;
}

QString GridBlock(CDocumentReportHandler* owner, int sectionId, reportframework::IReportGrid* grid,
                  const QString& title, QChar separator) {
  CReportSection* section = owner ? owner->GetReportSectionList().FindSection(sectionId) : nullptr;
  CReportControlHandler* handler = section ? section->GetReportControlHandler() : nullptr;
  // Without the section there are no columns, and so no cells: an empty header line.
  if (!handler) return title + kLineEnd + kLineEnd + kLineEnd + kLineEnd;
  return reportanalysis::FormatGridReportText(*handler, title, separator, grid);
}

}  // namespace reportoutput
