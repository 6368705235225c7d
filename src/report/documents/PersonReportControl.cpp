#include "report/documents/PersonReportControl.h"

namespace reportdocuments {

CPersonReportControl::CPersonReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent)
    : CFoodlistDocumentReportControl(handler, parent) {}

CPersonReportControl::~CPersonReportControl() = default;

}  // namespace reportdocuments
