#pragma once
// The database procedures that the persistence functions call, registered by name in the
// access layer's procedure registry. Start-up and tests call this once before any persistence
// call; calling it again changes nothing.
namespace CPersist {
void RegisterPersistProcedures();
}
