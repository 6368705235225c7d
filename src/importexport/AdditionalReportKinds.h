#pragma once
// The transfer of an additional report's data type.
#include <memory>

class CAdditionalReportDataXfer;
class CDocReportDataXfer;

// The transfer of data types 1 to 8 over the document's transfer (used, not owned); null for
// another data type. For 7, the MyPlate recommendation, the report's own pass: the profile pass
// of a recipe's report is a CMyPyramidRcmdAdditionalReportDataXfer made with profilePass true.
std::unique_ptr<CAdditionalReportDataXfer> CreateAdditionalReportDataXfer(int dataType, CDocReportDataXfer* docXfer);
