#pragma once
// The names of the data-access layer's recordsets and commands that a signature needs, without
// their classes: database/DaxRecordset.h brings Qt's containers and variants and the classes
// whole, which most files that merely pass a recordset on never use. A header includes this one;
// the file that opens, reads or writes a recordset includes database/DaxRecordset.h.
#include <memory>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {

class CRecordset;
using RecordsetPtr = std::shared_ptr<CRecordset>;
class CCommand;
using CommandPtr = std::shared_ptr<CCommand>;

}  // namespace daxLayer
