#pragma once
// The names of the data-access layer's connection that a signature needs, without the
// connection itself: database/DaxConnection.h brings Qt Sql and the connection's whole class,
// which most files that merely pass a connection on never use. A header includes this one; the
// file that works with the connection includes database/DaxConnection.h.
#include <memory>

namespace daxLayer {

enum class Backend;
struct ConnectionSettings;
class CConnection;
using ConnectionPtr = std::shared_ptr<CConnection>;

}  // namespace daxLayer
