#pragma once
// The transfer of an additional report's data type.
#include <memory>

class CAdditionalReportDataXfer;
class CDocReportDataXfer;

// The transfer of data types 1 to 6 and 8 over the document's transfer (used, not owned); null
// for another data type (7, the MyPlate recommendation, has a transfer of its own).
std::unique_ptr<CAdditionalReportDataXfer> CreateAdditionalReportDataXfer(int dataType, CDocReportDataXfer* docXfer);
