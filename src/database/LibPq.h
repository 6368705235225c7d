#pragma once
// libpq's functions as the data-access layer calls them. Qt's PostgreSQL driver, a plugin,
// loads libpq with the first PostgreSQL connection; the layer's own calls (statements sent
// ahead, COPY, password verifiers) go through a module of the program's (libvardolin_libpq.so)
// that links libpq and hands out this table, so that a run on SQLite never loads libpq and the
// libraries it brings. A new libpq call is added to VARDOLIN_LIBPQ_FUNCTIONS and called as
// LibPq().PQname(...).
#include <libpq-fe.h>

#include <QString>
#include <cstddef>

#define VARDOLIN_LIBPQ_FUNCTIONS(X) \
  X(PQclear)                        \
  X(PQclientEncoding)               \
  X(PQconnectdbParams)              \
  X(PQconsumeInput)                 \
  X(PQconnectionNeedsPassword)      \
  X(PQencryptPasswordConn)          \
  X(PQenterPipelineMode)            \
  X(PQerrorMessage)                 \
  X(PQexec)                         \
  X(PQexitPipelineMode)             \
  X(PQfinish)                       \
  X(PQfname)                        \
  X(PQfreemem)                      \
  X(PQftype)                        \
  X(PQgetResult)                    \
  X(PQgetisnull)                    \
  X(PQgetvalue)                     \
  X(PQnfields)                      \
  X(PQntuples)                      \
  X(PQpipelineStatus)               \
  X(PQpipelineSync)                 \
  X(PQputCopyData)                  \
  X(PQputCopyEnd)                   \
  X(PQresultErrorField)             \
  X(PQresultErrorMessage)           \
  X(PQresultStatus)                 \
  X(PQsendPrepare)                  \
  X(PQsendQueryParams)              \
  X(PQsendQueryPrepared)            \
  X(PQsetNoticeProcessor)           \
  X(PQsocket)                       \
  X(PQstatus)                       \
  X(PQuser)                         \
  X(pg_encoding_to_char)

namespace daxLayer {

// One pointer per function, named as the function.
struct LibPqFunctions {
#define VARDOLIN_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
  VARDOLIN_LIBPQ_FUNCTIONS(VARDOLIN_LIBPQ_MEMBER)
#undef VARDOLIN_LIBPQ_MEMBER
};

// The module's file and its one entry: extern "C" const LibPqFunctions* <entry>(std::size_t size),
// which answers null when size (the caller's sizeof(LibPqFunctions)) is not its own.
inline constexpr char kLibPqModule[] = "libvardolin_libpq.so";
inline constexpr char kLibPqEntry[] = "vardolin_libpq_functions";
using LibPqEntry = const LibPqFunctions* (*)(std::size_t size);

// Loads the module once (every PostgreSQL connection asks as it opens); false with the reason
// when it cannot be loaded.
bool LoadLibPq(QString& why);

// The functions; loads the module when no connection has yet, and throws CAPIException when it
// cannot be loaded.
const LibPqFunctions& LibPq();

}  // namespace daxLayer
