#include "database/PersistProcedures.h"

#include "database/PersistDetail.h"

namespace CPersist {

void RegisterPersistProcedures() {
  // Registering replaces a procedure of the same name, so a second call changes nothing.
  detail::RegisterItemSearchProcedures();
  detail::RegisterLockProcedures();
  detail::RegisterReferenceProcedures();
  detail::RegisterSearchProcedures();
  detail::RegisterSecurityProcedures();
}

}  // namespace CPersist
