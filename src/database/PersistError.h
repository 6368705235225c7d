#pragma once
// The boundary of every persistence function: database work runs guarded; a failure is
// caught there, turned into text appended to (or, in the replacing form, set into) the
// caller's error text, followed by the function's tag and the connection's provider errors,
// and the function returns its failure code. Inside an open transaction the work runs under a
// savepoint, so a caught failure leaves the rest of the transaction usable.
#include <QString>
#include <exception>
#include <type_traits>

#include "database/DaxConnection.h"

namespace daxLayer {

// "ADO Errors: n\r\n" then "\t<description>\t<number>\r\n" per provider error; the list is
// cleared. A null connection gives "_ConnectionPtr == NULL".
QString TraceADOErrors(const ConnectionPtr& conn);

struct PersistBoundary {
  const char* tag = nullptr;                 // e.g. " CPersist::DeleteBaseFood "; null for none
  const char* catchAll = "Unknown error. ";  // text for a failure that is not the layer's
  bool replacing = false;                    // set the error text instead of appending
  bool adoErrors = true;                     // append TraceADOErrors
  bool adoBeforeTag = false;                 // the provider errors come before the tag
  int failure = 1;                           // result of a caught failure
  bool savepoint = true;                     // run under a savepoint inside a transaction
  bool readsOnly = false;                    // the body only reads (CReadingOnly)
};

// No function tag: the provider errors follow the failure's text at once.
inline constexpr PersistBoundary kPlainBoundary{};

namespace detail {
void AppendFailure(const ConnectionPtr& conn, QString& errorText, const PersistBoundary& b, const QString& text);
}

// Runs body (returning int, or void for 0) at a persistence boundary.
template <class F>
int RunPersist(const ConnectionPtr& conn, QString& errorText, const PersistBoundary& b, F&& body) {
  try {
    CSavepoint sp(b.savepoint ? conn : nullptr);
    const CReadingOnly reading(b.readsOnly ? conn : nullptr);
    int result = 0;
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
      body();
    else
      result = body();
    sp.Release();
    return result;
  } catch (const CDatabaseFailure&) {
    // It stops the run, not the function.
    throw;
  } catch (const CAPIException& e) {
    detail::AppendFailure(conn, errorText, b, e.GetMessageString());
  } catch (...) {
    detail::AppendFailure(conn, errorText, b, QString::fromUtf8(b.catchAll));
  }
  return b.failure;
}

}  // namespace daxLayer
