/*
 * Gives the windows one access point to application state, through a replaceable pointer.
 * WindowState returns the installed object or, with none, a shared headless one, so callers need
 * no null test. CAppWindowState passes its calls on to the application but keeps the pie slice
 * count itself, so replacing the object also changes the count in use.
 */
#include "windowbase/WindowState.h"

#include "app/TARQApp.h"
#include "person/Person.h"
#include "platform/ServiceRegistry.h"

namespace windowbase {

namespace {
IWindowState* g_windowState = nullptr;
// Built at the first call and kept until the program ends.
HeadlessWindowState& HeadlessState() {
  static HeadlessWindowState headless;
  return headless;
}
}  // namespace

// Leaves person as the caller passed it, so null stays null.
void HeadlessWindowState::SelectAndLoadPerson(bool, bool, std::unique_ptr<CPerson>&) {}

bool CAppWindowState::IsProfilePromptPending() const { return m_app.IsProfilePromptPending(); }

void CAppWindowState::SetProfilePromptPending(bool pending) { m_app.SetProfilePromptPending(pending); }

void CAppWindowState::SetActiveViewKind(int kind) { m_app.SetActiveViewKind(kind); }

bool CAppWindowState::LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                                         WINDOWPLACEMENT& placement) {
  placement = m_app.LoadFramePlacement(windowClass, client, minWidth, minHeight);
  return true;
}

bool CAppWindowState::SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) {
  return m_app.SaveFramePlacement(windowClass, placement);
}

int CAppWindowState::ShowReportPreferences(int page) const { return m_app.ShowReportPreferences(page); }

void CAppWindowState::UpdateAllItemDocuments(int hint) { m_app.UpdateAllItemDocuments(hint); }

void CAppWindowState::SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) {
  // The assignment deletes any person the caller still held, even when the result is null.
  person = m_app.SelectAndLoadPerson(noLoad, existingOnly);
}

IWindowState& WindowState() { return g_windowState ? *g_windowState : HeadlessState(); }

// Installing the headless answers is installing none (util::SetProduct and the others alike).
void SetWindowState(IWindowState* state) { g_windowState = state == &HeadlessState() ? nullptr : state; }
// Reads the pointer when the check runs, so headless answers count as not installed.
VARDOLIN_REGISTER_SERVICE("window state", [] { return g_windowState != nullptr; });

}  // namespace windowbase
